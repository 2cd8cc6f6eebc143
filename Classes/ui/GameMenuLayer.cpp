/*
 * Builds the title menu, runs its logo animation and turns button presses into scene changes,
 * hangar screens or message boxes. Sizes and positions are fractions of the screen, worked out
 * from picture proportions. Two flags guard the input: one is set once a scene change has been
 * accepted, the other tells whether the menu itself is in front rather than a hangar screen.
 * Questions raised here come back through onMessageLayerResult, where the message tag leads to the
 * action that the player confirmed.
 */
#include "ui/GameMenuLayer.h"

#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "mi/MI.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Random.h"
#include "mi/util/Utils.h"
#include "platform/HostMessages.h"
#include "ui/HangarScreens.h"
#include "ui/LevelChosenLayer.h"
#include "ui/SceneFlow.h"
#include "ui/SceneSwitch.h"
#include "ui/SynopsisLayer.h"
#include "ui/TextFormat.h"

namespace {

constexpr const char* kClickSound = "menu_click_sound.mp3";
constexpr int kLogoFlashFrames = 12;
// Twelve frames of this length make one flash of about 0.7 s.
constexpr float kLogoFlashFrameSeconds = 0.058333f;

// The menu's own images, then those of the hangar screens opened over it.
constexpr const char* kImages[] = {
    "menu_bg.jpg", "monster_center.png", "monster_right.png", "icon_boss.png", "icon_barbette.png",
    "star_light.png", "btn_frame.png", "btn_start_normal.png", "btn_start_press.png", "btn_story_normal.png",
    "btn_story_press.png", "btn_toturial_normal.png", "btn_toturial_press.png", "btn_barbette_normal.png",
    "btn_barbette_press.png", "btn_plane_normal.png", "btn_plane_press.png",
    // hangar
    "plane_table_bg.png", "plane_select_layer_menu_back_normal.png", "plane_select_layer_menu_back_selected.png",
    "plane_title_bg_1.png", "plane_item_bg.png", "cell_menu_normal.png", "cell_menu_selected.png",
    "icon_diamond.png", "icon_gold.png", "menu_bg_1.jpg", "barbette_booth_bg.png", "text_refit_barbette.png",
    "refited_barbette_booth.png", "current_barbette_booth.png", "button_refit_press.png",
    "button_refit_release.png", "refit_button_bg.png", "refit_gold_text_bg.png", "refit_button_bg_press.png",
    "feature_image_1.png", "feature_image_2.png", "feature_image_3.png", "feature_image_4.png",
    "feature_image_5.png", "feature_image_6.png", "plane_title.png", "plane_name_1.png", "plane_name_2.png",
    "plane_name_3.png", "plane_booth.png", "plane_1.png", "plane_2.png", "plane_3.png", "plane_shadow.png",
    "stunt_title.png", "plane_skill_name_1.png", "plane_skill_name_2.png", "plane_skill_name_3.png",
    "icon_lighting.png", "plane_energy_num.png", "button_view_press.png", "button_view_release.png",
    "more_planes.png", "wait_text.png", "plane_details_text.png", "null.png", "cost_menu_normal.png",
    "cost_menu_selected.png", "charge_energy_text.png", "level_up_text.png", "num.png",
    "discharged_menu_normal.png", "discharged_menu_selected.png", "equiped_menu_normal.png",
    "equiped_menu_selected.png", "prop_1.png", "prop_2.png", "prop_3.png", "prop_4.png", "prop_5.png",
    "prop_progerss_bar_bg.png", "prop_progress_bar_inside.png", "prop_time_text_1.png", "prop_time_text_2.png",
    "prop_time_text_3.png", "prop_time_text_4.png", "prop_time_text_5.png", "prop_skill_details_1.png",
    "prop_skill_details_2.png", "prop_skill_details_3.png", "prop_skill_details_bg.png", "next_level_text.png",
    "plane_details_right_frame_time_text.png", "plane_energy_bar.png", "plane_energy_bar_bg.png", "light_1.png",
    "light_2.png", "light_3.png", "plane_level_icon.png", "buy_plane_text.png", "gold_bg.png",
};

// Sprite sheets: image, then the sheet.
constexpr const char* kSheets[][2] = {
    {"logo.png", "logo.plist"},
    {"barbette.png", "barbette.plist"},
    {"protictive_cover_1.png", "protictive_cover_1.plist"},
    {"protictive_cover_2.png", "protictive_cover_2.plist"},
    {"propeller_flash.png", "propeller_flash.plist"},
};

void playClick()
{
    if (MI* mi = MI::sharedMI()) mi->playSound(kClickSound, false);
}

// The tag identifies the question: it comes back as messageTag in onMessageLayerResult, so a box
// whose answer matters needs a tag handled there. Without a service object no box appears.
void showMessage(const std::string& text, MIMainLayer* owner, int mode, int tag)
{
    if (MI* mi = MI::sharedMI()) mi->showMessageLayer(text, owner, mode, "", nullptr, tag);
}

}  // namespace

// The resource names are declared during construction, so they are already listed when init runs
// and the menu asks for picture sizes and frames.
GameMenuLayer::GameMenuLayer(bool fromStart, int showType) : showType_(showType), fromStart_(fromStart)
{
    setTag(kTag);
    declareResources();
}

GameMenuLayer* GameMenuLayer::create(bool fromStart, int showType)
{
    auto* layer = new GameMenuLayer(fromStart, showType);
    if (!layer->initAsSubLayer(nullptr)) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

void GameMenuLayer::declareResources()
{
    for (const auto& sheet : kSheets) {
        addUsedImageName(sheet[0]);
        addPlistFile(sheet[1]);
    }
    for (const char* image : kImages) addUsedImageName(image);
    addSoundFile("plane_buy_level_up_sound.wav");
    addSoundFile("gold_not_enough_sound.mp3");
    addSoundFile(kClickSound, true);
}

// The hangar shortcuts come last: they disable the buttons made by buildMenu and clear
// isShowingMenu_. Setting that flag to true after them would let the back key act on the menu
// underneath the open screen.
bool GameMenuLayer::init()
{
    if (!TamoMainLayer::init()) return false;
    giveFirstVisitGift();
    buildMenu();
    isShowingMenu_ = true;
    startLogoFlash();
    if (showType_ == kShowBarbette) {
        menuBarbetteClickCallback(barbetteItem_);
    } else if (showType_ == kShowPlanes) {
        menuPlaneClickCallback(planeItem_);
    }
    return true;
}

// Clearing the first-enter flag together with the gift makes it a one-time gift, and the save
// keeps both. FirstLayer reads the same flag to choose the intro, so that choice has to be made
// before this menu is initialised.
void GameMenuLayer::giveFirstVisitGift()
{
    Profile* profile = Profile::sharedProfile();
    if (!profile || !profile->getIsFirstEnter()) return;
    profile->addDiamond(kGiftDiamonds);
    profile->addGold(kGiftGold);
    profile->setIsFirstEnter(false);
    profile->save();
}

void GameMenuLayer::buildMenu()
{
    const int z = getZOrder();

    // Background covering the screen.
    float bgW = 1.f;
    // Starts from full width and switches to full height if that would leave a strip uncovered. A
    // picture that reaches only 0.8 of the height at full width becomes 1.25 wide and 1 high, so
    // its sides are cut off instead.
    float bgH = Utils::getRatioHeight("menu_bg.jpg", 1.f, this);
    if (bgH < 1.f) {
        bgW = Utils::getRatioWidth("menu_bg.jpg", 1.f, this);
        bgH = 1.f;
    }
    const float mc = Utils::getRatioWidth("monster_center.png", 0.45f, this);
    const float mr = Utils::getRatioWidth("monster_right.png", 0.45f, this);
    const float bossW = Utils::getRatioWidth("icon_boss.png", 0.61157715f, this);
    const float cw = Utils::getRatioWidth("icon_barbette.png", 0.45f, this);
    const float lh = 0.2f * bgH;
    const float lw = Utils::getRatioFrameWidth("logo_normal.png", lh, this);
    const float fw = Utils::getRatioWidth("btn_frame.png", 0.57f, this);
    const float bw1 = 0.65f * fw;
    const float bh = Utils::getRatioHeight("btn_start_normal.png", bw1, this);
    const float sw = 0.7f * bw1;
    const float sh = Utils::getRatioHeight("btn_barbette_normal.png", sw, this);
    // Divides a column 0.417 high into four button rows with three gaps. With bh = 0.08 the gap is
    // (0.4173 - 0.32) / 3 = 0.0324, so rows are 0.1124 apart. The three buttons below then sit at
    // about 0.459, 0.346 and 0.234. A bh above about 0.104 makes the gap negative and the buttons
    // overlap.
    const float gap = (0.41732144f - 4.f * bh) / 3.f;

    using engine::Rect;
    MISprite::create("menu_bg.jpg", Rect(0.5f, 0.5f, bgW, bgH), this, z, true);
    MISprite::create("monster_right.png", Rect(1.f - mr / 2.f, 0.395f, mr, 0.45f), this, z, true);
    // The figures are chained from the right edge leftwards, each overlapping its neighbour. With
    // mr, bossW and mc all 0.3, the boss is centred at 1 - 0.3 - 0.105 = 0.595 and the middle
    // monster at 0.595 - 0.12 - 0.15 = 0.325. Changing one width therefore moves everything to its
    // left.
    const float xb = 1.f - mr - 0.35f * bossW;
    MISprite::create("icon_boss.png", Rect(xb, 0.47578859f, bossW, 0.61157715f), this, z + 5, true);
    const float xm = xb - 0.4f * bossW - mc / 2.f;
    monsterCenter_ = MISprite::create("monster_center.png", Rect(xm, 0.395f, mc, 0.45f), this, z, true);
    // Half of the room left of the middle monster once the icon's width is taken out, which
    // centres the icon there. If the monster's left edge is at 0.175 and cw is 0.1, t is 0.0375
    // and the icon's centre 0.0875. On screens wider than 1.3 to 1 the margin is halved, moving
    // the icon nearer the left edge.
    float t = (xm - mc / 2.f - cw) / 2.f;
    const engine::Size& size = getContentSize();
    if (size.height > 0.f && size.width / size.height > 1.3f) t /= 2.f;
    barbetteIcon_ = MISprite::create("icon_barbette.png", Rect(t + cw / 2.f, 0.395f, cw, 0.45f), this, z, true);
    logo_ = MISprite::createWithSpriteFrameName("logo_normal.png", Rect(lw / 2.f + 0.15f, 1.f - lh / 2.f - 0.1f, lw, lh),
                                                this, z + 5, true);
    // Places the frame's right edge 0.8 * mr from the screen's right side, so it covers a fifth of
    // the right monster's width. The three main buttons share this centre.
    const float x = 1.f - 0.8f * mr - fw / 2.f;
    MISprite::create("btn_frame.png", Rect(x, 0.285f, fw, 0.57f), this, z + 10, true);

    // Each button gets a menu of its own. A button that could not be created comes back null, and
    // setMenuEnable allows for that.
    auto button = [this, z](const char* normal, const char* pressed, const Rect& rect,
                            void (GameMenuLayer::*callback)(engine::Ref*)) -> engine::MenuItem* {
        MIMenuItemImage* item = MIMenuItemImage::create(normal, pressed, rect, this, this, callback);
        if (item) Utils::createMenu(this, z + 10, {item});
        return item;
    };
    const float y1 = 0.49875f - bh / 2.f;
    startItem_ = button("btn_start_normal.png", "btn_start_press.png", Rect(x, y1, bw1, bh),
                        &GameMenuLayer::menuStartClickCallback);
    tutorialItem_ = button("btn_toturial_normal.png", "btn_toturial_press.png", Rect(x, y1 - (bh + gap), bw1, bh),
                           &GameMenuLayer::menuTouturialClickCallback);
    storyItem_ = button("btn_story_normal.png", "btn_story_press.png", Rect(x, y1 - 2.f * (bh + gap), bw1, bh),
                        &GameMenuLayer::menuStoryClickCallback);
    // The lower edge ends up 0.7 of a button height above the bottom of the screen. The two
    // centres at sw and 2.2 * sw leave a space of 0.2 * sw between the buttons.
    const float ys = 0.7f * sh + sh / 2.f;
    barbetteItem_ = button("btn_barbette_normal.png", "btn_barbette_press.png", Rect(sw, ys, sw, sh),
                           &GameMenuLayer::menuBarbetteClickCallback);
    planeItem_ = button("btn_plane_normal.png", "btn_plane_press.png", Rect(2.2f * sw, ys, sw, sh),
                        &GameMenuLayer::menuPlaneClickCallback);
}

// --- logo flash ---------------------------------------------------------------------------------

void GameMenuLayer::startLogoFlash()
{
    // One round of an endless cycle: wait, flash, then logoFlashEndCallback, which shows a star
    // and starts the next round. A random value of 0.5 gives a wait of 1 + 2.5 = 3.5 s. If the
    // flash animation cannot be made, the round goes on without it.
    if (!logo_) return;
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(1.f + 5.f * static_cast<float>(Random::uniform())));
    if (engine::Animate* flash = Utils::createAnimate("logo_flash_%d.png", kLogoFlashFrames, kLogoFlashFrameSeconds, 0))
        steps.push_back(flash);
    steps.push_back(engine::CallFuncN::create([this](engine::Node* logo) { logoFlashEndCallback(logo); }));
    logo_->runAction(engine::Sequence::create(steps));
}

void GameMenuLayer::logoFlashEndCallback(engine::Node* /*logo*/)
{
    if (!logo_) return;
    // The animation may leave its last flash frame on the sprite, so the resting picture is put
    // back before its box is measured for the star.
    if (engine::SpriteFrame* normal = engine::SpriteFrameCache::shared().spriteFrameByName("logo_normal.png")) {
        logo_->setDisplayFrame(normal);
    } else {
        engine::logError("GameMenuLayer: no sprite frame logo_normal.png");
    }
    const engine::Size& size = getContentSize();
    // The box is turned into screen fractions by dividing by this size, so it must not be zero.
    // Leaving here starts no further round, and the logo then stays still.
    if (size.width <= 0.f || size.height <= 0.f) return;
    const engine::Rect box = logo_->boundingBox();
    const float a = 0.5f * (box.size.height / size.height);
    const float w = Utils::getRatioWidth("star_light.png", a, this);
    // The star is half as high as the logo and centred near its lower right corner, a quarter of
    // its own size inwards. For a logo whose right edge is at 0.6 and a star 0.08 wide, x is 0.58.
    const float x = (box.origin.x + box.size.width) / size.width - w / 4.f;
    const float y = box.origin.y / size.height + a / 4.f;
    MISprite* star = MISprite::create("star_light.png", engine::Rect(x, y, w, a), this, getZOrder() + 5, true);
    if (!star) {
        // The star's sequence normally starts the next round; without a star it has to be done
        // here or the cycle would end.
        startLogoFlash();
        return;
    }
    // The spawn lasts as long as its longest part, 0.8 s, although the growth is over after 0.6 s.
    // The next round is started before RemoveSelf because that step takes away the very node that
    // runs this sequence.
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.8f), engine::RotateBy::create(0.8f, 200.f),
                              engine::ScaleBy::create(0.6f, 2.f)),
        engine::CallFunc::create([this] { startLogoFlash(); }), engine::RemoveSelf::create(true)));
}

// --- buttons ------------------------------------------------------------------------------------

void GameMenuLayer::replaceWith(TamoMainLayer* next)
{
    // The flag is set only when the switch is accepted. After a refused one the buttons keep
    // working, and after an accepted one further presses are ignored, so a second scene is not
    // created during the change.
    if (SceneSwitch::to(next)) leaving_ = true;
}

void GameMenuLayer::menuStartClickCallback(engine::Ref* /*sender*/)
{
    if (leaving_) return;
    engine::log("GameMenuLayer::menuStartClickCallback");
    replaceWith(new LevelChosenLayer());
}

void GameMenuLayer::menuTouturialClickCallback(engine::Ref* /*sender*/)
{
    if (leaving_) return;
    playClick();
    const Profile* profile = Profile::sharedProfile();
    // A tutorial battle needs at least one unlocked colour; with none, or without a profile, the
    // player gets a notice with a single button and stays in the menu. Its tag of -1 has no case
    // of its own among the answers.
    if (!profile || profile->getDeblockingColorNum() < 1) {
        showMessage(StringRes::getText("have_not_deblock_any_color"), this, MIMessageLayer::MODE_ONE_BUTTON, -1);
        return;
    }
    replaceWith(SceneFlow::newBattle(-1, true));
}

void GameMenuLayer::menuStoryClickCallback(engine::Ref* /*sender*/)
{
    if (leaving_) return;
    playClick();
    engine::log("GameMenuLayer::menuStoryClickCallback");
    replaceWith(new SynopsisLayer());
}

void GameMenuLayer::menuBarbetteClickCallback(engine::Ref* /*sender*/)
{
    if (leaving_) return;
    engine::log("GameMenuLayer::menuBarbetteClickCallback");
    // The menu is switched off before the screen is opened, and the opening method switches it on
    // again if that fails. In the other order a failed opening would leave the buttons dead.
    setMenuEnable(false);
    showRefitBarbetteLayer();
}

void GameMenuLayer::menuPlaneClickCallback(engine::Ref* /*sender*/)
{
    if (leaving_) return;
    engine::log("GameMenuLayer::menuPlaneClickCallback");
    setMenuEnable(false);
    showPlaneSeleLayer();
}

// Also moves isShowingMenu_, so the back key and the buttons go on and off together. A hangar
// screen that closes has to lead back here with true, or neither will respond.
void GameMenuLayer::setMenuEnable(bool enable)
{
    for (engine::MenuItem* item : {startItem_, tutorialItem_, storyItem_, barbetteItem_, planeItem_})
        if (item) item->setEnabled(enable);
    isShowingMenu_ = enable;
}

// A screen that cannot be opened leaves the menu as it was, so the player is never stuck.
void GameMenuLayer::showPlaneSeleLayer()
{
    // The screen is placed 100 above the menu's own level, clear of the pictures and buttons,
    // which reach at most 10 above it.
    if (!HangarScreens::openPlaneScreen(this, getZOrder() + 100)) setMenuEnable(true);
}

void GameMenuLayer::showRefitBarbetteLayer()
{
    if (!HangarScreens::openBarbetteScreen(this, getZOrder() + 100)) setMenuEnable(true);
}

// --- message boxes ------------------------------------------------------------------------------

void GameMenuLayer::showLevelUpMessage(int gold)
{
    // Only asks; the levelling itself waits for the confirmed answer, which onMessageLayerResult
    // passes to the open plane details.
    showMessage(TextFormat::withNumbers(StringRes::getText("level_up_cost_gold"), {gold}), this,
                MIMessageLayer::MODE_TWO_BUTTONS, kLevelUpMessageTag);
}

void GameMenuLayer::showChargeEnergyMessage(bool payWithGold, int gold, int diamond)
{
    // Only the price in the chosen currency enters the text, so the other amount has no effect on
    // the box.
    const std::string text =
        payWithGold ? TextFormat::withNumbers(StringRes::getText("charge_energy_cost_gold"), {gold})
                    : TextFormat::withNumbers(StringRes::getText("charge_energy_cost_diamond"), {diamond});
    showMessage(text, this, MIMessageLayer::MODE_TWO_BUTTONS, kChargeEnergyMessageTag);
}

void GameMenuLayer::showCurrencyNotEnoughAndRecharge(bool gold)
{
    // Only a shortage of gold leads to an offer, and only if the player holds enough diamonds to
    // accept it. In the other cases the call ends without a message.
    if (!gold) return;
    const Profile* profile = Profile::sharedProfile();
    if (!profile || profile->getTrueDiamond() < kExchangeDiamonds) return;
    showMessage(TextFormat::withNumbers(StringRes::getText("is_use_diamond_get_gold"),
                                        {kExchangeDiamonds, kExchangeGold}),
                this, MIMessageLayer::MODE_TWO_BUTTONS, kExchangeMessageTag);
}

void GameMenuLayer::refreshGoldAndDiamond()
{
    // Either screen may be closed; a tag that is not found gives null, and the cast passes that
    // on, so only open screens are refreshed.
    if (auto* planes = dynamic_cast<HangarScreen*>(getChildByTag(HangarScreens::kPlaneScreenTag)))
        planes->refreshGoldAndDiamond();
    if (auto* barbette = dynamic_cast<HangarScreen*>(getChildByTag(HangarScreens::kBarbetteScreenTag)))
        barbette->refreshGoldAndDiamond();
}

// The details are a child of the plane screen, not of the menu, so the search takes two steps. The
// result is null when either is closed and should be fetched anew for each use.
PlaneDetailActions* GameMenuLayer::openPlaneDetail() const
{
    engine::Node* planes = getChildByTag(HangarScreens::kPlaneScreenTag);
    if (!planes) return nullptr;
    return dynamic_cast<PlaneDetailActions*>(planes->getChildByTag(HangarScreens::kPlaneDetailTag));
}

void GameMenuLayer::exchangeDiamondsForGold()
{
    Profile* profile = Profile::sharedProfile();
    if (!profile) return;
    // The offer may have been made before the diamonds were spent elsewhere.
    if (profile->getTrueDiamond() < kExchangeDiamonds) {
        engine::log("GameMenuLayer: %d diamonds are not enough for the exchange", profile->getTrueDiamond());
        return;
    }
    // Both sides of the exchange are booked before the single save, so no save made here holds
    // just one half. The displays are refreshed last and thus read the new amounts.
    profile->addDiamond(-kExchangeDiamonds);
    profile->addGold(kExchangeGold);
    profile->save();
    updateDataToUI();
    refreshGoldAndDiamond();
}

void GameMenuLayer::keyBackClicked()
{
    // The prompt flag keeps repeated presses from stacking exit boxes; behind a hangar screen or
    // during a scene change the key does nothing here.
    if (!isShowingMenu_ || isExitPromptShowing_ || leaving_) return;
    isExitPromptShowing_ = true;
    // When the host takes over the request no box of ours will be answered, so the flag is cleared
    // at once. Otherwise it stays set until the box is cancelled.
    if (HostMessages::exitGame()) {
        isExitPromptShowing_ = false;
        return;
    }
    showMessage(StringRes::getText("exit_game_prompt"), this, MIMessageLayer::MODE_TWO_BUTTONS, kExitMessageTag);
}

int GameMenuLayer::onMessageLayerResult(int buttonTag, int messageTag, engine::Ref* userObject)
{
    // The base class gets the first look, and a non-zero result from it ends the matter. Here 1
    // means handled and 0 means that the button was neither cancel nor confirm.
    if (const int handled = TamoMainLayer::onMessageLayerResult(buttonTag, messageTag, userObject)) return handled;
    if (buttonTag == MIMessageLayer::TAG_CANCEL) {
        // Cancelling whichever box was open clears the flag, which is harmless for the others
        // because it matters only to the exit prompt.
        isExitPromptShowing_ = false;
        return 1;
    }
    if (buttonTag != MIMessageLayer::TAG_CONFIRM) return 0;
    switch (messageTag) {
    case kExitMessageTag:
        engine::Director::shared().end();
        break;
    case kBuyPlaneMessageTag:
    case kChargeEnergyMessageTag:
    case kLevelUpMessageTag:
        // The details may have been closed since the question was asked. The answer is then only
        // logged, and nothing is bought, charged or levelled up.
        if (PlaneDetailActions* detail = openPlaneDetail()) {
            if (messageTag == kBuyPlaneMessageTag) {
                detail->buyPlane();
            } else if (messageTag == kChargeEnergyMessageTag) {
                detail->chaegeEnergy();
            } else {
                detail->levelUp();
            }
        } else {
            engine::log("GameMenuLayer: no plane details for the answer to %d", messageTag);
        }
        break;
    case kExchangeMessageTag:
        exchangeDiamondsForGold();
        break;
    default:
        break;
    }
    // Reached after each confirmed answer not taken by the base class, including the exit, so
    // changes made by the plane details are stored without those calls having to save.
    if (Profile* profile = Profile::sharedProfile()) profile->save();
    return 1;
}
