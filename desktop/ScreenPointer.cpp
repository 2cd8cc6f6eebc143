/*
 * Turns arrow and press input into a drawn pointer and a single touch sent to the game. handle
 * records which directions are held and starts or ends the touch, and beforeFrame moves the
 * pointer for as long as they stay held. Each move goes through moveTo, which keeps the position,
 * the sprite and a touch in progress in step. isActive gates new input, while releases are handled
 * even after the pointer has gone inactive.
 */
#include "ScreenPointer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/GameMainLayer.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "ui/TamoMainLayer.h"

namespace desktop {

namespace {

// Clear of the mouse (0), the touch screen's fingers (from 1) and the built-in players (90).
constexpr int kPointerFingerId = 95;
// Points per second: slow enough to aim at a small button, faster once the key is held.
constexpr float kSlowSpeed = 360.f;
constexpr float kFastSpeed = 900.f;
// In seconds. At 360 points per second the slow phase covers about 162 points before the fast
// speed sets in.
constexpr float kFastAfter = 0.45f;
// A tap moves this far, so short presses can aim exactly.
constexpr float kTapStep = 6.f;

// The pointer's outline, tip at the top left (x right, y down, in pixels of its picture).
constexpr float kArrow[][2] = {{1.f, 1.f}, {1.f, 29.f}, {8.f, 22.f}, {13.f, 33.f}, {18.f, 31.f}, {13.f, 20.f}, {22.f, 20.f}};
constexpr int kArrowWidth = 24;
constexpr int kArrowHeight = 36;
constexpr int kOutline = 2;

// Even-odd test: a point is inside when an odd number of edges lies to its right. At y = 10.5 the
// outline is crossed at x = 1 and x = 11.5, so x = 2.5 has one edge to its right and is inside,
// while x = 0.5 has two and is outside.
bool insideArrow(float x, float y)
{
    bool inside = false;
    const int n = static_cast<int>(sizeof kArrow / sizeof kArrow[0]);
    // j trails i by one and starts at the last corner, which closes the outline.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float xi = kArrow[i][0], yi = kArrow[i][1], xj = kArrow[j][0], yj = kArrow[j][1];
        // An edge counts only when its ends lie on different sides of y, so level edges are
        // skipped and the division never meets zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// White inside a dark rim, so it shows on light and dark screens alike.
engine::Texture2D* arrowTexture()
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kArrowWidth * kArrowHeight * 4), 0);
    for (int y = 0; y < kArrowHeight; ++y)
        for (int x = 0; x < kArrowWidth; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            if (!insideArrow(cx, cy)) continue;
            bool rim = false;
            // A pixel belongs to the rim when any point up to kOutline pixels away in x and y
            // falls outside the arrow.
            for (int dy = -kOutline; dy <= kOutline && !rim; ++dy)
                for (int dx = -kOutline; dx <= kOutline && !rim; ++dx)
                    rim = !insideArrow(cx + static_cast<float>(dx), cy + static_cast<float>(dy));
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kArrowWidth + x) * 4)];
            p[0] = p[1] = p[2] = rim ? 24 : 255;
            p[3] = 255;
        }
    return engine::Texture2D::createWithRGBA(pixels.data(), kArrowWidth, kArrowHeight);
}

engine::TouchDispatcher& touches()
{
    return *engine::Director::shared().getTouchDispatcher();
}

bool isPointerChannel(std::optional<int> channel)
{
    return channel && (*channel == 9 || *channel == 10);
}

}  // namespace

ScreenPointer::ScreenPointer(std::optional<int> channel) : followsHost_(isPointerChannel(channel))
{
    const engine::Size screen = engine::Director::shared().getWinSize();
    at_ = engine::Vec2(screen.width / 2.f, screen.height / 2.f);
    if (engine::Texture2D* texture = arrowTexture()) {
        sprite_.reset(engine::Sprite::createWithTexture(texture));
        // The anchor is the picture's top left corner, as y grows upward on screen, so the arrow's
        // tip sits at at_.
        sprite_->setAnchorPoint(engine::Vec2(0.f, 1.f));
        sprite_->setVisible(false);
        placeSprite();
        engine::Director::shared().setOverlay(sprite_.get());
    }
}

ScreenPointer::~ScreenPointer()
{
    // The game must see the touch end before the pointer goes. The overlay is cleared only if it
    // is still this sprite, as another may have replaced it.
    endPress();
    engine::Director& director = engine::Director::shared();
    if (sprite_ && director.getOverlay() == sprite_.get()) director.setOverlay(nullptr);
}

bool ScreenPointer::isActive() const
{
    if (followsHost_) return hostShows_;
    TamoMainLayer* layer = TamoMainLayer::currentMainLayer();
    if (!layer) return false;
    auto* battle = dynamic_cast<GameMainLayer*>(layer);
    if (!battle) return true;
    return battle->getIsPaused() || battle->getIsTutorialPopupShown();
}

bool ScreenPointer::handle(Input input, bool down)
{
    if (input == Input::Press) {
        // A release is taken only if the press was; otherwise it is left to whoever got the press.
        if (!down) {
            if (!touch_) return false;
            endPress();
            return true;
        }
        // A second press during a touch is refused, so there is one touch at a time.
        if (touch_ || !isActive()) return false;
        touch_.reset(engine::Touch::create());
        touch_->setTouchInfo(kPointerFingerId, at_.x, at_.y);
        touches().touchesBegan({touch_.get()});
        return true;
    }
    // The enum order gives Up 0, Down 1, Left 2, Right 3, the order of held_ and step; Press has
    // returned above.
    const int index = static_cast<int>(input);
    if (!down) {
        const bool took = held_[index];
        held_[index] = false;
        return took;
    }
    if (!isActive()) return false;
    // The speed-up clock restarts only when no direction is held, so adding a second arrow keeps
    // the speed reached.
    if (!held_[0] && !held_[1] && !held_[2] && !held_[3]) heldFor_ = 0.f;
    held_[index] = true;
    const engine::Vec2 step[kDirections] = {{0.f, kTapStep}, {0.f, -kTapStep}, {-kTapStep, 0.f}, {kTapStep, 0.f}};
    moveTo(at_ + step[index]);
    return true;
}

void ScreenPointer::onHostMessage(const std::string& text)
{
    if (text == "show_arrow") hostShows_ = true;
    if (text == "hide_arrow") hostShows_ = false;
}

void ScreenPointer::moveTo(engine::Vec2 at)
{
    const engine::Size screen = engine::Director::shared().getWinSize();
    // The picture hangs right and down from at_, so these limits keep at least a point of it on
    // screen.
    at_ = engine::Vec2(std::clamp(at.x, 0.f, screen.width - 1.f), std::clamp(at.y, 1.f, screen.height));
    placeSprite();
    if (touch_) {
        touch_->setTouchInfo(kPointerFingerId, at_.x, at_.y);
        touches().touchesMoved({touch_.get()});
    }
}

void ScreenPointer::beforeFrame(float seconds)
{
    const bool active = isActive();
    if (sprite_) sprite_->setVisible(active);
    if (!active) {
        // Whatever was held belonged to the screen that went; the next screen starts afresh.
        std::fill(std::begin(held_), std::end(held_), false);
        return;
    }
    const float dx = (held_[3] ? 1.f : 0.f) - (held_[2] ? 1.f : 0.f);
    const float dy = (held_[0] ? 1.f : 0.f) - (held_[1] ? 1.f : 0.f);
    // Opposite arrows cancel out, and heldFor_ stands still meanwhile.
    if (dx == 0.f && dy == 0.f) return;
    heldFor_ += seconds;
    const float speed = heldFor_ > kFastAfter ? kFastSpeed : kSlowSpeed;
    // At 60 frames per second this is 6 points a frame at the slow speed and 15 at the fast one,
    // on each axis.
    moveTo(at_ + engine::Vec2(dx, dy) * (speed * seconds));
}

void ScreenPointer::endPress()
{
    if (!touch_) return;
    // touch_ is emptied before the game is told, so isPressing is already false during the call;
    // the local reference keeps the touch alive until it returns.
    engine::RefPtr<engine::Touch> touch = std::move(touch_);
    touch_ = nullptr;
    touches().touchesEnded({touch.get()});
}

void ScreenPointer::placeSprite()
{
    if (sprite_) sprite_->setPosition(at_.x, at_.y);
}

}  // namespace desktop
