#include "data/TableFile.h"

#include <tinyxml.h>

#include "data/XmlAttributes.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tablefile {

bool readFile(const char* fileName, std::string& out)
{
    auto& files = engine::FileUtils::shared();
    const bool notices = files.isPopupNotify();
    files.setPopupNotify(false);
    const bool found = files.getFileData(fileName, out);
    files.setPopupNotify(notices);
    if (!found) engine::log("data table not found: %s", fileName);
    return found;
}

TiXmlElement* parseRoot(TiXmlDocument& document, const std::string& data, const char* fileName)
{
    document.Parse(data.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        // A damaged file loads nothing rather than whatever half of it happened to parse.
        engine::log("data table %s is not readable XML: %s (line %d, column %d)", fileName, document.ErrorDesc(),
                    document.ErrorRow(), document.ErrorCol());
        return nullptr;
    }
    TiXmlElement* root = document.FirstChildElement();
    if (!root) engine::log("data table %s has no root element", fileName);
    return root;
}

bool loadFromData(const std::string& data, const char* fileName, bool versioned, bool force, int& version,
                  ParseFunction parse)
{
    TiXmlDocument document;
    TiXmlElement* root = parseRoot(document, data, fileName);
    if (!root) {
        version = 0;
        return false;
    }
    if (versioned) {
        int fileVersion = 0;
        const bool hasVersion = xmlattr::readInt(root, "version", fileVersion);
        if (force) {
            if (!hasVersion) {
                version = 0;
                return false;
            }
        } else if (fileVersion < version) {
            return true;  // an older file never replaces the loaded table
        }
        version = fileVersion;
    }
    return parse(root);
}

bool load(const char* fileName, bool versioned, bool force, int& version, ParseFunction parse)
{
    std::string data;
    if (!readFile(fileName, data)) {
        version = 0;
        return false;
    }
    return loadFromData(data, fileName, versioned, force, version, parse);
}

}  // namespace tablefile
