/*
 * Plays sound effects on mixer channels and one song as music. Each started effect gets a new
 * voice number, and two tables, voice to channel and channel to voice, tell whether it still holds
 * its channel, since the mixer gives a finished channel to a later sound. The song is played one
 * pass at a time, so Advance must be called regularly to restart it or to note its end.
 */
#include "platform/hosts/sdl_mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "framework/song.h"
#include "framework/sound_effect.h"

namespace platform {

namespace {

// Standard error sent nowhere for its lifetime. Without a sound device the audio libraries below
// SDL print lines of their own while the output opens; the failure is reported once, in the
// message of the error, by whoever catches it.
class QuietStandardError {
public:
    // Redirects the descriptor rather than the stream, so output from any library in the process
    // is caught. If a step fails, muted_ stays false and standard error is left as it was.
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        muted_ = saved_ >= 0 && nowhere >= 0 && ::dup2(nowhere, STDERR_FILENO) >= 0;
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietStandardError() {
        // Flushed while still redirected, so that text buffered in the meantime does not come out
        // on the restored stream.
        std::fflush(stderr);
        if (muted_) ::dup2(saved_, STDERR_FILENO);
        if (saved_ >= 0) ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
    bool muted_ = false;
};

}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice() {
    // Lasts until the constructor returns or throws, so standard error is back before a caller can
    // report the failure.
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied before the shutdown, which could replace the error text. The subsystem is closed
        // by hand because a constructor that throws does not run its destructor.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("audio: " + why);
    }
    Mix_Init(MIX_INIT_OGG);
    // One slot for each channel the mixer reports. 0 means no voice yet, as voice numbers start at
    // 1.
    channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), 0);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    // Playback stops before the sounds and the song it reads from are freed, and they are freed
    // before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads a file at its first use and keeps it until the destructor. A failed load throws before it
// is stored, so the next call tries again.
Mix_Chunk* SdlMixerAudioDevice::Chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) throw std::runtime_error("sound \"" + path + "\" cannot be played: " + Mix_GetError());
    chunks_[path] = chunk;
    return chunk;
}

int SdlMixerAudioDevice::StartVoice(const framework::SoundEffect& effect) {
    Mix_Chunk* chunk = Chunk(effect.Path());
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // From 32 busy channels the request is for 64. channelVoice_ takes the size the mixer reports,
    // so that a channel number stays a valid index.
    if (channel < 0) {
        // Every channel is busy: make room rather than drop the sound.
        channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    if (channel < 0) throw std::runtime_error("sound \"" + effect.Name() + "\" cannot be played: " + Mix_GetError());
    const int voice = nextVoice_++;
    voiceChannel_[voice] = channel;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

// If voice 1 finished on channel 0 and voice 2 then took it, channelVoice_[0] is 2 and voice 1
// gives -1. Pausing or stopping voice 1 thus leaves voice 2 alone.
int SdlMixerAudioDevice::ChannelOf(int voice) const {
    auto found = voiceChannel_.find(voice);
    if (found == voiceChannel_.end()) return -1;
    const int channel = found->second;
    return channelVoice_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

void SdlMixerAudioDevice::PauseVoice(int voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Pause(c);
}
void SdlMixerAudioDevice::ResumeVoice(int voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Resume(c);
}
void SdlMixerAudioDevice::StopVoice(int voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
    voiceChannel_.erase(voice);
}
bool SdlMixerAudioDevice::VoiceFinished(int voice) const {
    const int c = ChannelOf(voice);
    // A paused channel still counts as playing for the mixer, so a paused voice is not finished.
    return c < 0 || Mix_Playing(c) == 0;
}

void SdlMixerAudioDevice::PlayMusic(const framework::Song& song, bool repeat) {
    // Loaded before the current song is stopped: if the file cannot be read, the old song plays
    // on.
    Mix_Music* next = Mix_LoadMUS(song.Path().c_str());
    if (next == nullptr) throw std::runtime_error("song \"" + song.Path() + "\" cannot be played: " + Mix_GetError());
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = next;
    // Played once; Advance restarts it while repeat is on, so the flag acts on a song already playing.
    if (Mix_PlayMusic(music_, 0) != 0) throw std::runtime_error("song \"" + song.Path() + "\": " + Mix_GetError());
    musicOn_ = true;
    musicPaused_ = false;
    musicRepeat_ = repeat;
}
void SdlMixerAudioDevice::StopMusic() {
    Mix_HaltMusic();
    musicOn_ = false;
    musicPaused_ = false;
}
void SdlMixerAudioDevice::PauseMusic() {
    if (!musicOn_) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}
void SdlMixerAudioDevice::ResumeMusic() {
    if (!musicOn_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}
void SdlMixerAudioDevice::SetMusicRepeat(bool repeat) { musicRepeat_ = repeat; }
bool SdlMixerAudioDevice::MusicFinished() const {
    // A repeating song is not finished even in the gap between its end and the restart in Advance.
    return !musicOn_ || (!musicPaused_ && !musicRepeat_ && Mix_PlayingMusic() == 0);
}

void SdlMixerAudioDevice::Advance(framework::TimeSpan /*elapsed*/) {
    if (!musicOn_ || musicPaused_ || Mix_PlayingMusic() != 0) return;
    // If the restart fails, control falls through and the song counts as ended, rather than being
    // tried again at each call.
    if (musicRepeat_ && music_ != nullptr && Mix_PlayMusic(music_, 0) == 0) return;
    musicOn_ = false;
}

}  // namespace platform
