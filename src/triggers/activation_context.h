// Names what is being bound while a scene activates its triggers ("scene 'a', trigger 'b'"),
// so that errors and diagnostic lines raised while binding can say where they come from.
#pragma once
#include <string>

namespace iPelmar::Triggers {

// Opens a level of the context for its lifetime: the scene opens one with its name around the
// activation of its triggers, Trigger::Initialize one with the trigger's name. Game-loop thread
// only; scopes nest and close in reverse order.
class ActivationScope {
public:
    explicit ActivationScope(std::string what);
    ~ActivationScope();
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

    // The open levels, outermost first, joined by ", "; empty when none is open.
    static std::string Describe();
};

}  // namespace iPelmar::Triggers
