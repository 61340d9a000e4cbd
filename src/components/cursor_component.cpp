/*
 * Writes one fixed position into the entity's transformation on each update while the scene is
 * active, so a move made elsewhere lasts only until the next such update. Initialize must run
 * first, as it finds the transformation that Update writes to.
 */
#include "components/cursor_component.h"

#include <stdexcept>

#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "scenes/iscene.h"

namespace iPelmar::Entities::Components {

namespace {
const bool registered =
    ComponentRegistry::Register(CursorComponent::Key, [] { return std::make_shared<CursorComponent>(); });
}  // namespace

CursorComponent::CursorComponent() : EntityComponent(Key, 1) { SetRequiredComponents({TransformationComponent::Key}); }

void CursorComponent::Initialize(IScene& scene) {
    // Kept as a raw pointer that is looked up only here, so the Transformation component must stay
    // alive for as long as Update runs.
    transformation_ = Owner() ? Owner()->GetComponent<TransformationComponent>(TransformationComponent::Key).get() : nullptr;
    if (transformation_ == nullptr) {
        throw std::runtime_error("Cursor of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                 "': the entity has no Transformation component");
    }
    EntityComponent::Initialize(scene);
}

void CursorComponent::Update(const framework::GameTime&) {
    if (GetScene() != nullptr && transformation_ != nullptr && GetScene()->IsActive())
        transformation_->SetPosition(ParkingPoint);
}

std::shared_ptr<IXmlStorable> CursorComponent::Clone() const { return std::make_shared<CursorComponent>(); }

}  // namespace iPelmar::Entities::Components
