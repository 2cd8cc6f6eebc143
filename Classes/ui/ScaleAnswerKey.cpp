/*
 * Draws an answer key from a fixed cap, a stretching centre and a cap that travels with the
 * centre's far end, and animates it open and shut. showAnswer() stores the dialog and schedules
 * growSchedule(), whose last step adds the answer button. A press goes to the parent popup and may
 * then start shrinkSchedule() through scaleNormal(). Both animations count in step_, so only one
 * may run at a time.
 */
#include "ui/ScaleAnswerKey.h"

#include "battle/BattleNodes.h"
#include "data/Dialog.h"
#include "engine/base/Color.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/ButtonSprite.h"
#include "ui/DialogBoxPopupLayer.h"

namespace {

constexpr const char* kLeftCap = "answer_bg_left.png";
constexpr const char* kCentre = "answer_bg_center.png";
constexpr const char* kRightCap = "answer_bg_right.png";
constexpr int kZButton = 20;

}  // namespace

ScaleAnswerKey* ScaleAnswerKey::create(bool isRight, const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    auto* key = new ScaleAnswerKey(isRight);
    key->init();
    key->setZOrder(zOrder);
    battle::placeInBox(key, bounds, parent);
    key->build();
    engine::autoreleased(key);
    if (parent) parent->addChild(key, zOrder);
    return key;
}

// The right-hand key mirrors the left-hand one at 1 - x: 0.05, 0.15 and 0.25 become 0.95, 0.85 and
// 0.75. In both, the travelling cap is created last.
void ScaleAnswerKey::build()
{
    const int z = getZOrder();
    if (isRight_) {
        rightCap_ = MISprite::create(kRightCap, engine::Rect(0.95f, 0.5f, 0.1f, 1.f), this, z, true);
        centre_ = MISprite::create(kCentre, engine::Rect(0.85f, 0.5f, 0.2f, 1.f), this, z, true);
        leftCap_ = MISprite::create(kLeftCap, engine::Rect(0.75f, 0.5f, 0.1f, 1.f), this, z, true);
    } else {
        leftCap_ = MISprite::create(kLeftCap, engine::Rect(0.05f, 0.5f, 0.1f, 1.f), this, z, true);
        centre_ = MISprite::create(kCentre, engine::Rect(0.15f, 0.5f, 0.2f, 1.f), this, z, true);
        rightCap_ = MISprite::create(kRightCap, engine::Rect(0.25f, 0.5f, 0.1f, 1.f), this, z, true);
    }
}

// `a` is the centre's width as a fraction of the key. The edge at the fixed cap stays at 0.1, or
// 0.9 on the right. For a = 0.5 the left-hand centre sits at 0.35, spanning 0.1 to 0.6, with the
// cap at 0.65; the right-hand one sits at 0.65 with its cap at 0.35. The 0.05 is half a cap's
// width.
void ScaleAnswerKey::placePieces(float a)
{
    const float x = isRight_ ? 0.9f - a / 2.f : 0.1f + a / 2.f;
    if (centre_) Utils::setBounds(x, 0.5f, a, 1.f, centre_, this);
    if (engine::Sprite* cap = getMovingCap()) {
        const float capX = isRight_ ? x - a / 2.f - 0.05f : x + a / 2.f + 0.05f;
        Utils::setBounds(capX, 0.5f, 0.1f, 1.f, cap, this);
    }
}

bool ScaleAnswerKey::isGrowing() const
{
    return isScheduled(&ScaleAnswerKey::growSchedule);
}

bool ScaleAnswerKey::isShrinking() const
{
    return isScheduled(&ScaleAnswerKey::shrinkSchedule);
}

void ScaleAnswerKey::stopAnimations()
{
    // Grow and shrink share the step counter: a new animation starts from its first step.
    unschedule(&ScaleAnswerKey::growSchedule);
    unschedule(&ScaleAnswerKey::shrinkSchedule);
    step_ = 0;
}

// Nothing is redrawn here. The answer is read when growing ends, so a dialog set during the
// animation is the one whose text appears.
void ScaleAnswerKey::setDialog(Dialog* dialog)
{
    dialog_ = engine::RefPtr<Dialog>(dialog);
}

void ScaleAnswerKey::showAnswer(Dialog* dialog)
{
    setDialog(dialog);
    stopAnimations();
    schedule(&ScaleAnswerKey::growSchedule);
}

void ScaleAnswerKey::scaleNormal()
{
    stopAnimations();
    schedule(&ScaleAnswerKey::shrinkSchedule);
}

void ScaleAnswerKey::growSchedule(float)
{
    ++step_;
    // The width depends on the step alone, so a restart jumps to 0.22 whatever the width was. This
    // range joins the one in shrinkSchedule() when kSteps is 30: 0.2 + 0.6 = 0.8. Change the step
    // count or either 0.02 and the ends no longer meet.
    placePieces(0.2f + 0.02f * static_cast<float>(step_));
    if (step_ < kSteps) return;
    step_ = 0;
    unschedule(&ScaleAnswerKey::growSchedule);
    // A button from an earlier showAnswer() stays up during the growth and is replaced here, so
    // there is never a second one.
    removeAnswerButton();
    const std::string answer = dialog_ ? dialog_->getAnswer() : std::string();
    button_ = ButtonSprite::create(kButtonImage, kButtonImage, answer, engine::Rect(0.5f, 0.5f, 0.8f, 0.8f), this,
                                   MIButtonSpriteLabelModeImageLabel, this, &ScaleAnswerKey::buttonClickCallback, 0);
    if (!button_) return;
    // The three pieces share the key's own z-order, so the button is lifted above them.
    button_->setZOrder(getZOrder() + kZButton);
    if (MILabelTTF* label = button_->getLabelTTF()) label->setColor(engine::Color3B::black());
}

void ScaleAnswerKey::shrinkSchedule(float)
{
    ++step_;
    placePieces(0.8f - 0.02f * static_cast<float>(step_));
    if (step_ < kSteps) return;
    step_ = 0;
    unschedule(&ScaleAnswerKey::shrinkSchedule);
}

void ScaleAnswerKey::removeAnswerButton()
{
    if (!button_) return;
    button_->removeFromParentAndCleanup(true);
    // Cleared so that a second call does nothing and no pointer to the removed child remains.
    button_ = nullptr;
}

void ScaleAnswerKey::buttonClickCallback(engine::Ref*)
{
    // Advancing may end the dialog and take the popup, with this key and its button, away.
    const engine::RefPtr<ScaleAnswerKey> keep(this);
    auto* popup = dynamic_cast<DialogBoxPopupLayer*>(getParent());
    if (!popup) return;
    const engine::RefPtr<DialogBoxPopupLayer> keepPopup(popup);
    popup->answerButtonClickCallback(nullptr);
    // The references held above keep both objects valid for this test. If the popup has been taken
    // down or the key has left it, there is nothing to shrink.
    if (!popup->getParent() || getParent() != popup) return;
    if (isNeedScaleNormal_) {
        // scaleNormal() leaves the button alone, so it is removed first; otherwise it would stay
        // at full size over the shrinking key.
        removeAnswerButton();
        scaleNormal();
    }
}
