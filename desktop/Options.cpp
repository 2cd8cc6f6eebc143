/*
 * Reads the command line into an Options value in two stages. A loop first takes the arguments one
 * by one, with small parsers that reject malformed numbers; then the finished set is checked for
 * options that clash, and the frame counts left open are filled in. The second stage needs the
 * whole command line, so the order in which options are given does not affect those checks. On
 * failure `error` holds one line for the user and `out` may be partly filled.
 */
#include "Options.h"

#include "KeyMapping.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

// A whole decimal number from 0 up. Null and empty text fail, so a missing option value can be
// passed in directly, and `out` keeps its old value on failure.
bool parseCount(const char* text, long& out)
{
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // `end` must have reached the terminator: "12x" stops at the x and is refused rather than read
    // as 12.
    if (errno != 0 || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

// A whole decimal int, sign allowed.
bool parseInt(const char* text, long& out)
{
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = v;
    return true;
}

// Splits at the first x: "960x640" gives "960" and "640". In "1x2x3" the right part is "2x3",
// which parseCount refuses. Both outputs are written only after both numbers have passed, so a bad
// size leaves the defaults alone.
bool parseSize(const char* text, int& w, int& h)
{
    long width = 0, height = 0;
    const char* x = text ? std::strchr(text, 'x') : nullptr;
    if (!x) return false;
    std::string left(text, static_cast<std::size_t>(x - text));
    if (!parseCount(left.c_str(), width) || !parseCount(x + 1, height)) return false;
    // The upper limit also makes the casts from long to int below lossless.
    if (width < 16 || height < 16 || width > 8192 || height > 8192) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error)
{
    // argv[0] is the program's name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it again as an
        // option. It gives null at the end of the line, and each branch has to turn that into its
        // own error. Call it once per option, since a second call would consume another argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--no-render") {
            out.noRender = true;
            // Set here as well so that the headless frame defaults below apply to --no-render
            // alone.
            out.headless = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--one-battle") {
            out.oneBattle = true;
        } else if (arg == "--arrivals") {
            const char* dir = value();
            if (!dir || !*dir) {
                error = "--arrivals wants a directory";
                return false;
            }
            out.arrivalsDir = dir;
        } else if (arg == "--stop-at-level" || arg == "--level") {
            long level = 0;
            // parseCount accepts any long, so where long is wider than int the INT_MAX test keeps
            // the cast below from changing the number.
            if (!parseCount(value(), level) || level > INT_MAX) {
                error = arg + " wants a level number (0 = the first)";
                return false;
            }
            (arg == "--level" ? out.level : out.stopAtLevel) = static_cast<int>(level);
        } else if (arg == "--random-input") {
            out.randomInput = true;
        } else if (arg == "--reaction") {
            long ms = 0;
            if (!parseCount(value(), ms) || ms > 10000) {
                error = "--reaction wants milliseconds (0 to 10000)";
                return false;
            }
            out.reactionMs = static_cast<int>(ms);
        } else if (arg == "--frames") {
            // Zero is refused because the run has to have a last frame; a negative count already
            // fails in parseCount, which leaves -1 free to mean "not given".
            if (!parseCount(value(), out.frames) || out.frames == 0) {
                error = "--frames wants a positive number";
                return false;
            }
            // The defaults at the end write to `frames` too, so the number alone no longer tells
            // whether the user chose it. PlayerRun reads this flag to decide whether an unfinished
            // autoplay run counts as a failure.
            out.framesGiven = true;
        } else if (arg == "--size") {
            if (!parseSize(value(), out.width, out.height)) {
                error = "--size wants WxH (16 to 8192 each)";
                return false;
            }
        } else if (arg == "--screenshot") {
            const char* given = value();
            if (!given || !*given) {
                error = "--screenshot wants FILE[@FRAME]";
                return false;
            }
            std::string text = given;
            std::size_t at = text.rfind('@');
            out.screenshotFile = text.substr(0, at);
            if (at != std::string::npos) {
                if (!parseCount(text.c_str() + at + 1, out.screenshotFrame) || out.screenshotFrame == 0) {
                    error = "--screenshot frame must be a positive number";
                    return false;
                }
            }
            // Text such as "@5" passes the test above but leaves no name, and an empty
            // screenshotFile means that no screenshot was asked for.
            if (out.screenshotFile.empty()) {
                error = "--screenshot wants a file name";
                return false;
            }
        } else if (arg == "--demo") {
            const char* name = value();
            // The null test has to come first, because a std::string must not be built from a null
            // pointer.
            if (!name || std::string(name) != "framework") {
                error = "--demo wants the name of a demo: framework";
                return false;
            }
            out.demo = name;
        } else if (arg == "--content" || arg == "--data-dir") {
            const char* dir = value();
            if (!dir || !*dir) {
                error = arg + " wants a directory";
                return false;
            }
            (arg == "--content" ? out.contentDir : out.dataDir) = dir;
        } else if (arg == "--record" || arg == "--replay" || arg == "--script") {
            const char* file = value();
            if (!file || !*file) {
                error = arg + " wants a file";
                return false;
            }
            (arg == "--record" ? out.recordFile : arg == "--replay" ? out.replayFile : out.scriptFile) = file;
        } else if (arg == "--color-assist") {
            const char* state = value();
            // A missing value is made into a string that matches neither word, so it gets the same
            // error as a wrong one.
            const std::string given = state ? state : "";
            if (given != "on" && given != "off") {
                error = "--color-assist wants on or off";
                return false;
            }
            // The field is optional: "off" stores false, which stays distinct from the option not
            // being given at all.
            out.colorAssist = given == "on";
        } else if (arg == "--channel") {
            long channel = 0;
            // parseInt rather than parseCount, so negative ids are accepted; it also keeps the
            // value in int range for the cast below.
            if (!parseInt(value(), channel)) {
                error = "--channel wants a whole number";
                return false;
            }
            out.channel = static_cast<int>(channel);
        } else if (arg == "--seed") {
            long seed = 0;
            if (!parseInt(value(), seed)) {
                error = "--seed wants a whole number";
                return false;
            }
            out.seed = seed;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // From here on the options are checked against each other. These tests stay outside the loop,
    // where an option further along the line could still change the answer.
    if (out.autoplay && out.randomInput) {
        error = "--autoplay and --random-input cannot play together";
        return false;
    }
    if (!out.replayFile.empty() && !out.scriptFile.empty()) {
        error = "--replay and --script cannot play together";
        return false;
    }
    // A log and a built-in player would both send inputs to the same game.
    if ((!out.replayFile.empty() || !out.scriptFile.empty()) && (out.autoplay || out.randomInput)) {
        error = "a replay or a script is at the controls: drop --autoplay and --random-input";
        return false;
    }
    // stopAtLevel starts at -1, so 0 or more means that the option was given; level 0 is a valid
    // choice.
    if (!out.autoplay && (out.oneBattle || !out.arrivalsDir.empty() || out.stopAtLevel >= 0)) {
        error = "--one-battle, --arrivals and --stop-at-level direct the built-in player: add --autoplay";
        return false;
    }
    if (out.noRender && !out.screenshotFile.empty()) {
        error = "--screenshot needs drawing (drop --no-render)";
        return false;
    }
    // A negative count here means that --frames was absent. A windowed run keeps -1 and goes on
    // until the game ends, while a headless run has no window to close and so needs a limit.
    if (out.headless && out.frames < 0) {
        if (!out.replayFile.empty() || !out.scriptFile.empty()) {
            // The log says how long it runs (see loadInputReplay).
        } else if (out.randomInput) {
            // 20 * 60 * 60 = 72000 frames, which is 20 minutes at 60 frames a second.
            out.frames = Options::kRandomInputFrames;
        } else if (out.autoplay) {
            // It stops by itself once every level is won.
            out.frames = Options::kAutoplayFrames;
        } else {
            out.frames = 1;
        }
    }
    // Must follow the defaults above, since it needs the final count: "--headless --screenshot
    // a.png" has frames set to 1 and so takes frame 1. With "--frames 100", a.png@100 passes and
    // a.png@101 is refused. While the count is still -1, for a windowed run or a log, the last
    // frame is unknown and the frame number is left as it is.
    if (!out.screenshotFile.empty() && out.frames > 0) {
        if (out.screenshotFrame < 0) out.screenshotFrame = out.frames;
        if (out.screenshotFrame > out.frames) {
            error = "--screenshot frame lies after the last frame";
            return false;
        }
    }
    return true;
}

// The defaults and limits in this text are typed by hand (960x640, 250 ms, 20 minutes, 5 hours),
// so a change to those values in Options has to be repeated here. The key maps come from
// printKeyHelp, which prints them from the tables.
void printHelp(std::FILE* to)
{
    std::fputs(
        "usage: prismhold [options]\n"
        "  --headless            run without a window or display (software renderer)\n"
        "  --no-render           headless and draw nothing: logic, actions and input only (fast)\n"
        "  --frames N            run N frames, then quit (headless default: 1; see the players)\n"
        "  --size WxH            window and design size in points (default 960x640)\n"
        "  --screenshot FILE[@FRAME]\n"
        "                        write frame FRAME (1 = the first; default: the last) as PNG\n"
        "  --content DIR         the game's packaged assets (default: the build's content pack)\n"
        "  --data-dir DIR        where the profile and settings are kept\n"
        "                        (default: $XDG_DATA_HOME/prismhold, ~/.local/share/prismhold)\n"
        "  --channel N           the channel id the Java host would report (default 7;\n"
        "                        12 shows the logo, 9 and 10 are the pointer channels)\n"
        "  --level N             start straight in the battle of level N (0 = the first)\n"
        "  --seed N              seed the random generator (a replayable run)\n"
        "  --autoplay            the built-in player plays from the title menu on, with the\n"
        "                        host's gamepad keys, until every level is won (headless: at\n"
        "                        most 5 hours of game time; the exit code says if it got there)\n"
        "  --reaction MS         the built-in player's reaction time (default 250)\n"
        "  --one-battle          the built-in player stops at its first game-over screen and\n"
        "                        prints \"autoplay: battle of level N won\" (or lost)\n"
        "  --arrivals DIR        the built-in player copies the profile to DIR/level-NN/ the\n"
        "                        first time it reaches each level's battle\n"
        "  --stop-at-level N     the built-in player stops when it first reaches level N\n"
        "  --random-input        a random stream of touches and host keys from --seed (headless\n"
        "                        default: 20 minutes of game time)\n"
        "  --record FILE         write every input of the run to FILE (a text file): hand it over\n"
        "                        with a fault, and --replay shows it\n"
        "  --replay FILE         play a recorded run back to the same state, frame for frame\n"
        "                        (its seed, size, channel, level and starting profile; in an\n"
        "                        empty --data-dir, or a new temporary one); the exit code says\n"
        "                        whether it ended where the recording did\n"
        "  --script FILE         play timed touches and keys written by hand in the same format\n"
        "  --color-assist on|off the colour assist: each monster, hostage and boss shows the keys\n"
        "                        that mix its colour (kept in the profile; C switches it in play)\n"
        "  --demo framework      the framework's layers instead of the game: a main layer, a popup\n"
        "                        and a message box\n"
        "  --help                this text\n",
        to);
    printKeyHelp(to);
}

}  // namespace desktop
