#pragma once

#include <string>

#include "data/DataProperty.h"
#include "engine/base/Ref.h"

class TiXmlElement;

// One story line of "dialogs.xml". Type 0 lines run inside a level (before or after a wave,
// by the wave's boss condition); type 1 lines are shown when the level is lost. The level table
// sorts them into its lists when it loads, so this table loads first.
class Dialog : public engine::Ref {
public:
    static constexpr const char* XML_FILE_NAME = "dialogs.xml";
    static int s_version;
    static engine::Array* s_pDialogsArray;

    static bool initStatic(bool force);
    static bool initFromData(const std::string& data, bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();

    Dialog() = default;
    virtual bool init(TiXmlElement* element);

    DATA_PROPERTY(int, id_, Id) = -1;
    DATA_PROPERTY(int, level_, Level) = -1;
    DATA_PROPERTY(int, type_, Type) = -1;
    DATA_PROPERTY(int, bossState_, BossState) = -1;
    DATA_PROPERTY(int, wave_, Wave) = -1;
    DATA_PROPERTY(int, levelState_, LevelState) = -1;
    DATA_PROPERTY(int, wavePos_, WavePos) = -1;
    DATA_STRING_PROPERTY(talkerName_, TalkerName);
    DATA_STRING_PROPERTY(content_, Content);
    DATA_STRING_PROPERTY(answer_, Answer);
    DATA_PROPERTY(int, headType_, HeadType) = -1;
    DATA_PROPERTY(int, nameId_, NameId) = -1;
};
