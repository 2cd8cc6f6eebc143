/*
 * Feeds the game random input, at most one new gesture each time the hands are free. tick is the
 * only way in: it advances Hands, notes a change of main layer, and then either declines an open
 * exit prompt or rolls for a new action. act picks the kind of input by weight, and the helpers
 * pick its target. Everything goes out through the same Hands except the back key, which goes
 * straight to the keypad dispatcher. All choices draw from random_, so an added or removed draw
 * shifts every later one.
 */
#include "platform/autoplay/RandomPlayer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"
#include "mi/MIMessageLayer.h"
#include "platform/autoplay/Hands.h"
#include "platform/autoplay/SceneReading.h"
#include "ui/GameMenuLayer.h"
#include "ui/TamoMainLayer.h"

namespace autoplay {

namespace {

// The host's key codes: the six the battle knows and a few it does not.
constexpr int kKeyCodes[] = {19, 20, 22, 97, 98, 99, 19, 20, 22, 97, 98, 99, 0, 21, 23, 66, 82, 100, -1};

// Requests other than the key codes; the exit request is left out on purpose.
constexpr HostEvent kRequests[] = {
    HostEvent::SelectLearningColor, HostEvent::SelectProp,      HostEvent::UseProp,
    HostEvent::TouchPlane,          HostEvent::ResetColor,      HostEvent::AnswerDialogOrPause,
    HostEvent::ReadyToShowKeyGuide, HostEvent::CreateGuide,     HostEvent::RemoveGuide,
};

}  // namespace

RandomPlayer::RandomPlayer(std::uint32_t seed) : random_(seed), hands_(std::make_unique<Hands>(1))
{
    items_.reserve(64);
}

RandomPlayer::~RandomPlayer() = default;

// Counts what went through Hands, so the back key sent straight to the dispatcher is not in this
// number.
long RandomPlayer::inputsSent() const
{
    return hands_->inputsSent();
}

int RandomPlayer::below(int n)
{
    // Gives 0 to n - 1; a draw of 4294967295 with n = 100 gives 95. An n of 1 or less gives 0
    // without using up a draw or dividing by zero.
    return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<std::uint32_t>(n));
}

bool RandomPlayer::chance(double p)
{
    // Dividing by 2^32 maps a 32-bit draw to 0 up to just below 1, so p = 0 never hits and p = 1
    // always does.
    return static_cast<double>(random_()) / 4294967296.0 < p;
}

engine::MenuItem* RandomPlayer::exitPromptCancel() const
{
    auto* menu = dynamic_cast<GameMenuLayer*>(TamoMainLayer::currentMainLayer());
    MIMessageLayer* box = menu ? topMessageBox(menu) : nullptr;
    if (!box || box->getTag() != GameMenuLayer::kExitMessageTag) return nullptr;
    return messageButton(box, MIMessageLayer::TAG_CANCEL);
}

void RandomPlayer::tick()
{
    ++frame_;
    hands_->tick();
    // scene_ starts null, so the first layer seen counts as a change, and so does going to no
    // layer at all.
    if (TamoMainLayer::currentMainLayer() != scene_) {
        scene_ = TamoMainLayer::currentMainLayer();
        ++sceneChanges_;
    }
    if (!hands_->ready()) return;
    // While the prompt is open nothing random is sent, since a stray tap could confirm it. That
    // holds even when the cancel button cannot be pressed yet; a later frame tries again.
    if (engine::MenuItem* cancel = exitPromptCancel()) {
        if (isPressable(cancel)) hands_->tap(screenCentre(cancel), 2);
        return;
    }
    // About eight inputs a second, in bursts and pauses.
    if (chance(0.15)) act();
}

void RandomPlayer::act()
{
    // The limits are running totals: 30% buttons, 25% taps or drags, 30% key codes, 10% other
    // requests, 3% ClickBack and 2% back key.
    const int roll = below(100);
    if (roll < 30) {
        pressSomeButton();
    } else if (roll < 55) {
        tapAnywhere();
    } else if (roll < 85) {
        // Six codes stand in the table twice, so they take 12 of the 19 places and the stray ones
        // 7.
        const int code = kKeyCodes[below(static_cast<int>(sizeof kKeyCodes / sizeof kKeyCodes[0]))];
        hands_->press(chance(0.55) ? HostEvent::TouchKeyCode : HostEvent::GamepadKeyUp, code);
    } else if (roll < 95) {
        sendHostRequest();
    } else if (roll < 98) {
        hands_->press(HostEvent::ClickBack);
    } else {
        // The platform's back key, as the desktop's Escape delivers it.
        engine::Director::shared().getKeypadDispatcher()->dispatchKeypadMSG(engine::KeypadKey::Back);
    }
}

void RandomPlayer::tapAnywhere()
{
    const engine::Size size = engine::Director::shared().getWinSize();
    auto point = [&] {
        return engine::Vec2(static_cast<float>(below(static_cast<int>(size.width))),
                            static_cast<float>(below(static_cast<int>(size.height))));
    };
    const engine::Vec2 from = point();
    if (chance(0.3)) {
        hands_->drag(from, point(), 2 + below(30));
    } else {
        hands_->tap(from, 1 + below(12));
    }
}

void RandomPlayer::pressSomeButton()
{
    TamoMainLayer* layer = playableMainLayer();
    if (!layer) {
        tapAnywhere();
        return;
    }
    // The list is rebuilt for each press because it holds bare pointers, which a scene change
    // could leave dangling.
    items_.clear();
    collectMenuItems(layer, items_);
    if (items_.empty()) {
        tapAnywhere();
        return;
    }
    engine::MenuItem* item = items_[static_cast<std::size_t>(below(static_cast<int>(items_.size())))];
    ++buttons_;
    hands_->tap(screenCentre(item), 1 + below(6));
}

void RandomPlayer::sendHostRequest()
{
    const HostEvent event = kRequests[below(static_cast<int>(sizeof kRequests / sizeof kRequests[0]))];
    // The only request here that carries a value, 0 to 5.
    if (event == HostEvent::SelectLearningColor) {
        hands_->press(event, below(6));
    } else {
        hands_->press(event);
    }
}

}  // namespace autoplay
