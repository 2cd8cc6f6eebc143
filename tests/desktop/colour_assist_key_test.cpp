// The colour assist switched from the keyboard, through the program's own event loop.
#include "desktop/DesktopPlay.h"

#include "battle/ColorAssistLayer.h"
#include "battle/GameMainLayer.h"
#include "data/ColorAssist.h"
#include "engine/base/Array.h"
#include "mi/util/Utils.h"
#include "platform/autoplay/SceneReading.h"

namespace {

class ColourAssistKey : public desktoptest::DesktopPlay {};

TEST_F(ColourAssistKey, CSwitchesTheBadgesOnAndOffAndTheProfileKeepsIt)
{
    desktop::Options options;
    options.level = 1;
    ASSERT_NO_FATAL_FAILURE(start(options));
    GameMainLayer* battle = nullptr;
    ASSERT_TRUE(waitFor(
        [&battle] {
            battle = dynamic_cast<GameMainLayer*>(autoplay::playableMainLayer());
            // The level opens with a showcase of its colours, standing on the field.
            return battle && (!battle->getNewColorMonsterArray()->empty() || !battle->getMonsterInViewArray()->empty());
        },
        1800));
    auto* badges = desktoptest::findNode<ColorAssistLayer>(battle);
    ASSERT_NE(badges, nullptr);
    EXPECT_TRUE(badges->shownBadges().empty());

    tapKey(SDLK_c);
    step(1);
    EXPECT_TRUE(Utils::getBoolForKey(ColorAssist::kSettingKey));
    EXPECT_FALSE(badges->shownBadges().empty()) << "no badge over the monsters on the field";

    tapKey(SDLK_c);
    step(1);
    EXPECT_FALSE(Utils::getBoolForKey(ColorAssist::kSettingKey));
    EXPECT_TRUE(badges->shownBadges().empty());
}

}  // namespace
