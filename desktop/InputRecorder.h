#pragma once

#include <optional>
#include <string>

#include "InputLog.h"
#include "Options.h"

namespace desktop {

// --record: writes every input the game receives (touches as the touch dispatcher gets them, the
// back and menu keys, host requests as the bridge gets them, the window's background and
// foreground) with the frame it arrived before, and the scene in front whenever it changes.
// The built-in players' input goes the same ways, so their runs are recorded too.
class InputRecorder {
public:
    InputRecorder() = default;
    // Detaches from the dispatchers and the bridge.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Before the game starts: the header (the options, the seed, the pack, the settings file the
    // run starts from as it was on disk, none when there was none), then listens. False with
    // `error` set when the file cannot be written.
    bool start(const std::string& path, const Options& options, long seed, std::optional<std::string> profile,
               std::string& error);
    // After each frame: `framesRun` frames have run.
    void afterFrame(long framesRun);
    void applicationBackground(bool background);
    // The end line with the state the run ended in; false when the file could not be written whole.
    bool finish(long framesRun, const std::string& profilePath);

private:
    void detach();
    void record(InputEvent& event);

    InputLogWriter writer_;
    long frame_ = 0;
    const void* scene_ = nullptr;
    bool attached_ = false;
    InputEvent scratch_;
};

}  // namespace desktop
