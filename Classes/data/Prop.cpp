/*
 * Reads the prop table into one shared list and works out how long a prop lasts. parseData
 * replaces the list on each load and init fills one record. The duration is the table's base time
 * plus a fixed step per level of a plane, taken from the Profile's static list at call time.
 */
#include "data/Prop.h"

#include <tinyxml.h>

#include "data/Profile.h"
#include "data/RecordList.h"
#include "data/TableFile.h"
#include "data/XmlAttributes.h"

int Prop::s_version = 0;
engine::Array* Prop::s_pPropsArray = nullptr;

namespace {

int planeLevel(int id)
{
    return id >= 0 && id < Profile::kPlaneCount ? Profile::s_planeLevel[id] : 0;
}

}  // namespace

bool Prop::initStatic(bool force)
{
    return tablefile::load(XML_FILE_NAME, false, force, s_version, &Prop::parseData);
}

bool Prop::initFromData(const std::string& data, bool force)
{
    return tablefile::loadFromData(data, XML_FILE_NAME, false, force, s_version, &Prop::parseData);
}

bool Prop::parseData(TiXmlElement* root)
{
    finalizeStatic();
    s_pPropsArray = recordlist::createOwned();
    return root && recordlist::append<Prop>(root, "prop", s_pPropsArray);
}

void Prop::finalizeStatic()
{
    recordlist::release(s_pPropsArray);
}

Prop* Prop::getPropAt(int index)
{
    return recordlist::at<Prop>(s_pPropsArray, index);
}

float Prop::getDuationTime() const
{
    const Profile* profile = Profile::sharedProfile();
    const int plane = profile ? profile->getCurrentEquipedPlane() : -1;
    // Without a profile or an equipped plane the base time stands alone.
    if (plane < 0) return duationTime_;
    return getDuationTimeByPlaneId(plane);
}

float Prop::getDuationTimeByPlaneId(int id) const
{
    return duationTime_ + kSecondsPerPlaneLevel * static_cast<float>(planeLevel(id));
}

float Prop::getGainDuationByPlaneId(int id)
{
    // This is the bonus at the plane's next level, without the base time: level 2 gives three
    // steps, and a plane not owned gives one.
    return kSecondsPerPlaneLevel * static_cast<float>(planeLevel(id) + 1);
}

bool Prop::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    const bool complete = in.readText("name", name_) &&
                          in.readFileName("icon_name", iconName_) &&
                          in.readInt("type", type_) &&
                          in.readFloat("duation_time", duationTime_);
    if (!complete) s_version = 0;
    return complete;
}
