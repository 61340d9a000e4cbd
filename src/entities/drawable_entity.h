// An entity that is drawn: tint, highlight colour and flag, visibility, a draw order and its
// drawing components in draw-priority order.
#pragma once
#include "entities/drawable_entity_component.h"
#include "entities/entity.h"
#include "framework/color.h"

namespace iPelmar::Entities {

class DrawableEntity : public Entity {
public:
    DrawableEntity();  // empty name, both orders 0: the scene loader's form
    DrawableEntity(std::string name, int drawOrder, int updateOrder);

    // Adds a drawing component to DrawableComponents too; a refused component (duplicate
    // name, wrong owner type) changes neither list.
    void AddComponent(std::shared_ptr<EntityComponent> component) override;
    const std::vector<std::shared_ptr<DrawableEntityComponent>>& DrawableComponents() const {
        return drawableComponents_;
    }

    framework::Color Tint() const { return tint_; }
    void SetTint(framework::Color value) { tint_ = value; }
    framework::Color HighlightColour() const { return highlightColour_; }
    void SetHighlightColour(framework::Color value) { highlightColour_ = value; }
    bool IsHighlighted() const { return highlighted_; }
    void SetIsHighlighted(bool value) { highlighted_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    int DrawOrder() const { return drawOrder_; }
    // Only the scene's IScene::SetDrawOrder should call this: it also re-sorts the draw list.
    void SetDrawOrder(int value) { drawOrder_ = value; }

    // Sorts the drawing components by priority, then the entity's Initialize.
    void Initialize(IScene& scene) override;
    // Draws every enabled drawing component in priority order, whether the entity is enabled
    // or not.
    virtual void Draw(const framework::GameTime& gameTime);

    // The entity's items, then the drawable kinds, `drawOrder`, `color` (AARRGGBB) and
    // `visible`.
    void Load(pugi::xml_node element) override;

private:
    std::vector<std::shared_ptr<DrawableEntityComponent>> drawableComponents_;
    framework::Color tint_ = framework::Color::White();
    framework::Color highlightColour_ = framework::Color::White();
    bool highlighted_ = false;
    bool visible_ = true;
    int drawOrder_;
};

}  // namespace iPelmar::Entities
