#include "ui/DialogBoxPopupLayer.h"

#include <string>

#include "data/Dialog.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "mi/ui/UIConst.h"
#include "mi/util/Utils.h"
#include "ui/BattleScreensTarget.h"
#include "ui/ButtonSprite.h"
#include "ui/HeadIconSprite.h"
#include "ui/ScaleAnswerKey.h"
#include "ui/TamoMainLayer.h"

namespace {

constexpr const char* kBoxImage = "dialog_box_bg.png";
constexpr const char* kFrameImage = "dialog_frame_bg.png";
// The line's inner margin inside the frame, a fraction of the screen.
constexpr float kTextMargin = 0.015f;
// Its height sizes every face.
constexpr const char* kSizingHead = "head_icon_2.png";
// Battle node tag of the plane sprite.
constexpr int kTagPlane = 90700;
// Level 6's second wave brings plane 2 the first times it is played.
constexpr int kScriptedPlaneLevel = 6;
constexpr int kScriptedPlaneWave = 1;
constexpr int kScriptedPlaneId = 2;

bool onChannelWithPadHints()
{
    const Profile* profile = Profile::sharedProfile();
    const int channel = profile ? profile->getLoginType() : Profile::kDefaultLoginType;
    return channel == 9 || channel == 10;
}

// The left key answers lines of the speakers on the right (head types other than 0).
bool answersOnLeft(int headType)
{
    return headType != 0;
}

}  // namespace

DialogBoxPopupLayer* DialogBoxPopupLayer::create(TamoMainLayer* battle, engine::Array* dialogs, bool atBegin,
                                                 bool endOfGame)
{
    if (!battle || !dialogs || dialogs->count() == 0) {
        engine::logError("dialog: nothing to show (battle %s, %zu lines)", battle ? "set" : "missing",
                         dialogs ? dialogs->count() : static_cast<std::size_t>(0));
        return nullptr;
    }
    for (engine::Ref* item : *dialogs) {
        // getCurrentDialog casts without a check, so a list holding anything but Dialog objects is
        // refused here.
        if (!dynamic_cast<Dialog*>(item)) {
            engine::logError("dialog: the list holds something that is no story line");
            return nullptr;
        }
    }
    auto* popup = engine::autoreleased(new DialogBoxPopupLayer(dialogs, atBegin, endOfGame));
    // Attached before initialisation because init looks up the battle through getParent; a failed
    // start takes the popup out again.
    battle->addChild(popup);
    if (!popup->initAsSubLayer(nullptr)) {
        popup->removeFromParentAndCleanup(true);
        return nullptr;
    }
    return popup;
}

DialogBoxPopupLayer::DialogBoxPopupLayer(engine::Array* dialogs, bool atBegin, bool endOfGame)
    : dialogs_(dialogs), isAtBegin_(atBegin), isEndOfGame_(endOfGame)
{
    // The battle declares these too; a popup of its own is ready wherever it opens.
    for (const char* image : {kBoxImage, kFrameImage, "dialog_button_bg.png", "name_bg.png", "answer_bg_left.png",
                              "answer_bg_center.png", "answer_bg_right.png"})
        addUsedImageName(image);
    for (int i = 0; i < HeadIconSprite::kHeadTypeCount; ++i) addUsedImageName("head_icon_" + std::to_string(i) + ".png");
    for (int i = 0; i < HeadIconSprite::kNameCount; ++i) addUsedImageName("name_text_" + std::to_string(i) + ".png");
}

DialogBoxPopupLayer::~DialogBoxPopupLayer() = default;

Dialog* DialogBoxPopupLayer::getCurrentDialog() const
{
    if (currentIndex_ < 0) return nullptr;
    return static_cast<Dialog*>(dialogs_->objectAtIndex(static_cast<std::size_t>(currentIndex_)));
}

bool DialogBoxPopupLayer::init()
{
    if (!TamoPopupLayer::init()) return false;
    const int z = getZOrder();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 70));
    dim->setPosition(0.f, 0.f);
    addChild(dim, z);
    if (auto* battle = dynamic_cast<BattleScreensTarget*>(getParent())) {
        battle->setIsShowingDiaOrPause(true);
    } else {
        engine::log("dialog: its layer is no battle");
    }

    const float h = Utils::getRatioHeight(kBoxImage, 0.8f, this);
    const float b = Utils::getRatioHeight(kSizingHead, kHeadIconWidth, this);
    const float e = (1.f - h - b) / 2.f;
    // Box and face centred together when they fit; otherwise the box sits near the bottom.
    const float y0 = e > 0.f ? h / 2.f + e : h / 2.f + 0.07f * b;
    MISprite::create(kBoxImage, engine::Rect(0.5f, y0, 0.8f, h), this, z, true);
    MISprite::create(kFrameImage, engine::Rect(0.5f, y0, 0.76f, 0.6f * h), this, z, true);
    // The line fills the frame less an inner margin, so it never touches the frame's rim.
    contentTTF_ = MILabelTTF::create(std::string(), UIConst::FONT_SIZE_LARGE,
                                     engine::Rect(0.5f, y0 - kTextMargin / 2.f, 0.76f - 2.f * kTextMargin,
                                                  h / 2.f - kTextMargin),
                                     z, this, true, 0, 0);
    contentTTF_->setColor(engine::Color3B::white());

    const float yk = y0 - h / 2.f + 0.05f;
    leftKey_ = ScaleAnswerKey::create(false, engine::Rect(0.24f, yk, 0.28f, 0.1f), this, z);
    rightKey_ = ScaleAnswerKey::create(true, engine::Rect(0.76f, yk, 0.28f, 0.1f), this, z);

    headIconHeight_ = b;
    headIconY_ = y0 + h / 2.f + b / 2.f - 0.15f * b;
    if (Dialog* first = getCurrentDialog()) createHeadIcon(*first);
    updateDataToUI();
    return true;
}

void DialogBoxPopupLayer::createHeadIcon(const Dialog& line)
{
    if (headIcon_) {
        headIcon_->removeFromParentAndCleanup(true);
        headIcon_ = nullptr;
    }
    const float x = line.getHeadType() != 0 ? kHeadIconRightX : kHeadIconLeftX;
    headIcon_ = HeadIconSprite::create(line.getHeadType(), line.getNameId(),
                                       engine::Rect(x, headIconY_, kHeadIconWidth, headIconHeight_), this,
                                       getZOrder() + kZHeadIcon);
}

void DialogBoxPopupLayer::updateDataToUI()
{
    Dialog* line = getCurrentDialog();
    if (!line) return;
    const bool first = !shownAny_;
    // Read before it is overwritten, because the side of the previous line decides below whether
    // the bubbles change places. On the first line there is no previous side, which is what
    // shownAny_ tells.
    const int previous = previousHeadType_;
    previousHeadType_ = line->getHeadType();
    shownAny_ = true;

    std::string text = line->getContent();
    if (onChannelWithPadHints()) text += StringRes::getText("press_start_continue");
    if (contentTTF_) contentTTF_->setString(text);

    // A new speaker's face; the same face keeps its plate even when the name changes.
    if (!headIcon_ || headIcon_->getHeadType() != line->getHeadType()) createHeadIcon(*line);

    // Head types 0, 2, 3 in a row open the right key, then open the left and collapse the right,
    // then just change the text on the left. Sides are compared here, not head types, though the
    // face is replaced at both changes.
    const bool onLeft = answersOnLeft(line->getHeadType());
    ScaleAnswerKey* key = onLeft ? leftKey_ : rightKey_;
    ScaleAnswerKey* other = onLeft ? rightKey_ : leftKey_;
    if (!key || !other) return;
    if (first) {
        key->showAnswer(line);
    } else if (answersOnLeft(previous) != onLeft) {
        key->setIsNeedScaleNormal(true);
        key->showAnswer(line);
        // The collapsing bubble keeps no button of the line already answered.
        other->removeAnswerButton();
        other->scaleNormal();
    } else {
        key->setIsNeedScaleNormal(false);
        // A bubble still growing shows this answer on the button it makes at its end.
        key->setDialog(line);
        if (ButtonSprite* button = key->getButtonSprite()) button->setLabelText(line->getAnswer());
    }
}

void DialogBoxPopupLayer::answerButtonClickCallback(engine::Ref*)
{
    const int count = static_cast<int>(dialogs_->count());
    // After the last line the index stays at the count, so a further press can't run finish twice.
    // With three lines and the index at 0, the presses move it to 1, 2 and 3, and the third ends
    // the dialog.
    if (currentIndex_ >= count) return;
    ++currentIndex_;
    if (currentIndex_ < count) {
        updateDataToUI();
        return;
    }
    // finish may release the last reference to this popup, so no member may be touched after this
    // call.
    finish();
}

void DialogBoxPopupLayer::finish()
{
    engine::Node* battleNode = getParent();
    auto* battle = dynamic_cast<BattleScreensTarget*>(battleNode);
    if (!battle) {
        engine::log("dialog: its layer is no battle; the popup just closes");
        // No reference is held on this path, so the removal may delete the popup and the return
        // must follow at once.
        removeFromParentAndCleanup(true);
        return;
    }
    // The battle's follow-up may remove this popup, and the battle may go with the scene.
    const engine::RefPtr<DialogBoxPopupLayer> keep(this);
    const engine::RefPtr<engine::Node> keepBattle(battleNode);
    if (isEndOfGame_) {
        battle->gameOver(battleNode);
    } else if (isAtBegin_) {
        battle->beginToCreateMonstersAndHostage();
    } else {
        const Level* level = battle->getLevel();
        const int state = Profile::s_levelsState[kScriptedPlaneLevel];
        // When the scripted plane comes, it takes the place of the game-over and next-wave check,
        // which is then not called from here.
        if (level && level->getId() == kScriptedPlaneLevel && battle->getCurrentWave() == kScriptedPlaneWave &&
            (state == 0 || state == 1)) {
            if (battle->getPlaneSprite()) {
                battleNode->removeChildByTag(kTagPlane, true);
                // Removing the node does not clear the battle's own pointer to it, so that is done
                // before the new plane is created.
                battle->setPlaneSprite(nullptr);
            }
            battle->createTempPlaneById(kScriptedPlaneId);
        } else {
            battle->checkGameOverOrNextWave();
        }
    }
    // Comes last because it removes the popup; the two references above keep popup and battle
    // alive until this function returns.
    battle->cleanDialog();
}
