/*
 * Records a run by listening at the places where input enters the game. start() writes the log's
 * header and sets observers on the touch dispatcher, the keypad dispatcher and the host bridge;
 * they fill the shared scratch_ event and pass it to record(), which stamps it with the current
 * frame. afterFrame() moves that frame number on and notes scene changes, and finish() stops
 * listening before it writes the end line.
 */
#include "InputRecorder.h"

#include "RunIdentity.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "platform/HostBridge.h"

namespace desktop {

InputRecorder::~InputRecorder()
{
    detach();
}

bool InputRecorder::start(const std::string& path, const Options& options, long seed,
                          std::optional<std::string> profile, std::string& error)
{
    InputLog header;
    header.version = programVersion();
    header.pack = packIdentity();
    header.seed = seed;
    header.width = options.width;
    header.height = options.height;
    header.channelGiven = true;
    header.channel = options.channel;
    header.level = options.level;
    header.assistGiven = true;
    header.assist = options.colorAssist;
    header.profileGiven = true;
    header.profile = std::move(profile);
    // Nothing is attached until the file is open, so a failed start leaves the dispatchers as they
    // were.
    if (!writer_.open(path, header, error)) return false;

    engine::Director& director = engine::Director::shared();
    // The observers capture this object, so they must be removed before it goes away; detach()
    // does that.
    director.getTouchDispatcher()->setObserver([this](engine::TouchDispatcher::Phase phase, const engine::TouchList& touches) {
        scratch_.kind = InputEvent::Kind::Touch;
        scratch_.phase = phase;
        scratch_.touches.clear();
        for (const engine::Touch* touch : touches) {
            const engine::Vec2 at = touch->getLocation();
            scratch_.touches.push_back(TouchPoint{touch->getID(), at.x, at.y});
        }
        record(scratch_);
    });
    director.getKeypadDispatcher()->setObserver([this](engine::KeypadKey key) {
        scratch_.kind = InputEvent::Kind::Keypad;
        scratch_.key = key;
        record(scratch_);
    });
    HostBridge::setPostObserver([this](HostEvent event, std::optional<int> value) {
        scratch_.kind = InputEvent::Kind::Host;
        scratch_.host = event;
        scratch_.value = value;
        record(scratch_);
    });
    attached_ = true;
    return true;
}

// Fields left in scratch_ by an earlier event of another kind do no harm, as formatInputEvent
// prints only those of the event's own kind.
void InputRecorder::record(InputEvent& event)
{
    event.frame = frame_;
    writer_.write(event);
}

void InputRecorder::applicationBackground(bool background)
{
    if (!attached_) return;
    scratch_.kind = InputEvent::Kind::App;
    scratch_.background = background;
    record(scratch_);
}

void InputRecorder::afterFrame(long framesRun)
{
    frame_ = framesRun;
    // Compares identities, not names, so a new scene with the same name gets a line too. scene_
    // starts as null, which makes the first scene in front count as a change.
    if (!attached_ || currentSceneIdentity() == scene_) return;
    scene_ = currentSceneIdentity();
    scratch_.kind = InputEvent::Kind::Scene;
    scratch_.scene = currentSceneName();
    record(scratch_);
}

bool InputRecorder::finish(long framesRun, const std::string& profilePath)
{
    detach();
    return writer_.finish(framesRun, fileCrc(profilePath), currentScore());
}

// May be called repeatedly: finish() calls it and the destructor does so again.
void InputRecorder::detach()
{
    if (!attached_) return;
    engine::Director& director = engine::Director::shared();
    director.getTouchDispatcher()->setObserver(nullptr);
    director.getKeypadDispatcher()->setObserver(nullptr);
    HostBridge::setPostObserver(nullptr);
    attached_ = false;
}

}  // namespace desktop
