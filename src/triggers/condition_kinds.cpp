/*
 * Supplies the single table that condition classes register with and that fixes the order of their
 * names.
 */
#include "triggers/condition_kinds.h"

namespace iPelmar::Triggers {

KindTable<TriggerCondition>& ConditionKinds() {
    // A function-local static is built by the first caller, so registrations running during static
    // initialization in other source files find it ready whatever their order.
    static KindTable<TriggerCondition> table({
        "OverlapsCondition",
        "DraggedCondition",
        "EntityVisibleCondition",
        "StateCondition",
        "HoldOnCondition",
        "AtPositionCondition",
        "PlatformCondition",
        "TapTimeCondition",
        "TimeCondition",
        "VariablesRelationCondition",
        "VariableValueCondition",
        "VariableRangeCheckCondition",
        "EntityIsTouchedCondition",
        "GlobalSettingCondition",
    });
    return table;
}

}  // namespace iPelmar::Triggers
