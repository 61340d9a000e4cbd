/*
 * Moves a transformation's origin to an anchor derived from its size or to a stored point, in one
 * update. Initialize binds the transformation, and Update overwrites point_ with the result before
 * passing it on. That makes point_ both the configured input and the last output, which matters
 * for a relative Custom point. The relative setting has no effect on the other named anchors.
 */
#include "triggers/actions/set_origin_action.h"

#include <stdexcept>

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetOriginAction> registration("SetOriginAction");
}

SetOriginAction::SetOriginAction() : TriggerAction(false) {}

SetOriginAction::SetOriginAction(std::string entityName, OriginAnchor anchor, bool relative,
                                 const std::vector<float>& point)
    : TriggerAction(false), entityName_(std::move(entityName)), anchor_(anchor), relative_(relative) {
    // The size must be checked before the two elements are read, because operator[] does no range
    // check. Elements after the second are ignored.
    if (point.size() < 2)
        throw std::out_of_range("SetOriginAction for '" + entityName_ + "': the point needs x and y, " +
                                std::to_string(point.size()) + " value(s) given");
    point_ = framework::Vector2(point[0], point[1]);
}

void SetOriginAction::Initialize(IScene& scene) {
    transformation_ = Binding::RequireTransformation(scene, *this, entityName_);
}

bool SetOriginAction::Update(const framework::GameTime&) {
    if (transformation_) {
        // Width and height are read at every run, so a size changed since activation is taken into
        // account. Working in float keeps halves: a width of 5 gives a centre x of 2.5.
        const float w = static_cast<float>(transformation_->Width());
        const float h = static_cast<float>(transformation_->Height());
        switch (anchor_) {
            case OriginAnchor::Centre: point_ = framework::Vector2(w / 2.0f, h / 2.0f); break;
            case OriginAnchor::TopLeft: point_ = framework::Vector2(0, 0); break;
            case OriginAnchor::BottomLeft: point_ = framework::Vector2(0, h); break;
            case OriginAnchor::TopRight: point_ = framework::Vector2(w, 0); break;
            case OriginAnchor::BottomRight: point_ = framework::Vector2(w, h); break;
            case OriginAnchor::Custom:
                // The sum is stored, so a later run starts from it. With a stored point of (5, 0)
                // and an origin of (10, 10), the first run gives (15, 10); if that became the
                // origin, the second gives (30, 20).
                if (relative_) point_ = point_ + transformation_->Origin();
                break;
        }
        transformation_->SetOrigin(point_);
    }
    SetFinished(true);
    return true;
}

void SetOriginAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<SetOriginAction> table{
        {"entityName", [](SetOriginAction& a, const std::string& t) { a.entityName_ = t; }},
        {"anchorPosition",
         [](SetOriginAction& a, const std::string& t) {
             a.anchor_ = static_cast<OriginAnchor>(Text::ParseEnum(t, OriginAnchorNames()));
         }},
        {"relativeOrigin", [](SetOriginAction& a, const std::string& t) { a.relative_ = Text::ParseBool(t); }},
        {"newOrigin",
         [](SetOriginAction& a, const std::string& t) {
             // The XML form takes whole numbers only, while the constructor also accepts
             // fractions.
             auto pair = Settings::IntPair(t);
             a.point_ = framework::Vector2(static_cast<float>(pair[0]), static_cast<float>(pair[1]));
         }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
