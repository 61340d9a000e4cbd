// The table of the condition kinds a trigger document may name, in their fixed order.
//
// Each condition class joins it from its own .cpp with a static registration:
//     namespace { const ConditionKindRegistration<StateCondition> registration("StateCondition"); }
// The class needs a parameterless constructor and KindName() returning the same name. A kind
// whose class has not registered is treated by the trigger reader like an unknown name.
#pragma once
#include <string_view>

#include "triggers/kind_table.h"
#include "triggers/trigger_condition.h"

namespace iPelmar::Triggers {

// Built on first use and shared by every trigger.
KindTable<TriggerCondition>& ConditionKinds();

template <class Kind>
class ConditionKindRegistration : KindRegistration<TriggerCondition, Kind> {
public:
    explicit ConditionKindRegistration(std::string_view name)
        : KindRegistration<TriggerCondition, Kind>(ConditionKinds(), name) {}
};

}  // namespace iPelmar::Triggers
