#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "InputLog.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

class AppDelegate;

namespace desktop {

// --replay and --script: hands a log's inputs to the game before the frames they arrived before,
// the way the platform and the host deliver them, and checks the recorded scenes as it goes.
class InputReplay {
public:
    explicit InputReplay(InputLog log) : log_(std::move(log)), framesToPlay_(framesToPlay(log_)) {}
    InputReplay(const InputReplay&) = delete;
    InputReplay& operator=(const InputReplay&) = delete;

    const InputLog& log() const { return log_; }
    // Where the application's background and foreground go.
    void setApp(AppDelegate* app) { app_ = app; }

    // Before each frame, `framesRun` frames having run: the inputs due now. False once the log's
    // frames have been played (framesToPlay).
    bool beforeFrame(long framesRun);
    // After each frame: the scene the recording had in front then.
    void afterFrame(long framesRun);
    // Inputs are still to come.
    bool playing() const { return next_ < log_.events.size(); }
    // The state now against the end line: prints the verdict; 0 when it matches (or the log has
    // no end line to match), 1 when it differs.
    int finish(long framesRun, const std::string& profilePath);

private:
    void deliver(const InputEvent& event);
    void deliverTouches(const InputEvent& event);

    InputLog log_;
    long framesToPlay_;
    AppDelegate* app_ = nullptr;
    std::size_t next_ = 0;
    std::size_t nextScene_ = 0;
    std::map<int, engine::RefPtr<engine::Touch>> fingers_;
    engine::TouchList scratch_;
    long divergedAt_ = -1;
    std::string divergence_;
};

}  // namespace desktop
