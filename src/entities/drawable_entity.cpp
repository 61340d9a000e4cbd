/*
 * Keeps the drawing components of an entity in a second list beside the base class's list; both
 * share ownership of the same objects. AddComponent fills both lists, Initialize sorts each by its
 * own key, and Draw walks only the drawing list. A component added after Initialize stays at the
 * end of that list until Initialize runs again.
 */
#include "entities/drawable_entity.h"

#include "entities/comparers.h"
#include "entities/component_registry.h"
#include "util/color_helper.h"
#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Entities {

DrawableEntity::DrawableEntity() : DrawableEntity(std::string(), 0, 0) {}

DrawableEntity::DrawableEntity(std::string name, int drawOrder, int updateOrder)
    : Entity(std::move(name), updateOrder), drawOrder_(drawOrder) {}

void DrawableEntity::AddComponent(std::shared_ptr<EntityComponent> component) {
    if (!component) throw std::invalid_argument(Describe() + ": no component to add");
    // Refuse before touching either list, so a refused component is never drawn.
    CheckNewComponent(*component);
    // SetOwner can refuse by throwing, so it runs while both lists are still unchanged.
    component->SetOwner(this);
    if (auto drawable = std::dynamic_pointer_cast<DrawableEntityComponent>(component)) {
        drawableComponents_.push_back(std::move(drawable));
    }
    AppendComponent(std::move(component));
}

void DrawableEntity::Initialize(IScene& scene) {
    // Sorted before the base call, so components already find the drawing list in order while they
    // initialise.
    PriorityComparer::Sort(drawableComponents_);
    Entity::Initialize(scene);
}

void DrawableEntity::Draw(const framework::GameTime& gameTime) {
    for (std::size_t i = 0; i < drawableComponents_.size(); ++i) {
        // The index and the strong copy keep the loop valid if a component adds another while
        // drawing; the new one is then reached in the same pass.
        std::shared_ptr<DrawableEntityComponent> component = drawableComponents_[i];
        if (component->Enabled()) component->Draw(gameTime);
    }
}

void DrawableEntity::Load(pugi::xml_node element) {
    Entity::Load(element);
    // This second pass over the same elements puts drawable kinds after the others: a document
    // listing Sprite, then Sound gives Sound, Sprite.
    LoadComponents(element, ComponentRegistry::DrawableKinds());
    try {
        SetDrawOrder(Text::ParseInt(Xml::RequiredChildText(element, "drawOrder")));
        // Tint and visibility return to their defaults first, so a missing attribute does not
        // leave a value from before this load.
        tint_ = framework::Color::White();
        visible_ = true;
        if (auto color = Xml::Attribute(element, "color")) tint_ = ColorHelper::ParseHexColor(*color);
        if (auto visible = Xml::Attribute(element, "visible")) visible_ = Text::ParseBool(*visible);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(Describe() + ": " + e.what());
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(Describe() + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(Describe() + ": " + e.what());
    }
}

}  // namespace iPelmar::Entities
