// Starts a run of a trigger of the scene now, without its expression; on its own trigger this
// starts the queue over.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class ForceTriggerFireAction : public TriggerAction {
public:
    ForceTriggerFireAction();  // does not wait; no trigger name
    explicit ForceTriggerFireAction(std::string triggerName);

    std::string_view KindName() const override { return "ForceTriggerFireAction"; }
    // Binds the first trigger of that name, weakly; a missing one leaves the action inert with
    // a diagnostic line.
    void Initialize(IScene& scene) override;
    // Finishes, then Trigger::Fire on the target.
    bool Update(const framework::GameTime& gameTime) override;

    // The base element with otherTrigger.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

    const std::string& TriggerName() const { return triggerName_; }
    std::shared_ptr<Trigger> TargetTrigger() const { return target_.lock(); }

protected:
    // otherTrigger.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string triggerName_;
    std::weak_ptr<Trigger> target_;
};

}  // namespace iPelmar::Triggers::Actions
