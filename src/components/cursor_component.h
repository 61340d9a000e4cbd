// Keeps its entity parked outside the design area while the scene is active.
#pragma once
#include <memory>

#include "entities/entity_component.h"
#include "framework/vector2.h"

namespace iPelmar::Entities::Components {

class TransformationComponent;

class CursorComponent : public EntityComponent {
public:
    static constexpr const char* Key = "Cursor";
    static constexpr framework::Vector2 ParkingPoint{-100.0f, -100.0f};

    CursorComponent();

    void Initialize(IScene& scene) override;
    void Update(const framework::GameTime& gameTime) override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    TransformationComponent* transformation_ = nullptr;
};

}  // namespace iPelmar::Entities::Components
