// Stored settings are outside input (a damaged or edited settings file): any bytes under any
// key must decode without a crash or a read out of bounds, and Base64 must round-trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Profile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "mi/util/Base64.h"
#include "mi/util/Utils.h"

namespace {

const char* const kProfileKeys[] = {
    "is_left_hander", "deblocking_color_num", "deblocking_level_num", "high_score",   "combo_max",
    "level_state",    "level_score",          "level_combo",          "kill_totals_num", "plane_level",
    "plane_energy",   "gold",                 "diamond",              "barbette_level", "equiped_plane",
    "boss_state",     "toturial_color_state", "book_state",           "boss_life",    "plane_ex",
    "music_mute",     "sound_mute"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    static char scratch[] = "/tmp/prismhold-fuzz-settings-XXXXXX";
    if (::mkdtemp(scratch)) {
        engine::FileUtils::shared().setWritablePath(std::string(scratch) + "/");
        std::atexit([] { std::filesystem::remove_all(scratch); });
    }
    // The save-file marker, so that the profile reads every key below.
    engine::SettingsStore::shared().setBoolForKey("isHaveSaveFileXml", true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::AutoreleasePool pool;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Decoding reads only within the given length; encoding then decoding gives the bytes back.
    const std::vector<char> exact(bytes.begin(), bytes.end());
    ParseData(exact.data(), exact.size());
    if (ParseData(SaveData(bytes)) != bytes) std::abort();

    // The getters over the raw bytes, and over their Base64 form.
    auto& store = engine::SettingsStore::shared();
    for (const std::string& stored : {bytes, SaveData(bytes)}) {
        store.setStringForKey("fuzz", stored);
        Utils::getIntegerForKey("fuzz");
        Utils::getFloatForKey("fuzz");
        Utils::getBoolForKey("fuzz");
        Utils::getStringForKey("fuzz");
    }

    // A profile loaded from keys that hold slices of the input, some encoded, some raw.
    std::size_t start = 0;
    int k = 0;
    for (const char* key : kProfileKeys) {
        const std::size_t end = bytes.find('\n', start);
        const std::string piece = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        store.setStringForKey(key, (k++ % 2) ? piece : SaveData(piece));
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    Profile::initStatic();
    Profile::finalizeStatic();
    return 0;
}
