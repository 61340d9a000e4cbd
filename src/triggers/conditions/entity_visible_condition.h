// True while a drawable entity is visible.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_condition.h"

namespace iPelmar::Entities {
class DrawableEntity;
}

namespace iPelmar::Triggers::Conditions {

class EntityVisibleCondition : public TriggerCondition {
public:
    EntityVisibleCondition() = default;
    explicit EntityVisibleCondition(std::string entityName);

    std::string_view KindName() const override { return "EntityVisibleCondition"; }

    const std::string& EntityName() const { return entityName_; }

    // Binds the named entity; one that is not drawable is std::invalid_argument.
    void Initialize(IScene& scene) override;
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::shared_ptr<Entities::DrawableEntity> entity_;
    std::string entityName_;
};

}  // namespace iPelmar::Triggers::Conditions
