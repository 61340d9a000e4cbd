// The interface through which entities, components, triggers, conditions and actions reach
// their scene: lookups by name, touches and claim flags, scene-wide objects, activity and
// readiness. All name comparisons are exact and case-sensitive.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/matrix.h"
#include "framework/touch_panel.h"
#include "framework/vector2.h"

namespace framework {
class SpriteBatch;
class ContentManager;
}  // namespace framework

namespace iPelmar {
namespace Entities {
class Entity;
class DrawableEntity;
}  // namespace Entities
namespace Screens {
class ScreenManager;
}
namespace Triggers {
class Trigger;
class TriggerFlag;
class TriggerVariable;
}  // namespace Triggers

class IScene {
public:
    virtual ~IScene() = default;

    virtual int Platform() const = 0;  // 2: a touch platform
    virtual framework::SpriteBatch* GetSpriteBatch() const = 0;
    virtual Screens::ScreenManager* GetScreenManager() const = 0;
    virtual framework::ContentManager* Content() const = 0;
    virtual framework::Vector2 PointerPosition() const = 0;
    // Scene stores this after its triggers and entities have updated, so during a frame it still
    // holds the last frame's position.
    virtual framework::Vector2 PreviousPointerPosition() const = 0;
    virtual const framework::TouchCollection& Touches() const = 0;
    virtual const framework::TouchCollection& PreviousTouches() const = 0;
    // Scene copies the three claims from the screen manager before its triggers and entities run
    // and writes them back afterwards.
    virtual bool DragClaimed() const = 0;
    virtual void SetDragClaimed(bool value) = 0;
    virtual bool TouchClaimed() const = 0;
    virtual void SetTouchClaimed(bool value) = 0;
    virtual bool PressClaimed() const = 0;
    virtual void SetPressClaimed(bool value) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;  // not supported: throws NotImplementedError
    virtual int DesignWidth() const = 0;
    virtual int DesignHeight() const = 0;
    virtual bool IsDragging() const = 0;
    virtual void SetIsDragging(bool value) = 0;
    virtual std::shared_ptr<Entities::Entity> DraggedEntity() const = 0;
    // Leaves IsDragging as it is, so a caller starting or ending a drag sets both.
    virtual void SetDraggedEntity(std::shared_ptr<Entities::Entity> entity) = 0;
    // Returned by value in update order, so later adds and removes do not disturb a caller's loop.
    virtual std::vector<std::shared_ptr<Entities::Entity>> GetEntities() const = 0;
    // The lookups give nullptr when nothing has that name.
    virtual std::shared_ptr<Entities::Entity> FindEntity(const std::string& name) const = 0;
    // Global variables are searched first and win over a scene variable of the same name.
    virtual std::shared_ptr<Triggers::TriggerVariable> FindVariable(const std::string& name) const = 0;
    virtual std::shared_ptr<Triggers::TriggerFlag> FindFlag(const std::string& name) const = 0;
    virtual std::shared_ptr<Triggers::Trigger> FindTrigger(const std::string& name) const = 0;
    // An entity queued on a running scene is not found by name until the next update, which also
    // initialises it and loads its content.
    virtual void AddEntity(std::shared_ptr<Entities::Entity> entity) = 0;
    // Always queued, and applied after the queued adds; the entity's children stay in the scene.
    virtual void RemoveEntity(std::shared_ptr<Entities::Entity> entity) = 0;
    // Counts flushes, not entities: one update that applies both adds and removes raises it by 2.
    virtual int PendingFlushCount() const = 0;
    // Rises on every successful add and remove, so adding one flag and removing it gives 2, not 0.
    virtual int FlagCount() const = 0;
    virtual int VariableCount() const = 0;
    // False for null or a name already found, global or not.
    virtual bool AddVariable(std::shared_ptr<Triggers::TriggerVariable> variable, bool global) = 0;
    virtual bool RemoveVariable(const std::shared_ptr<Triggers::TriggerVariable>& variable) = 0;
    virtual framework::Matrix ScaleMatrix() const = 0;
    // False, with the order unchanged, for an entity still queued.
    virtual bool SetDrawOrder(Entities::DrawableEntity& entity, int order) = 0;
    virtual bool AddFlag(std::shared_ptr<Triggers::TriggerFlag> flag, bool global) = 0;
    virtual bool RemoveFlag(const std::shared_ptr<Triggers::TriggerFlag>& flag) = 0;
    // Refuses the same object twice, not the same name, and does not initialise the trigger.
    virtual bool AddTrigger(std::shared_ptr<Triggers::Trigger> trigger) = 0;
    virtual bool RemoveTrigger(const std::shared_ptr<Triggers::Trigger>& trigger) = 0;
    virtual void MarkReady() = 0;
};

}  // namespace iPelmar
