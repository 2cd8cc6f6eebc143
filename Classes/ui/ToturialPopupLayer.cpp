/*
 * Shows a level's tutorial pictures one after another, each held for a pause before a touch can
 * turn it. The constructor registers the pictures of all pages, so showPage can later find their
 * textures by name. Each page begins with startPause, which locks page turning, shows a countdown
 * and schedules pauseEndSchedule to unlock it. onTouchBegan then moves to the next page or, on the
 * last one, notifies the parent and removes the popup.
 */
#include "ui/ToturialPopupLayer.h"

#include "data/StringRes.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionColor.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MIActionLabelTimer.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"
#include "ui/BattleScreensTarget.h"
#include "ui/TamoMainLayer.h"

namespace {

constexpr int kTouchPriority = 0;
constexpr const char* kCountdownDigits = "prop_time_num_2.png";
constexpr int kZPicture = 0;
constexpr int kZText = 5;

}  // namespace

// The file numbers run on across the levels: level 0 has pictures 0 to 2, level 12 has 3 and level
// 24 has 4. Other pairs, such as level 12 with page 1, give an empty string, which callers must
// test for.
std::string ToturialPopupLayer::pictureFor(int levelId, int page)
{
    if (levelId == 0 && page >= 0 && page <= 2) return "toturial_" + std::to_string(page) + ".jpg";
    if (levelId == 12 && page == 0) return "toturial_3.jpg";
    if (levelId == 24 && page == 0) return "toturial_4.jpg";
    return std::string();
}

ToturialPopupLayer* ToturialPopupLayer::create(TamoMainLayer* battle, int levelId, int pages)
{
    if (!battle) {
        engine::logError("tutorial pictures: no battle to show them on");
        return nullptr;
    }
    auto* popup = new ToturialPopupLayer(levelId, pages);
    if (!popup->initAsSubLayer(nullptr)) {
        // On failure the reference from new is dropped here. On success it goes to the autorelease
        // pool, and the battle's child list keeps the popup alive.
        popup->release();
        return nullptr;
    }
    engine::autoreleased(popup);
    battle->addChild(popup);
    return popup;
}

ToturialPopupLayer::ToturialPopupLayer(int levelId, int pages) : levelId_(levelId), pages_(pages)
{
    addUsedImageName(kCountdownDigits);
    for (int page = 0; page < pages; ++page) {
        const std::string picture = pictureFor(levelId, page);
        if (!picture.empty()) addUsedImageName(picture);
    }
}

bool ToturialPopupLayer::init()
{
    if (!TamoPopupLayer::init()) return false;
    setTouchEnabled(true);
    const int z = getZOrder();
    const std::string picture = pictureFor(levelId_, 0);
    // Without a picture the popup still opens, with its countdown and label, so the player can
    // touch through it and the battle gets its end call.
    if (picture.empty()) {
        engine::log("tutorial pictures: none for level %d", levelId_);
    } else {
        picture_ = MISprite::create(picture, engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, z + kZPicture, true);
    }
    continueLabel_ = MILabelTTF::create(StringRes::getText("touch_continue"), 0.04f,
                                        engine::Rect(0.5f, 0.1f, 0.2f, 0.05f), z + kZText, this, true, 1, 1);
    // One line in its box on any screen shape, never wrapped and cut.
    continueLabel_->setShrinkToOneLine(true);
    continueLabel_->setVisible(false);
    // Runs for the popup's whole life, a one-second cycle of fading out and in. Hiding the label
    // uses visibility rather than opacity, so startPause can hide it without stopping the action.
    continueLabel_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    startPause();
    return true;
}

void ToturialPopupLayer::registerWithTouchDispatcher()
{
    // Other handlers still get the touches under the pictures.
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void ToturialPopupLayer::startPause()
{
    // Blocks only the turning of pages. The layer stays registered for touches, and onTouchBegan
    // goes on claiming them.
    touchEnabled_ = false;
    if (continueLabel_) continueLabel_->setVisible(false);
    // The countdown's removal and the unlocking are timed separately, so the old countdown may
    // still exist when the next page starts. Removing it with cleanup also stops its action, whose
    // callback would otherwise act on the new countdown.
    if (countdown_) countdown_->removeFromParentAndCleanup(true);
    MILabelAtlas::initStatic(kCountdownDigits, 47, 98, 37);
    countdown_ = MILabelAtlas::create(static_cast<std::int64_t>(kPauseSeconds), engine::Rect(0.5f, 0.1f, 0.2f, 0.1f),
                                      getZOrder() + kZText, this, MINumberToStringModeCount, 1, 1, true);
    countdown_->runAction(engine::Sequence::create(
        MIActionLabelTimerTo::create(kPauseSeconds, 0),
        engine::CallFunc::create([this] {
            if (!countdown_) return;
            countdown_->removeFromParentAndCleanup(true);
            countdown_ = nullptr;
        })));
    scheduleOnce(&ToturialPopupLayer::pauseEndSchedule, kPauseSeconds);
}

void ToturialPopupLayer::pauseEndSchedule(float)
{
    touchEnabled_ = true;
    if (continueLabel_) continueLabel_->setVisible(true);
}

void ToturialPopupLayer::showPage(int page)
{
    // Advances even when the texture is not found: the previous picture then stays on screen, and
    // the page still gets its own pause.
    page_ = page;
    const std::string picture = pictureFor(levelId_, page);
    engine::Texture2D* texture = picture.empty() ? nullptr : engine::TextureCache::shared().textureForKey(picture);
    if (picture_ && texture) {
        picture_->setTexture(texture);
        // The previous page's rect and size must not carry over, so both are taken from the new
        // texture before setBounds fits the picture to the full layer again.
        picture_->setTextureRect(engine::Rect(engine::Vec2(), texture->getContentSize()));
        picture_->setContentSize(texture->getContentSize());
        Utils::setBounds(0.5f, 0.5f, 1.f, 1.f, picture_, this);
    } else {
        engine::log("tutorial pictures: no picture for page %d of level %d", page, levelId_);
    }
    startPause();
}

bool ToturialPopupLayer::onTouchBegan(engine::Touch*)
{
    if (!touchEnabled_ || finished_) return true;
    // Pages count from 0: with 3 pages, page 2 is the last because 2 + 1 >= 3. A count of 1 or
    // less ends at the first accepted touch.
    if (page_ + 1 >= pages_) {
        // Set before the battle is told, so a further touch cannot report the end twice.
        finished_ = true;
        // Holds a reference until the function returns, since the battle's handler or the removal
        // below may drop the last other one while this object is still in use.
        const engine::RefPtr<ToturialPopupLayer> keep(this);
        engine::Node* parent = getParent();
        if (auto* battle = dynamic_cast<BattleScreensTarget*>(parent)) {
            battle->showToturialPopupLayerEnd();
        } else {
            engine::log("tutorial pictures: their layer is no battle");
        }
        removeFromParentAndCleanup(true);
        return true;
    }
    // Pages turn only from 0 and 1, so page 2 is the last one reachable and a popup can have at
    // most 3 pages.
    if (page_ == 0 || page_ == 1) showPage(page_ + 1);
    return true;
}
