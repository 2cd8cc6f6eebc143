#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace desktop {

// The on-screen pointer a player without a mouse works the menus and popups with: the arrows
// (or a controller's d-pad) move it, Enter (or A) presses it, which the game receives as a touch
// at its tip. Drawn over every scene.
//
// On the pointer channels (9 and 10) it comes and goes as the game asks the host to show and
// hide its pointer ("show_arrow", "hide_arrow"). On the other channels it is there wherever the
// arrows and Enter have no other use: on every scene but the battle, and in the battle while its
// pause screen or its tutorial pictures are up (in play the arrows belong to the tutorial's
// colour palette and Enter answers the story dialogs).
class ScreenPointer {
public:
    enum class Input { Up, Down, Left, Right, Press };

    explicit ScreenPointer(std::optional<int> channel);
    ~ScreenPointer();
    ScreenPointer(const ScreenPointer&) = delete;
    ScreenPointer& operator=(const ScreenPointer&) = delete;

    // Whether the pointer is on screen and takes the arrows and Enter.
    bool isActive() const;
    // True when the pointer takes the input. A release goes where its press went.
    bool handle(Input input, bool down);
    void onHostMessage(const std::string& text);
    // Once before every frame: moves with the held arrows (a held press drags), shows or hides.
    void beforeFrame(float seconds);

    engine::Vec2 position() const { return at_; }
    void moveTo(engine::Vec2 at);
    bool isPressing() const { return touch_ != nullptr; }
    bool followsHost() const { return followsHost_; }

private:
    static constexpr int kDirections = 4;

    void endPress();
    void placeSprite();

    bool followsHost_;
    bool hostShows_ = true;  // a host's pointer is there from the start until the game hides it
    engine::Vec2 at_;
    bool held_[kDirections] = {false, false, false, false};
    float heldFor_ = 0.f;
    engine::RefPtr<engine::Touch> touch_;
    engine::RefPtr<engine::Sprite> sprite_;
};

}  // namespace desktop
