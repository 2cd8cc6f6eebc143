/*
 * Feeds hand-made SDL events to SdlInput and compares what comes out of the touch and keypad
 * dispatchers with expected lists. Events pass through handleEvent, which converts window
 * positions to points with y up through the shared GLView, so that object is reset around every
 * test. Delegates are registered before the first event and record each callback in order. No
 * window or SDL event queue is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlInput.h"

using namespace engine;

namespace {

// Writes touch and key callbacks into one list, so their relative order can be checked too.
struct Recorder : TargetedTouchDelegate, KeypadDelegate {
    std::vector<std::string> events;
    bool onTouchBegan(Touch* t) override
    {
        record("began", t);
        return true;
    }
    void onTouchMoved(Touch* t) override { record("moved", t); }
    void onTouchEnded(Touch* t) override { record("ended", t); }
    void onTouchCancelled(Touch* t) override { record("cancelled", t); }
    void keyBackClicked() override { events.push_back("back"); }
    void keyMenuClicked() override { events.push_back("menu"); }
    // Produces text such as "began 0 100,600": the event, the touch id and the position. The casts
    // cut off fractions, so expected positions are whole numbers.
    void record(const char* what, Touch* t)
    {
        events.push_back(std::string(what) + " " + std::to_string(t->getID()) + " " +
                         std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                         std::to_string(static_cast<int>(t->getLocation().y)));
    }
};

// SDL_Event is a union, so the member matching the type has to be filled. The button state of a
// motion event is not set here; a drag must be recognised from the button press before it.
SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y down, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GLView::shared().reset();
        touches.addTargetedDelegate(&recorder, 0, true);
        keypad.addDelegate(&recorder);
    }
    void TearDown() override { GLView::shared().reset(); }

    // Each test creates its SdlInput as a local, so it is gone before the dispatchers and the
    // recorder it reaches through them.
    AutoreleasePool pool;
    TouchDispatcher touches;
    KeypadDispatcher keypad;
    Recorder recorder;
};

}  // namespace

TEST_F(SdlInputTest, MouseIsTouchZeroInPointsWithYUp)
{
    SdlInput input(touches, keypad);
    input.handleEvent(mouse(SDL_MOUSEMOTION, 5, 5));  // no button: nothing
    // With the default height of 640 points, y = 40 from the top becomes 600, and the release at y
    // = 640 becomes 0.
    input.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    input.handleEvent(mouse(SDL_MOUSEMOTION, 110, 40));
    input.handleEvent(mouse(SDL_MOUSEBUTTONUP, 120, 640));
    SDL_Event fake = mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    // SDL marks mouse events it makes up from touches with this id. Handling them as well would
    // report the same touch twice.
    fake.button.which = SDL_TOUCH_MOUSEID;
    input.handleEvent(fake);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"began 0 100,600", "moved 0 110,600", "ended 0 120,0"}));
}

TEST_F(SdlInputTest, FingersAreSeparateTouchesAndFocusLossCancelsThem)
{
    GLView::shared().setFrameSize({1920, 1280});  // twice the design size
    SdlInput input(touches, keypad);
    // (0.5, 0.5) is pixel (960, 640), which at scale 2 is point (480, 320). Fingers 77 and 99
    // become touches 1 and 2, as id 0 belongs to the mouse.
    input.handleEvent(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.handleEvent(finger(SDL_FINGERDOWN, 99, 0.25f, 1.f));
    input.handleEvent(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    EXPECT_EQ(input.activeTouchCount(), 1u);
    // Finger 99 is still down. It is cancelled at its last position, so no delegate waits for an
    // end that will not come.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handleEvent(focus);
    EXPECT_EQ(input.activeTouchCount(), 0u);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began 1 480,320", "began 2 240,0", "ended 1 480,480",
                                                         "cancelled 2 240,0"}));
}

TEST_F(SdlInputTest, BackAndMenuKeysGoToTheKeypadAndOthersToTheHandler)
{
    SdlInput input(touches, keypad);
    std::vector<std::string> keys;
    input.setKeyHandler([&](SDL_Keycode code, bool down) {
        keys.push_back(std::string(SDL_GetKeyName(code)) + (down ? " down" : " up"));
    });
    // Keypad callbacks come on the press alone: Escape down and up give a single "back", and
    // Backspace gives the second.
    input.handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handleEvent(key(SDL_KEYUP, SDLK_ESCAPE));
    input.handleEvent(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.handleEvent(key(SDL_KEYDOWN, SDLK_F1));
    input.handleEvent(key(SDL_KEYDOWN, SDLK_r));
    // The held-down repeat must not reach the handler, which sees one press and one release.
    input.handleEvent(key(SDL_KEYDOWN, SDLK_r, true));
    input.handleEvent(key(SDL_KEYUP, SDLK_r));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"back", "back", "menu"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"R down", "R up"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False is the signal to stop running.
    EXPECT_FALSE(input.handleEvent(quit));
}

TEST(SdlInputMoves, AFingerMovingCarriesTheRestingFingersAlongAsOnAPhone)
{
    struct AllTouches : StandardTouchDelegate {
        std::vector<std::vector<int>> moves;
        void onTouchesMoved(const TouchList& list) override
        {
            std::vector<int> ids;
            for (Touch* t : list) ids.push_back(t->getID());
            moves.push_back(ids);
        }
    };
    AutoreleasePool pool;
    GLView::shared().reset();
    TouchDispatcher touches;
    KeypadDispatcher keypad;
    AllTouches all;
    touches.addStandardDelegate(&all, 0);
    {
        // Finger 6 is still down when this scope ends, so the input object is destroyed with an
        // active touch while both dispatchers still exist.
        SdlInput input(touches, keypad);
        input.handleEvent(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));  // resting on the light key
        input.handleEvent(finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
        // Only finger 6 moves, yet the list holds both touches, the resting one first. Once finger
        // 5 is lifted, the next move lists touch 2 alone.
        input.handleEvent(finger(SDL_FINGERMOTION, 6, 0.6f, 0.5f));
        input.handleEvent(finger(SDL_FINGERUP, 5, 0.1f, 0.1f));
        input.handleEvent(finger(SDL_FINGERMOTION, 6, 0.7f, 0.5f));
    }
    EXPECT_EQ(all.moves, (std::vector<std::vector<int>>{{1, 2}, {2}}));
    GLView::shared().reset();
}
