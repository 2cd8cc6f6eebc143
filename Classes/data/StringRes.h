#pragma once

#include <string>

class TiXmlElement;

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

// The string table "stringsRes.xml": every text the player sees, by key, and the loading
// screen's tips (root attributes tips_0, tips_1, ... up to the first gap).
class StringRes {
public:
    static constexpr const char* XML_FILE_NAME = "stringsRes.xml";
    static int s_version;
    static engine::Dictionary* s_pStringDic;  // name -> engine::String
    static engine::Array* s_pTipsArray;       // engine::String

    static bool initStatic(bool force);
    static bool initFromData(const std::string& data, bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();

    // The text stored under `name`, or "" when the name is unknown; never null. The pointer
    // stays valid while the table is loaded.
    static const char* getText(const char* name);
    static const char* getText(const std::string& name) { return getText(name.c_str()); }
};
