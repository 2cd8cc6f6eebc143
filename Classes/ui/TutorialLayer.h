#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

class VirtualKeySprite;

// The colour guide over a battle. Every frame it compares the turret's colour with the aim (the
// colour of the monster to hit) and shows what to press next: hands on the colour key and the
// light or dark key, a bar over keys held together, pulsing keys, the reset key when a wrong
// channel is on, the fire key when the colours match, and (outside the practice level) a picture
// hint that spells the keys out. Light channels are taught before dark ones.
class TutorialLayer : public MINode {
public:
    // Keys by guide number: colour keys 1 red, 2 green, 3 blue; modifiers 1 light, 2 dark.
    enum ColorKey { kKeyRed = 1, kKeyGreen = 2, kKeyBlue = 3 };
    enum Modifier { kLight = 1, kDark = 2 };
    // Two-key types (and the three-key sweep).
    enum KeysType { kOneKey = 0, kRedBlue = 21, kRedGreen = 22, kGreenBlue = 23, kThreeKeys = 33 };
    enum Bar { kBarRedGreen, kBarRedBlue, kBarGreenBlue, kBarThreeKeys, kBarCount };
    // The hint's nodes: one-key hint, then multi-key hint.
    enum HintNode {
        kHintTextA, kHintFirstKey, kHintTextB, kHintModifierKeySingle,
        kHintTextC, kHintModifierKey, kHintTextD, kHintTextE, kHintBar, kHintTextF,
        kHintCount
    };
    static constexpr float kHandWidth = 0.15f;

    static TutorialLayer* create(const engine::Color3B& aim, const engine::Rect& bounds, engine::Node* parent,
                                 int zOrder);

    // The two-key type of a colour: 21 when red and blue are on (tested first, so also for all
    // three), 22 red and green, 23 green and blue, 0 otherwise.
    static int getTwoKeysTypeByColor(const engine::Color3B& color);

    const engine::Color3B& getAimColor() const { return aim_; }
    // A new aim; the guide is worked out again from the next frame.
    void setAimColor(const engine::Color3B& aim);
    // The player pressed the reset key.
    void resetColorShowEnd();
    // The player fired: the fire hand and the picture hint go.
    void fired();
    // Every colour key and modifier back to its plain look.
    void resetAllButton();

    void tutorialSchedule(float dt);
    void checkBarbetteColorSchedule(float dt);
    void showResetColor();
    void showDyeingGuideByType(int firstKey, int modifier, int keyCount, int type);
    void leftHandShowArmByType(int type);
    void updateLeftHandWhenSingle();
    void updataWarnByType(int firstKey, int modifier, int keyCount, int type);

    engine::Sprite* getLeftHand() const { return leftHand_; }
    engine::Sprite* getRightHand() const { return rightHand_; }
    engine::Sprite* getResetHand() const { return resetHand_; }
    engine::Sprite* getFireHand() const { return fireHand_; }
    engine::Sprite* getBar(Bar bar) const { return bars_[bar]; }
    engine::Sprite* getHintNode(HintNode node) const { return hint_[node]; }
    int getArmType() const { return armType_; }
    bool getIsSingle() const { return isSingle_; }
    bool getIsMatched() const { return isMatched_; }

private:
    // What the guide shows; it is redrawn only when this changes, so the keys keep their look
    // (and their guide rings their pulse) while the player follows it.
    struct Guide {
        enum Kind { kNone, kFire, kReset, kKeys } kind = kNone;
        int firstKey = 0;
        int modifier = 0;
        int keyCount = 0;
        int type = 0;
        std::array<const engine::Texture2D*, 5> pictures{};
        bool operator==(const Guide& o) const;
    };

    explicit TutorialLayer(const engine::Color3B& aim) : aim_(aim) {}
    void build();
    engine::Sprite* createHand(const char* frame, const engine::Vec2& anchor);
    void restartTutorialSchedule();
    Guide guideFor(const engine::Color3B& current) const;
    void drawGuide(const Guide& guide);
    void keepPulsing(const Guide& guide);

    // The battle's nodes, by tag; null when the parent has none.
    VirtualKeySprite* key(int tag) const;
    VirtualKeySprite* colorKey(int firstKey) const;
    VirtualKeySprite* modifierKey(int modifier) const;
    // A node of the parent at its position in this overlay's space.
    engine::Vec2 positionOf(const engine::Node* node) const;
    void showHandAt(engine::Sprite* hand, const engine::Node* target);
    bool isTutorialLevel() const;
    bool hasNearMonster() const;
    bool onChannel12() const;
    engine::Color3B barbetteColor() const;

    void showBar(Bar bar, const engine::Node* from, const engine::Node* to, const char* image, float rotation);
    void showThreeKeyBar();
    void hideBars();
    void hideHint(int from, int to);
    void removeHint(int from, int to);
    void buildSingleKeyHint(int firstKey, int modifier);
    void buildMultiKeyHint(int modifier, int type);
    engine::Sprite* keyPicture(VirtualKeySprite* key, const engine::Rect& bounds);

    engine::Color3B aim_;
    int armType_ = 0;
    bool isSingle_ = false;
    bool isMatched_ = false;
    bool hasGuide_ = false;  // false: the next frame draws whatever it finds
    Guide shown_;

    // Children.
    engine::Sprite* leftHand_ = nullptr;
    engine::Sprite* rightHand_ = nullptr;
    engine::Sprite* resetHand_ = nullptr;
    engine::Sprite* fireHand_ = nullptr;
    std::array<engine::Sprite*, kBarCount> bars_{};
    std::array<engine::Sprite*, kHintCount> hint_{};
};
