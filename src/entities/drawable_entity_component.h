// The base of components that draw: a visibility flag, a layer depth and a draw priority that
// orders them within their drawable entity.
#pragma once
#include "entities/entity_component.h"

namespace iPelmar::Entities {

class DrawableEntity;

class DrawableEntityComponent : public EntityComponent {
public:
    DrawableEntityComponent(std::string name, int order, int drawPriority);

    // The owner must be a DrawableEntity (or null); any other entity throws TypeMismatchError.
    void SetOwner(Entity* owner) override;
    DrawableEntity* DrawableOwner() const { return drawableOwner_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    float LayerDepth() const { return layerDepth_; }
    void SetLayerDepth(float value) { layerDepth_ = value; }
    // Lower priorities draw first.
    int DrawPriority() const { return drawPriority_; }
    void SetDrawPriority(int value) { drawPriority_ = value; }

    // Called by the owner's Draw while this component is enabled; each component tests
    // Visible itself.
    virtual void Draw(const framework::GameTime& gameTime);

private:
    DrawableEntity* drawableOwner_ = nullptr;
    bool visible_ = true;
    float layerDepth_ = 1.0f;
    int drawPriority_;
};

}  // namespace iPelmar::Entities
