// Gives a drawable entity another draw order, re-sorting the scene's draw list.
#pragma once
#include <memory>
#include <string>

#include "entities/drawable_entity.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class ChangeDrawOrderAction : public TriggerAction {
public:
    ChangeDrawOrderAction();  // does not wait; empty name, order 0
    ChangeDrawOrderAction(std::string entityName, int drawOrder);

    std::string_view KindName() const override { return "ChangeDrawOrderAction"; }
    // Binds the entity, which must draw (std::out_of_range when absent,
    // Entities::TypeMismatchError when it does not draw), and keeps the scene.
    void Initialize(IScene& scene) override;
    // IScene::SetDrawOrder (nothing when the entity is not in the draw list). Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    int DrawOrder() const { return drawOrder_; }

protected:
    // entityName, order (integer).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    int drawOrder_ = 0;
    std::shared_ptr<Entities::DrawableEntity> entity_;
    IScene* scene_ = nullptr;
};

}  // namespace iPelmar::Triggers::Actions
