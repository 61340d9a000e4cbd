// Writes sprite-sheet documents and page textures into a fresh temporary content folder, for
// the tests of everything that opens sheets.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "framework/color.h"
#include "framework/content_manager.h"
#include "framework/graphics_device.h"

namespace testing_support {

// A temporary content root, removed again with the object.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Writes text to root/relative, creating folders.
    void WriteFile(const std::string& relative, const std::string& text) const;
    // Writes a PNG of one colour to root/relative (".png" included in relative).
    void WritePng(const std::string& relative, int width, int height, framework::Color colour) const;

    framework::GraphicsDevice& Device() { return *device_; }
    framework::ContentManager& Content() { return *content_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<framework::GraphicsDevice> device_;
    framework::GameServiceContainer services_;
    std::unique_ptr<framework::ContentManager> content_;
};

// The text of a compressed fragment (Base64 of a zlib stream) holding xml.
std::string CompressFragment(const std::string& xml);

}  // namespace testing_support
