#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/HostEvent.h"

// The input log: every input a run of the game received, frame by frame, as a text file a person
// can read and write. `--record` writes one, `--replay` plays one back to the same state, and
// `--script` plays a hand-written one.
//
//   prismhold-input 1                  the format (a newer number is refused)
//   version 1.0.0                      the program that wrote it
//   pack 1a2b3c4d                      CRC-32 of the content pack's eight tables
//   seed 1735750000                    the random generator's seed
//   size 960x640                       the screen in points
//   channel 7 | channel none           the channel id the host reported
//   level -1                           --level, -1 for none
//   assist none | assist on | off       --color-assist, none when not given
//   profile none | profile <Base64>    the settings file the run started from
//   12 touch began 0 480.5 320.25      frame (frames run before it), then the input:
//   16 touch ended 0 480.5 320.25        touches: phase, then id x y for each finger (points, y up)
//   30 host touchKeyCode 19              a host request, with its value if it has one
//   44 keypad back                       the platform's back or menu key
//   60 app background                    the window minimised (background) or restored
//   75 scene GameMenuLayer               the scene in front from that frame on (checked on replay)
//   end 90 events=6 crc=0f1e2d3c profile=89abcdef score=0
//
// The end line closes a finished recording: how many frames ran, a CRC-32 of the event and scene
// lines (a damaged file does not match), and the state the run ended in. A recording without it
// (the run crashed or was killed) still plays back as far as it goes. A hand-written script needs
// only the first line; its times may be frames or seconds ("2.5s"), and it may use
// "tap X Y [FRAMES]" for a finger down and up again FRAMES frames later (4 unless given).
namespace desktop {

constexpr int kInputLogFormat = 1;
// A script's last input is followed by a second of frames, so what it started can finish.
constexpr long kScriptSettleFrames = 60;

struct TouchPoint {
    int id = 0;
    float x = 0.f;
    float y = 0.f;
};

struct InputEvent {
    enum class Kind { Touch, Host, Keypad, App, Scene };
    long frame = 0;
    Kind kind = Kind::Touch;
    engine::TouchDispatcher::Phase phase = engine::TouchDispatcher::Phase::Began;
    std::vector<TouchPoint> touches;
    HostEvent host = HostEvent::TouchKeyCode;
    std::optional<int> value;
    engine::KeypadKey key = engine::KeypadKey::Back;
    bool background = false;
    std::string scene;
};

struct InputLogEnd {
    long frames = 0;
    long events = 0;
    std::uint32_t crc = 0;
    std::uint32_t profileCrc = 0;
    long score = 0;
};

struct InputLog {
    int format = kInputLogFormat;
    std::optional<std::string> version;
    std::optional<std::uint32_t> pack;
    std::optional<long> seed;
    std::optional<int> width, height;
    bool channelGiven = false;
    std::optional<int> channel;
    std::optional<int> level;
    bool assistGiven = false;
    std::optional<bool> assist;
    bool profileGiven = false;
    std::optional<std::string> profile;  // the settings file's bytes; none: the run had no profile
    std::vector<InputEvent> events;      // in the order they arrived; frames never go back
    std::optional<InputLogEnd> end;
};

// How many frames playing the log takes: a recording's own count, a script's last input and a
// second to settle.
long framesToPlay(const InputLog& log);

// One line of the log for an event, without the newline.
std::string formatInputEvent(const InputEvent& event);

// Reads a log. `script`: a hand-written one (the header lines optional, seconds and taps
// allowed). False with a message naming the line when the file cannot be read as one.
bool readInputLog(const std::string& path, bool script, InputLog& out, std::string& error);

// Writes a log line by line, flushed as it goes, so a run that crashes leaves what it received.
class InputLogWriter {
public:
    InputLogWriter() = default;
    ~InputLogWriter();
    InputLogWriter(const InputLogWriter&) = delete;
    InputLogWriter& operator=(const InputLogWriter&) = delete;

    // Creates the file and writes the header (every field of `header` but events and end).
    bool open(const std::string& path, const InputLog& header, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void write(const InputEvent& event);
    // Writes the end line and closes the file; false when a write failed along the way.
    bool finish(long frames, std::uint32_t profileCrc, long score);

private:
    std::FILE* file_ = nullptr;
    std::uint32_t crc_ = 0;
    long events_ = 0;
    bool failed_ = false;
};

// CRC-32 of the event and scene lines as the log holds them.
std::uint32_t crcOfLine(std::uint32_t crc, const std::string& line);

}  // namespace desktop
