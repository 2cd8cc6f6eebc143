// Time to generate the whole default content pack, against writing the same number of blank
// PNGs of the same sizes (the cost of encoding and writing alone), in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ProgramCommand.h"

namespace {

namespace fs = std::filesystem;

// The generator next to this program in the build tree (it knows its own recipe).
std::string generator()
{
    const char* dir = std::getenv("PRISMHOLD_BINARY_DIR");
    if (dir && *dir)
        return std::string(dir) + "/tools/assetgen/prismhold-assetgen";
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "tools/assetgen/prismhold-assetgen").string();
}

// A benchmark that cannot run is a failure, not a skipped line in a passing run.
void fail(const char* what)
{
    std::fprintf(stderr, "assetgen_bench: %s (%s)\n", what, generator().c_str());
    std::exit(1);
}

std::string scratch(const char* tag)
{
    return (fs::temp_directory_path() / ("prismhold-assetgen-bench-" + std::to_string(::getpid()) + "-" + tag)).string();
}

double g_baselineSeconds = 0.0;

// Runs a command and returns its wall time in seconds, or a negative value on failure.
double timed(const std::string& command)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = std::system((command + " > /dev/null").c_str());
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return rc == 0 ? s : -1.0;
}

// The baseline writes blank images of the sizes listed in a generated pack's manifest.
void BM_BlankImagesOfTheSameSizes(benchmark::State& state)
{
    const std::string source = scratch("source"), out = scratch("blank");
    if (timed(testsupport::commandFor(generator()) + " --out '" + source + "'") < 0)
        fail("the generator failed");
    for (auto _ : state) {
        fs::remove_all(out);
        const double s = timed(testsupport::commandFor(generator()) + " --baseline-from '" + source + "' --out '" + out + "'");
        if (s < 0)
            fail("the baseline failed");
        state.SetIterationTime(s);
        g_baselineSeconds = s;
    }
    fs::remove_all(out);
    fs::remove_all(source);
}
BENCHMARK(BM_BlankImagesOfTheSameSizes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullPack(benchmark::State& state)
{
    const std::string out = scratch("full");
    for (auto _ : state) {
        fs::remove_all(out);
        const double s = timed(testsupport::commandFor(generator()) + " --out '" + out + "'");
        if (s < 0)
            fail("the generator failed");
        state.SetIterationTime(s);
        state.counters["seconds"] = s;
        if (g_baselineSeconds > 0.0)
            state.counters["x_baseline"] = s / g_baselineSeconds;
        std::printf("full pack: %.2f s (goal: under 10 s), blank baseline: %.2f s\n", s, g_baselineSeconds);
    }
    fs::remove_all(out);
}
BENCHMARK(BM_FullPack)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
