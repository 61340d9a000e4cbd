// Starts a new glow of an entity's highlight component; with Wait it lasts until the glow has
// risen and decayed.
#pragma once
#include <memory>
#include <string>

#include "components/highlight_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class HighlightAction : public TriggerAction {
public:
    HighlightAction();
    HighlightAction(std::string entityName, bool wait);

    std::string_view KindName() const override { return "HighlightAction"; }
    // The entity's highlight component; a missing entity or component is an error.
    void Initialize(IScene& scene) override;
    void Reset() override;
    // With Wait: finished once the component is idle again, or at once while it is disabled
    // (a disabled highlight never glows).
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    bool started_ = false;
    std::shared_ptr<Entities::Components::HighlightComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
