/*
 * Builds a song from a name and a path, checking only that the path leads to a regular file; the
 * audio itself is not read.
 */
#include "framework/song.h"

#include <filesystem>
#include <system_error>

#include "framework/content_manager.h"

namespace framework {

std::shared_ptr<Song> Song::FromFile(const std::string& path, std::string name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw ContentLoadError("song file '" + path + "' not found");
    auto song = std::make_shared<Song>();
    song->name_ = std::move(name);
    song->path_ = path;
    return song;
}

}  // namespace framework
