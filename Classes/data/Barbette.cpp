/*
 * Loads the turret table and prices its refits. Both loaders hand parseData and the shared
 * s_version to tablefile; parseData replaces the static list, which getBarbetteByLevel then
 * indexes by level. Each record's init reads its attributes and turns the pixel points into
 * fractions of the image. The two price getters read the barbette level from the shared profile
 * and pass it to the static price functions, so they need a loaded profile but not this table.
 */
#include "data/Barbette.h"

#include <tinyxml.h>

#include "data/Profile.h"
#include "data/RecordList.h"
#include "data/TableFile.h"
#include "data/XmlAttributes.h"
#include "engine/base/Log.h"

int Barbette::s_version = 0;
engine::Array* Barbette::s_pBarbetteArray = nullptr;

namespace {

// Midpoint of two pixel points as fractions of the image, y turned to count from the bottom.
engine::Vec2 midpointFraction(engine::Vec2 left, engine::Vec2 right, float width, float height)
{
    // For left (10, 40) and right (30, 60) in a 100 by 200 image, x is 20 / 100 = 0.2 and y is 1 -
    // 50 / 200 = 0.75. It divides by both sizes, so the caller must rule out zero first.
    return {(left.x + (right.x - left.x) / 2.f) / width, 1.f - (left.y + (right.y - left.y) / 2.f) / height};
}

// Stops at the first coordinate that fails, so out.x may already be changed when this returns
// false.
bool readPoint(xmlattr::Reader& in, const char* xName, const char* yName, engine::Vec2& out)
{
    return in.readFloat(xName, out.x) && in.readFloat(yName, out.y);
}

}  // namespace

bool Barbette::initStatic(bool force)
{
    return tablefile::load(XML_FILE_NAME, false, force, s_version, &Barbette::parseData);
}

bool Barbette::initFromData(const std::string& data, bool force)
{
    return tablefile::loadFromData(data, XML_FILE_NAME, false, force, s_version, &Barbette::parseData);
}

bool Barbette::parseData(TiXmlElement* root)
{
    // The old list goes before the new one is read, so a failed reload doesn't bring the earlier
    // records back. With a null root the new list gets no records and the result is false.
    finalizeStatic();
    s_pBarbetteArray = recordlist::createOwned();
    return root && recordlist::append<Barbette>(root, "barbette", s_pBarbetteArray);
}

void Barbette::finalizeStatic()
{
    recordlist::release(s_pBarbetteArray);
}

Barbette* Barbette::getBarbetteByLevel(int level)
{
    return recordlist::at<Barbette>(s_pBarbetteArray, level);
}

int Barbette::upgradeGoldForLevel(int level)
{
    // Gold and diamond prices never overlap: level 0 costs 2700 gold and 0 diamonds, level 2 costs
    // 0 gold and 40 diamonds. From level 4 on both are 0.
    return level == 0 ? 2700 : 0;
}

int Barbette::upgradeDiamondForLevel(int level)
{
    switch (level) {
        case 1: return 20;
        case 2: return 40;
        case 3: return 80;
        default: return 0;
    }
}

int Barbette::getUpGradeGold()
{
    const Profile* profile = Profile::sharedProfile();
    // Without a profile the price is 0, the same value as for a level that has no gold price.
    return profile ? upgradeGoldForLevel(profile->getCurrentBarbetteLevle()) : 0;
}

int Barbette::getUpGradeDiamond()
{
    const Profile* profile = Profile::sharedProfile();
    return profile ? upgradeDiamondForLevel(profile->getCurrentBarbetteLevle()) : 0;
}

bool Barbette::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    // The chain stops at the first attribute that fails, so the fields after it keep their earlier
    // values.
    const bool complete =
        in.readInt("id", id_) && in.readText("name", name_) &&
        in.readInt("rank", rank_) && in.readFileName("image_body", bodyImage_) &&
        in.readFileName("image_contener", contenerImage_) &&
        in.readFileName("image_muzzle", muzzleImage_) && in.readFloat("width", width_) &&
        in.readFloat("height", height_) &&
        readPoint(in, "muzzle_left_pos_x", "muzzle_left_pos_y", muzzleLeftPos_) &&
        readPoint(in, "muzzle_right_pos_x", "muzzle_right_pos_y", muzzleRightPos_) &&
        readPoint(in, "eye_left_pos_x", "eye_left_pos_y", eyeLeftPos_) &&
        readPoint(in, "eye_right_pos_x", "eye_right_pos_y", eyeRightPos_) &&
        in.readFileName("feature_image", featureImage_) &&
        in.readFileName("name_image", nameImage_);
    if (!complete) {
        s_version = 0;
        return false;
    }
    // Guards the divisions below. A record with a bad size is still accepted, only without its
    // derived values. With muzzle x from 10 to 30 and a width of 100, muzzleWidth_ becomes 0.2.
    if (width_ > 0.f && height_ > 0.f) {
        muzzleWidth_ = (muzzleRightPos_.x - muzzleLeftPos_.x) / width_;
        muzzlePos_ = midpointFraction(muzzleLeftPos_, muzzleRightPos_, width_, height_);
        eyeWidth_ = (eyeRightPos_.x - eyeLeftPos_.x) / width_;
        eyePos_ = midpointFraction(eyeLeftPos_, eyeRightPos_, width_, height_);
    } else {
        engine::log("barbette %d: width and height must be positive; eye and muzzle left at 0", id_);
    }
    return true;
}
