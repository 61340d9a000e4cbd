// Process entry: reads the command line, installs the host, the audio device and the platform's
// folders, then runs the application. Errors end the run with one line on standard error.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/ios_program.h"
#include "framework/audio_device.h"
#include "framework/content_manager.h"
#include "framework/game_host.h"
#include "platform/hosts/headless_host.h"
#include "platform/hosts/sdl_mixer_audio_device.h"
#include "platform/hosts/sdl_window_host.h"
#include "platform/command_line.h"
#include "platform/services.h"
#include "triggers/random_source.h"
#include "util/diagnostics.h"

namespace {

// The link gives the real path of the running program even when argv0 is a bare name found through
// PATH; argv0 is the fallback where the link cannot be read. /opt/game/ipelmar gives /opt/game.
std::string ExecutableFolder(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0 != nullptr ? argv0 : ".", error);
    return self.parent_path().string();
}

// Exit status 2 sets a bad command line apart from the 1 that main returns for other errors.
int BadArgument(const platform::CommandLineError& e) {
    std::cerr << "ipelmar: " << e.what() << '\n' << platform::Usage();
    return 2;
}

int Run(const std::vector<std::string>& args, const char* argv0) {
    platform::CommandLine line;
    try {
        line = platform::ParseCommandLine(args);
    } catch (const platform::CommandLineError& e) {
        return BadArgument(e);
    }
    if (line.Help) {
        std::cout << platform::Usage();
        return 0;
    }
    // The game's constructor reads config.xml from the application folder, so the folder has to be
    // set before IosProgram::Main is called at the end.
    framework::ContentManager::SetApplicationFolder(line.AppFolder.empty() ? ExecutableFolder(argv0)
                                                                           : line.AppFolder);
    platform::SetDocumentsFolder(line.DocumentsFolder);
    if (line.Seed) platform::SetRandomSeed(*line.Seed);
    // Runs with or without a seed argument, so the trigger source takes the platform's seed in
    // both cases.
    iPelmar::Triggers::RandomSource::Seed(platform::RandomSeed());
    platform::SetConsoleSink([](std::string_view text) { iPelmar::Diagnostics::WriteLine(text); });

    std::vector<platform::ScriptedTouch> touches;
    if (!line.InputFile.empty()) touches = platform::LoadInputScript(line.InputFile);
    const bool window = !line.Headless && platform::SdlWindowHost::DisplayAvailable();
    if (window) {
        try {
            // The device is built before SetAudioDevice is entered, so a constructor that throws
            // installs nothing and the run goes on.
            framework::SetAudioDevice(std::make_unique<platform::SdlMixerAudioDevice>());
        } catch (const std::exception& e) {
            // No sound output is no reason to refuse to play.
            platform::WriteConsoleLine(std::string(e.what()) + "; playing without sound");
        }
        framework::SetGameHost(std::make_unique<platform::SdlWindowHost>(
            line.Frames, platform::FrameScript(std::move(touches), line.Screenshots)));
    } else {
        platform::HeadlessHost::Options options;
        options.Frames = line.Frames.value_or(platform::DefaultHeadlessFrames);
        // The default length is chosen only here, so screenshot frames are checked against it now;
        // one that does not fit ends the run as a bad argument.
        if (!line.Frames) {
            try {
                platform::CheckScreenshotFrames(line.Screenshots, options.Frames);
            } catch (const platform::CommandLineError& e) {
                return BadArgument(e);
            }
        }
        if (!line.Headless) {
            // At 60 frames a second, 600 frames are reported as 10 s.
            std::cerr << "ipelmar: no display; running headless for " << options.Frames << " frames ("
                      << options.Frames / 60.0 << " s)\n";
        }
        options.Touches = std::move(touches);
        options.Screenshots = line.Screenshots;
        platform::SetRecordAddresses(true);
        framework::SetAudioDevice(std::make_unique<framework::SilentAudioDevice>());
        framework::SetGameHost(std::make_unique<platform::HeadlessHost>(std::move(options)));
    }

    // args leaves out the program name, so it is put back in front, as in argv.
    std::vector<std::string> launch{argv0 != nullptr ? argv0 : "ipelmar"};
    launch.insert(launch.end(), args.begin(), args.end());
    return iPelmar::IosProgram::Main(launch);
}

}  // namespace

int main(int argc, char** argv) {
    // With argc 0 there is no program name to skip and the range stays empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        return Run(args, argc > 0 ? argv[0] : nullptr);
    } catch (const std::exception& e) {
        std::string message = e.what();
        // Line breaks inside a message become spaces, which keeps the error on one line.
        for (char& c : message)
            if (c == '\n' || c == '\r') c = ' ';
        std::cerr << "ipelmar: error: " << message << '\n';
    } catch (...) {
        std::cerr << "ipelmar: error: unknown failure\n";
    }
    return 1;
}
