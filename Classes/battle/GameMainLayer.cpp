/*
 * Builds a battle and ties it to the scene's life: the constructor declares the files and reads
 * the profile, init() builds the field, onEnter() turns touches on, and onExit() stops running
 * effects and turns touches off. create() initialises the layer on the spot, while the factory set
 * by registerBattleScene() returns it uninitialised. s_pCurrentMainLayer points to the battle
 * constructed last, until that one is destroyed.
 */
#include "battle/GameMainLayer.h"

#include "battle/BarbetteSprite.h"
#include "battle/ColorAssistLayer.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "data/Barbette.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "mi/MIResource.h"
#include "mi/util/Random.h"
#include "ui/SceneFlow.h"

GameMainLayer* GameMainLayer::s_pCurrentMainLayer = nullptr;

namespace {

// Login types 9 and 10 add the "n_" key pictures in declareResources(); without a profile the
// default login type decides.
bool usesNKeys()
{
    const Profile* profile = Profile::sharedProfile();
    const int channel = profile ? profile->getLoginType() : Profile::kDefaultLoginType;
    return channel == 9 || channel == 10;
}

}  // namespace

// The lists start as empty arrays rather than null, and setList() keeps them so when one is
// replaced.
GameMainLayer::GameMainLayer(Level* level, bool isTutorialLevel)
    : level_(level),
      isTutorialLevel_(isTutorialLevel),
      monstreArray_(engine::Array::create()),
      monstersNotInViewArray_(engine::Array::create()),
      monsterInViewArray_(engine::Array::create()),
      newColorMonsterArray_(engine::Array::create()),
      tutorialMonsters_(engine::Array::create()),
      primaryHostageArray_(engine::Array::create()),
      discolorHostagesArray_(engine::Array::create()),
      propsInViewArray_(engine::Array::create()),
      propHaveSelectedArray_(engine::Array::create()),
      set_(engine::Array::create())
{
    setTag(kTagBattleLayer);
    // The draw is split at 0.3 and 0.6: 0.45 gives the second picture, and 0.6 itself the third.
    const double u = Random::uniform();
    backgroundImage_ = u < 0.3 ? "game_main_layer_bg_1.jpg" : (u < 0.6 ? "game_main_layer_bg_2.jpg" : "game_main_layer_bg_3.jpg");
    // Must follow the choice of background, which is the first image it declares. The level and
    // tutorial flag are set by now, but barbette_ and plane_ are not, so nothing it calls may rely
    // on them.
    declareResources();

    Profile* profile = Profile::sharedProfile();
    if (profile) {
        barbette_.reset(Barbette::getBarbetteByLevel(profile->getCurrentBarbetteLevle()));
        const int planeId = profile->getCurrentEquipedPlane();
        // An id outside 0 to 2 leaves plane_ null, so users of getPlane() must allow for a battle
        // without a plane.
        if (planeId >= 0 && planeId <= 2) plane_.reset(Plane::getPlaneById(planeId));
    }
    if (!barbette_) engine::log("battle: no barbette record for the profile's barbette level");
    s_pCurrentMainLayer = this;
    if (profile) profile->resetNewLevelData();
    // Input events reuse these; sized for every finger and key at once.
    touchPoints_.reserve(16);
    heldTouches_.reserve(16);
    monsterInViewColors_.reserve(64);
    crystalCandidates_.reserve(64);
    crystalHostages_.reserve(16);
    activePropTypes_.reserve(8);
}

GameMainLayer::~GameMainLayer()
{
    // A new battle may be constructed while the old one still exists. If A is followed by B, the
    // pointer already names B when A is destroyed, and clearing it without this check would lose
    // B.
    if (s_pCurrentMainLayer == this) s_pCurrentMainLayer = nullptr;
}

GameMainLayer* GameMainLayer::create(Level* level, bool isTutorialLevel)
{
    auto* layer = new GameMainLayer(level, isTutorialLevel);
    if (!layer->initAsSubLayer(nullptr)) {
        // The layer has not been handed to autorelease yet, so on failure it has to be deleted by
        // hand.
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

void GameMainLayer::registerBattleScene()
{
    SceneFlow::setBattleFactory([](int levelId, bool tutorial) -> TamoMainLayer* {
        // The practice battle has no level, so levelId is ignored for it; a null level is an error
        // only in a normal battle.
        Level* level = tutorial ? nullptr : Level::getLevelById(levelId);
        if (!tutorial && !level) {
            engine::log("battle: no level %d", levelId);
            return nullptr;
        }
        // Neither initialised nor autoreleased here: the files the constructor declared are loaded
        // by the scene switch before the field is built.
        return new GameMainLayer(level, tutorial);
    });
}

// The list setters all come through here, so passing null empties a list instead of leaving a null
// pointer for the code that walks it.
void GameMainLayer::setList(engine::RefPtr<engine::Array>& field, engine::Array* list)
{
    field.reset(list ? list : engine::Array::create());
}

void GameMainLayer::setLevel(Level* level)
{
    level_.reset(level);
}

void GameMainLayer::setPlane(Plane* plane)
{
    plane_.reset(plane);
}

void GameMainLayer::setPlaneSprite(PlaneSprite* sprite)
{
    planeSprite_.reset(sprite);
}

void GameMainLayer::declareResources()
{
    addUsedImageName(backgroundImage_);
    for (const char* image :
         {"virtual_key_reset_touched.png", "virtual_key_reset_normal.png", "virtual_key_blue_touched.png",
          "virtual_key_dark_touched.png", "virtual_key_light_touched.png", "virtual_key_red_touched.png",
          "virtual_key_green_touched.png", "virtual_key_blue_normal.png", "virtual_key_dark_normal.png",
          "virtual_key_light_normal.png", "virtual_key_red_normal.png", "virtual_key_green_normal.png"})
        addUsedImageName(image);
    // These come on top of the plain key pictures above, which are declared for every login type.
    if (usesNKeys()) {
        for (const char* image :
             {"n_virtual_key_blue_touched.png", "n_virtual_key_dark_touched.png", "n_virtual_key_light_touched.png",
              "n_virtual_key_red_touched.png", "n_virtual_key_green_touched.png", "n_virtual_key_blue_normal.png",
              "n_virtual_key_dark_normal.png", "n_virtual_key_light_normal.png", "n_virtual_key_red_normal.png",
              "n_virtual_key_green_normal.png", "fire_text_b.png"})
            addUsedImageName(image);
    }
    // Declares a sheet's picture together with the plist of its frames, so that neither is listed
    // without the other.
    auto sheet = [this](const char* image, const char* plist) {
        addUsedImageName(image);
        addPlistFile(plist);
    };
    sheet("laser.png", "laser.plist");
    sheet("laser_inside.png", "laser_inside.plist");
    // An armature needs a third file besides its picture and plist: the .ExportJson that holds its
    // skeleton and animations.
    addArmatureData("monster0.png", "monster0.plist", "monster.ExportJson");
    addArmatureData("Hostage0.png", "Hostage0.plist", "Hostage.ExportJson");
    addArmatureData("Mask0.png", "Mask0.plist", "Mask.ExportJson");
    addArmatureData("sword0.png", "sword0.plist", "SWORD.ExportJson");
    addArmatureData("luoye0.png", "luoye0.plist", "luoye.ExportJson");
    for (const char* image : {"plane_1.png", "plane_2.png", "plane_3.png", "single_button_guide.png", "prop_1.png",
                              "prop_2.png", "prop_3.png", "prop_4.png", "prop_5.png"})
        addUsedImageName(image);
    sheet("prop_effect_2.png", "prop_effect_2.plist");
    sheet("plane_skill_1.png", "plane_skill_1.plist");
    sheet("plane_skill_explode.png", "plane_skill_explode.plist");
    sheet("plane_skill_2.png", "plane_skill_2.plist");
    addUsedImageName("plane_skill_wind.png");
    addUsedImageName("particleFire.png");
    sheet("propeller_flash.png", "propeller_flash.plist");
    for (const char* image : {"plane_energy_bar.png", "plane_energy_bar_bg.png", "icon_lighting.png",
                              "plane_energy_num.png", "plane_ex_num.png", "plane_level_icon.png"})
        addUsedImageName(image);
    for (const char* image :
         {"dialog_box_bg.png", "dialog_button_bg.png", "dialog_frame_bg.png", "head_icon_0.png", "head_icon_1.png",
          "head_icon_2.png", "head_icon_3.png", "head_icon_4.png", "name_text_0.png", "name_text_1.png",
          "name_text_2.png", "name_text_3.png", "name_text_4.png", "name_text_5.png", "name_bg.png",
          "answer_bg_center.png", "answer_bg_left.png", "answer_bg_right.png", "game_pause_bg.png",
          "game_pause_frame.png", "button_background_music_release.png", "button_continue_release.png",
          "button_restart_release.png", "button_sound_effect_release.png", "button_select_level_release.png",
          "button_continue_press.png", "button_restart_press.png", "button_select_level_.png"})
        addUsedImageName(image);
    sheet("barbette.png", "barbette.plist");
    addUsedImageName("hostage.png");
    sheet("protictive_cover_1.png", "protictive_cover_1.plist");
    sheet("protictive_cover_2.png", "protictive_cover_2.plist");
    sheet("pro_cover.png", "pro_cover.plist");
    for (const char* image : {"yezi.png", "left_sonw.png", "right_snow.png"}) addUsedImageName(image);
    sheet("snow.png", "snow.plist");
    for (const char* image : {"boss_blood_bar_inside.png", "boss_blood_bar_bg.png", "boss_blood_bar_frame.png"})
        addUsedImageName(image);
    for (const char* image :
         {"progerss_bar_inside.png", "color_cell_locked.png", "color_cell_normal.png", "color_cell_selected.png",
          "toturial_level_bg.png", "icon_equal.png", "icon_plus.png", "level_chosen_button_normal.png",
          "combo_num.png", "combo_pri_bg.png", "combo_pri_text.png", "combo_adv_bg.png", "combo_adv_text.png",
          "combo_intm_bg.png", "combo_intm_text.png", "guide_bar_2_keys.png", "guide_bar_3_keys.png",
          "score_bg.png", "score_icon.png", "virtual_key_frame.png", "fire_key_bg.png", "fire_key_inside.png",
          "fire_text.png", "rot_icon.png", "single_arrow.png", "double_arrow.png", "toturial_3.jpg",
          "toturial_4.jpg", "menu_pause_normal.png", "menu_pause_selected.png",
          "plane_select_layer_menu_back_normal.png", "plane_select_layer_menu_back_selected.png",
          "game_pro_bar.png", "game_pro_bar_bg.png", "game_pro_bg.png", "monster_icon.png"})
        addUsedImageName(image);
    sheet("tutorial_hand.png", "tutorial_hand.plist");
    // The score's digit strip, which the head-up display cannot do without even when the battle
    // is the first scene of the run.
    addUsedImageName("score_num.png");
    declarePropAndPlaneResources();
    // Pictures 0 to 2 are declared only while the first entry of the level states is 0;
    // toturial_3.jpg and toturial_4.jpg are in the list above in any case. The array is static, so
    // this works without a Profile object.
    if (Profile::s_levelsState[0] == 0) {
        for (const char* image : {"toturial_0.jpg", "toturial_1.jpg", "toturial_2.jpg"}) addUsedImageName(image);
    }
    for (const char* music : {"bg_music_0.mp3", "bg_music_1.mp3", "bg_music_15.mp3"}) addMusicFile(music);
    for (const char* sound : {"fire_sound.mp3", "ex_sound.mp3", "diamond_attacted.wav", "hostage_dead_sound.wav",
                              "plane_skill_sound_3.mp3"})
        addSoundFile(sound);
}

bool GameMainLayer::init()
{
    if (!TamoMainLayer::init()) return false;
    buildField();
    // Comes after the field, and reads the battle's content height at this moment to size its
    // text. With the layer at z-order 0 it sits at 41, just above the head-up display's 40 and
    // below the colour guide's 100. The result is not checked, so a battle whose badge layer could
    // not be made still starts.
    ColorAssistLayer::create(this, getZOrder() + kZHud + 1);
    return true;
}

void GameMainLayer::onEnter()
{
    TamoMainLayer::onEnter();
    setTouchEnabled(true);
}

void GameMainLayer::onExit()
{
    // Runs before the base exit, so that looping sounds and effect schedules end while the layer
    // is still in the scene.
    stopPropsAndPlaneSkills();
    setTouchEnabled(false);
    TamoMainLayer::onExit();
}

void GameMainLayer::updateDataToUI()
{
    TamoMainLayer::updateDataToUI();
    // The turret pointer starts null, so a refresh that comes before the turret exists updates
    // only the base.
    if (barbetteSprite_) barbetteSprite_->refresh();
}
