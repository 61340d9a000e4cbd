// Runs every benchmark case, then prints the comparisons the cases exist for: our renderer
// against SDL2's software renderer in two target formats, the whole frame against a plain blend
// of the same pixels, and the cost of building a scene per entity.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_report.h"

namespace bench {

// Benchmark cases write here while they run and the summary reads it afterwards. Looking up an
// unknown name with [] adds an entry with zero work.
std::map<std::string, Work>& WorkPerRun() {
    static std::map<std::string, Work> work;
    return work;
}

}  // namespace bench

namespace {

// Prints the usual console table and, on the side, keeps one time per case for the comparisons
// that PrintSummary makes at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the fastest repetition counts: on a shared machine the
        // others carry the neighbours' work.
        for (const Run& run : runs) {
            // Aggregates such as mean and median arrive as runs too and must not compete for the
            // minimum. Skipping runs without iterations also avoids a division by zero below.
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            // The accumulated time covers all iterations: 0.5 s over 100 iterations gives 0.005 s
            // per run.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto [it, added] = seconds_.emplace(run.run_name.str(), seconds);
            if (!added) it->second = std::min(it->second, seconds);
        }
    }

    void PrintSummary() const {
        PrintRenderers();
        PrintFrame();
        PrintSceneBuilds();
    }

private:
    // Returns null for a case that did not run, for instance because a filter left it out. The
    // callers then drop the row or section, or print 0 for that peer.
    const double* Seconds(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? nullptr : &it->second;
    }

    void PrintRenderers() const {
        bool header = false;
        for (const auto& [name, seconds] : seconds_) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test.
            if (name.rfind("Ours/", 0) != 0) continue;
            if (!header) {
                std::printf("\n%-16s %11s %9s %11s %8s %11s %8s %11s\n", "scenario", "ours Mpx/s", "ns/px",
                            "RGBA Mpx/s", "ratio", "ARGB Mpx/s", "ratio", "ours ms/run");
                header = true;
            }
            // Drops the 5 characters of "Ours/"; the rest is the scenario name that the peer cases
            // share.
            const std::string scenario = name.substr(5);
            const double pixels = bench::WorkPerRun()[name].pixels;
            // For example, 786432 pixels in 2 ms are 393.2 Mpx/s, or 2.543 ns per pixel.
            const double ours = pixels / seconds / 1e6;
            auto peer = [&](const char* format) {
                const double* s = Seconds(std::string("Peer") + format + "/" + scenario);
                return s ? pixels / *s / 1e6 : 0.0;
            };
            const double rgba = peer("RGBA32"), argb = peer("ARGB8888");
            std::printf("%-16s %11.1f %9.3f %11.1f %8.2f %11.1f %8.2f %11.3f\n", scenario.c_str(), ours,
                        seconds * 1e9 / pixels, rgba, rgba > 0 ? ours / rgba : 0.0, argb,
                        argb > 0 ? ours / argb : 0.0, seconds * 1e3);
        }
    }

    void PrintFrame() const {
        const double* frame = Seconds("Frame/Whole");
        const double* limit = Seconds("Frame/Limit");
        if (!frame || !limit) return;
        // Only the Limit case records its pixels; the Whole case contributes just its time.
        const double pixels = bench::WorkPerRun()["Frame/Limit"].pixels;
        std::printf("\nwhole frame of the bench scene (clear, sprites, pillar bars): %.3f ms\n", *frame * 1e3);
        std::printf("plain blend of the same %.0f pixels (the limit):          %.3f ms\n", pixels, *limit * 1e3);
        std::printf("frame / limit: %.2f\n", *frame / *limit);
    }

    void PrintSceneBuilds() const {
        bool header = false;
        // These sizes have to match the Arg values of the SceneBuild benchmark, since the argument
        // becomes part of the case name. A size missing here is measured but left out of the
        // summary.
        for (int entities : {100, 1000, 10000}) {
            const std::string name = "SceneBuild/" + std::to_string(entities);
            const double* s = Seconds(name);
            if (!s) continue;
            if (!header) {
                std::printf("\n%-10s %12s %14s\n", "entities", "ms/build", "us/entity");
                header = true;
            }
            std::printf("%-10d %12.3f %14.2f\n", entities, *s * 1e3, *s * 1e6 / entities);
        }
    }

    // Fastest seconds per iteration by case name; the map's sorting also sets the row order of the
    // renderer table.
    std::map<std::string, double> seconds_;
};

}  // namespace

// The cases must be registered before the run, and the summary must follow it, because the run
// fills both the reporter's times and WorkPerRun.
int main(int argc, char** argv) {
    SDL_Init(0);
    bench::RegisterSpriteBatchBenchmarks();
    bench::RegisterFrameBenchmarks();
    bench::RegisterSceneBuildBenchmarks();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
