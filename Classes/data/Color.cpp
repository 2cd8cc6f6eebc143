/*
 * Loads the colour table and sorts its unlocked front part into lists by type, from which random
 * colours are drawn. parseData releases the old lists, reads the records, picks the black colour
 * and then calls classifyColor. The unlocked count is read from the profile only during that
 * sorting, so classifyColor must run again before a changed count affects the draws.
 */
#include "data/Color.h"

#include <tinyxml.h>

#include "data/Profile.h"
#include "data/RecordList.h"
#include "data/TableFile.h"
#include "data/XmlAttributes.h"
#include "engine/base/Log.h"
#include "mi/util/Random.h"

int Color::s_version = 0;
engine::Array* Color::s_pColorArray = nullptr;
engine::Array* Color::s_pDebloctingColorArray = nullptr;
engine::Array* Color::s_pSingleColorArray = nullptr;
engine::Array* Color::s_pDoubleColorsSingleKeyColorArray = nullptr;
engine::Array* Color::s_pDoubleColorsDoubleKeiesColorArray = nullptr;
engine::Array* Color::s_pThreeColorsSingleKeyColorArray = nullptr;
engine::Array* Color::s_pThreeColorsDoubleKeiesColorArray = nullptr;
Color* Color::s_pBlackColor = nullptr;

namespace {

// A code and its list share the same index, so a new type needs an entry here and in kGroups, and
// a higher loop bound in groupIndex.
constexpr int kTypeCodes[] = {11, 21, 22, 31, 32};

// The group lists in the order of kTypeCodes.
engine::Array** const kGroups[] = {
    &Color::s_pSingleColorArray,
    &Color::s_pDoubleColorsSingleKeyColorArray,
    &Color::s_pDoubleColorsDoubleKeiesColorArray,
    &Color::s_pThreeColorsSingleKeyColorArray,
    &Color::s_pThreeColorsDoubleKeiesColorArray,
};

int groupIndex(int type)
{
    for (int i = 0; i < 5; ++i)
        if (kTypeCodes[i] == type) return i;
    return -1;
}

// Creates just the lists that are still null, which lets classifyColor run even before a table has
// been loaded.
void createGroups()
{
    if (!Color::s_pDebloctingColorArray) Color::s_pDebloctingColorArray = recordlist::createOwned();
    for (engine::Array** group : kGroups)
        if (!*group) *group = recordlist::createOwned();
}

}  // namespace

bool Color::initStatic(bool force)
{
    return tablefile::load(XML_FILE_NAME, false, force, s_version, &Color::parseData);
}

bool Color::initFromData(const std::string& data, bool force)
{
    return tablefile::loadFromData(data, XML_FILE_NAME, false, force, s_version, &Color::parseData);
}

bool Color::parseData(TiXmlElement* root)
{
    finalizeStatic();
    s_pColorArray = recordlist::createOwned();
    createGroups();
    if (!root) return false;
    const bool complete = recordlist::append<Color>(root, "color", s_pColorArray);
    // The black colour and the groups follow whatever was read, even from a table cut short.
    s_pBlackColor = static_cast<Color*>(s_pColorArray->lastObject());
    // Black is whichever record comes last in the table. It gets a reference of its own, given
    // back in finalizeStatic; an empty table leaves it null.
    if (s_pBlackColor) s_pBlackColor->retain();
    classifyColor();
    return complete;
}

void Color::finalizeStatic()
{
    recordlist::release(s_pColorArray);
    recordlist::release(s_pDebloctingColorArray);
    for (engine::Array** group : kGroups) recordlist::release(*group);
    if (s_pBlackColor) s_pBlackColor->release();
    s_pBlackColor = nullptr;
}

void Color::classifyColor()
{
    createGroups();
    // The lists are emptied and not replaced, so array pointers already handed out stay valid, and
    // repeated calls don't collect duplicates.
    s_pDebloctingColorArray->removeAllObjects();
    for (engine::Array** group : kGroups) (*group)->removeAllObjects();

    const Profile* profile = Profile::sharedProfile();
    int remaining = profile ? profile->getDeblockingColorNum() : 0;
    if (s_pColorArray) {
        for (engine::Ref* object : *s_pColorArray) {
            // Unlocking follows table order: a count of 2 takes records 0 and 1 and stops at the
            // third. Zero or less takes none, and a count beyond the table takes all of it.
            if (remaining-- <= 0) break;
            auto* color = static_cast<Color*>(object);
            s_pDebloctingColorArray->addObject(color);
            if (engine::Array* group = groupForType(color->getType())) {
                group->addObject(color);
            } else {
                // Such a colour still counts as unlocked but sits in no group, so
                // randomColorByType can't draw it.
                engine::log("ColorTypeError!!");
            }
        }
    }
    engine::log("DeblockingColorLength:%d", static_cast<int>(s_pDebloctingColorArray->count()));
}

engine::Color3B Color::randomColorByType(int type)
{
    const engine::Array* group = groupForType(type);
    const engine::Ref* pick = group ? group->objectAtIndex(Random::index(group->count())) : nullptr;
    if (!pick) {
        engine::log("no unlocked colour of type %d", type);
        return engine::Color3B::black();
    }
    return static_cast<const Color*>(pick)->getColor();
}

engine::Array* Color::groupForType(int type)
{
    const int index = groupIndex(type);
    // kGroups stores the addresses of the static pointers, so this finds the current list even
    // after parseData has created new ones.
    return index < 0 ? nullptr : *kGroups[index];
}

Color* Color::colorAt(int index)
{
    return recordlist::at<Color>(s_pColorArray, index);
}

bool Color::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    const bool complete = in.readInt("id", id_) && in.readInt("level_id", levelId_) &&
                          in.readText("name", name_) && in.readInt("r", r_) &&
                          in.readInt("g", g_) && in.readInt("b", b_) &&
                          in.readInt("type", type_);
    if (!complete) {
        s_version = 0;
        return false;
    }
    // Only the low byte of each channel is kept: 255 stays 255, while 256 becomes 0 and 300
    // becomes 44. The int fields keep the values as read.
    color_ = engine::Color3B(static_cast<std::uint8_t>(r_ & 0xFF), static_cast<std::uint8_t>(g_ & 0xFF),
                             static_cast<std::uint8_t>(b_ & 0xFF));
    return true;
}
