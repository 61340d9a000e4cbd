// The application entry: delegates registered by name, and the main that creates the named
// delegate and tells it that launching has finished.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void FinishedLaunching() = 0;
};

using DelegateFactory = std::function<std::unique_ptr<ApplicationDelegate>()>;

// Registers (or replaces) the factory of a delegate class name.
void RegisterDelegate(const std::string& name, DelegateFactory factory);

// Creates the delegate registered as delegateClassName, keeps it for the rest of the process and
// calls its FinishedLaunching; returns 0 when that returns. An unregistered name is
// std::out_of_range naming it. The principal class name is accepted for its place only.
int ApplicationMain(const std::vector<std::string>& args, const std::string& principalClassName,
                    const std::string& delegateClassName);

// The launch arguments handed to ApplicationMain.
const std::vector<std::string>& LaunchArguments();

}  // namespace platform
