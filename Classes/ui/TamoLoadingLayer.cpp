/*
 * Builds a loading screen laid out in fractions of the layer's size, then moves it forward as
 * loading reports progress. The constructor registers the images and the armature and has them
 * loaded, so that initCustom can already measure and show them. initCustom places the bar and the
 * monster and keeps the monster's starting x. onLoading works out the bar's percentage and the
 * monster's position from the same fraction, so the two stay in step.
 */
#include "ui/TamoLoadingLayer.h"

#include "battle/MonsterSprite.h"
#include "data/Color.h"
#include "data/Monster.h"
#include "data/StringRes.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "mi/MIMainLayer.h"
#include "mi/MIResource.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MIProgressTimerEx.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Random.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kBackground = "loading_bg.jpg";
constexpr const char* kBar = "loading_progress_bar.png";
constexpr const char* kBarBackground = "loading_progress_bar_bg.png";
constexpr const char* kTitle = "loading_title.png";

// A random element of `list`, or null for an empty or missing list.
engine::Ref* randomEntry(engine::Array* list)
{
    if (!list || list->count() == 0) return nullptr;
    return list->objectAtIndex(Random::index(list->count()));
}

}  // namespace

TamoLoadingLayer::TamoLoadingLayer()
{
    addUsedImageName(kBackground, true);
    addUsedImageName(kBar, true);
    addUsedImageName(kBarBackground, true);
    addUsedImageName(kTitle, true);
    addArmatureData("monster0.png", "monster0.plist", "monster.ExportJson", false);
    prepareResource();
    MIResource::loadStatic();
}

bool TamoLoadingLayer::initCustom(int total)
{
    MILoadingLayer::initCustom(total);
    const int z = getZOrder();

    // Covers the whole layer without distorting the picture: full width first, and if the matching
    // height falls short, full height with the matching width. A 2:1 picture on a square layer
    // gives height 0.5, so it becomes 2 wide and 1 high and overflows at the sides.
    float bgWidth = 1.f;
    float bgHeight = Utils::getRatioHeight(kBackground, 1.f, this);
    if (bgHeight < 1.f) {
        bgWidth = Utils::getRatioWidth(kBackground, 1.f, this);
        bgHeight = 1.f;
    }
    MISprite::create(kBackground, engine::Rect(0.5f, 0.5f, bgWidth, bgHeight), this, z, true);
    MISprite::create(kTitle, engine::Rect(0.5f, 0.65f, 0.6f, Utils::getRatioHeight(kTitle, 0.6f, this)), this, z,
                     true);

    const float p = Utils::getRatioHeight(kBar, 0.8f, this);
    // The rect is placed by its centre, so adding half the height keeps the bar's lower edge at
    // 0.2 whatever its proportions.
    const float y = 0.2f + p / 2.f;
    MISprite::create(kBarBackground, engine::Rect(0.5f, y, 0.8f, p), this, z, true);
    progressBar_ = MIProgressTimerEx::create(kBar, engine::Rect(0.5f, y, 0.8f, p), z, this, true, true);
    progressBar_->setPercentage(0.f);

    // The monster's height fraction for a box 0.1 of the width wide, in the armature's proportions.
    const engine::Size size = getContentSize();
    // 22.7 / 165 is 0.1 × 227 / 165: on a layer of 1650 by 1000 the box is 165 wide and mh is
    // 0.227, or 227 high.
    const float mh = size.height > 0.f ? (size.width * 22.7f) / (size.height * 165.f) : 0.f;
    // A battle monster of a passing record, in a random colour of the table; it never walks on
    // its own (the progress moves it).
    const auto record = engine::RefPtr<Monster>::adopt(new Monster(0, 0));
    if (auto* entry = dynamic_cast<Color*>(randomEntry(Color::s_pColorArray))) record->setColor(entry->getColor());
    // The box starts at 0.15 - 0.05 = 0.1, the bar's left end, and its lower edge rests on the
    // bar's upper edge.
    monster_ = MonsterSprite::create(record.get(), engine::Rect(0.15f, y + p / 2.f + mh / 2.f, 0.1f, mh), this, z,
                                     kMonsterSpeed, false);
    if (monster_) {
        monster_->hideShadow();
        // Negating the horizontal scale mirrors the monster and keeps its size.
        monster_->setScaleX(-monster_->getScaleX());
        monsterStartX_ = monster_->getPositionX();
    }

    const auto* tip = dynamic_cast<engine::String*>(randomEntry(StringRes::s_pTipsArray));
    MILabelTTF* label =
        MILabelTTF::create(tip ? tip->getCString() : "", 0.035f, engine::Rect(0.5f, 0.1f, 0.8f, 0.1f), z + 5, this,
                           true, 1, 1);
    label->setColor(engine::Color3B(150, 248, 255));
    return true;
}

void TamoLoadingLayer::onLoading(int done, int total)
{
    if (total <= 0) return;
    const float f = static_cast<float>(done) / static_cast<float>(total);
    if (progressBar_) progressBar_->setPercentage(f * 100.f);
    if (monster_ && progressBar_) {
        // Movement is measured from the stored start, so repeated calls don't add up. With a bar
        // 800 wide and a monster 100 wide, travel is 700, and 5 of 10 steps put it 350 from the
        // start.
        const float travel = progressBar_->boundingBox().size.width - monster_->boundingBox().size.width;
        monster_->setPositionX(monsterStartX_ + f * travel);
    }
}
