// The demo scene's own pictures and sounds, drawn by hand below the output folder (the demo's
// documents in content/Scenes name their rectangles and colours).
#pragma once
#include <filesystem>

namespace iPelmar::ContentGen {

void WriteDemoContent(const std::filesystem::path& root);

}  // namespace iPelmar::ContentGen
