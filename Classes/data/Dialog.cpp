/*
 * Loads the story lines into one shared list, which the level records read afterwards. Both entry
 * points pass parseData to the table loader; it drops the old list before filling a new one, and
 * init reads each line's attributes in turn, stopping at the first that fails.
 */
#include "data/Dialog.h"

#include <tinyxml.h>

#include "data/RecordList.h"
#include "data/TableFile.h"
#include "data/XmlAttributes.h"

int Dialog::s_version = 0;
engine::Array* Dialog::s_pDialogsArray = nullptr;

bool Dialog::initStatic(bool force)
{
    return tablefile::load(XML_FILE_NAME, false, force, s_version, &Dialog::parseData);
}

bool Dialog::initFromData(const std::string& data, bool force)
{
    return tablefile::loadFromData(data, XML_FILE_NAME, false, force, s_version, &Dialog::parseData);
}

bool Dialog::parseData(TiXmlElement* root)
{
    finalizeStatic();
    // Made before root is checked, so a null root still swaps the old list for a new one.
    s_pDialogsArray = recordlist::createOwned();
    return root && recordlist::append<Dialog>(root, "dialog", s_pDialogsArray);
}

void Dialog::finalizeStatic()
{
    recordlist::release(s_pDialogsArray);
}

bool Dialog::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    const bool complete =
        in.readInt("id", id_) && in.readInt("level", level_) &&
        in.readInt("type", type_) && in.readInt("boss_state", bossState_) &&
        in.readInt("wave", wave_) && in.readInt("level_state", levelState_) &&
        in.readInt("wave_pos", wavePos_) && in.readText("talker_name", talkerName_) &&
        in.readText("content", content_) && in.readText("answer", answer_) &&
        in.readInt("talker_head_id", headType_) &&
        in.readInt("talker_name_id", nameId_);
    // The version belongs to the whole table, so one unreadable line resets it for all.
    if (!complete) s_version = 0;
    return complete;
}
