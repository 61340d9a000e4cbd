// Moves its entity with a held touch, tells the scene which entity is dragged, and on release
// can put the entity back where the drag began.
#pragma once
#include <memory>

#include "entities/entity_component.h"
#include "framework/vector2.h"

namespace iPelmar::Entities::Components {

class TransformationComponent;
class InteractiveComponent;

class DraggableComponent : public EntityComponent {
public:
    static constexpr const char* Key = "Draggable";

    DraggableComponent();

    // Sum of the absolute per-axis moves since the grab; (0, 0) after a release.
    framework::Vector2 Travel() const { return travel_; }
    framework::Vector2 LastMove() const { return lastMove_; }
    bool IsGrabbed() const { return grabbed_; }
    bool ReturnToStart() const { return returnToStart_; }
    void SetReturnToStart(bool value) { returnToStart_ = value; }
    framework::Vector2 StartPosition() const { return startPosition_; }

    // A grab makes this entity the scene's dragged one and notes the start position; a
    // release clears the scene's drag state only while it names this entity, and goes back
    // to the start position when returnToStart is true.
    void SetGrabbed(bool grabbed, bool returnToStart);

    // Disabling releases this component's own grab (without going back); it leaves another
    // entity's drag alone.
    void SetEnabled(bool value) override;
    // The same when the entity is disabled: a drag that nothing updates any more would keep
    // every other entity of the scene from being touched.
    void OnEntityDisabled() override;
    void Initialize(IScene& scene) override;
    void Update(const framework::GameTime& gameTime) override;

    // `returnToStart` (boolean) is required.
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    TransformationComponent* transformation_ = nullptr;
    InteractiveComponent* interactive_ = nullptr;
    framework::Vector2 travel_;
    framework::Vector2 lastMove_;
    bool grabbed_ = false;
    bool returnToStart_ = true;
    framework::Vector2 startPosition_;
};

}  // namespace iPelmar::Entities::Components
