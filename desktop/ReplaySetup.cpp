/*
 * Prepares a run that plays back an input log, before the game itself starts. loadInputReplay
 * turns the log into options and settles the data directory, installInputReplay writes the
 * recorded settings file, and checkInputReplayPack compares the content tables. They run in that
 * order: the settings file must be in place before the game reads it, and the table check needs
 * the game's file paths. Failures come back as null or false with an error text.
 */
#include "ReplaySetup.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RunIdentity.h"
#include "engine/platform/SettingsStore.h"

namespace desktop {

namespace {

bool makeTemporaryDataDir(std::string& out, std::string& error)
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "prismhold-replay-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer; `out` is set only on success.
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary data directory in " + base.string();
        return false;
    }
    out = pattern;
    return true;
}

}  // namespace

std::unique_ptr<InputReplay> loadInputReplay(Options& options, std::string& error)
{
    const bool script = options.replayFile.empty();
    InputLog log;
    if (!readInputLog(script ? options.scriptFile : options.replayFile, script, log, error)) return nullptr;

    // A value in the log replaces the one in the options, and what the log leaves out stays as it
    // was. A size counts only with both width and height.
    if (log.seed) options.seed = *log.seed;
    if (log.width && log.height) {
        options.width = *log.width;
        options.height = *log.height;
    }
    if (log.channelGiven) options.channel = log.channel;
    if (log.level) options.level = *log.level;
    if (log.assistGiven) options.colorAssist = log.assist;

    const long last = framesToPlay(log);
    // A negative count means none was asked for. A log with 0 frames to play still gives a run of
    // 1 frame.
    if (options.headless && options.frames < 0) options.frames = std::max(1L, last);
    if (!options.screenshotFile.empty() && options.screenshotFrame < 0) options.screenshotFrame = std::max(1L, last);
    // With 100 frames and a screenshot at frame 120 the picture would never be taken, so the run
    // is refused.
    if (options.frames > 0 && options.screenshotFrame > options.frames) {
        error = "--screenshot frame lies after the last frame";
        return nullptr;
    }

    // A replay gets this treatment even when its log holds no profile, so that it starts without
    // one; a script only when profileGiven is set.
    if (log.profileGiven || !script) {
        // The recorded profile goes into a directory of its own: never over a player's profile.
        if (options.dataDir.empty()) {
            if (!makeTemporaryDataDir(options.dataDir, error)) return nullptr;
            std::printf("replay: the run's profile is kept in %s\n", options.dataDir.c_str());
        } else {
            std::error_code ec;
            const std::filesystem::path settings = std::filesystem::path(options.dataDir) / engine::SettingsStore::kFileName;
            if (std::filesystem::exists(settings, ec)) {
                error = "--data-dir " + options.dataDir +
                        " already holds a profile; give an empty one (or none) so the recorded profile does not "
                        "replace it";
                return nullptr;
            }
        }
    }
    return std::make_unique<InputReplay>(std::move(log));
}

bool installInputReplay(const InputReplay& replay, const Options& options, const std::string& settingsFile,
                        std::string& error)
{
    const InputLog& log = replay.log();
    const bool script = options.replayFile.empty();
    // Scripts skip this test, so only a replay's log needs to carry a version.
    if (!script && *log.version != programVersion()) {
        error = "the recording comes from version " + *log.version + "; this is version " + programVersion();
        return false;
    }
    if (log.profile) {
        std::ofstream out(settingsFile, std::ios::binary | std::ios::trunc);
        out.write(log.profile->data(), static_cast<std::streamsize>(log.profile->size()));
        // This one test covers a failed open, write or flush, because the stream keeps its error
        // state.
        if (!out.flush()) {
            error = "cannot write the recorded profile to " + settingsFile;
            return false;
        }
    }
    return true;
}

bool checkInputReplayPack(const InputReplay& replay, std::string& error)
{
    const InputLog& log = replay.log();
    if (log.pack) {
        const std::uint32_t pack = packIdentity();
        if (pack != *log.pack) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "the log was recorded on another content pack (tables %08" PRIx32 ", these are %08" PRIx32
                          ")",
                          *log.pack, pack);
            error = text;
            return false;
        }
    }
    return true;
}

}  // namespace desktop
