#pragma once

#include "ui/TamoMainLayer.h"

class MILabelTTF;
class MoveNode;

// The intro cut-scene of the first start: six picture panels rise one after another over a
// landscape whose layers scroll without end; then a blinking prompt, and a touch enters the
// title menu. Touches before the prompt and the back key do nothing.
class CGLayer : public TamoMainLayer {
public:
    static constexpr int kTag = 130000;
    static constexpr int kPanelCount = 6;
    static constexpr int kStripCount = 4;

    // Declares the resources; init builds the scene.
    CGLayer();
    // Constructed, its resources loaded at once, built; autoreleased. Null on failure.
    static CGLayer* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void keyBackClicked() override {}
    void onTouchesBegan(const engine::TouchList& touches) override;

    // Brings in the next panel.
    void showCGPage();
    void pageShowEndCallback(engine::Node* node);

    bool getCanContinue() const { return canContinue_; }
    int getNextPanel() const { return nextPanel_; }
    MoveNode* getStrip(int index) const { return index >= 0 && index < kStripCount ? strips_[index] : nullptr; }
    MILabelTTF* getPrompt() const { return prompt_; }

private:
    bool canContinue_ = false;
    int nextPanel_ = 0;
    MoveNode* strips_[kStripCount] = {};  // children
    MILabelTTF* prompt_ = nullptr;
    bool leaving_ = false;
};
