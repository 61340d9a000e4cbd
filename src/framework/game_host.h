// The host that drives a game's frame loop (headless or window). Game::Run hands the game to
// the process's current host; without one installed, a default host ticks until Exit.
#pragma once
#include <memory>

namespace framework {

class Game;

class GameHost {
public:
    virtual ~GameHost() = default;
    // Starts the game (Game::StartUp) and ticks it until the run ends.
    virtual void RunGame(Game& game) = 0;
};

// Installs the process's host; nullptr restores the default host.
void SetGameHost(std::unique_ptr<GameHost> host);
// The installed host, or the default one (StartUp, then Tick until Exit is requested).
GameHost& CurrentGameHost();

}  // namespace framework
