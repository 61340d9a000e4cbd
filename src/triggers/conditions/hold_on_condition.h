// True once a touch has been held on an entity for a given time, for as long as it stays.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_condition.h"

namespace iPelmar::Entities::Components {
class InteractiveComponent;
}

namespace iPelmar::Triggers::Conditions {

class HoldOnCondition : public TriggerCondition {
public:
    HoldOnCondition() = default;
    HoldOnCondition(std::string entityName, float holdTime);

    std::string_view KindName() const override { return "HoldOnCondition"; }

    const std::string& EntityName() const { return entityName_; }
    float HoldTime() const { return holdTime_; }  // seconds
    float HeldTime() const { return heldTime_; }  // seconds accumulated while held

    // Binds the entity's Interactive component.
    void Initialize(IScene& scene) override;
    void Reset() override { heldTime_ = 0.0f; }
    // While held, adds the frame's time and reports whether HoldTime is reached; otherwise
    // starts over.
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::shared_ptr<Entities::Components::InteractiveComponent> interactive_;
    std::string entityName_;
    float holdTime_ = 0.0f;
    float heldTime_ = 0.0f;
};

}  // namespace iPelmar::Triggers::Conditions
