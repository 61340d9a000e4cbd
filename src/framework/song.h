// A piece of music (OGG or WAV) for the media player.
#pragma once
#include <memory>
#include <string>

#include "framework/time_span.h"

namespace framework {

class Song {
public:
    // A missing file is an error naming it.
    static std::shared_ptr<Song> FromFile(const std::string& path, std::string name);
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }

private:
    std::string name_;
    std::string path_;
};

}  // namespace framework
