#pragma once

#include <string>

#include "data/DataProperty.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"

class TiXmlElement;

// One colour of "colors.xml", and the owner of the unlocked colours grouped by type code.
// Type codes: tens digit = channels switched on, units digit = intensities needed (11, 21, 22,
// 31, 32). The file's last colour is the neutral black.
class Color : public engine::Ref {
public:
    static constexpr const char* XML_FILE_NAME = "colors.xml";
    static int s_version;
    static engine::Array* s_pColorArray;
    // The first n records, n = the profile's unlocked-colour count.
    static engine::Array* s_pDebloctingColorArray;
    static engine::Array* s_pSingleColorArray;                  // type 11
    static engine::Array* s_pDoubleColorsSingleKeyColorArray;   // type 21
    static engine::Array* s_pDoubleColorsDoubleKeiesColorArray; // type 22
    static engine::Array* s_pThreeColorsSingleKeyColorArray;    // type 31
    static engine::Array* s_pThreeColorsDoubleKeiesColorArray;  // type 32
    static Color* s_pBlackColor;

    static bool initStatic(bool force);
    static bool initFromData(const std::string& data, bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();

    // Rebuilds the unlocked list and the five groups from the profile's unlocked-colour count.
    static void classifyColor();
    // A uniformly random unlocked colour of the type; black (logged) for an unknown type or an
    // empty group.
    static engine::Color3B randomColorByType(int type);
    // The group list of a type code, or null for any other code.
    static engine::Array* groupForType(int type);
    // Entry `index` of the table, or null.
    static Color* colorAt(int index);

    Color() = default;
    virtual bool init(TiXmlElement* element);

    DATA_PROPERTY(int, id_, Id) = 0;
    DATA_PROPERTY(int, levelId_, LevelId) = -1;
    DATA_STRING_PROPERTY(name_, Name);
    DATA_PROPERTY(engine::Color3B, color_, Color) = engine::Color3B::black();
    DATA_PROPERTY(int, r_, R) = 0;
    DATA_PROPERTY(int, g_, G) = 0;
    DATA_PROPERTY(int, b_, B) = 0;
    DATA_PROPERTY(int, type_, Type) = -1;
};
