// True once a touch has stayed on an entity for longer than a given time, counted from the
// first touched check or, with expectedState false, from the second one in a row.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_condition.h"

namespace iPelmar::Entities::Components {
class InteractiveComponent;
}

namespace iPelmar::Triggers::Conditions {

class TapTimeCondition : public TriggerCondition {
public:
    TapTimeCondition() = default;
    TapTimeCondition(std::string entityName, float tapDuration, bool expectedState);

    std::string_view KindName() const override { return "TapTimeCondition"; }

    const std::string& EntityName() const { return entityName_; }
    bool ExpectedState() const { return expectedState_; }
    float TapDuration() const { return tapDuration_; }  // seconds
    bool WasTouched() const { return wasTouched_; }
    float TouchedTime() const { return touchedTime_; }  // seconds

    // Binds the entity's Interactive component.
    void Initialize(IScene& scene) override;
    void Reset() override;
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::shared_ptr<Entities::Components::InteractiveComponent> interactive_;
    std::string entityName_;
    bool expectedState_ = false;
    bool wasTouched_ = false;
    float tapDuration_ = 0.0f;
    float touchedTime_ = 0.0f;
};

}  // namespace iPelmar::Triggers::Conditions
