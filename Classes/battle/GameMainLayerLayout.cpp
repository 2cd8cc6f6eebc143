// Building the battle field: background, keys, fire key, turret and head-up display, and the
// chaos guide arrows.
#include <cmath>

#include "battle/BarbetteSprite.h"
#include "battle/ColorManagerSprite.h"
#include "battle/ComboSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/VirtualKeySprite.h"
#include "data/Barbette.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "mi/MI.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MIProgressTimer.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Random.h"
#include "mi/util/Utils.h"

namespace {

// Builds the field's widgets and places them in fractions of the layer, with each box given by its
// centre and size. buildField creates the background, the keys and the turret, then either the
// head-up display or the tutorial palette, and the chaos arrows near the end. The arrows are
// derived from the key centres stored by buildKeys and the blue key's height, so the keys must
// exist first. showChoasGuide later rebuilds the arrows and reveals those that match a chaos type.
bool onNChannel()
{
    const Profile* profile = Profile::sharedProfile();
    const int channel = profile ? profile->getLoginType() : Profile::kDefaultLoginType;
    return channel == 9 || channel == 10;
}

// For example, red and normal give "virtual_key_red_normal.png", or "n_virtual_key_red_normal.png"
// with nKeys set.
std::string keyImage(const char* color, const char* state, bool nKeys)
{
    return std::string(nKeys ? "n_" : "") + "virtual_key_" + color + "_" + state + ".png";
}

}  // namespace

// Pieces that depend on the mode are built on one side only: the palette in the tutorial, the
// score and progress widgets elsewhere. Code that uses them therefore tests the pointers first.
void GameMainLayer::buildField()
{
    const int z = getZOrder();
    const bool nKeys = onNChannel();
    Profile* profile = Profile::sharedProfile();

    // Music.
    const char* music = "bg_music_1.mp3";
    // Level id 14 has its own track; other levels get one of two tracks at random.
    if (level_ && level_->getId() == 14) {
        music = "bg_music_15.mp3";
    } else if (Random::uniform() > 0.5) {
        music = "bg_music_0.mp3";
    }
    if (MI* mi = MI::sharedMI()) mi->playMusic(music, true);

    // Background, covering the screen.
    float bgW = 1.f;
    float bgH = Utils::getRatioHeight(backgroundImage_, 1.f, this);
    // If full width leaves a gap above, the picture is fitted to full height and spills over the
    // sides: a 960x480 image on a 960x640 layer would be 0.75 high, so it becomes 1.333 wide and 1
    // high.
    if (bgH < 1.f) {
        bgW = Utils::getRatioWidth(backgroundImage_, 1.f, this);
        bgH = 1.f;
    }
    MISprite::create(backgroundImage_, engine::Rect(0.5f, 0.5f, bgW, bgH), this, z + kZBackground, true);

    if (profile && profile->getDeblockingLevelsNum() > 36) {
        MISprite::create("left_sonw.png", engine::Rect(0.3776042f, 0.159375f, 0.3489583f, 0.090625f), this, z + kZHud,
                         true);
        MISprite::create("right_snow.png", engine::Rect(0.9151042f, 0.3085938f, 0.140625f, 0.0859375f), this,
                         z + kZHud, true);
    }

    const float frameHeight = Utils::getRatioHeight("virtual_key_frame.png", 1.f, this);
    MISprite::create("virtual_key_frame.png", engine::Rect(0.5f, frameHeight / 2.f, 1.f, frameHeight), this, z + kZHud,
                     true);

    // The fire key: background, the inner part showing the colour being mixed, the text.
    const engine::Rect fireBounds(0.2234375f, 0.3320313f, 0.1072917f, 0.1796875f);
    fireKeyBackground_ = MISprite::create("fire_key_bg.png", fireBounds, this, z + kZHud, true);
    if (fireKeyBackground_) fireKeyBackground_->setTag(kTagFireKeyBackground);
    fireKeyInside_ = MISprite::create("fire_key_inside.png", fireBounds, this, z + kZHud, true);
    if (fireKeyInside_) fireKeyInside_->setColor(engine::Color3B::black());
    MISprite::create(nKeys ? "fire_text_b.png" : "fire_text.png", fireBounds, this, z + kZHud, true);

    // One key height serves the colour keys and the reset key, and the pause and back buttons are
    // scaled from it.
    const float keyHeight = Utils::getRatioHeight("virtual_key_blue_normal.png", 0.13f, this);
    buildKeys(keyHeight, nKeys);

    // The turret stands on the line at 0.3 of the height that monsters walk on.
    if (barbette_) {
        const float b = Utils::getRatioFrameHeight(barbette_->getBodyImage(), 0.22f, this);
        barbetteSprite_ =
            BarbetteSprite::create(barbette_.get(), engine::Rect(0.31f, 0.3f + b / 2.f, 0.22f, b), this, z + kZBarbette);
        // Gamepad input finds the turret through this tag when the fire code needs a position.
        if (barbetteSprite_) barbetteSprite_->setTag(kTagBarbette);
    }

    resetKey_ = VirtualKeySprite::create("virtual_key_reset_normal.png", "virtual_key_reset_touched.png",
                                         engine::Rect(0.115f, 0.95f - keyHeight / 2.f, 0.13f, keyHeight), this,
                                         z + kZHud);
    if (resetKey_) resetKey_->setTag(kTagResetKey);

    if (!isTutorialLevel_) {
        buildHeadUpDisplay(keyHeight);
    } else {
        // The palette covers x from 0.4 to 1.0 and y from 0.625 to 0.975; touchesMoved measures
        // touches against this box.
        palette_ = ColorManagerSprite::create(engine::Rect(0.7f, 0.8f, 0.6f, 0.35f), this, z + kZHud);
        MIMenuItemImage* back = MIMenuItemImage::create(
            "plane_select_layer_menu_back_normal.png", "plane_select_layer_menu_back_selected.png",
            engine::Rect(0.5f, keyHeight / 2.f + 0.05f, 0.091f, 0.7f * keyHeight), this,
            [this](engine::Ref* sender) { backButtonClickCallback(sender); });
        Utils::createMenu(this, z + kZHud, {back});
    }

    const float c = Utils::getRatioHeight("combo_adv_bg.png", 0.2f, this);
    comboSprite_ = ComboSprite::create(profile ? profile->getTrueCurrentCombo() : 0, engine::Rect(0.8f, 0.7f, 0.2f, c),
                                       this, z + kZHud);
    // Hidden until killMonster sees a combo of at least two.
    if (comboSprite_) comboSprite_->setVisible(false);

    createChaosArrows();
    updateDataToUI();
}

// Creates the five colour and modifier keys from one table, writing each sprite to its member
// through the slot pointer.
void GameMainLayer::buildKeys(float keyHeight, bool nKeys)
{
    struct KeyPlace {
        const char* color;
        engine::Vec2 centre;
        int tag;
        VirtualKeySprite** slot;
    };
    // The row order matters: centres are stored by position, and createChaosArrows reads them back
    // as red, green, blue, light, dark.
    const KeyPlace keys[] = {
        {"red", {0.1010417f, 0.3875f}, kTagRedKey, &redKey_},
        {"green", {0.1010417f, 0.153125f}, kTagGreenKey, &greenKey_},
        {"blue", {0.2572917f, 0.153125f}, kTagBlueKey, &blueKey_},
        {"light", {0.7385417f, 0.153125f}, kTagLightKey, &lightKey_},
        {"dark", {0.8979167f, 0.153125f}, kTagDarkKey, &darkKey_},
    };
    std::size_t i = 0;
    for (const KeyPlace& key : keys) {
        keyCentres_[i++] = key.centre;
        *key.slot = VirtualKeySprite::create(keyImage(key.color, "normal", nKeys), keyImage(key.color, "touched", nKeys),
                                             engine::Rect(key.centre.x, key.centre.y, 0.13f, keyHeight), this,
                                             getZOrder() + kZHud);
        // The tag is how gamepadKeyDown finds the key to put its made-up touch on.
        if (*key.slot) (*key.slot)->setTag(key.tag);
    }
}

void GameMainLayer::buildHeadUpDisplay(float keyHeight)
{
    const int z = getZOrder();
    Profile* profile = Profile::sharedProfile();

    createPlaneSprite();

    MIMenuItemImage* pause = MIMenuItemImage::create(
        "menu_pause_normal.png", "menu_pause_selected.png",
        engine::Rect(0.5f, 1.f - keyHeight / 2.f, 0.065f, keyHeight / 2.f), this,
        [this](engine::Ref* sender) { buttonPauseClickCallBack(sender); });
    Utils::createMenu(this, z + kZHud, {pause});

    // Score block.
    const float s = Utils::getRatioHeight("score_bg.png", 0.3260416f, this);
    // Puts the block's top edge at the top of the screen: a height of 0.1 gives a centre of 0.95.
    const float ys = 1.f - s / 2.f;
    MISprite::create("score_bg.png", engine::Rect(0.8369792f, ys, 0.3260416f, s), this, z + kZHud, true);
    MISprite::create("score_icon.png",
                     engine::Rect(0.735544f, ys, 0.0724537f, Utils::getRatioHeight("score_icon.png", 0.0724537f, this)),
                     this, z + kZHud, true);
    MILabelAtlas::initStatic("score_num.png", 28, 27, '0');
    scoreLabel_ = MILabelAtlas::create(profile ? profile->getTrueCurrentSocre() : 0,
                                       engine::Rect(0.8858854f, ys, 0.2282291f, 0.35f * s), z + kZHud, this,
                                       MINumberToStringModeCount, 1, 1, true);

    // Progress block: the bar fills from its right end, the monster icon walks leftwards.
    const float q = Utils::getRatioHeight("game_pro_bg.png", 0.2282291f, this);
    const float r = Utils::getRatioHeight("game_pro_bar_bg.png", 0.1825833f, this);
    // Leaves half a progress block of space under the score block: with s 0.1 and q 0.06 the
    // centre is 0.84, so the block reaches up to 0.87 while the score block ends at 0.9.
    const float yp = 1.f - s - q;
    MISprite::create("game_pro_bg.png", engine::Rect(0.8858854f, yp, 0.2282291f, q), this, z + kZHud, true);
    // Centre plus half the width comes to 1.0, so the bar's right end touches the screen edge;
    // refreshGameProgress counts on this when it moves the icon left from the full width.
    const engine::Rect barBounds(0.9087083f, yp, 0.1825833f, r);
    progressBarBackground_ = MISprite::create("game_pro_bar_bg.png", barBounds, this, z + kZHud, true);
    progressTimer_ = MIProgressTimer::create("game_pro_bar.png", barBounds, z + kZHud, this,
                                             engine::ProgressTimerType::Bar, engine::Vec2(1.f, 0.f),
                                             engine::Vec2(0.f, 0.5f), true);
    if (progressTimer_) {
        progressTimer_->setMidpoint(engine::Vec2(1.f, 0.f));
        progressTimer_->setPercentage(0.f);
    }
    const float iconHeight = 1.2f * q;
    // The icon starts centred on the right edge, the same place refreshGameProgress works out for
    // zero progress.
    monsterIcon_ = MISprite::create(
        "monster_icon.png",
        engine::Rect(1.f, yp, Utils::getRatioWidth("monster_icon.png", iconHeight, this), iconHeight), this,
        z + kZHud, true);
}

// Returns null for an index out of range as well as for an arrow that was not created, so callers
// have one test to make.
engine::Sprite* GameMainLayer::getChaosArrow(int index) const
{
    return index >= 0 && index < kChaosArrowCount ? chaosArrows_[static_cast<std::size_t>(index)] : nullptr;
}

// Places the guide arrows around the keys, hidden, from the key centres and the layer's current
// size. With an empty layer it returns before the divisions below and leaves the slots as they
// are.
void GameMainLayer::createChaosArrows()
{
    const engine::Size size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    const engine::Vec2 R = keyCentres_[0];
    const engine::Vec2 G = keyCentres_[1];
    const engine::Vec2 B = keyCentres_[2];
    const engine::Vec2 L = keyCentres_[3];
    const engine::Vec2 D = keyCentres_[4];
    const float a = blueKey_ ? 0.75f * (blueKey_->getContentSize().height / size.height) : 0.f;
    // The red to green arrow is laid out flat and then turned by 90 degrees, so its length must be
    // a fraction of the width: 0.234375 of a height of 640 is 150, or 0.15625 of a width of 960.
    const float v = (R.y - G.y) * size.height / size.width;
    const engine::Vec2 redPoints(R.x * size.width, R.y * size.height);
    const engine::Vec2 bluePoints(B.x * size.width, B.y * size.height);
    // The diagonal is measured in layer units because the two axes have different scales: at
    // 960x640 red and blue are 150 apart both ways, so the distance is about 212 and d about
    // 0.221.
    const float d = redPoints.distance(bluePoints) / size.width;
    const float columnY = (R.y + G.y) / 2.f;

    struct ArrowPlace {
        const char* image;
        engine::Rect bounds;
        bool flipX;
        bool flipY;
        float rotation;
    };
    // Arrows are picked by index, so the row order must agree with the kArrow constants. The first
    // two rows run beside red and green, the next two between red and blue, then two under green
    // and blue, and the last under light and dark.
    const ArrowPlace arrows[kChaosArrowCount] = {
        {"single_arrow.png", {R.x - v / 3.f, columnY, v, a}, false, false, -90.f},
        {"double_arrow.png", {R.x - v / 3.f, columnY, v, a}, false, false, -90.f},
        {"single_arrow.png", {(R.x + B.x) / 2.f, columnY + a / 4.f, d, a}, false, true, -140.f},
        {"double_arrow.png", {(R.x + B.x) / 2.f + d / 5.f, columnY + a / 4.f, d, a}, false, true, -137.f},
        {"single_arrow.png", {(G.x + B.x) / 2.f, B.y - a / 3.f, B.x - G.x, a}, true, true, 0.f},
        {"double_arrow.png", {(G.x + B.x) / 2.f, B.y - a / 3.f, B.x - G.x, a}, false, true, 0.f},
        {"double_arrow.png", {(L.x + D.x) / 2.f, B.y - a / 3.f - a / 5.f, B.x - G.x, a}, false, true, 0.f},
    };
    for (int i = 0; i < kChaosArrowCount; ++i) {
        const ArrowPlace& place = arrows[i];
        engine::Sprite* arrow = MISprite::create(place.image, place.bounds, this, getZOrder() + kZHud, true);
        chaosArrows_[static_cast<std::size_t>(i)] = arrow;
        if (!arrow) continue;
        arrow->setFlipX(place.flipX);
        arrow->setFlipY(place.flipY);
        arrow->setRotation(place.rotation);
        arrow->setVisible(false);
    }
}

// Recreates the arrows instead of just hiding them, which also undoes the flips showChoasGuide
// made.
void GameMainLayer::hideChoasGuide()
{
    for (engine::Sprite*& arrow : chaosArrows_) {
        if (arrow) arrow->removeFromParentAndCleanup(true);
        // createChaosArrows can return early on an empty layer, so the slots are cleared here to
        // keep them from pointing at removed sprites.
        arrow = nullptr;
    }
    createChaosArrows();
}

// Starts from freshly built arrows, so repeated calls with the same type give the same picture.
// Types 1 to 4 show one double arrow, 5 and 6 show the three single arrows in opposite directions,
// and 7 and 8 add the modifier arrow to those. Other types leave the guide hidden.
void GameMainLayer::showChoasGuide(int type)
{
    hideChoasGuide();
    auto show = [this](int index) {
        if (engine::Sprite* arrow = getChaosArrow(index)) arrow->setVisible(true);
    };
    auto flipX = [this](int index, bool flip) {
        if (engine::Sprite* arrow = getChaosArrow(index)) arrow->setFlipX(flip);
    };
    switch (type) {
        case 1: show(kArrowModifierDouble); break;
        case 2: show(kArrowBottomDouble); break;
        case 3: show(kArrowLeftDouble); break;
        case 4: show(kArrowDiagonalDouble); break;
        case 5:
        case 7:
            show(kArrowLeftSingle);
            show(kArrowBottomSingle);
            show(kArrowDiagonalSingle);
            // The diagonal is built unflipped, so this turns it over once; left and bottom keep
            // their built directions.
            if (engine::Sprite* diagonal = getChaosArrow(kArrowDiagonalSingle)) flipX(kArrowDiagonalSingle, !diagonal->isFlipX());
            if (type == 7) show(kArrowModifierDouble);
            break;
        case 6:
        case 8:
            show(kArrowLeftSingle);
            // Left is flipped and bottom unflipped against how they were built, while the diagonal
            // stays as built: each of the three is the mirror of its state in types 5 and 7.
            flipX(kArrowLeftSingle, true);
            show(kArrowBottomSingle);
            flipX(kArrowBottomSingle, false);
            show(kArrowDiagonalSingle);
            if (type == 8) show(kArrowModifierDouble);
            break;
        default: break;
    }
}
