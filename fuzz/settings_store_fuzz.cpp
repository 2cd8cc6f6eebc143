// Arbitrary bytes as settings.xml: loading, reading, writing and flushing must never crash.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "fuzz/HostileShapes.h"

namespace {

// Gives the directory with a trailing slash, so that callers can append a file name directly, or
// an empty string when mkdtemp fails; the entry point then gives up on each input.
std::string makeDirectory()
{
    // tmpfs when there is one: every run syncs its file.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "prismhold-settings-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    // The exit handler captures nothing, so the path must be static. It is constructed before the
    // handler is registered, which means the handler runs before the string is destroyed.
    static std::string created;
    created = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(created, ec);
    });
    return pattern + "/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string directory = makeDirectory();
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (directory.empty()) return 0;

    std::error_code ec;
    // The directory is shared by all inputs of the process, so it is emptied first: a result must
    // depend on the current bytes alone.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) std::filesystem::remove_all(entry.path(), ec);
    {
        const std::string deep = fuzzshapes::deeplyNested(data, size, "<entry key=\"k\">", "</entry>");
        // The enclosing block closes the stream, so the file is complete on disk before the store
        // opens it.
        std::ofstream out(directory + "settings.xml", std::ios::binary);
        if (deep.empty()) {
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        } else {
            out << "<settings>" << deep << "</settings>";
        }
    }

    engine::SettingsStore store(directory);
    const std::string text = store.getStringForKey("gold", "none");
    store.getIntegerForKey("level", -1);
    store.getFloatForKey("volume", 0.5f);
    store.getBoolForKey("music_mute", true);
    store.hasKey("");

    // A control character and the XML special characters must survive escaping, on top of whatever
    // text the damaged file gave.
    store.setStringForKey("gold", text + "\x01<&\"'>");
    store.setIntegerForKey("level", static_cast<int>(size));
    store.setFloatForKey("volume", static_cast<float>(size) / 7.0f);
    store.setBoolForKey("music_mute", size % 2 == 0);
    // The key may hold NUL bytes or broken UTF-8; the prefix keeps it apart from the plain keys
    // above.
    const std::string rawKey = "raw:" + std::string(reinterpret_cast<const char*>(data), size);
    store.setStringForKey(rawKey, "raw key");
    if (!store.flush()) abort();

    // What was flushed reads back.
    engine::SettingsStore reread(directory);
    if (reread.getStringForKey("gold") != text + "\x01<&\"'>") abort();
    if (reread.getIntegerForKey("level", -1) != static_cast<int>(size)) abort();
    if (reread.getStringForKey(rawKey) != "raw key") abort();
    return 0;
}
