// Loading the eight data tables of the default pack against the floor it cannot beat: TinyXML
// alone reading and parsing the same files into documents. Goal: at most 1.5x the bare parse
// (the "x_bare_parse" counter of LoadAllTables).
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/Barbette.h"
#include "data/Book.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/GameData.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "data/Prop.h"
#include "data/StringRes.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "support/TreePaths.h"

namespace {

const char* const kFiles[] = {"stringsRes.xml", "colors.xml", "dialogs.xml", "level.xml",
                              "props.xml",      "barbettes.xml", "planes.xml", "books.xml"};

// Points the file search at the repository's content and the settings at a scratch directory.
bool prepare(benchmark::State& state)
{
    static const bool ready = [] {
        const std::string content = testsupport::sourceDir() + "/content/data/";
        for (const char* name : kFiles)
            if (!std::filesystem::exists(content + name)) return false;
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::FileUtils::shared().setSearchPaths({content});
        static char scratch[] = "/tmp/prismhold-bench-XXXXXX";
        if (::mkdtemp(scratch)) {
            engine::FileUtils::shared().setWritablePath(std::string(scratch) + "/");
            std::atexit([] { std::filesystem::remove_all(scratch); });
        }
        engine::SettingsStore::shared().reload();
        Profile::initStatic();
        return true;
    }();
    if (!ready) state.SkipWithError("content/data is missing: no default tables to load");
    return ready;
}

void parseEveryFile()
{
    for (const char* name : kFiles) {
        std::string data;
        engine::FileUtils::shared().getFileData(name, data);
        TiXmlDocument document;
        document.Parse(data.c_str(), nullptr, TIXML_ENCODING_UTF8);
        benchmark::DoNotOptimize(document.FirstChildElement());
    }
}

void loadEveryTable()
{
    StringRes::initStatic(true);
    Color::initStatic(true);
    Dialog::initStatic(true);
    Level::initStatic(true);
    Prop::initStatic(true);
    Barbette::initStatic(true);
    Plane::initStatic(true);
    Book::initStatic(true);
}

using Clock = std::chrono::steady_clock;

// The baseline alone, for its absolute time.
void BareTinyXmlParse(benchmark::State& state)
{
    if (!prepare(state)) return;
    for (auto _ : state) parseEveryFile();
}

// Each iteration times one bare parse and one full load back to back, so that the ratio sees the
// same machine load on both sides; the reported time is the load's.
void LoadAllTables(benchmark::State& state)
{
    if (!prepare(state)) return;
    engine::AutoreleasePool pool;
    std::chrono::duration<double> bare{0}, load{0};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        parseEveryFile();
        const auto t1 = Clock::now();
        loadEveryTable();
        pool.drain();
        const auto t2 = Clock::now();
        bare += t1 - t0;
        load += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    if (bare.count() > 0) state.counters["x_bare_parse"] = load.count() / bare.count();
    state.counters["levels"] = static_cast<double>(Level::s_pLevelArray ? Level::s_pLevelArray->count() : 0);
    GameData::finalizeAll();
}

BENCHMARK(BareTinyXmlParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadAllTables)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
