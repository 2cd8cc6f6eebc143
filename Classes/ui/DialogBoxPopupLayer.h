#pragma once

#include "engine/base/RefPtr.h"
#include "ui/TamoPopupLayer.h"

namespace engine {
class Array;
class Ref;
}  // namespace engine

class Dialog;
class HeadIconSprite;
class MILabelTTF;
class ScaleAnswerKey;
class TamoMainLayer;

// The story lines shown over a battle: the line's text in a box, the speaker's face with a name
// plate, and an answer bubble on the side opposite the face. Each answer (a touch on the bubble's
// button, or the host's answer key through the battle) shows the next line; after the last one
// the battle is told what comes next and takes the popup away.
class DialogBoxPopupLayer : public TamoPopupLayer {
public:
    static constexpr float kHeadIconWidth = 0.24f;
    static constexpr float kHeadIconRightX = 0.78f;
    static constexpr float kHeadIconLeftX = 0.22f;
    static constexpr int kZHeadIcon = 10;

    // `dialogs`: Dialog records, retained for the popup's life. `atBegin`: the lines come before
    // a wave's spawning; `endOfGame`: the level is lost. Null without a battle or lines.
    static DialogBoxPopupLayer* create(TamoMainLayer* battle, engine::Array* dialogs, bool atBegin, bool endOfGame);

    ~DialogBoxPopupLayer() override;

    bool init() override;
    // Shows the current line.
    void updateDataToUI();
    // Advances by one line; after the last one, the battle's follow-up and its cleanDialog.
    void answerButtonClickCallback(engine::Ref* sender);

    engine::Array* getDialogsArray() const { return dialogs_.get(); }
    int getCurrentDialogIndex() const { return currentIndex_; }
    Dialog* getCurrentDialog() const;
    bool getIsAtBegin() const { return isAtBegin_; }
    bool getIsEndOfGame() const { return isEndOfGame_; }
    MILabelTTF* getContentTTF() const { return contentTTF_; }
    HeadIconSprite* getHeadIconSprite() const { return headIcon_; }
    float getHeadIconPosX() const { return kHeadIconRightX; }
    float getHeadIconPosY() const { return headIconY_; }
    float getHeadIconHeight() const { return headIconHeight_; }
    ScaleAnswerKey* getLeftKey() const { return leftKey_; }
    ScaleAnswerKey* getRightKey() const { return rightKey_; }

private:
    DialogBoxPopupLayer(engine::Array* dialogs, bool atBegin, bool endOfGame);
    void createHeadIcon(const Dialog& line);
    void finish();

    engine::RefPtr<engine::Array> dialogs_;
    int currentIndex_ = 0;
    bool isAtBegin_;
    bool isEndOfGame_;
    bool shownAny_ = false;
    int previousHeadType_ = -1;
    float headIconY_ = 0.f;
    float headIconHeight_ = 0.f;

    // Children.
    MILabelTTF* contentTTF_ = nullptr;
    HeadIconSprite* headIcon_ = nullptr;
    ScaleAnswerKey* leftKey_ = nullptr;
    ScaleAnswerKey* rightKey_ = nullptr;
};
