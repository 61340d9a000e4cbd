// True while an entity is dragged (when expected) and once more at the first check after the
// drag ends.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_condition.h"

namespace iPelmar::Entities::Components {
class DraggableComponent;
}

namespace iPelmar::Triggers::Conditions {

class DraggedCondition : public TriggerCondition {
public:
    DraggedCondition() = default;
    DraggedCondition(std::string entityName, bool expectedState);

    std::string_view KindName() const override { return "DraggedCondition"; }

    const std::string& EntityName() const { return entityName_; }
    bool ExpectedState() const { return expectedState_; }
    bool Latched() const { return latched_; }

    // Binds the entity's Draggable component.
    void Initialize(IScene& scene) override;
    void Reset() override { latched_ = false; }
    // Moving: grabbed and moved since the grab. Moving gives ExpectedState and latches;
    // otherwise the latch is reported and cleared.
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::shared_ptr<Entities::Components::DraggableComponent> draggable_;
    bool expectedState_ = false;
    bool latched_ = false;
};

}  // namespace iPelmar::Triggers::Conditions
