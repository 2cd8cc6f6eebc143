// Game controllers: SDL's virtual joystick stands in for a pad, plugged in while the program runs.
// Its buttons go through SDL's controller layer and the program's event loop to the game.
#include "desktop/DesktopPlay.h"

#include <set>
#include <utility>
#include <vector>

#include "GamepadMapping.h"
#include "Gamepads.h"
#include "battle/GameMainLayer.h"
#include "platform/autoplay/AutoPlayer.h"
#include "platform/autoplay/SceneReading.h"
#include "ui/GameOverLayer.h"

namespace {

constexpr int kSeconds = 60;

// A virtual pad with the standard layout, attached for the test's life.
class VirtualPad {
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        instance_ = SDL_JoystickGetDeviceInstanceID(index);
        joystick_ = SDL_JoystickOpen(index);
        // A trigger's axis rests at its minimum (the middle of the range is half pulled).
        if (joystick_) {
            axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
            axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        }
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton which, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick_, which, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, which, value); }
    // The control pressed or let go: its button, or its trigger pulled all the way in or out.
    void set(desktop::Control control, bool down)
    {
        if (desktop::buttonFor(control) != SDL_CONTROLLER_BUTTON_INVALID)
            button(desktop::buttonFor(control), down);
        else if (desktop::triggerFor(control) != SDL_CONTROLLER_AXIS_INVALID)
            axis(desktop::triggerFor(control), down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
        else
            ADD_FAILURE() << "no button for control " << static_cast<int>(control);
    }
    void unplug()
    {
        if (!joystick_) return;
        const int index = deviceIndex();
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }

private:
    int deviceIndex() const
    {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) return i;
        return -1;
    }

    SDL_JoystickID instance_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

using Seen = std::vector<std::pair<desktop::Control, bool>>;

void pump(desktop::Gamepads& pads)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads.handleEvent(event);
}

TEST(Gamepads, PluggedInTheyMapButtonsAndTriggersAndUnpluggedTheyLetGo)
{
    Seen seen;
    desktop::Gamepads pads([&](desktop::Control control, bool down) { seen.emplace_back(control, down); });
    ASSERT_TRUE(pads.start()) << SDL_GetError();
    pump(pads);
    const std::size_t before = pads.count();
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    pump(pads);
    ASSERT_EQ(pads.count(), before + 1) << "the pad plugged in while running is opened";

    struct Case {
        const char* what;
        std::function<void()> act;
        Seen expected;
    };
    using desktop::Control;
    const Case cases[] = {
        {"B is red", [&] { pad->button(SDL_CONTROLLER_BUTTON_B, true); }, {{Control::Red, true}}},
        {"B let go", [&] { pad->button(SDL_CONTROLLER_BUTTON_B, false); }, {{Control::Red, false}}},
        {"left shoulder is light", [&] { pad->button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true); }, {{Control::Light, true}}},
        {"Y is fire", [&] { pad->button(SDL_CONTROLLER_BUTTON_Y, true); }, {{Control::Fire, true}}},
        {"d-pad up", [&] { pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true); }, {{Control::Up, true}}},
        // A trigger a quarter in is nothing yet; pulled in, a press; eased to half, no chatter.
        // (The raw axis runs from -32768 out to 32767 in.)
        {"trigger a little", [&] { pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -16000); }, {}},
        {"trigger pulled", [&] { pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000); }, {{Control::SelectProp, true}}},
        {"trigger eased", [&] { pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0); }, {}},
        {"trigger let go", [&] { pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN); }, {{Control::SelectProp, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        c.act();
        pump(pads);
        EXPECT_EQ(seen, c.expected);
    }

    // Unplugged with light, fire and up held: each is let go, so nothing stays down in the game.
    seen.clear();
    pad->unplug();
    pump(pads);
    EXPECT_EQ(pads.count(), before);
    const std::set<std::pair<Control, bool>> released(seen.begin(), seen.end());
    EXPECT_EQ(released, (std::set<std::pair<Control, bool>>{{Control::Light, false}, {Control::Fire, false}, {Control::Up, false}}));
    EXPECT_EQ(seen.size(), 3u);
}

class GamepadPlay : public desktoptest::DesktopPlay {};

TEST_F(GamepadPlay, WhereThePointerIsTheDpadMovesItAndAPressesIt)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    ASSERT_TRUE(waitFor([&] { return input().gamepads().count() == 1 && pointer().isActive(); }, 20 * kSeconds));
    const engine::Vec2 from = pointer().position();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    step(10);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    step(10);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    step();
    EXPECT_GT(pointer().position().x, from.x + 30.f);
    EXPECT_LT(pointer().position().y, from.y - 30.f);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    step();
    EXPECT_TRUE(pointer().isPressing()) << "A presses the pointer instead of meaning green";
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    step();
    EXPECT_FALSE(pointer().isPressing());
}

TEST_F(GamepadPlay, AVirtualPadsButtonsWinALevel)
{
    desktop::Options options;
    options.level = 1;
    options.seed = 7;
    ASSERT_NO_FATAL_FAILURE(start(options));
    step(5);
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    ASSERT_TRUE(waitFor([&] { return input().gamepads().count() == 1; }, kSeconds));

    // The built-in player's presses, made on the pad: light, dark and fire held until their
    // release, the colour buttons and the requests pressed for a frame (a pad's button must come
    // up before it can go down again; the game ignores a colour key's release).
    std::vector<desktop::Control> release;
    autoplay::PlayerSettings settings;
    settings.send = [&](HostEvent event, std::optional<int> value) {
        const desktop::Control control = desktop::controlFor(event, value);
        ASSERT_NE(control, desktop::Control::None) << hostEventName(event);
        pad.set(control, event != HostEvent::GamepadKeyUp);
        const bool held = control == desktop::Control::Light || control == desktop::Control::Dark ||
                          control == desktop::Control::Fire;
        if (event != HostEvent::GamepadKeyUp && !held) release.push_back(control);
    };
    autoplay::AutoPlayer player(settings);
    bool over = false;
    for (int frame = 0; frame < 20 * 60 * kSeconds && !over; ++frame) {
        std::vector<desktop::Control> up;
        up.swap(release);
        player.tick();
        step();
        for (desktop::Control control : up) pad.set(control, false);
        over = dynamic_cast<GameOverLayer*>(autoplay::playableMainLayer()) != nullptr;
    }
    ASSERT_TRUE(over) << "the level never ended";
    auto* result = dynamic_cast<GameOverLayer*>(autoplay::playableMainLayer());
    EXPECT_FALSE(result->getFailed());
    EXPECT_EQ(result->getLevelId(), 1);
    EXPECT_GT(player.shotsFired(), 5);
}

}  // namespace
