// The single media player of the process: one song at a time. It keeps the song it plays
// alive after the content manager that loaded it has been unloaded.
#pragma once
#include <memory>

#include "framework/song.h"

namespace framework {

enum class MediaState { Stopped = 0, Playing = 1, Paused = 2 };

class MediaPlayer {
public:
    static void Play(std::shared_ptr<Song> song);  // replaces whatever was playing
    static void Stop();
    static void Pause();
    static void Resume();
    static MediaState State();
    static bool IsRepeating();
    static void SetIsRepeating(bool repeat);  // acts on the song already playing
    static std::shared_ptr<Song> CurrentSong();
    static void Reset();  // tests
};

}  // namespace framework
