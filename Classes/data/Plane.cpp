/*
 * Reads the support-plane table into one shared list and works out prices, skill time and recharge
 * costs. Each load goes through parseData, which replaces the list, and init fills one record from
 * its XML attributes. Levels and energy are read from the Profile's static lists at call time, so
 * an upgrade shows in the next result without a table reload.
 */
#include "data/Plane.h"

#include <tinyxml.h>

#include "data/Profile.h"
#include "data/RecordList.h"
#include "data/TableFile.h"
#include "data/XmlAttributes.h"

int Plane::s_version = 0;
engine::Array* Plane::s_pPlaneArray = nullptr;

namespace {

int planeLevel(int id)
{
    // An id outside the profile's lists reads as level 0 instead of indexing past the array.
    return id >= 0 && id < Profile::kPlaneCount ? Profile::s_planeLevel[id] : 0;
}

int planeEnergy(int id)
{
    return id >= 0 && id < Profile::kPlaneCount ? Profile::s_planeEnergy[id] : 0;
}

}  // namespace

bool Plane::initStatic(bool force)
{
    return tablefile::load(XML_FILE_NAME, false, force, s_version, &Plane::parseData);
}

bool Plane::initFromData(const std::string& data, bool force)
{
    return tablefile::loadFromData(data, XML_FILE_NAME, false, force, s_version, &Plane::parseData);
}

bool Plane::parseData(TiXmlElement* root)
{
    // The old list goes before the new one is parsed, so a failed parse does not bring it back.
    finalizeStatic();
    s_pPlaneArray = recordlist::createOwned();
    return root && recordlist::append<Plane>(root, "plane", s_pPlaneArray);
}

void Plane::finalizeStatic()
{
    recordlist::release(s_pPlaneArray);
}

Plane* Plane::getPlaneById(int id)
{
    return recordlist::at<Plane>(s_pPlaneArray, id);
}

int Plane::getBuyGoldById(int id)
{
    return id == 0 ? 2700 : 0;
}

int Plane::getBuyDiamondById(int id)
{
    switch (id) {
        case 1: return 30;
        case 2: return 50;
        default: return 0;
    }
}

int Plane::getLevelUpGoldById(int id)
{
    if (id < 0 || id >= Profile::kPlaneCount) return 0;
    const int price = 100 * planeLevel(id) + 300;
    // Level 0 computes 300 and is lifted to 400, the same price as level 1; level 2 costs 500.
    return price > 300 ? price : 400;
}

float Plane::getSkillDuationTime() const
{
    return duationTime_ + static_cast<float>(planeLevel(id_)) / 5.f;
}

bool Plane::isUseGoldChargeEnergy() const
{
    return planeEnergy(id_) <= 5;
}

int Plane::getChargeEnergyGold() const
{
    if (!isUseGoldChargeEnergy()) return 0;
    switch (type_) {
        case 0: return 300;
        case 1: return 500;
        case 2: return 600;
        default: return 0;
    }
}

int Plane::getChargeEnergyDiamond() const
{
    if (isUseGoldChargeEnergy()) return 0;
    switch (type_) {
        case 0: return 10;
        case 1: return 13;
        case 2: return 15;
        default: return 0;
    }
}

bool Plane::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    const bool complete =
        in.readInt("id", id_) && in.readInt("type", type_) &&
        in.readText("name", name_) && in.readFileName("image", image_) &&
        in.readFileName("name_image", nameImage_) && in.readText("skill_name", skillName_) &&
        in.readFileName("skill_name_image", skillNameImage_) &&
        in.readText("discription", discription_) && in.readFileName("dis_image", disImage_) &&
        in.readFloat("duation_time", duationTime_);
    // One attribute that fails to read ends the && chain and resets the version of the whole
    // table, not just of this record.
    if (!complete) s_version = 0;
    return complete;
}
