/*
 * Fills the horizontal list of plane cards and turns a press on a card's view button into a call
 * to the plane screen. initCell gives a card the parts that are the same for all planes, and
 * updateCellSelf adds or replaces what depends on the plane. Both find a card's sprites by their
 * CellTag values and place them with one shared layout, which the first initCell call measures.
 * The view button is not tagged but kept as the first entry of the cell's child array. Its press
 * travels through one of three fixed callbacks to menuViewClickCallback, which needs a
 * SelectPlaneLayer as the table's direct parent.
 */
#include "ui/SelectPlaneTableView.h"

#include <string>

#include "data/Plane.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/HangarNodes.h"
#include "battle/PlaneSprite.h"
#include "ui/SelectPlaneLayer.h"

namespace {

constexpr const char* kCardBackground = "plane_item_bg.png";
constexpr const char* kBooth = "plane_booth.png";
constexpr const char* kFirstLight = "light_1.png";
constexpr const char* kShadow = "plane_shadow.png";
constexpr const char* kSkillTitle = "stunt_title.png";
constexpr const char* kViewNormal = "button_view_release.png";
constexpr const char* kViewPressed = "button_view_press.png";
constexpr const char* kWaitText = "wait_text.png";

// Plane ids start at 0 but the light images at 1, so plane 0 gets light_1.png.
std::string lightFor(int planeId)
{
    return "light_" + std::to_string(planeId + 1) + ".png";
}

// Removes the old node before adding the new one, so a card filled repeatedly holds one sprite per
// tag. An empty image name just clears the place.
void replaceSprite(engine::Node* cell, int tag, const std::string& image, const engine::Rect& rect, int z)
{
    if (engine::Node* old = cell->getChildByTag(tag)) old->removeFromParentAndCleanup(true);
    if (image.empty()) return;
    if (MISprite* sprite = MISprite::create(image, rect, cell, z, true)) sprite->setTag(tag);
}

void setShown(engine::Node* cell, int tag, bool shown)
{
    if (engine::Node* node = cell->getChildByTag(tag)) node->setVisible(shown);
}

}  // namespace

SelectPlaneTableView* SelectPlaneTableView::create(const engine::Rect& bounds, engine::Node* parent, int z)
{
    if (!parent) return nullptr;
    auto* table = new SelectPlaneTableView();
    table->setTag(kTag);
    // The data goes in before init, so the table has its planes when it is set up.
    table->setDataArray(Plane::s_pPlaneArray, false);
    if (!table->init(bounds, kCellsPerView, parent, 1, 1, 1, engine::ScrollViewDirection::Horizontal,
                     engine::TableViewFillOrder::TopDown)) {
        table->release();
        return nullptr;
    }
    parent->addChild(table, z, kTag);
    // The parent keeps its own reference; autorelease gives back the one from new, so callers must
    // not release the result.
    return engine::autoreleased(table);
}

// Widths are fixed and heights follow from the images, as fractions of the given cell, so sharing
// the result relies on cells of equal size. Positions are centres, hence the halves added or
// subtracted to hold an edge in place.
void SelectPlaneTableView::measure(const engine::Node* cell)
{
    using engine::Rect;
    const Plane* first = Plane::getPlaneById(0);
    const std::string nameImage = first ? first->getNameImage() : std::string();
    const std::string planeImage = first ? first->getImage() : std::string();
    const std::string skillImage = first ? first->getSkillNameImage() : std::string();

    const float h = nameImage.empty() ? 0.f : Utils::getRatioHeight(nameImage, 0.57f, cell);
    const float g = Utils::getRatioHeight(kBooth, 0.57f, cell);
    // The booth's lower edge is fixed and the picture stands 0.05 above its upper edge. With g =
    // 0.1 and v = 0.3 the booth spans about 0.356 to 0.456 and the picture, centred at 0.656,
    // spans 0.506 to 0.806.
    const float yb = 0.35584417f + g / 2.f;
    const float o = Utils::getRatioHeight(kFirstLight, 0.475f, cell);
    const float v = planeImage.empty() ? 0.f : Utils::getRatioHeight(planeImage, 0.665f, cell);
    const float yp = yb + g / 2.f + 0.05f + v / 2.f;
    const float shadowHeight = Utils::getRatioHeight(kShadow, 0.665f, cell);
    const float e = Utils::getRatioHeight(kSkillTitle, 0.2375f, cell);
    const float ys = yb - 0.1f - e / 2.f;
    const float k = skillImage.empty() ? 0.f : Utils::getRatioHeight(skillImage, 0.4275f, cell);
    const float m = Utils::getRatioHeight(kViewNormal, 0.475f, cell);
    const float n = Utils::getRatioHeight(kWaitText, 0.665f, cell);

    layout_.name = Rect(0.5f, 0.9f - h / 2.f, 0.57f, h);
    layout_.booth = Rect(0.5f, yb, 0.57f, g);
    // Dividing by 1.8 instead of 2 lifts the light's lower edge slightly above the booth's centre:
    // with o = 0.36 the edge lies 0.02 above it.
    layout_.light = Rect(0.5f, yb + o / 1.8f, 0.475f, o);
    layout_.picture = Rect(0.5f, yp, 0.665f, v);
    layout_.shadow = Rect(0.5f, yp, 0.665f, shadowHeight);
    layout_.skillTitle = Rect(0.21875f, ys, 0.2375f, e);
    // Subtracting both half heights puts the top of the skill name level with the bottom of its
    // title.
    layout_.skillName = Rect(0.61375f, ys - k / 2.f - e / 2.f, 0.4275f, k);
    layout_.viewButton = Rect(0.5f, 0.07f + m / 2.f, 0.475f, m);
    // The wait text shares the button's lower edge at 0.07; updateCellSelf shows only one of the
    // two.
    layout_.waitText = Rect(0.5f, 0.07f + n / 2.f, 0.665f, n);
    measured_ = true;
}

void SelectPlaneTableView::initCell(engine::TableViewCell* cell, engine::Array*, engine::Array* children)
{
    // Measuring needs a cell to relate the images to, so it waits for the first one.
    if (!measured_) measure(cell);
    using engine::Rect;
    replaceSprite(cell, kCellBackgroundTag, kCardBackground, Rect(0.5f, 0.5f, 0.95f, 0.9f), 0);
    replaceSprite(cell, kCellBoothTag, kBooth, layout_.booth, 1);
    replaceSprite(cell, kCellShadowTag, kShadow, layout_.shadow, 4);
    replaceSprite(cell, kCellSkillTitleTag, kSkillTitle, layout_.skillTitle, 1);
    replaceSprite(cell, kCellWaitTextTag, kWaitText, layout_.waitText, 1);
    // The table takes the button's touches; its target is set for the plane the card shows.
    MIMenuItemImage* view = MIMenuItemImage::create(kViewNormal, kViewPressed, layout_.viewButton, cell, nullptr);
    // The button must stay the first object in this array, because viewButtonOf reads index 0.
    if (view) children->addObject(view);
}

engine::MenuItem* SelectPlaneTableView::viewButtonOf(engine::TableViewCell* cell)
{
    auto* own = dynamic_cast<MITableViewCell*>(cell);
    if (!own || own->getChildren()->empty()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(own->getChildren()->objectAtIndex(0));
}

// A cell may have shown another plane before, so each part that depends on the plane is replaced,
// shown or hidden here, for open and closed planes alike.
void SelectPlaneTableView::updateCellSelf(engine::TableViewCell* cell, engine::Ref* data, engine::Array*)
{
    auto* plane = dynamic_cast<Plane*>(data);
    if (!cell || !plane) return;
    const int id = plane->getId();
    // Ids 0 to 2 are open; a plane with id 3 gets the shadow and the wait text instead of a
    // picture and a button.
    const bool open = id >= 0 && id <= kLastOpenPlaneId;

    replaceSprite(cell, kCellNameTag, plane->getNameImage(), layout_.name, 1);
    replaceSprite(cell, kCellSkillNameTag, plane->getSkillNameImage(), layout_.skillName, 1);
    replaceSprite(cell, kCellLightTag, open ? lightFor(id) : std::string(), layout_.light, 2);
    // Done outside the check for open planes, so a card passing from an open plane to a closed one
    // loses its old picture.
    if (engine::Node* old = cell->getChildByTag(kCellPictureTag)) old->removeFromParentAndCleanup(true);
    // Planes still to come have no level or energy to show: only their shadow.
    if (open) {
        if (engine::Node* picture = PlaneSprite::create(plane, layout_.picture, cell, 3, false))
            picture->setTag(kCellPictureTag);
    }

    setShown(cell, kCellShadowTag, !open);
    setShown(cell, kCellWaitTextTag, !open);
    setShown(cell, kCellSkillTitleTag, open);
    if (engine::MenuItem* view = viewButtonOf(cell)) {
        view->setVisible(open);
        view->setEnabled(open);
        // Each callback carries its plane id in its code, so opening a further plane takes a new
        // callback and case as well as a higher kLastOpenPlaneId. The default clears a target left
        // by the cell's previous plane.
        switch (id) {
        case 0: view->setTarget(MIMenuItemImage::bind(this, &SelectPlaneTableView::menuViewClickCallbackA)); break;
        case 1: view->setTarget(MIMenuItemImage::bind(this, &SelectPlaneTableView::menuViewClickCallbackB)); break;
        case 2: view->setTarget(MIMenuItemImage::bind(this, &SelectPlaneTableView::menuViewClickCallbackC)); break;
        default: view->setTarget(nullptr); break;
        }
    }
}

void SelectPlaneTableView::touchFunCallback(engine::Ref* data, int)
{
    auto* plane = dynamic_cast<Plane*>(data);
    engine::Array* planes = getDataArray();
    if (!plane || !planes) return;
    // This is the position in the table's data, not the plane's id; a plane that is not in the
    // array gives -1.
    const std::size_t index = planes->indexOfObject(plane);
    currentTouchedCell_ = index == engine::Array::npos ? -1 : static_cast<int>(index);
}

void SelectPlaneTableView::menuViewClickCallback(int index)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    // Despite its name, index is looked up as a plane id, not as a position in the list.
    Plane* plane = Plane::getPlaneById(index);
    auto* screen = dynamic_cast<SelectPlaneLayer*>(getParent());
    if (!plane || !screen) {
        engine::log("SelectPlaneTableView: no details for plane %d", index);
        return;
    }
    screen->showPlaneDetails(plane);
}

void SelectPlaneTableView::menuViewClickCallbackA(engine::Ref*)
{
    menuViewClickCallback(0);
}

void SelectPlaneTableView::menuViewClickCallbackB(engine::Ref*)
{
    menuViewClickCallback(1);
}

void SelectPlaneTableView::menuViewClickCallbackC(engine::Ref*)
{
    menuViewClickCallback(2);
}
