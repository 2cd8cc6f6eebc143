/*
 * Turns a text log into an InputLog, and events back into log lines. readInputLog checks the first
 * line, then hands the later lines to a Reader, which splits each into words and picks header,
 * event or end line by the first one; Reader::finish makes the checks that need the whole file.
 * InputLogWriter goes the other way: open, write for each event, then finish. Both sides run
 * crcOfLine over the event text, so what formatInputEvent writes must be what Reader::eventLine
 * accepts.
 */
#include "InputLog.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "mi/util/Base64.h"

namespace desktop {

namespace {

// Far more than hours of play; a larger file is not a log this program wrote.
constexpr std::uintmax_t kMaxLogBytes = 256u * 1024u * 1024u;
// A tap at frame 10 with no hold given goes down at 10 and comes up at 14.
constexpr int kDefaultTapFrames = 4;
// Tap ids count up from here, so a tap made while a touch line holds finger 0 or 1 is a different
// finger.
constexpr int kFirstTapId = 1000;
constexpr double kFramesPerSecond = 60.0;
// Holds for both signs, as toCoordinate tests the absolute value.
constexpr float kMaxCoordinate = 100000.f;

using Phase = engine::TouchDispatcher::Phase;

// The requests hostFromName can recognise. A HostEvent left out here would still be written by
// formatInputEvent, but its line would be refused on reading.
const HostEvent kHostEvents[] = {
    HostEvent::TouchKeyCode, HostEvent::GamepadKeyUp,   HostEvent::SelectLearningColor,
    HostEvent::SelectProp,   HostEvent::UseProp,        HostEvent::TouchPlane,
    HostEvent::ResetColor,   HostEvent::AnswerDialogOrPause, HostEvent::ClickBack,
    HostEvent::ReadyToShowKeyGuide, HostEvent::CreateGuide, HostEvent::RemoveGuide,
    HostEvent::ExitGame,     HostEvent::SetColorAssist,
};

// These words are the file format: formatInputEvent writes them and phaseFromName compares against
// them, so changing one makes existing logs unreadable.
const char* phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Began: return "began";
    case Phase::Moved: return "moved";
    case Phase::Ended: return "ended";
    case Phase::Cancelled: return "cancelled";
    }
    return "began";
}

// Searches by way of phaseName, so the two directions cannot drift apart. `out` keeps its value
// when no name matches.
bool phaseFromName(const std::string& name, Phase& out)
{
    for (Phase phase : {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled}) {
        if (name == phaseName(phase)) {
            out = phase;
            return true;
        }
    }
    return false;
}

bool hostFromName(const std::string& name, HostEvent& out)
{
    for (HostEvent event : kHostEvents) {
        if (name == hostEventName(event)) {
            out = event;
            return true;
        }
    }
    return false;
}

// The whole word must be a number: strtol would read "12abc" as 12, so the stop position has to be
// the end of the text. errno is cleared first because strtol sets it on overflow but does not
// reset it on success.
bool toLong(const std::string& text, long& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// long has 64 bits on some platforms, where 2147483648 passes toLong; the range test keeps the
// cast below from changing the value.
bool toInt(const std::string& text, int& out)
{
    long v = 0;
    if (!toLong(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Eight hexadecimal digits fill 32 bits, so a longer word is refused before it is parsed. Leading
// zeros count towards the eight.
bool toHex32(const std::string& text, std::uint32_t& out)
{
    if (text.empty() || text.size() > 8) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (errno != 0 || *end != '\0') return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

// strtof also accepts "nan" and "inf", which is why a finite value is asked for besides the range.
bool toCoordinate(const std::string& text, float& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
    out = v;
    return true;
}

// A frame number, or in a script also seconds ("2.5s").
bool toFrame(const std::string& text, bool script, long& out)
{
    if (script && text.size() > 1 && text.back() == 's') {
        char* end = nullptr;
        errno = 0;
        double seconds = std::strtod(text.c_str(), &end);
        // The number has to stop exactly at the final "s": for "2.5s" that is offset 3, the size
        // less one. "2.5xs" stops earlier and is refused.
        if (errno != 0 || end != text.c_str() + text.size() - 1 || !std::isfinite(seconds) || seconds < 0 ||
            seconds > 1e7)
            return false;
        // Rounds to the nearest frame: "2.5s" gives 150, and "0.01s" (0.6 of a frame) gives 1.
        out = std::lround(seconds * kFramesPerSecond);
        return true;
    }
    // A recording gets here even for a word ending in "s", and toLong then refuses it.
    return toLong(text, out) && out >= 0;
}

// Splits on whitespace, with a run of spaces or tabs counting as one gap. No word returned is
// empty, so Reader::line may look at w[0][0] once it knows there is a word.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// "key=value" with the expected key.
bool field(const std::string& word, const char* key, std::string& value)
{
    const std::size_t length = std::strlen(key);
    // The value must not be empty: "crc=" has length 4, the key's 3 plus one, and fails the first
    // test, which also keeps word[length] in range.
    if (word.size() <= length + 1 || word.compare(0, length, key) != 0 || word[length] != '=') return false;
    value = word.substr(length + 1);
    return true;
}

// Fills an InputLog from the lines after the first one. line() is called for each in file order,
// then finish() once; the checks on order rely on what earlier lines left in out_, lastFrame_ and
// crc_.
class Reader {
public:
    Reader(bool script, InputLog& out) : script_(script), out_(out) {}

    bool line(const std::string& text, std::string& error)
    {
        const std::vector<std::string> w = words(text);
        if (w.empty() || w[0][0] == '#') return true;
        // Tested after the blank and comment lines have been passed over, so those may still
        // follow the end line.
        if (out_.end) return fail("nothing may follow the end line", error);
        if (w[0] == "end") return endLine(w, error);
        // The cast matters because isdigit is undefined for a negative char, which a non-ASCII
        // byte can be. A frame such as "-5" does not start with a digit, so it goes to headerLine
        // and is refused there.
        if (std::isdigit(static_cast<unsigned char>(w[0][0]))) return eventLine(text, w, error);
        return headerLine(w, error);
    }

    bool finish(std::string& error)
    {
        if (!script_) {
            // Names the first header line that is absent. Width speaks for both dimensions, since
            // headerLine sets them together; the Given flags tell "channel none" from no channel
            // line at all.
            const char* missing = !out_.version ? "version" : !out_.pack ? "pack" : !out_.seed ? "seed"
                                : !out_.width ? "size" : !out_.channelGiven ? "channel" : !out_.level ? "level"
                                : !out_.assistGiven ? "assist" : !out_.profileGiven ? "profile" : nullptr;
            if (missing) {
                error = std::string("the recording has no ") + missing + " line";
                return false;
            }
            // A recording has no taps, so every event is a line of its own.
            const long events = static_cast<long>(out_.events.size());
            if (out_.end && (out_.end->events != events || out_.end->crc != crc_)) {
                error = "the events do not match the end line's check (the file was changed or damaged)";
                return false;
            }
            // An event may carry the same number as the end line: it arrived after the last frame
            // had run. The last element has the highest frame here, because eventLine refuses a
            // recording whose frames go back.
            if (out_.end && !out_.events.empty() && out_.events.back().frame > out_.end->frames) {
                error = "an event comes after the recording's last frame";
                return false;
            }
        }
        // Taps end later than the lines after them begin: keep the file's order within a frame.
        std::stable_sort(out_.events.begin(), out_.events.end(),
                         [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
        return true;
    }

    long lineNumber = 0;

private:
    bool fail(const std::string& what, std::string& error)
    {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    }

    bool headerLine(const std::vector<std::string>& w, std::string& error)
    {
        // Since the header must be complete before the first event, a header key further down is
        // an error. A key repeated within the header replaces its earlier value.
        if (!out_.events.empty()) return fail("a header line after the events", error);
        if (w.size() != 2) return fail("a header line is a key and one value", error);
        const std::string& key = w[0];
        const std::string& value = w[1];
        if (key == "version") {
            out_.version = value;
        } else if (key == "pack") {
            std::uint32_t pack = 0;
            if (!toHex32(value, pack)) return fail("pack wants a CRC-32 in hexadecimal", error);
            out_.pack = pack;
        } else if (key == "seed") {
            long seed = 0;
            if (!toLong(value, seed)) return fail("seed wants a whole number", error);
            out_.seed = seed;
        } else if (key == "size") {
            const std::size_t x = value.find('x');
            int width = 0, height = 0;
            // "960x640" splits at offset 3 into 960 and 640. With "960x640x2" the second part is
            // "640x2", which toInt refuses.
            if (x == std::string::npos || !toInt(value.substr(0, x), width) || !toInt(value.substr(x + 1), height) ||
                width < 16 || height < 16 || width > 8192 || height > 8192)
                return fail("size wants WxH (16 to 8192 each)", error);
            out_.width = width;
            out_.height = height;
        } else if (key == "channel") {
            // Set for "none" as well, so finish() sees that the line was there although the
            // optional stays empty.
            out_.channelGiven = true;
            int channel = 0;
            if (value == "none") out_.channel.reset();
            else if (toInt(value, channel)) out_.channel = channel;
            else return fail("channel wants a whole number or none", error);
        } else if (key == "level") {
            int level = 0;
            if (!toInt(value, level) || level < -1) return fail("level wants a level number or -1", error);
            out_.level = level;
        } else if (key == "assist") {
            out_.assistGiven = true;
            if (value == "none") out_.assist.reset();
            else if (value == "on" || value == "off") out_.assist = value == "on";
            else return fail("assist wants none, on or off", error);
        } else if (key == "profile") {
            out_.profileGiven = true;
            // Reverses the SaveData call in InputLogWriter::open; the encoded text has to be one
            // word to pass the two-word test above.
            if (value == "none") out_.profile.reset();
            else out_.profile = ParseData(value);
        } else {
            return fail("unknown line \"" + key + "\"", error);
        }
        return true;
    }

    bool eventLine(const std::string& text, const std::vector<std::string>& w, std::string& error)
    {
        InputEvent event;
        if (!toFrame(w[0], script_, event.frame)) return fail("a frame number (or seconds, 2.5s, in a script)", error);
        // Equal frames are fine, as several inputs can arrive before one frame. A script may list
        // its lines in any order, and finish() sorts them.
        if (!script_ && event.frame < lastFrame_) return fail("the frame goes back", error);
        lastFrame_ = std::max(lastFrame_, event.frame);
        if (w.size() < 2) return fail("an event wants a kind", error);
        const std::string& kind = w[1];
        if (kind == "touch") {
            event.kind = InputEvent::Kind::Touch;
            // Three words come before the fingers and each finger takes three more: one finger
            // makes 6 words, two make 9. Fewer than 6 would be a touch event without a finger.
            if (w.size() < 6 || (w.size() - 3) % 3 != 0 || !phaseFromName(w[2], event.phase))
                return fail("touch wants a phase, then id x y for each finger", error);
            for (std::size_t i = 3; i < w.size(); i += 3) {
                TouchPoint point;
                if (!toInt(w[i], point.id) || !toCoordinate(w[i + 1], point.x) || !toCoordinate(w[i + 2], point.y))
                    return fail("touch wants id x y for each finger", error);
                event.touches.push_back(point);
            }
        } else if (kind == "host") {
            event.kind = InputEvent::Kind::Host;
            if (w.size() < 3 || w.size() > 4 || !hostFromName(w[2], event.host))
                return fail("host wants a request's name and maybe its value", error);
            int value = 0;
            if (w.size() == 4) {
                if (!toInt(w[3], value)) return fail("a host request's value is a whole number", error);
                event.value = value;
            }
        } else if (kind == "keypad") {
            // Both words are checked here, so the choice below can take anything but "back" to be
            // "menu".
            event.kind = InputEvent::Kind::Keypad;
            if (w.size() != 3 || (w[2] != "back" && w[2] != "menu")) return fail("keypad wants back or menu", error);
            event.key = w[2] == "back" ? engine::KeypadKey::Back : engine::KeypadKey::Menu;
        } else if (kind == "app") {
            event.kind = InputEvent::Kind::App;
            if (w.size() != 3 || (w[2] != "background" && w[2] != "foreground"))
                return fail("app wants background or foreground", error);
            event.background = w[2] == "background";
        } else if (kind == "scene") {
            event.kind = InputEvent::Kind::Scene;
            if (w.size() != 3) return fail("scene wants the scene's name", error);
            event.scene = w[2];
        } else if (kind == "tap" && script_) {
            // Returns before the checksum step, because one tap line becomes two events. A
            // recording has no taps, and a script's checksum is not compared.
            return tap(event.frame, w, error);
        } else {
            return fail("unknown event \"" + kind + "\"", error);
        }
        out_.events.push_back(std::move(event));
        // Hashes the line as read, not a reformatted event, so even a changed space shows up
        // against the end line.
        crc_ = crcOfLine(crc_, text);
        return true;
    }

    // Expands one line into a touch going down and the same touch coming up at the same point.
    bool tap(long frame, const std::vector<std::string>& w, std::string& error)
    {
        TouchPoint point;
        long hold = kDefaultTapFrames;
        // At least one frame of hold puts the release in a later frame than the press, so the game
        // runs a frame with the finger down.
        if (w.size() < 4 || w.size() > 5 || !toCoordinate(w[2], point.x) || !toCoordinate(w[3], point.y) ||
            (w.size() == 5 && (!toLong(w[4], hold) || hold < 1 || hold > 100000)))
            return fail("tap wants x y and maybe the frames it is held", error);
        point.id = nextTapId_++;
        InputEvent down;
        down.frame = frame;
        down.kind = InputEvent::Kind::Touch;
        down.phase = Phase::Began;
        down.touches.push_back(point);
        // Copied before `down` is moved away below; the copy carries the same finger id and
        // position.
        InputEvent up = down;
        up.frame = frame + hold;
        up.phase = Phase::Ended;
        // The release is stored straight away, ahead of its time: "10 tap 5 5" followed by "12
        // keypad back" gives frames 10, 14, 12, which finish() sorts into 10, 12, 14.
        out_.events.push_back(std::move(down));
        out_.events.push_back(std::move(up));
        return true;
    }

    bool endLine(const std::vector<std::string>& w, std::string& error)
    {
        InputLogEnd end;
        std::string events, crc, profile, score;
        // The fields have a fixed order. Everything is parsed into a local first, so out_.end is
        // set only by a complete line.
        if (w.size() != 6 || !toLong(w[1], end.frames) || end.frames < 0 || !field(w[2], "events", events) ||
            !field(w[3], "crc", crc) || !field(w[4], "profile", profile) || !field(w[5], "score", score) ||
            !toLong(events, end.events) || !toHex32(crc, end.crc) || !toHex32(profile, end.profileCrc) ||
            !toLong(score, end.score))
            return fail("end wants: end FRAMES events=N crc=HEX profile=HEX score=N", error);
        out_.end = end;
        return true;
    }

    bool script_;
    InputLog& out_;
    long lastFrame_ = 0;
    std::uint32_t crc_ = 0;
    int nextTapId_ = kFirstTapId;
};

}  // namespace

// Continues a running checksum; start from 0 and pass each result into the next call.
std::uint32_t crcOfLine(std::uint32_t crc, const std::string& line)
{
    crc = static_cast<std::uint32_t>(
        ::crc32(crc, reinterpret_cast<const Bytef*>(line.data()), static_cast<uInt>(line.size())));
    // Hashing the newline makes line boundaries count: "ab" then "c" gives different input from
    // "a" then "bc". The reader strips line endings, so it is added here for both sides.
    const Bytef newline = '\n';
    return static_cast<std::uint32_t>(::crc32(crc, &newline, 1));
}

// Relies on the events being sorted, as the last one is taken for the latest. With no end line, a
// last event at frame 150 gives 210 frames, and a log without events gives 60.
long framesToPlay(const InputLog& log)
{
    if (log.end) return log.end->frames;
    return (log.events.empty() ? 0 : log.events.back().frame) + kScriptSettleFrames;
}

std::string formatInputEvent(const InputEvent& event)
{
    // Holds one finger at a time: an int and two floats of nine digits take under 50 characters.
    // The line itself grows with the number of fingers.
    char buffer[96];
    std::string line = std::to_string(event.frame);
    switch (event.kind) {
    case InputEvent::Kind::Touch:
        line += " touch ";
        line += phaseName(event.phase);
        for (const TouchPoint& point : event.touches) {
            // Nine significant digits give a float back exactly.
            std::snprintf(buffer, sizeof buffer, " %d %.9g %.9g", point.id, static_cast<double>(point.x),
                          static_cast<double>(point.y));
            line += buffer;
        }
        break;
    case InputEvent::Kind::Host:
        line += " host ";
        line += hostEventName(event.host);
        if (event.value) line += " " + std::to_string(*event.value);
        break;
    case InputEvent::Kind::Keypad: line += event.key == engine::KeypadKey::Back ? " keypad back" : " keypad menu"; break;
    case InputEvent::Kind::App: line += event.background ? " app background" : " app foreground"; break;
    case InputEvent::Kind::Scene: line += " scene " + event.scene; break;
    }
    return line;
}

// `out` is emptied first and filled as lines are read, so after a failure it may hold part of the
// log and should not be played.
bool readInputLog(const std::string& path, bool script, InputLog& out, std::string& error)
{
    out = InputLog();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxLogBytes) {
        error = path + " is too large to be an input log";
        return false;
    }
    std::string first;
    if (!std::getline(in, first)) {
        error = path + " is empty";
        return false;
    }
    const std::vector<std::string> magic = words(first);
    long format = 0;
    // Splitting into words also drops a carriage return at the end of the first line.
    if (magic.size() != 2 || magic[0] != "prismhold-input" || !toLong(magic[1], format) || format < 1) {
        error = path + " is not an input log (its first line must be \"prismhold-input " +
                std::to_string(kInputLogFormat) + "\")";
        return false;
    }
    if (format > kInputLogFormat) {
        error = path + " was written by a newer program (format " + std::to_string(format) + "; this one reads " +
                std::to_string(kInputLogFormat) + ")";
        return false;
    }
    out.format = static_cast<int>(format);
    Reader reader(script, out);
    reader.lineNumber = 1;
    std::string text;
    while (std::getline(in, text)) {
        ++reader.lineNumber;
        // The file is opened as binary, so a log saved with CRLF endings keeps its carriage
        // returns. Left in, they would change the checksum.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!reader.line(text, error)) {
            error = path + ": " + error;
            return false;
        }
    }
    if (!reader.finish(error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Closes a log that finish() has not closed. It then has no end line, and the reader takes it as a
// run that was cut short.
InputLogWriter::~InputLogWriter()
{
    if (file_) std::fclose(file_);
}

bool InputLogWriter::open(const std::string& path, const InputLog& header, std::string& error)
{
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file_, "prismhold-input %d\n", kInputLogFormat);
    std::fprintf(file_, "version %s\n", header.version.value_or("unknown").c_str());
    std::fprintf(file_, "pack %08" PRIx32 "\n", header.pack.value_or(0));
    std::fprintf(file_, "seed %ld\n", header.seed.value_or(0));
    std::fprintf(file_, "size %dx%d\n", header.width.value_or(960), header.height.value_or(640));
    if (header.channel) std::fprintf(file_, "channel %d\n", *header.channel);
    else std::fputs("channel none\n", file_);
    std::fprintf(file_, "level %d\n", header.level.value_or(-1));
    std::fprintf(file_, "assist %s\n", !header.assist ? "none" : *header.assist ? "on" : "off");
    if (header.profile) std::fprintf(file_, "profile %s\n", SaveData(*header.profile).c_str());
    else std::fputs("profile none\n", file_);
    // Flushed before the first event, so a crash early in the run still leaves a complete header.
    if (std::fflush(file_) != 0) failed_ = true;
    return true;
}

void InputLogWriter::write(const InputEvent& event)
{
    if (!file_) return;
    const std::string line = formatInputEvent(event);
    // Computed over the formatted line without its newline, just as Reader::eventLine does with
    // the text it reads.
    crc_ = crcOfLine(crc_, line);
    ++events_;
    // A failure is remembered, not reported here; finish() returns it, so the run carries on.
    if (std::fprintf(file_, "%s\n", line.c_str()) < 0 || std::fflush(file_) != 0) failed_ = true;
}

bool InputLogWriter::finish(long frames, std::uint32_t profileCrc, long score)
{
    if (!file_) return false;
    std::fprintf(file_, "end %ld events=%ld crc=%08" PRIx32 " profile=%08" PRIx32 " score=%ld\n", frames, events_,
                 crc_, profileCrc, score);
    // An earlier failed write spoils the result even when this flush succeeds. Closing is done on
    // its own line so that it happens whatever `ok` is.
    const bool ok = std::fflush(file_) == 0 && !failed_;
    const bool closed = std::fclose(file_) == 0;
    // Keeps the destructor from closing the file twice and turns later write() calls into no-ops.
    file_ = nullptr;
    return ok && closed;
}

}  // namespace desktop
