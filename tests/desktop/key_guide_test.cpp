// The key guide on the desktop: F2 shows the gamepad picture with the keyboard's and the
// controllers' maps beside it, as --help prints them; F3 takes it away.
#include "desktop/DesktopPlay.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GamepadMapping.h"
#include "KeyMapping.h"
#include "battle/GameMainLayer.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "platform/autoplay/SceneReading.h"
#include "ui/GuidePopupLayer.h"

namespace {

using desktoptest::findNode;

void collectLabels(engine::Node* root, std::vector<MILabelTTF*>& out)
{
    if (auto* label = dynamic_cast<MILabelTTF*>(root)) out.push_back(label);
    for (engine::Node* child : root->getChildren()) collectLabels(child, out);
}

// The node's box on the screen.
engine::Rect screenBox(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 centre = autoplay::screenCentre(node);
    return engine::Rect(centre.x - size.width * node->getScaleX() / 2.f, centre.y - size.height * node->getScaleY() / 2.f,
                        size.width * node->getScaleX(), size.height * node->getScaleY());
}

class KeyGuide : public desktoptest::DesktopPlay {};

TEST_F(KeyGuide, F2ShowsBothMapsBesideThePictureAndF3TakesItAway)
{
    desktop::Options options;
    options.level = 1;
    ASSERT_NO_FATAL_FAILURE(start(options, true));
    ASSERT_TRUE(waitFor([] { return dynamic_cast<GameMainLayer*>(autoplay::playableMainLayer()) != nullptr; }, 600));
    TamoMainLayer* battle = autoplay::playableMainLayer();
    tapKey(SDLK_F2);
    GuidePopupLayer* guide = battle->getGuidePopupLayer();
    ASSERT_NE(guide, nullptr);
    step(2);

    auto* picture = findNode<MISprite>(guide);
    ASSERT_NE(picture, nullptr);
    const engine::Rect pictureBox = screenBox(picture);
    const engine::Size screen = battle->getContentSize();
    EXPECT_GT(pictureBox.size.width, 0.35f * screen.width) << "the picture stays readable";
    std::vector<MILabelTTF*> labels;
    collectLabels(guide, labels);
    std::string shown;
    for (MILabelTTF* label : labels) {
        shown += label->getString() + "\n";
        const engine::Rect box = screenBox(label);
        SCOPED_TRACE(label->getString());
        EXPECT_FALSE(box.intersectsRect(pictureBox)) << "a map over the picture";
        EXPECT_GE(box.getMinX(), 0.f);
        EXPECT_LE(box.getMaxX(), screen.width);
        EXPECT_GE(box.getMinY(), 0.f);
        EXPECT_LE(box.getMaxY(), screen.height);
    }
    // Every line of both maps, as --help has them.
    for (const auto* map : {&desktop::keyboardHelp(), &desktop::controllerHelp()})
        for (const desktop::HelpLine& line : *map) {
            EXPECT_NE(shown.find(line.keys), std::string::npos) << line.keys;
            EXPECT_NE(shown.find(line.does), std::string::npos) << line.does;
        }
    EXPECT_NE(shown.find("KEYBOARD"), std::string::npos);
    EXPECT_NE(shown.find("CONTROLLER"), std::string::npos);

    // Each line on one line: the text fits its box, so nothing wraps onto the line below.
    for (MILabelTTF* label : labels) {
        engine::LabelTTF* natural = engine::LabelTTF::create(label->getString(), label->getFontName(), label->getFontSize());
        ASSERT_NE(natural, nullptr);
        EXPECT_LE(natural->getContentSize().width, label->getDimensions().width) << label->getString();
    }

    // For a look at it: PRISMHOLD_SHOT_DIR=DIR keeps the frame.
    if (const char* out = std::getenv("PRISMHOLD_SHOT_DIR"))
        renderer()->saveScreenshot(std::string(out) + "/key_guide.png");

    tapKey(SDLK_F3);
    EXPECT_EQ(battle->getGuidePopupLayer(), nullptr);
}

}  // namespace
