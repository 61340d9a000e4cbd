// Runs the ipelmar program headless on a private copy of the sample content and collects what
// a player would see: exit status, console output, screenshots and saved values.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "framework/color.h"
#include "framework/png_image.h"

namespace e2e {

struct RunResult {
    int ExitStatus = -1;
    std::string Out;
    std::string Err;
};

// A temporary application folder holding config.xml, Content/ and Scenes/ of the build's sample
// content, and an empty documents folder; both are removed with the object.
class SampleApp {
public:
    SampleApp();
    ~SampleApp();
    SampleApp(const SampleApp&) = delete;
    SampleApp& operator=(const SampleApp&) = delete;

    const std::filesystem::path& AppFolder() const { return app_; }
    const std::filesystem::path& DocumentsFolder() const { return documents_; }
    std::filesystem::path Screenshot(const std::string& name) const { return root_ / (name + ".png"); }

    std::string ReadText(const std::string& relative) const;
    void WriteText(const std::string& relative, const std::string& text) const;
    // Replaces the one occurrence of `from` in the file; a missing text fails the test.
    void Replace(const std::string& relative, const std::string& from, const std::string& to) const;

    // ipelmar --headless --app APP --documents DOCS --frames N [--input SCRIPT] plus extra.
    RunResult Run(int frames, const std::string& inputScript = "", const std::vector<std::string>& extra = {}) const;
    // ipelmar with exactly these arguments, under `env` with these environment changes
    // ("NAME=value" sets, "-u NAME" unsets), in this object's folder.
    RunResult RunArgs(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) const;
    // Writes a touch script into this object's folder and returns its path.
    std::filesystem::path WriteScript(const std::string& name, const std::string& text) const;

    // The saved value of a variable, or "" when there is no file.
    std::string SavedValue(const std::string& variable) const;

private:
    std::filesystem::path root_, app_, documents_;
};

struct Picture {
    framework::Png::Image Image;
    framework::Color At(int x, int y) const { return Image.Pixels[static_cast<std::size_t>(y) * Image.Width + x]; }
};
Picture ReadPicture(const std::filesystem::path& file);

// Lines of a touch script: "F ID STATE X Y".
class TouchScript {
public:
    TouchScript& Touch(int frame, int id, const char* state, int x, int y);
    // Press at `from`, hold still for two frames, move to `to` in `steps` frames, hold two frames
    // there and let go; returns the frame after the release.
    int Drag(int frame, int id, int fromX, int fromY, int toX, int toY, int steps);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace e2e
