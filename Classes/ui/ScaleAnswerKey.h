#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class ButtonSprite;
class Dialog;

// One of the story dialog's two answer bubbles. It grows out from its outer cap, one step per
// frame, and then carries a button with the line's answer; it shrinks back the same way. The
// left key grows to the right, the right key to the left.
class ScaleAnswerKey : public MINode {
public:
    static constexpr int kSteps = 31;
    static constexpr const char* kButtonImage = "dialog_button_bg.png";

    // `isRight`: false for the left key, true for the right key.
    static ScaleAnswerKey* create(bool isRight, const engine::Rect& bounds, engine::Node* parent, int zOrder);

    // Grows, then shows the line's answer on a new button.
    void showAnswer(Dialog* dialog);
    // Shrinks; the answer button is left as it is.
    void scaleNormal();
    // The answer button was pressed: the dialog advances, and a key that is to shrink loses its
    // button and shrinks.
    void buttonClickCallback(engine::Ref* sender);
    // The line whose answer the key shows (the button made at the end of a growth shows it too).
    void setDialog(Dialog* dialog);
    Dialog* getDialog() const { return dialog_.get(); }
    void removeAnswerButton();

    bool getIsRight() const { return isRight_; }
    bool getIsNeedScaleNormal() const { return isNeedScaleNormal_; }
    void setIsNeedScaleNormal(bool value) { isNeedScaleNormal_ = value; }
    ButtonSprite* getButtonSprite() const { return button_; }
    int getStep() const { return step_; }
    bool isGrowing() const;
    bool isShrinking() const;
    // The pieces: the cap that never moves, the centre and the cap that moves.
    engine::Sprite* getOuterCap() const { return isRight_ ? rightCap_ : leftCap_; }
    engine::Sprite* getCentre() const { return centre_; }
    engine::Sprite* getMovingCap() const { return isRight_ ? leftCap_ : rightCap_; }

    void growSchedule(float dt);
    void shrinkSchedule(float dt);

private:
    explicit ScaleAnswerKey(bool isRight) : isRight_(isRight) {}
    void build();
    // Centre piece of width `a` and the moving cap next to it.
    void placePieces(float a);
    void stopAnimations();

    bool isRight_;
    bool isNeedScaleNormal_ = true;
    int step_ = 0;
    engine::RefPtr<Dialog> dialog_;

    // Children.
    ButtonSprite* button_ = nullptr;
    engine::Sprite* leftCap_ = nullptr;
    engine::Sprite* centre_ = nullptr;
    engine::Sprite* rightCap_ = nullptr;
};
