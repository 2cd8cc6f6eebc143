// On the pointer channels the desktop's pointer comes and goes as the game asks the host.
#include "desktop/DesktopPlay.h"

#include "battle/GameMainLayer.h"
#include "engine/scene/MenuItem.h"
#include "platform/autoplay/SceneReading.h"
#include "ui/GamePausePopupLayer.h"

namespace {

using desktoptest::findNode;

class PointerChannel : public desktoptest::DesktopPlay {};

TEST_F(PointerChannel, TheGamesShowAndHideMessagesMoveTheDesktopsPointer)
{
    desktop::Options options;
    options.channel = 9;
    options.level = 1;
    ASSERT_NO_FATAL_FAILURE(start(options));
    EXPECT_TRUE(pointer().followsHost());
    GameMainLayer* battle = nullptr;
    ASSERT_TRUE(waitFor([&] { return (battle = dynamic_cast<GameMainLayer*>(autoplay::playableMainLayer())) != nullptr; }, 600));
    step(2);
    EXPECT_FALSE(pointer().isActive()) << "the battle's entry hides it";

    // The arrows go to the game while hidden: the pointer stays where it was.
    const engine::Vec2 before = pointer().position();
    tapKey(SDLK_RIGHT);
    EXPECT_EQ(pointer().position().x, before.x);

    for (int attempt = 0; attempt < 20 && !battle->getIsPaused(); ++attempt) {
        tapKey(SDLK_RETURN);
        step(10);
    }
    ASSERT_TRUE(battle->getIsPaused());
    EXPECT_TRUE(pointer().isActive()) << "the pause button shows it";
    GamePausePopupLayer* pause = findNode<GamePausePopupLayer>(battle);
    ASSERT_NE(pause, nullptr);
    step(30);
    ASSERT_NO_FATAL_FAILURE(click(pause->getContinueItem()));
    ASSERT_TRUE(waitFor([&] { return !battle->getIsPaused(); }, 120));
    step(2);
    EXPECT_FALSE(pointer().isActive()) << "continue hides it";
}

}  // namespace
