/*
 * Compares a wanted platform number with the one copied from the scene in Initialize, which must
 * therefore run before Check can give a meaningful answer.
 */
#include "triggers/conditions/platform_condition.h"

#include "scenes/iscene.h"
#include "triggers/condition_kinds.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<PlatformCondition> registration("PlatformCondition");
}

void PlatformCondition::LoadSettings(pugi::xml_node element) {
    using C = PlatformCondition;
    static const SettingTable<C> table{
        {"targetPlatform", [](C& c, const std::string& t) { c.targetPlatform_ = Text::ParseEnum(t, {}); }},
    };
    table.Apply(*this, element);
}

// Copied once; a different scene is noticed only through another Initialize.
void PlatformCondition::Initialize(IScene& scene) { scenePlatform_ = scene.Platform(); }

}  // namespace iPelmar::Triggers::Conditions
