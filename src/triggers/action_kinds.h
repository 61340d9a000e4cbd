// The table of the action kinds a trigger document may name, in their fixed order.
//
// Each action class joins it from its own .cpp with a static registration:
//     namespace { const ActionKindRegistration<WaitAction> registration("WaitAction"); }
// The class needs a parameterless constructor and KindName() returning the same name. A kind
// whose class has not registered is treated by the trigger reader like an unknown name.
// Classes built only in code (no kind name) do not register.
#pragma once
#include <string_view>

#include "triggers/kind_table.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers {

// Built on first use and shared by every trigger.
KindTable<TriggerAction>& ActionKinds();

template <class Kind>
class ActionKindRegistration : KindRegistration<TriggerAction, Kind> {
public:
    explicit ActionKindRegistration(std::string_view name)
        : KindRegistration<TriggerAction, Kind>(ActionKinds(), name) {}
};

}  // namespace iPelmar::Triggers
