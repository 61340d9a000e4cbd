/*
 * Starts the program through a delegate looked up by name. RegisterDelegate must have run for that
 * name before ApplicationMain, which stores the arguments, creates the delegate, keeps it and
 * launches it.
 */
#include "platform/application.h"

#include <map>
#include <stdexcept>

namespace platform {

namespace {
// Built on first use, so a delegate can be registered even while other source files' globals are
// still being initialised.
std::map<std::string, DelegateFactory>& Registry() {
    static std::map<std::string, DelegateFactory> registry;
    return registry;
}
std::vector<std::unique_ptr<ApplicationDelegate>>& Kept() {
    static std::vector<std::unique_ptr<ApplicationDelegate>> kept;
    return kept;
}
std::vector<std::string>& Arguments() {
    static std::vector<std::string> args;
    return args;
}
}  // namespace

void RegisterDelegate(const std::string& name, DelegateFactory factory) {
    if (!factory) throw std::invalid_argument("delegate \"" + name + "\" has no factory");
    Registry()[name] = std::move(factory);
}

int ApplicationMain(const std::vector<std::string>& args, const std::string& /*principalClassName*/,
                    const std::string& delegateClassName) {
    auto found = Registry().find(delegateClassName);
    if (found == Registry().end())
        throw std::out_of_range("no application delegate is registered as \"" + delegateClassName + "\"");
    // Stored before the factory runs, so both it and FinishedLaunching can read LaunchArguments.
    Arguments() = args;
    auto created = found->second();
    if (!created) throw std::runtime_error("the factory of delegate \"" + delegateClassName + "\" made nothing");
    // The delegate lives as long as the process, as the OS keeps it.
    Kept().push_back(std::move(created));
    Kept().back()->FinishedLaunching();
    return 0;
}

const std::vector<std::string>& LaunchArguments() { return Arguments(); }

}  // namespace platform
