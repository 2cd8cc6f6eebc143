// Keys and touches: the colour keys and modifiers, the reset key, the host's gamepad codes and
// the tutorial palette's selection.
#include "battle/BarbetteSprite.h"
#include "battle/BattleNodes.h"
#include "battle/ChaosTable.h"
#include "battle/ColorLetters.h"
#include "battle/ColorManagerSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/VirtualKeySprite.h"
#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "ui/TutorialLayer.h"

namespace {

// Turns touches and gamepad codes into key presses, mixed colours and shots. Gamepad codes become
// made-up touches held in set_, placed on the matching key or turret, so both kinds of input run
// through touchesBegan, touchesMoved and touchesEnded. touchesMoved works out the colour letter
// from the pressed keys and the two modifier flags, and touchesBegan calls it before it fires.
// Replacing set_ drops the held touches, so code that is walking them has to keep the old array
// alive.
bool hits(VirtualKeySprite* key, const engine::Vec2& point)
{
    return key && key->isPressed(point);
}

bool pressed(const VirtualKeySprite* key)
{
    return key && key->getIsPressed();
}

}  // namespace

VirtualKeySprite* GameMainLayer::getKey(int tag) const
{
    switch (tag) {
        case kTagRedKey: return redKey_;
        case kTagGreenKey: return greenKey_;
        case kTagBlueKey: return blueKey_;
        case kTagLightKey: return lightKey_;
        case kTagDarkKey: return darkKey_;
        case kTagResetKey: return resetKey_;
        default: return nullptr;
    }
}

void GameMainLayer::onTouchesBegan(const engine::TouchList& touches)
{
    touchesBegan(touches);
}

void GameMainLayer::onTouchesMoved(const engine::TouchList& touches)
{
    touchesMoved(touches);
}

void GameMainLayer::onTouchesEnded(const engine::TouchList& touches)
{
    touchesEnded(touches);
}

// A cancelled touch is handled as a lifted one, so no key stays pressed when the system takes the
// touch away.
void GameMainLayer::onTouchesCancelled(const engine::TouchList& touches)
{
    touchesEnded(touches);
}

// Recomputes the colour after each touch, so the last one decides with the keys pressed so far:
// with red and then dark in the list, the second pass sees both. A modifier flag is cleared after
// the loop, once none of the points lies on its key.
void GameMainLayer::touchesMoved(const engine::TouchList& touches)
{
    touchPoints_.clear();
    for (engine::Touch* touch : touches) {
        const engine::Vec2 p = convertTouchToNodeSpace(touch);
        touchPoints_.push_back(p);

        // The first key hit wins; every key tested before it is released.
        if (hits(darkKey_, p)) {
            isDark_ = true;
        } else if (hits(lightKey_, p)) {
            isLight_ = true;
        } else if (!hits(redKey_, p) && !hits(greenKey_, p) && !hits(blueKey_, p)) {
            if (hits(resetKey_, p)) resetColorButtonClickCallback(nullptr);
        }

        if (isTutorialLevel_ && palette_) {
            const engine::Rect box = palette_->boundingBox();
            // The palette takes the point as fractions of its own box: with a left edge of 384 and
            // a width of 576, a touch at x 672 becomes 0.5. The size test avoids a division by
            // zero.
            if (box.containsPoint(p) && box.size.width > 0.f && box.size.height > 0.f)
                palette_->showTouchCell(engine::Vec2((p.x - box.getMinX()) / box.size.width,
                                                     (p.y - box.getMinY()) / box.size.height));
        }

        char letter = battle::keyLetter(isDark_, isLight_, pressed(redKey_), pressed(greenKey_), pressed(blueKey_));
        if (letter == battle::kNoLetter) continue;
        // The letter is swapped before it reaches the turret and the fire key, so both show the
        // same colour. An immune turret keeps the letter as pressed.
        if (!barbetteSprite_ || !barbetteSprite_->getIsImmnueChaos()) letter = battle::chaosLetter(chaosType_, letter);
        const std::string text(1, letter);
        if (barbetteSprite_) barbetteSprite_->refreshColor(text);
        refreshFireKeyColor(text);
        updateDataToUI();
    }
    if (!isTouchPointOnButton(darkKey_, touchPoints_)) isDark_ = false;
    if (!isTouchPointOnButton(lightKey_, touchPoints_)) isLight_ = false;
}

void GameMainLayer::touchesBegan(const engine::TouchList& touches)
{
    if (isShowingDiaOrPause_) return;
    // The colour must be up to date before fire reads it from the turret in the loop below.
    touchesMoved(touches);
    for (engine::Touch* touch : touches) {
        const engine::Vec2 p = convertTouchToNodeSpace(touch);
        const bool onTurret = barbetteSprite_ && barbetteSprite_->boundingBox().containsPoint(p);
        const bool onFireKey = fireKeyInside_ && fireKeyInside_->boundingBox().containsPoint(p);
        if (onTurret || onFireKey) {
            fire();
        } else {
            touchProps(p);
        }
        touchPlaneAt(p);
    }
}

// Releases the keys whichever finger was lifted; a finger still down presses its key again on its
// next move. The modifier flags are cleared just for touches lifted on those keys. It also puts
// the turret back in the released state that fire requires.
void GameMainLayer::touchesEnded(const engine::TouchList& touches)
{
    if (barbetteSprite_) barbetteSprite_->setIsReleased(true);
    releaseAllKeys();
    for (engine::Touch* touch : touches) {
        const engine::Vec2 p = convertTouchToNodeSpace(touch);
        if (darkKey_ && darkKey_->boundingBox().containsPoint(p)) isDark_ = false;
        if (lightKey_ && lightKey_->boundingBox().containsPoint(p)) isLight_ = false;
    }
}

void GameMainLayer::releaseAllKeys()
{
    for (VirtualKeySprite* key : {redKey_, greenKey_, blueKey_, lightKey_, darkKey_, resetKey_})
        if (key) key->release();
}

bool GameMainLayer::isTouchPointOnButton(const engine::Node* key, const std::vector<engine::Vec2>& points) const
{
    if (!key) return false;
    const engine::Rect box = key->boundingBox();
    for (const engine::Vec2& p : points)
        if (box.containsPoint(p)) return true;
    return false;
}

void GameMainLayer::refreshFireKeyColor(const std::string& letter)
{
    if (!fireKeyInside_) return;
    // Starts from the colour on display because the letter is applied to it in place; if the
    // letter is not accepted, the fire key keeps its tint.
    engine::Color3B tint = fireKeyInside_->getColor();
    if (battle::applyColorLetter(battle::letterOf(letter), tint)) fireKeyInside_->setColor(tint);
}

// Clears the mixed colour on the turret and the fire key and drops the held gamepad touches.
// touchesMoved calls it with a null sender, so the argument must stay unused.
void GameMainLayer::resetColorButtonClickCallback(engine::Ref*)
{
    if (isShowingDiaOrPause_) return;
    battle::playEffect("menu_click_sound.mp3");
    if (barbetteSprite_) barbetteSprite_->resetColor();
    if (fireKeyInside_) fireKeyInside_->setColor(engine::Color3B::black());
    updateDataToUI();
    resetSet();
    if (colorGuide_) colorGuide_->resetColorShowEnd();
}

void GameMainLayer::resetSet()
{
    // With no made-up touches there is nothing to undo, and keys held by real fingers are left
    // pressed.
    if (set_->count() < 1) return;
    // A new array is put in place rather than emptying the old one, so a caller holding the old
    // array can finish walking its touches.
    set_.reset(engine::Array::create());
    if (barbetteSprite_) barbetteSprite_->setIsReleased(true);
    releaseAllKeys();
}

engine::Touch* GameMainLayer::getById(int id) const
{
    for (engine::Ref* item : *set_) {
        auto* touch = static_cast<engine::Touch*>(item);
        if (touch->getID() == id) return touch;
    }
    return nullptr;
}

bool GameMainLayer::isSetHaveObj(const engine::Array* set, const engine::Ref* object) const
{
    return set && set->containsObject(object);
}

// Adds a touch at the node's position under the given id. It returns false for a missing node or
// an id already held, which makes a repeated key-down harmless to the set.
bool GameMainLayer::addMadeUpTouch(int id, const engine::Node* node)
{
    if (!node || getById(id)) return false;
    const engine::Node* parent = node->getParent();
    // Touches carry screen positions and the handlers convert them back to the layer's space, so
    // the node's position is first taken out of its parent's space.
    const engine::Vec2 screen = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    engine::Touch* touch = engine::Touch::create();
    touch->setTouchInfo(id, screen.x, screen.y);
    set_->addObject(touch);
    return true;
}

// Rebuilds one shared list from set_ and returns a reference to it; another call while the list is
// being walked would change it under the loop.
const engine::TouchList& GameMainLayer::heldTouches()
{
    heldTouches_.clear();
    for (engine::Ref* item : *set_) heldTouches_.push_back(static_cast<engine::Touch*>(item));
    return heldTouches_;
}

void GameMainLayer::gamepadKeyDown(int code)
{
    // While a dialog is up, the fire code answers it and no shot is made.
    if (code == kCodeFire && dialogsBoxLayer_) {
        answerDiaOrShowPause();
        return;
    }
    int id = 0;
    int tag = 0;
    bool fires = false;
    switch (code) {
        case kCodeRed: id = kTouchRed; tag = kTagRedKey; break;
        case kCodeGreen: id = kTouchGreen; tag = kTagGreenKey; break;
        case kCodeBlue: id = kTouchBlue; tag = kTagBlueKey; break;
        case kCodeDark: id = kTouchDark; tag = kTagDarkKey; break;
        case kCodeLight: id = kTouchLight; tag = kTagLightKey; break;
        case kCodeFire: id = kTouchFire; tag = kTagBarbette; fires = true; break;
        default: return;
    }
    GameMainLayer* battle = s_pCurrentMainLayer;
    if (!battle || !addMadeUpTouch(id, battle->getChildByTag(tag))) return;
    // The handlers may drop the set (the reset key); its touches stay alive until they return.
    const engine::RefPtr<engine::Array> holder(set_);
    const engine::TouchList& touches = heldTouches();
    if (fires) {
        touchesBegan(touches);
    } else {
        touchesMoved(touches);
    }
}

// Releasing a colour code does nothing, so its touch stays held and colours can be mixed one after
// another: red down and up, then green, leaves both in the set. Releasing dark, light or fire
// drops the whole set, colours included.
void GameMainLayer::gamepadKeyUp(int code)
{
    if (set_->empty()) return;
    switch (code) {
        case kCodeDark:
            resetSet();
            isDark_ = false;
            break;
        case kCodeLight:
            resetSet();
            isLight_ = false;
            break;
        case kCodeFire:
            resetSet();
            // The set is empty by now, so this passes no touches; the call still releases the
            // turret and the keys.
            touchesEnded(heldTouches());
            break;
        default: break;
    }
}

void GameMainLayer::touchPlane()
{
    if (!addMadeUpTouch(kTouchPlane, getChildByTag(kTagPlane))) return;
    const engine::RefPtr<engine::Array> holder(set_);
    // The held colour touches go along with the plane's, so the current mix is worked out again
    // too.
    touchesBegan(heldTouches());
    // The host sends no release for its plane key: the press ends here, so the next one counts.
    if (engine::Touch* press = getById(kTouchPlane)) set_->removeObject(press);
}

// Directions 1 and 2 move a whole row of ten cells, 3 and 4 a single cell: from cell 23 they lead
// to 13, 33, 22 and 24.
void GameMainLayer::selectColorCellByDirection(int direction)
{
    if (!palette_) return;
    int slot = palette_->getCurrentCellIndex();
    switch (direction) {
        case 1: slot -= 10; break;
        case 2: slot += 10; break;
        case 3: slot -= 1; break;
        case 4: slot += 1; break;
        default: return;
    }
    palette_->setTouchedCellByIndex(slot);
}
