// What one run of each benchmark case does, for the summary printed after Google Benchmark's
// table: pixels drawn, or entities built.
#pragma once
#include <map>
#include <string>

namespace bench {

struct Work {
    double pixels = 0;
    double entities = 0;
};

// Keyed by the benchmark's name.
std::map<std::string, Work>& WorkPerRun();

void RegisterSpriteBatchBenchmarks();
void RegisterFrameBenchmarks();
void RegisterSceneBuildBenchmarks();

}  // namespace bench
