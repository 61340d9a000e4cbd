// Writes the content of the built-in scenes and the demo below a folder: the sheet documents, page
// pictures, textures, sounds and songs the manifest lists, drawn and synthesised here, so the
// repository keeps only documents. Usage:
//   ipelmar_content_generator [--settings FILE] [--manifest FOLDER] [--jobs N] [--check] OUTPUT_FOLDER
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "content_generator/demo_content.h"
#include "content_generator/manifest.h"
#include "content_generator/sheet_writer.h"
#include "content_generator/sound_writer.h"
#include "content_generator/text_painter.h"

namespace {

namespace fs = std::filesystem;
using namespace iPelmar::ContentGen;

// An empty path means the option was not given, and Jobs 0 lets Run choose the thread count.
struct Options {
    fs::path Settings, ManifestFolder, Output;
    unsigned Jobs = 0;
    bool Check = false;
};

// Exits with status 2, so callers can tell a wrong command line from a failed run, which ends with
// 1. As it never returns, the code after a call can rely on the condition it checked.
[[noreturn]] void Usage(const std::string& fault) {
    std::cerr << "ipelmar_content_generator: " << fault << "\n"
              << "usage: ipelmar_content_generator [--settings FILE] [--manifest FOLDER] [--jobs N] [--check] "
                 "OUTPUT_FOLDER\n";
    std::exit(2);
}

Options ParseArguments(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the option's value, so the loop does not read that value as an argument of
        // its own.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--settings") o.Settings = value();
        else if (a == "--manifest") o.ManifestFolder = value();
        else if (a == "--jobs") {
            const std::string v = value();
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || std::stoul(v) == 0 || v.size() > 3)
                Usage("--jobs takes a whole number of 1 or more");
            o.Jobs = static_cast<unsigned>(std::stoul(v));
        } else if (a == "--check") o.Check = true;
        else if (!a.empty() && a[0] == '-') Usage("unknown option " + a);
        else if (o.Output.empty()) o.Output = a;
        else Usage("more than one output folder");
    }
    // A check may leave out the folder because Run returns before it writes anything.
    if (o.Output.empty() && !o.Check) Usage("no output folder");
    return o;
}

// Where the scenes find their content: the settings' scenesRoot and graphicsAssetsFolder.
struct Places {
    std::string ScenesRoot = "Scenes";
    std::string GraphicsFolder = "Graphics/";
};

// With no settings file, or without one of the elements, the defaults above stay. An element that
// is present but empty does replace its default, with an empty string. Backslashes become slashes
// because POSIX systems treat a backslash as part of a file name.
Places ReadPlaces(const fs::path& settings) {
    Places p;
    if (settings.empty()) return p;
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_file(settings.string().c_str());
    if (!r) throw std::runtime_error(settings.string() + ": cannot be read: " + r.description());
    const pugi::xml_node root = doc.document_element();
    if (pugi::xml_node n = root.child("scenesRoot")) p.ScenesRoot = n.text().get();
    if (pugi::xml_node n = root.child("graphicsAssetsFolder")) p.GraphicsFolder = n.text().get();
    std::replace(p.ScenesRoot.begin(), p.ScenesRoot.end(), '\\', '/');
    std::replace(p.GraphicsFolder.begin(), p.GraphicsFolder.end(), '\\', '/');
    return p;
}

// Runs the jobs on a few threads, the largest first; the first failure is rethrown.
class JobRunner {
public:
    // Cost only orders the jobs among themselves and has no unit. Run receives the painter of the
    // thread that executes it.
    struct Job {
        double Cost;
        std::function<void(TextPainter&)> Run;
    };

    // Takes no lock, so all jobs must be added before RunAll starts the threads. Whatever a job
    // captures by reference must live until RunAll returns.
    void Add(double cost, std::function<void(TextPainter&)> run) { jobs_.push_back({cost, std::move(run)}); }

    void RunAll(unsigned threads) {
        // Workers take jobs in this order; a large job started last would keep one thread busy
        // while the others stand idle.
        std::sort(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return a.Cost > b.Cost; });
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back([this] { Work(); });
        for (auto& t : pool) t.join();
        // All threads are joined by now, so failure_ can be read without the mutex.
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    std::vector<Job> jobs_;
    // Index of the next job to take. It is not reset, so a runner serves for one RunAll.
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    // The first exception of any worker, guarded by mutex_ while threads run; it also tells the
    // other workers to stop.
    std::exception_ptr failure_;

    void Record(std::exception_ptr e) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_) failure_ = std::move(e);
    }

    // Each thread builds its own painter, inside the try block so that a failure there is recorded
    // too. An exception leaving a thread function would end the whole program.
    void Work() {
        try {
            TextPainter text(TextPainter::DefaultFonts());
            // The atomic increment hands each index to exactly one thread.
            for (std::size_t i; (i = next_++) < jobs_.size();) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    // Stops before the next job; jobs already running in other threads are
                    // finished.
                    if (failure_) return;
                }
                jobs_[i].Run(text);
            }
        } catch (...) {
            Record(std::current_exception());
        }
    }
};

// Files written by the previous run and not by this one are removed, so an entry taken out of
// the manifest leaves no stale file behind. The list holds paths relative to the scenes folder.
void RemoveStale(const fs::path& scenes, const std::set<fs::path>& written) {
    std::set<std::string> now;
    // Generic strings use forward slashes, so they compare equal to the lines a previous run wrote
    // below.
    for (const auto& f : written) now.insert(f.lexically_relative(scenes).generic_string());
    const fs::path list = scenes / "generated-content.txt";
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        const fs::path old = line;
        // The empty test must come first, since an empty path has no first element to look at.
        if (line.empty() || now.count(line) != 0 || old.is_absolute() || *old.begin() == "..") continue;
        // With an error code, remove does not throw, so a file that is already gone or cannot be
        // deleted does not stop the run.
        std::error_code ignored;
        fs::remove(scenes / old, ignored);
    }
    in.close();
    // Opening for writing empties the list, so it must come after the old lines have been read.
    std::ofstream out(list);
    for (const auto& f : now) out << f << '\n';
}

int Run(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    const Places places = ReadPlaces(options.Settings);
    Manifest manifest;
    if (!options.ManifestFolder.empty()) manifest = ReadManifestFolder(options.ManifestFolder);
    // By now the settings and the manifest have been read, so their errors have already been
    // thrown, and nothing has been written.
    if (options.Check) return 0;

    WriteDemoContent(options.Output);
    const fs::path scenes = options.Output / places.ScenesRoot;
    const fs::path graphics = scenes / places.GraphicsFolder;

    std::set<fs::path> written;
    JobRunner runner;
    // The jobs keep references to the manifest's elements and to the local paths, so none of these
    // may change or move before RunAll returns.
    for (const SheetSpec& sheet : manifest.Sheets) {
        double pixels = 0;
        // A sheet costs its total frame area: two frames of 100 x 50 make 10000. The cast comes
        // before the product to keep it from overflowing an int.
        for (const auto& f : sheet.Frames) pixels += static_cast<double>(f.Width) * f.Height;
        runner.Add(pixels, [&sheet, &graphics](TextPainter& text) { WriteSheet(sheet, graphics, text); });
        int pages = 1;
        // Called here only for the page count, so that the names of all pages, numbered from 1,
        // are known to RemoveStale.
        LayOut(sheet, &pages);
        written.insert(graphics / (sheet.Key + ".xml"));
        for (int p = 1; p <= pages; ++p) written.insert(graphics / PageFileName(sheet.Key, p));
    }
    for (const TextureSpec& texture : manifest.Textures) {
        runner.Add(static_cast<double>(texture.Width) * texture.Height,
                   [&texture, &graphics](TextPainter& text) { WriteTexture(texture, graphics, text); });
        written.insert(graphics / (texture.Name + ".png"));
    }
    for (const SoundSpec& sound : manifest.Sounds) {
        // Spoken sounds are listed here too, though a child process writes them; otherwise
        // RemoveStale could delete them.
        written.insert(scenes / (sound.Name + ".wav"));
        if (!sound.Speech)
            runner.Add(1000, [&sound, &scenes](TextPainter&) {
                WriteWav(scenes / (sound.Name + ".wav"), SynthesizeEffect(sound.Sound, sound.Name));
            });
    }
    for (const SongSpec& song : manifest.Songs) {
        written.insert(scenes / (song.Name + ".wav"));
        // The fixed cost ranks a song with a picture of 50000 pixels, such as 250 x 200, and ahead
        // of the sound effects at 1000.
        runner.Add(50000, [&song, &scenes](TextPainter&) { WriteWav(scenes / (song.Name + ".wav"), SynthesizeSong(song)); });
    }

    // The speech library keeps global state, so the lines are spoken by a few child processes,
    // started before any thread, while the pool draws.
    std::vector<const SoundSpec*> lines;
    for (const SoundSpec& sound : manifest.Sounds)
        if (sound.Speech) lines.push_back(&sound);
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // Modest by default: the build runs other jobs beside it on a shared machine.
    const unsigned threads = options.Jobs > 0 ? options.Jobs : std::min(3u, hardware);
    // One process for every 20 lines begun, but no more than threads - 1, or 1 with a single
    // thread. With 45 lines, 4 threads allow 3 speakers and 3 threads allow 2; with no lines there
    // are none.
    const unsigned speakers =
        std::min<unsigned>(std::max(1u, threads - 1), static_cast<unsigned>((lines.size() + 19) / 20));
    // Text still in a buffer would be copied into each child by fork and could be printed more
    // than once.
    std::cout.flush();
    std::cerr.flush();
    std::vector<pid_t> children;
    for (unsigned k = 0; k < speakers; ++k) {
        const pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error("cannot start a process for the spoken lines");
        if (pid == 0) {
            int status = 0;
            try {
                SpeechSynthesizer speech;
                for (std::size_t i = k; i < lines.size(); i += speakers) {
                    std::string warning;
                    const std::vector<float> samples = speech.Speak(*lines[i], &warning);
                    if (!warning.empty()) std::cerr << "warning: " << warning << '\n';
                    WriteWav(scenes / (lines[i]->Name + ".wav"), samples, speech.Rate());
                }
            } catch (const std::exception& e) {
                std::cerr << "ipelmar_content_generator: " << e.what() << '\n';
                status = 1;
            }
            // _exit flushes no streams and runs no destructors or exit handlers, which keeps the
            // child from cleaning up state copied from the parent.
            std::cerr.flush();
            ::_exit(status);
        }
        children.push_back(pid);
    }
    // A drawing error is held back until every child has been waited for.
    std::exception_ptr drawing;
    try {
        runner.RunAll(threads);
    } catch (...) {
        drawing = std::current_exception();
    }
    bool spoken = true;
    for (const pid_t pid : children) {
        int status = 0;
        // The exit code has a meaning only after a normal exit, so WIFEXITED is tested first; a
        // child killed by a signal also counts as failed.
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) spoken = false;
    }
    if (drawing) std::rethrow_exception(drawing);
    if (!spoken) throw std::runtime_error("the spoken lines could not all be written");
    // Reached only when drawing and speech both succeeded, so a failed run deletes no old files
    // and keeps the old list.
    RemoveStale(scenes, written);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "content: " << manifest.Sheets.size() << " sheets, " << manifest.Textures.size() << " textures, "
              << manifest.Sounds.size() << " sounds, " << manifest.Songs.size() << " songs in "
              << static_cast<int>(seconds * 10) / 10.0 << " s\n";
    return 0;
}

}  // namespace

// Returns 0 on success and 1 when Run throws. A ManifestError is printed without the program name
// in front, other errors with it.
int main(int argc, char** argv) {
    const Options options = ParseArguments(argc, argv);
    try {
        return Run(options);
    } catch (const ManifestError& e) {
        std::cerr << e.what() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "ipelmar_content_generator: " << e.what() << '\n';
    }
    return 1;
}
