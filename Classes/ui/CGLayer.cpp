/*
 * Plays a picture story in front of a moving landscape and then leads on to the game menu. When
 * the scene transition ends, showCGPage sends up the first panel, and each panel's action sequence
 * finishes in pageShowEndCallback, which starts the next one. After the last panel, which stays on
 * screen, that callback shows a blinking prompt and sets canContinue_. Only then does a touch
 * switch scenes, and leaving_ stops further touches from doing it again.
 */
#include "ui/CGLayer.h"

#include <string>
#include <vector>

#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "mi/MI.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "platform/HostChannel.h"
#include "platform/HostMessages.h"
#include "ui/GameMenuLayer.h"
#include "ui/MoveNode.h"
#include "ui/SceneSwitch.h"

namespace {

constexpr const char* kMusic = "bg_music_1.mp3";
constexpr float kPanelHeight = 0.85f;
constexpr float kRiseSeconds = 0.2f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kPanelShownSeconds = 2.f;
constexpr int kLastPanel = CGLayer::kPanelCount - 1;

struct StripSetup {
    const char* image;
    float speed;  // points per frame
    bool lowered; // a sixth of its height lower
    int z;        // above the layer's
};

// In the order they are made.
constexpr StripSetup kStrips[CGLayer::kStripCount] = {
    {"cg_fg_1.png", 0.5f, false, 15},
    {"cg_fg_0.png", -0.5f, false, 15},
    {"cg_fg_2.png", -0.5f, true, 5},
    {"cg_fg_3.png", 0.5f, false, 5},
};

// The settle after a panel lands, in points.
constexpr float kShake[] = {-5.f, 5.f, -4.f, 4.f, -3.f, 3.f, -2.f, 2.f};

// Panel 0 gives "cg_0.png". The constructor and showCGPage both use this, so the declared names
// and the drawn ones cannot drift apart.
std::string panelImage(int panel)
{
    return "cg_" + std::to_string(panel) + ".png";
}

}  // namespace

CGLayer::CGLayer()
{
    setTag(kTag);
    for (const char* image : {"cg_bg.png", "cg_fg_0.png", "cg_fg_1.png", "cg_fg_2.png", "cg_fg_3.png", "cg_sun.png"})
        addUsedImageName(image);
    for (int panel = 0; panel < kPanelCount; ++panel) addUsedImageName(panelImage(panel));
    addMusicFile(kMusic);
}

// The result is autoreleased, so a caller that keeps it must retain it or add it to the scene
// graph.
CGLayer* CGLayer::create()
{
    auto* layer = new CGLayer();
    if (!layer->initAsSubLayer(nullptr)) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CGLayer::init()
{
    if (!TamoMainLayer::init()) return false;
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    if (MI* mi = MI::sharedMI()) mi->playMusic(kMusic, true);

    const int z = getZOrder();
    using engine::Rect;
    float w = Utils::getRatioWidth("cg_bg.png", 1.f, this);
    float h = 1.f;
    // Makes the picture cover the screen without distortion. If it is only 0.8 wide at full
    // height, the width becomes 1 and the height 1.25, with the excess running over the top and
    // bottom.
    if (w < 1.f) {
        w = 1.f;
        h = Utils::getRatioHeight("cg_bg.png", 1.f, this);
    }
    MISprite::create("cg_bg.png", Rect(0.5f, 0.5f, w, h), this, z, true);

    for (int i = 0; i < kStripCount; ++i) {
        const StripSetup& setup = kStrips[i];
        const float sh = Utils::getRatioHeight(setup.image, 1.f, this);
        // Half its height puts a strip's bottom edge on the screen's. A lowered strip 0.3 high
        // gets 0.15 - 0.05 = 0.1, leaving its lowest sixth out of view.
        const float y = sh / 2.f - (setup.lowered ? sh / 6.f : 0.f);
        // Panels are drawn at z + 10, so they rise behind the strips at 15 and in front of those
        // at 5.
        strips_[i] = MoveNode::create(setup.speed, setup.image, Rect(0.5f, y, 1.f, sh), this, z + setup.z);
    }

    const float sunH = Utils::getRatioHeight("cg_sun.png", 0.1f, this);
    // Half a turn every 3 seconds, repeated, is a full turn in 6.
    if (MISprite* sun = MISprite::create("cg_sun.png", Rect(0.12f, 0.93f - sunH / 2.f, 0.1f, sunH), this, z + 2, true))
        sun->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.f, 180.f)));

    scheduleUpdate();
    return true;
}

void CGLayer::update(float dt)
{
    for (MoveNode* strip : strips_)
        if (strip) strip->update(dt);
}

// Waiting for the transition's end keeps the first panel's timed steps from running while the
// scene is still coming in. The panels start on every channel; the key guide or arrow follows only
// where the channel draws a pointer.
void CGLayer::onEnterTransitionDidFinish()
{
    TamoMainLayer::onEnterTransitionDidFinish();
    showCGPage();
    if (!HostChannel::drawsPointer(HostChannel::current())) return;
    Profile* profile = Profile::sharedProfile();
    if (profile && profile->getIsReadyShowKeyGuide()) {
        // Cleared before the guide opens, so one readiness shows it once.
        profile->setIsReadyShowKeyGuide(false);
        createGuidePopupLayer();
        HostMessages::keyGuideShowed();
    } else {
        HostMessages::showArrow();
    }
}

void CGLayer::showCGPage()
{
    const int panel = nextPanel_;
    if (panel > kLastPanel) return;
    const std::string image = panelImage(panel);
    // The centre starts half a panel height below the screen, which puts the panel's top edge
    // exactly on the bottom border.
    MISprite* sprite = MISprite::create(
        image, engine::Rect(0.5f, -0.425f, Utils::getRatioWidth(image, kPanelHeight, this), kPanelHeight), this,
        getZOrder() + 10, true);
    // Counted before the null check, so a panel that could not be made is skipped and the chain
    // still reaches its end.
    ++nextPanel_;
    if (!sprite) {
        pageShowEndCallback(nullptr);
        return;
    }
    // Actions move in points, not fractions: at a height of 640 the centre rises to 272, where the
    // panel's bottom edge meets the screen's.
    const engine::Size size = boundingBox().size;
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::MoveTo::create(kRiseSeconds, engine::Vec2(size.width / 2.f, 0.425f * size.height)));
    // The offsets cancel out (-5 + 5 - 4 + 4 and so on), so after eight steps, 0.4 seconds, the
    // panel is back where it landed.
    for (float dy : kShake) steps.push_back(engine::MoveBy::create(kShakeStepSeconds, engine::Vec2(0.f, dy)));
    steps.push_back(engine::DelayTime::create(kPanelShownSeconds));
    // The last panel gets no way down and stays behind the prompt.
    if (panel < kLastPanel)
        steps.push_back(engine::MoveTo::create(kRiseSeconds, engine::Vec2(size.width / 2.f, -0.425f * size.height)));
    steps.push_back(engine::CallFuncN::create([this](engine::Node* node) { pageShowEndCallback(node); }));
    sprite->runAction(engine::Sequence::create(steps));
}

void CGLayer::pageShowEndCallback(engine::Node* /*node*/)
{
    if (nextPanel_ <= kLastPanel) {
        showCGPage();
        return;
    }
    if (canContinue_) return;
    // Set before the prompt is made, so a touch can continue even if the label fails.
    canContinue_ = true;
    prompt_ = MILabelTTF::create(StringRes::getText("touch_continue"), 0.03f, engine::Rect(0.5f, 0.05f, 1.f, 0.1f),
                                 getZOrder() + 15, this, true, 1, 1);
    if (!prompt_) return;
    prompt_->setShrinkToOneLine(true);
    prompt_->setColor(engine::Color3B(0, 0, 0));
    prompt_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
}

void CGLayer::onTouchesBegan(const engine::TouchList& /*touches*/)
{
    if (!canContinue_ || leaving_) return;
    // leaving_ is set only when the switch is accepted, so after a refusal the next touch tries
    // again.
    if (SceneSwitch::to(new GameMenuLayer(true, GameMenuLayer::kShowNone))) leaving_ = true;
}
