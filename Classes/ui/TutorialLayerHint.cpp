// The colour guide's picture hint: the keys to press spelled out with their pictures.
#include "battle/VirtualKeySprite.h"
#include "data/Profile.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/TutorialLayer.h"

namespace {

// Builds and swaps two sets of hint sprites that share the `hint_` array: one for a single key
// with a modifier, one for two or three keys. `updataWarnByType` picks the set, hides the other,
// removes the old sprites of its own set and only then calls the builder, which overwrites the
// slots. Positions and sizes are fractions of the layer, with each rect's origin used as the
// picture's centre.
constexpr const char* kTextA = "toturial_text_a.png";
constexpr const char* kTextB = "toturial_text_b.png";
constexpr const char* kTextC = "toturial_text_c.png";
constexpr const char* kTextD = "toturial_text_d.png";
constexpr const char* kTextE = "toturial_text_e.png";
constexpr const char* kTextF = "toturial_text_f.png";
constexpr const char* kKeySizing = "virtual_key_red_touched.png";
constexpr const char* kTwoKeysBar = "guide_bar_2_keys.png";
constexpr const char* kThreeKeysBar = "guide_bar_3_keys.png";
constexpr int kZHint = 2;

}  // namespace

// A null profile counts as not being on this channel, so the normal layout is used.
bool TutorialLayer::onChannel12() const
{
    const Profile* profile = Profile::sharedProfile();
    return profile && profile->getLoginType() == 12;
}

// The range is half-open: `to` itself is left alone. Hidden sprites keep their slots and are
// replaced at their set's next build.
void TutorialLayer::hideHint(int from, int to)
{
    for (int i = from; i < to; ++i)
        if (hint_[i]) hint_[i]->setVisible(false);
}

void TutorialLayer::removeHint(int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (!hint_[i]) continue;
        hint_[i]->removeFromParentAndCleanup(true);
        // Clearing the slot keeps later hide and remove passes from touching a sprite that has
        // left the layer.
        hint_[i] = nullptr;
    }
}

// Returns null when the key or its texture is missing; the slot then stays empty, which the hide
// and remove loops skip.
engine::Sprite* TutorialLayer::keyPicture(VirtualKeySprite* key, const engine::Rect& bounds)
{
    engine::Texture2D* texture = key ? key->getTexture() : nullptr;
    if (!texture) return nullptr;
    return MISprite::createWithTexture(texture, bounds, this, kZHint, true);
}

// Once matched, everything is hidden whatever the key count. A count outside 1 to 3 leaves the
// current hint as it is.
void TutorialLayer::updataWarnByType(int firstKey, int modifier, int keyCount, int type)
{
    if (isMatched_) {
        hideHint(0, kHintCount);
        return;
    }
    if (keyCount == 1) {
        hideHint(kHintTextC, kHintCount);
        removeHint(kHintTextA, kHintTextC);
        buildSingleKeyHint(firstKey, modifier);
    } else if (keyCount == 2 || keyCount == 3) {
        hideHint(kHintTextA, kHintTextC);
        removeHint(kHintTextC, kHintCount);
        buildMultiKeyHint(modifier, type);
    }
}

void TutorialLayer::buildSingleKeyHint(int firstKey, int modifier)
{
    const float ha = Utils::getRatioFrameHeight(kTextA, 0.3f, this);
    const float kh = Utils::getRatioHeight(kKeySizing, 0.09f, this);
    // Puts the key row directly under text A: with ha 0.06 and kh 0.12, y1 is 0.8 - 0.03 - 0.06 =
    // 0.71.
    const float y1 = 0.8f - ha / 2.f - kh / 2.f;
    hint_[kHintTextA] = MISprite::createWithSpriteFrameName(kTextA, engine::Rect(0.5f, 0.8f, 0.3f, ha), this, kZHint, true);
    hint_[kHintFirstKey] = keyPicture(colorKey(firstKey), engine::Rect(0.395f, y1, 0.09f, kh));
    hint_[kHintTextB] = MISprite::createWithSpriteFrameName(kTextB, engine::Rect(0.5f, y1, 0.06f, ha), this, kZHint, true);
    hint_[kHintModifierKeySingle] = keyPicture(modifierKey(modifier), engine::Rect(0.605f, y1, 0.09f, kh));
}

void TutorialLayer::buildMultiKeyHint(int modifier, int type)
{
    const float kh = Utils::getRatioHeight(kKeySizing, 0.1125f, this);
    const char* barImage = type == kThreeKeys ? kThreeKeysBar : kTwoKeysBar;
    // These defaults meet edge to edge: text C spans 0.35 to 0.425, the key to 0.5375 and text D
    // to 0.65.
    engine::Rect c(0.3875f, 0.8f, 0.075f, Utils::getRatioFrameHeight(kTextC, 0.075f, this));
    engine::Rect keyBox(0.48125f, 0.8f, 0.1125f, kh);
    engine::Rect d(0.59375f, 0.8f, 0.1125f, Utils::getRatioFrameHeight(kTextD, 0.1125f, this));
    engine::Rect e(0.425f, 0.f, 0.15f, Utils::getRatioFrameHeight(kTextE, 0.15f, this));
    const bool compact = onChannel12();
    if (compact) {
        // The texts as high as half a key, laid out left to right from 0.35.
        const float th = kh / 2.f;
        c.size = engine::Size(Utils::getRatioFrameWidth(kTextC, th, this), th);
        d.size = engine::Size(Utils::getRatioFrameWidth(kTextD, th, this), th);
        e.size = engine::Size(Utils::getRatioFrameWidth(kTextE, th, this), th);
        c.origin.x = 0.35f + c.size.width / 2.f;
        // 0.05625 is half the key's width of 0.1125. With C 0.1 wide, its centre is 0.4 and the
        // key's is 0.50625.
        keyBox.origin.x = c.origin.x + c.size.width / 2.f + 0.05625f;
        d.origin.x = keyBox.origin.x + 0.05625f + d.size.width / 2.f;
        e.origin.x = d.origin.x - e.size.width / 2.f - 0.075f;
    }
    const float eh = e.size.height;
    // The bar is 2 * eh high around y2, so its top meets the key's bottom: kh 0.2 and eh 0.05 give
    // y2 0.65 and a shared edge at 0.7.
    const float y2 = 0.8f - kh / 2.f - eh;
    e.origin.y = y2;
    const engine::Rect bar(e.origin.x + e.size.width / 2.f + 0.0375f, y2, 0.075f, 2.f * eh);

    hint_[kHintTextC] = MISprite::createWithSpriteFrameName(kTextC, c, this, kZHint, true);
    hint_[kHintModifierKey] = keyPicture(modifierKey(modifier), keyBox);
    hint_[kHintTextD] = MISprite::createWithSpriteFrameName(kTextD, d, this, kZHint, true);
    hint_[kHintTextE] = MISprite::createWithSpriteFrameName(kTextE, e, this, kZHint, true);
    hint_[kHintBar] = MISprite::create(barImage, bar, this, kZHint, true);
    // Red-blue and green-blue turn the two-key bar; other types keep it unrotated.
    if (type == kRedBlue) hint_[kHintBar]->setRotation(-45.f);
    if (type == kGreenBlue) hint_[kHintBar]->setRotation(-90.f);
    // The compact layout leaves text F's slot null, as `removeHint` emptied it before the build.
    if (!compact) {
        hint_[kHintTextF] = MISprite::createWithSpriteFrameName(kTextF, engine::Rect(0.6125f, y2, 0.075f, eh), this,
                                                                kZHint, true);
    }
}
