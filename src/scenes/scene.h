// The screen that holds one picture scene: entities, triggers, variables and flags; it reads the
// touches, applies queued entity changes, runs its triggers and draws its drawable entities.
#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "entities/ixml_storable.h"
#include "scenes/iscene.h"
#include "screens/screen.h"

namespace iPelmar::Scenes {

class Scene : public Screens::Screen, public IScene, public IXmlStorable {
public:
    // The content manager's root is the `scenesRoot` setting.
    explicit Scene(Screens::ScreenManager* manager);
    ~Scene() override;

    // Reads the document of the scene named `name` from the `scenesRoot` folder (backslashes
    // in the name are folder separators). An empty name or one with a `..` component, a missing
    // or malformed document are errors naming the scene and the file.
    static std::shared_ptr<Scene> Load(const std::string& name, Screens::ScreenManager* manager);
    // The path Load reads for `name`.
    static std::string DocumentPath(const std::string& name);
    // Fills the scene from a `scene` element; `source` names the document in errors.
    void LoadFromXml(pugi::xml_node element, const std::string& source);

    // The process-wide global variable list, never cleared except by tests.
    static std::vector<std::shared_ptr<Triggers::TriggerVariable>>& GlobalVariables();
    static void ResetGlobalVariablesForTests();
    // The pause after each entity's content is loaded (30 ms; tests set 0).
    static std::chrono::milliseconds EntityLoadPause();
    static void SetEntityLoadPause(std::chrono::milliseconds pause);

    // Screen
    void Draw(const framework::GameTime& gameTime) override;
    void Update(const framework::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    int LoadTotal() const override { return loadTotal_; }
    int LoadedCount() const override { return loadedCount_; }
    void Activate() override;
    void UnloadContent() override;
    void LoadContent() override;
    void Initialize() override;

    // IScene
    int Platform() const override { return 2; }
    framework::SpriteBatch* GetSpriteBatch() const override;
    Screens::ScreenManager* GetScreenManager() const override { return Screen::GetScreenManager(); }
    framework::ContentManager* Content() const override { return Screen::Content(); }
    framework::Vector2 PointerPosition() const override { return Screen::PointerPosition(); }
    framework::Vector2 PreviousPointerPosition() const override { return Screen::PreviousPointerPosition(); }
    const framework::TouchCollection& Touches() const override { return Screen::Touches(); }
    const framework::TouchCollection& PreviousTouches() const override { return Screen::PreviousTouches(); }
    bool DragClaimed() const override { return Screen::DragClaimed(); }
    void SetDragClaimed(bool value) override { Screen::SetDragClaimed(value); }
    bool TouchClaimed() const override { return Screen::TouchClaimed(); }
    void SetTouchClaimed(bool value) override { Screen::SetTouchClaimed(value); }
    bool PressClaimed() const override { return Screen::PressClaimed(); }
    void SetPressClaimed(bool value) override { Screen::SetPressClaimed(value); }
    bool IsActive() const override { return Screen::IsActive(); }
    void SetIsActive(bool value) override;
    int DesignWidth() const override;
    int DesignHeight() const override;
    bool IsDragging() const override { return Screen::IsDragging(); }
    void SetIsDragging(bool value) override { Screen::SetIsDragging(value); }
    std::shared_ptr<Entities::Entity> DraggedEntity() const override { return draggedEntity_; }
    void SetDraggedEntity(std::shared_ptr<Entities::Entity> entity) override { draggedEntity_ = std::move(entity); }
    std::vector<std::shared_ptr<Entities::Entity>> GetEntities() const override { return SortedEntities(); }
    std::shared_ptr<Entities::Entity> FindEntity(const std::string& name) const override;
    std::shared_ptr<Triggers::TriggerVariable> FindVariable(const std::string& name) const override;
    std::shared_ptr<Triggers::TriggerFlag> FindFlag(const std::string& name) const override;
    std::shared_ptr<Triggers::Trigger> FindTrigger(const std::string& name) const override;
    // Added at once before the scene is initialised, afterwards queued for the next update.
    void AddEntity(std::shared_ptr<Entities::Entity> entity) override;
    void RemoveEntity(std::shared_ptr<Entities::Entity> entity) override;
    int PendingFlushCount() const override { return pendingFlushCount_; }
    int FlagCount() const override { return flagCount_; }
    int VariableCount() const override { return variableCount_; }
    bool AddVariable(std::shared_ptr<Triggers::TriggerVariable> variable, bool global) override;
    bool RemoveVariable(const std::shared_ptr<Triggers::TriggerVariable>& variable) override;
    framework::Matrix ScaleMatrix() const override { return Screen::ScaleMatrix(); }
    bool SetDrawOrder(Entities::DrawableEntity& entity, int order) override;
    bool AddFlag(std::shared_ptr<Triggers::TriggerFlag> flag, bool global) override;
    bool RemoveFlag(const std::shared_ptr<Triggers::TriggerFlag>& flag) override;
    bool AddTrigger(std::shared_ptr<Triggers::Trigger> trigger) override;
    bool RemoveTrigger(const std::shared_ptr<Triggers::Trigger>& trigger) override;
    void MarkReady() override { Screen::MarkReady(); }

    // IXmlStorable
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;  // not supported
    std::shared_ptr<IXmlStorable> Clone() const override;       // not supported

    // False when the entity is already in the scene.
    bool AddEntityNow(const std::shared_ptr<Entities::Entity>& entity);
    void FlushPendingAdds();
    void FlushPendingRemoves();

    const std::string& Comment() const { return comment_; }
    void SetComment(std::string comment) { comment_ = std::move(comment); }
    const std::vector<std::shared_ptr<Entities::DrawableEntity>>& DrawList() const { return SortedDrawList(); }
    const std::vector<std::shared_ptr<Triggers::Trigger>>& GetTriggers() const { return triggers_; }
    const std::vector<std::shared_ptr<Triggers::TriggerVariable>>& Variables() const { return variables_; }
    const std::vector<std::shared_ptr<Triggers::TriggerFlag>>& Flags() const { return flags_; }

private:
    // Both lists take added entities in at once and are put in order when next read, so a scene
    // of n entities builds with one sort instead of one per entity.
    const std::vector<std::shared_ptr<Entities::Entity>>& SortedEntities() const;
    const std::vector<std::shared_ptr<Entities::DrawableEntity>>& SortedDrawList() const;
    // Sorts the draw list now, whatever was added or moved since.
    void SortDrawList() const;
    // Takes the entity out of both lists; false when it is not in the scene.
    bool EraseEntity(const std::shared_ptr<Entities::Entity>& entity);

    // In update order up to sortedEntities_, then the entities added since, in the order added.
    mutable std::vector<std::shared_ptr<Entities::Entity>> entities_;
    mutable std::size_t sortedEntities_ = 0;
    std::unordered_set<const Entities::Entity*> entityIds_;  // who is in entities_
    // The entities of each name in the order they were added, so a lookup by name while the
    // scene is built neither sorts nor walks the whole list.
    std::unordered_map<std::string, std::vector<std::shared_ptr<Entities::Entity>>> entitiesByName_;
    std::vector<std::shared_ptr<Entities::Entity>> pendingAdds_;
    mutable std::recursive_mutex pendingAddsLock_;
    std::vector<std::shared_ptr<Entities::Entity>> pendingRemoves_;
    mutable std::recursive_mutex pendingRemovesLock_;
    mutable std::vector<std::shared_ptr<Entities::DrawableEntity>> drawList_;
    mutable bool drawListDirty_ = false;
    std::vector<std::shared_ptr<Triggers::Trigger>> triggers_;
    std::vector<std::shared_ptr<Triggers::TriggerVariable>> variables_;
    std::vector<std::shared_ptr<Triggers::TriggerFlag>> flags_;
    std::string comment_;
    std::shared_ptr<Entities::Entity> draggedEntity_;
    int pendingFlushCount_ = 0, flagCount_ = 0, variableCount_ = 0;
    // Set while its triggers and entities update: an unload asked for then (a scene change
    // without a transition-off time) waits for the end of the frame.
    bool inFrame_ = false;
    bool unloadDeferred_ = false;
    int loadTotal_ = 0, loadedCount_ = 0;
};

}  // namespace iPelmar::Scenes
