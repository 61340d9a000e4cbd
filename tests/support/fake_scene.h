// A scene stand-in for component, condition and action tests: everything the interface offers,
// held in plain fields that a test sets directly, with real lists of entities, flags,
// variables and triggers that the lookups search by exact name.
//
// Differences from the real scene, chosen to keep tests short:
//  - AddEntity and RemoveEntity act at once (no pending queue); the entity list stays sorted
//    by update order, the drawable ones are also kept in DrawList() sorted by draw order.
//  - "Global" flags and variables live in this object, not in the process-wide lists.
//  - Nothing here reads the touch panel: tests set Touches, PreviousTouches and the pointer
//    positions themselves; EndFrame() copies the current ones to the previous ones.
//  - SetActive sets the activity flag (the interface's SetIsActive throws, as in the scene).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/game_time.h"
#include "framework/matrix.h"
#include "framework/touch_panel.h"
#include "framework/vector2.h"
#include "scenes/iscene.h"

namespace iPelmar::Testing {

class FakeScene : public IScene {
public:
    FakeScene() = default;

    // --- test controls -------------------------------------------------------------------
    void SetTouches(framework::TouchCollection touches) { touches_ = std::move(touches); }
    void SetPreviousTouches(framework::TouchCollection touches) { previousTouches_ = std::move(touches); }
    void SetPointerPosition(framework::Vector2 p) { pointer_ = p; }
    void SetPreviousPointerPosition(framework::Vector2 p) { previousPointer_ = p; }
    void SetActive(bool value) { active_ = value; }
    void SetScaleMatrix(const framework::Matrix& m) { scale_ = m; }
    void SetSpriteBatch(framework::SpriteBatch* batch) { spriteBatch_ = batch; }
    void SetContent(framework::ContentManager* content) { content_ = content; }
    void SetScreenManager(Screens::ScreenManager* manager) { screenManager_ = manager; }
    void SetDesignSize(int width, int height) { designWidth_ = width; designHeight_ = height; }
    bool IsReady() const { return ready_; }
    // Every entity added so far and still present, drawable ones only, in draw order.
    const std::vector<std::shared_ptr<Entities::DrawableEntity>>& DrawList() const { return drawList_; }

    // Entity::Initialize, then Entity::LoadContent, of every entity in update order.
    void InitializeEntities();
    // One frame of the entities: Entity::Update of each in update order (the list is read
    // afresh at each step, as the scene does).
    void UpdateEntities(const framework::GameTime& gameTime = {});
    // DrawableEntity::Draw of each visible entity of the draw list.
    void DrawEntities(const framework::GameTime& gameTime = {});
    // PreviousTouches = Touches, PreviousPointerPosition = PointerPosition.
    void EndFrame();

    // --- IScene ---------------------------------------------------------------------------
    int Platform() const override { return 2; }
    framework::SpriteBatch* GetSpriteBatch() const override { return spriteBatch_; }
    Screens::ScreenManager* GetScreenManager() const override { return screenManager_; }
    framework::ContentManager* Content() const override { return content_; }
    framework::Vector2 PointerPosition() const override { return pointer_; }
    framework::Vector2 PreviousPointerPosition() const override { return previousPointer_; }
    const framework::TouchCollection& Touches() const override { return touches_; }
    const framework::TouchCollection& PreviousTouches() const override { return previousTouches_; }
    bool DragClaimed() const override { return dragClaimed_; }
    void SetDragClaimed(bool value) override { dragClaimed_ = value; }
    bool TouchClaimed() const override { return touchClaimed_; }
    void SetTouchClaimed(bool value) override { touchClaimed_ = value; }
    bool PressClaimed() const override { return pressClaimed_; }
    void SetPressClaimed(bool value) override { pressClaimed_ = value; }
    bool IsActive() const override { return active_; }
    void SetIsActive(bool value) override;  // throws NotImplementedError
    int DesignWidth() const override { return designWidth_; }
    int DesignHeight() const override { return designHeight_; }
    bool IsDragging() const override { return dragging_; }
    void SetIsDragging(bool value) override { dragging_ = value; }
    std::shared_ptr<Entities::Entity> DraggedEntity() const override { return dragged_; }
    void SetDraggedEntity(std::shared_ptr<Entities::Entity> entity) override { dragged_ = std::move(entity); }
    std::vector<std::shared_ptr<Entities::Entity>> GetEntities() const override { return entities_; }
    std::shared_ptr<Entities::Entity> FindEntity(const std::string& name) const override;
    std::shared_ptr<Triggers::TriggerVariable> FindVariable(const std::string& name) const override;
    std::shared_ptr<Triggers::TriggerFlag> FindFlag(const std::string& name) const override;
    std::shared_ptr<Triggers::Trigger> FindTrigger(const std::string& name) const override;
    // Adds at once; a second add of the same object does nothing.
    void AddEntity(std::shared_ptr<Entities::Entity> entity) override;
    // Removes at once from the lists (and from its parent's children) and counts a flush.
    void RemoveEntity(std::shared_ptr<Entities::Entity> entity) override;
    int PendingFlushCount() const override { return flushCount_; }
    int FlagCount() const override { return flagCount_; }
    int VariableCount() const override { return variableCount_; }
    bool AddVariable(std::shared_ptr<Triggers::TriggerVariable> variable, bool global) override;
    bool RemoveVariable(const std::shared_ptr<Triggers::TriggerVariable>& variable) override;
    framework::Matrix ScaleMatrix() const override { return scale_; }
    bool SetDrawOrder(Entities::DrawableEntity& entity, int order) override;
    bool AddFlag(std::shared_ptr<Triggers::TriggerFlag> flag, bool global) override;
    bool RemoveFlag(const std::shared_ptr<Triggers::TriggerFlag>& flag) override;
    bool AddTrigger(std::shared_ptr<Triggers::Trigger> trigger) override;
    bool RemoveTrigger(const std::shared_ptr<Triggers::Trigger>& trigger) override;
    void MarkReady() override { ready_ = true; }

    // The lists themselves, for tests that inspect them.
    const std::vector<std::shared_ptr<Triggers::TriggerVariable>>& GlobalVariables() const { return globalVariables_; }
    const std::vector<std::shared_ptr<Triggers::TriggerVariable>>& Variables() const { return variables_; }
    const std::vector<std::shared_ptr<Triggers::TriggerFlag>>& GlobalFlags() const { return globalFlags_; }
    const std::vector<std::shared_ptr<Triggers::TriggerFlag>>& Flags() const { return flags_; }
    const std::vector<std::shared_ptr<Triggers::Trigger>>& Triggers() const { return triggers_; }

private:
    framework::TouchCollection touches_, previousTouches_;
    framework::Vector2 pointer_, previousPointer_;
    bool dragClaimed_ = false, touchClaimed_ = false, pressClaimed_ = false;
    bool active_ = true, dragging_ = false, ready_ = false;
    int designWidth_ = 1024, designHeight_ = 768;
    framework::Matrix scale_;
    framework::SpriteBatch* spriteBatch_ = nullptr;
    framework::ContentManager* content_ = nullptr;
    Screens::ScreenManager* screenManager_ = nullptr;
    std::shared_ptr<Entities::Entity> dragged_;
    std::vector<std::shared_ptr<Entities::Entity>> entities_;
    std::vector<std::shared_ptr<Entities::DrawableEntity>> drawList_;
    std::vector<std::shared_ptr<Triggers::TriggerVariable>> globalVariables_, variables_;
    std::vector<std::shared_ptr<Triggers::TriggerFlag>> globalFlags_, flags_;
    std::vector<std::shared_ptr<Triggers::Trigger>> triggers_;
    int flushCount_ = 0, flagCount_ = 0, variableCount_ = 0;
};

}  // namespace iPelmar::Testing
