#include "app/ios_program.h"

#include "app/pelmar_game.h"

namespace iPelmar {

std::unique_ptr<PelmarGame>& IosProgram::GameField() {
    static std::unique_ptr<PelmarGame> game;
    return game;
}

PelmarGame* IosProgram::Game() { return GameField().get(); }

int IosProgram::Main(std::vector<std::string> /*args*/) {
    // SEAM: once the platform offers delegate registration and its application main, this
    // registers the delegate under DelegateClassName and hands the arguments to that main,
    // which creates the delegate and calls FinishedLaunching. Until then it does so directly.
    IosProgram program;
    program.FinishedLaunching();
    return 0;
}

void IosProgram::FinishedLaunching() {
    GameField() = std::make_unique<PelmarGame>();
    GameField()->Run();
}

}  // namespace iPelmar
