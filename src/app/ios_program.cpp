#include "app/ios_program.h"

#include "app/pelmar_game.h"

namespace iPelmar {

std::unique_ptr<PelmarGame>& IosProgram::GameField() {
    static std::unique_ptr<PelmarGame> game;
    return game;
}

PelmarGame* IosProgram::Game() { return GameField().get(); }

namespace {
// The platform creates the delegate by its class name when launching finishes.
const bool registered = [] {
    platform::RegisterDelegate(IosProgram::DelegateClassName, [] { return std::make_unique<IosProgram>(); });
    return true;
}();
}  // namespace

int IosProgram::Main(std::vector<std::string> args) {
    return platform::ApplicationMain(args, "", DelegateClassName);
}

void IosProgram::FinishedLaunching() {
    GameField() = std::make_unique<PelmarGame>();
    GameField()->Run();
}

}  // namespace iPelmar
