/*
 * Checks two small battle widgets on a bare field: an on-screen key and the combo badge. The key's
 * hit test also changes its state and swaps its normal and touched images. The badge picks its
 * images by the combo's tier, and they are read after setComboNum and refreash, in that order.
 */
#include <string>

#include "ActorFixture.h"
#include "battle/ComboSprite.h"
#include "battle/VirtualKeySprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MILabelAtlas.h"

namespace battletest {
namespace {

class KeyAndBadgeTest : public ActorTest {};

TEST_F(KeyAndBadgeTest, AKeyHitTestPressesOnAHitAndReleasesOnAMiss)
{
    VirtualKeySprite* key = VirtualKeySprite::create("virtual_key_red_normal.png", "virtual_key_red_touched.png",
                                                     engine::Rect(0.5f, 0.5f, 0.13f, 0.1f), field(), 40);
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->getTouchedSprite()->isVisible());
    // Asking is also pressing: a hit marks the key as pressed, and the miss below releases it
    // again.
    EXPECT_TRUE(key->isPressed(key->getPosition()));
    EXPECT_TRUE(key->getIsPressed());
    EXPECT_TRUE(key->getTouchedSprite()->isVisible());
    EXPECT_FALSE(key->getNormalSprite()->isVisible());
    EXPECT_FALSE(key->isPressed(engine::Vec2(0.f, 0.f)));
    EXPECT_FALSE(key->getIsPressed());
    EXPECT_TRUE(key->getNormalSprite()->isVisible());
    key->showZoomAction(true);
    key->showZoomAction(true);
    // A second request while the zoom runs must not add another action, so one is counted after
    // two calls.
    EXPECT_EQ(key->numberOfRunningActions(), 1u);
    EXPECT_TRUE(key->getGuideSprite()->isVisible());
    key->reset();
    EXPECT_FALSE(key->getGuideSprite()->isVisible());
}

TEST_F(KeyAndBadgeTest, TheComboBadgeShowsTheImagesOfItsTier)
{
    ComboSprite* badge = ComboSprite::create(29, engine::Rect(0.8f, 0.7f, 0.2f, 0.1f), field(), 40);
    ASSERT_TRUE(badge);
    auto& textures = engine::TextureCache::shared();
    // The sprite's texture is compared by identity with the cached one, which tells the images
    // apart without looking at pixels.
    EXPECT_EQ(badge->getBackgroundSprite()->getTexture(), textures.textureForKey("combo_pri_bg.png"));
    EXPECT_EQ(badge->getNumberLabel()->getString(), "29");
    badge->setComboNum(30);
    badge->refreash();
    EXPECT_EQ(badge->getBackgroundSprite()->getTexture(), textures.textureForKey("combo_intm_bg.png"));
    EXPECT_EQ(badge->getTextSprite()->getTexture(), textures.textureForKey("combo_intm_text.png"));
    badge->setComboNum(70);
    badge->refreash();
    EXPECT_EQ(badge->getBackgroundSprite()->getTexture(), textures.textureForKey("combo_adv_bg.png"));
    // The combo drops from 70 straight to 2, so the badge must also go back down, past the middle
    // tier.
    badge->setComboNum(2);
    badge->refreash();
    EXPECT_EQ(badge->getBackgroundSprite()->getTexture(), textures.textureForKey("combo_pri_bg.png"));
    EXPECT_EQ(badge->getTextSprite()->getTexture(), textures.textureForKey("combo_pri_text.png"));
    EXPECT_EQ(badge->getNumberLabel()->getString(), "2");
}

}  // namespace
}  // namespace battletest
