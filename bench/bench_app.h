// The game as it runs, started without a host in a temporary application folder: settings for
// a 1136 x 768 picture (so the pillar bars show), the bench scene as the first scene, and every
// picture written as a PNG file. Built on first use and kept for the whole run.
#pragma once
#include <filesystem>
#include <string>

#include "app/pelmar_game.h"

namespace bench {

class BenchGame : public iPelmar::PelmarGame {
public:
    // The game's own frame draw: the clear, then every screen, then the pillar bars.
    void DrawFrame() { Draw(CurrentGameTime()); }
};

struct BenchApp {
    std::filesystem::path folder;
    std::unique_ptr<BenchGame> game;
    ~BenchApp();
    // Writes a scene document into the scenes folder.
    void WriteScene(const std::string& name, const std::string& text) const;
};

BenchApp& App();

}  // namespace bench
