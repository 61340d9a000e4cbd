/*
 * Picks who drives the game loop: the installed host, or a fallback that starts the game, then
 * alternates touch snapshot and Tick.
 */
#include "framework/game_host.h"

#include "framework/game.h"
#include "framework/touch_panel.h"

namespace framework {
namespace {

class DefaultGameHost final : public GameHost {
public:
    void RunGame(Game& game) override {
        game.StartUp();
        while (!game.ExitRequested()) {
            TouchPanel::HostBeginFrame();
            game.Tick();
        }
    }
};

std::unique_ptr<GameHost>& InstalledHost() {
    static std::unique_ptr<GameHost> host;
    return host;
}

}  // namespace

// Destroys the previously installed host, so a reference obtained from CurrentGameHost must not be
// used after this call.
void SetGameHost(std::unique_ptr<GameHost> host) { InstalledHost() = std::move(host); }

GameHost& CurrentGameHost() {
    static DefaultGameHost fallback;
    auto& host = InstalledHost();
    return host ? *host : fallback;
}

}  // namespace framework
