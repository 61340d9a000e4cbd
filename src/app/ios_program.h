// The process's application delegate ("AppDelegate"): when launching finishes it creates the
// game, keeps it for the life of the process and runs it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"

namespace iPelmar {

class PelmarGame;

class IosProgram : public platform::ApplicationDelegate {
public:
    static constexpr const char* DelegateClassName = "AppDelegate";

    // Runs the application with the launch arguments; returns when the run ends.
    static int Main(std::vector<std::string> args);
    // Creates the game with no launch arguments, keeps it and runs it.
    void FinishedLaunching() override;
    // The game, once launching has finished.
    static PelmarGame* Game();

private:
    static std::unique_ptr<PelmarGame>& GameField();
};

}  // namespace iPelmar
