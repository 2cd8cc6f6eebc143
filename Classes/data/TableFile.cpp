#include "data/TableFile.h"

#include <tinyxml.h>

#include "data/XmlAttributes.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tablefile {

namespace {

// TinyXML parses nested elements recursively, so a file nested tens of thousands deep would
// exhaust the stack. The tables nest three deep; anything past this is not a table.
constexpr int kMaxNesting = 100;
constexpr std::size_t kTerminatorPadding = 8;

// Whether no element of `text` lies deeper than `limit`. Comments, CDATA sections, declarations
// and quoted attribute values are skipped, so a '<' inside them does not count.
bool nestingWithin(const std::string& text, int limit)
{
    const std::size_t n = text.size();
    int depth = 0;
    std::size_t i = 0;
    auto skipPast = [&text](std::size_t from, const char* end, std::size_t length) {
        const std::size_t at = text.find(end, from);
        return at == std::string::npos ? std::string::npos : at + length;
    };
    while (i < n) {
        const std::size_t open = text.find('<', i);
        if (open == std::string::npos || open + 1 >= n) break;
        const char next = text[open + 1];
        if (text.compare(open, 4, "<!--") == 0) {
            i = skipPast(open + 4, "-->", 3);
        } else if (text.compare(open, 9, "<![CDATA[") == 0) {
            i = skipPast(open + 9, "]]>", 3);
        } else if (next == '?' || next == '!') {
            i = skipPast(open + 2, ">", 1);
        } else if (next == '/') {
            --depth;
            i = skipPast(open + 2, ">", 1);
        } else {
            std::size_t j = open + 1;
            char quote = 0;
            for (; j < n; ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= n) break;
            if (text[j - 1] != '/' && ++depth > limit) return false;
            i = j + 1;
        }
    }
    return true;
}

}  // namespace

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
    if (!nestingWithin(data, kMaxNesting)) {
        engine::log("data table %s nests its elements more than %d deep; not read", fileName, kMaxNesting);
        return nullptr;
    }
    // TinyXML steps over a whole UTF-8 sequence even when the text ends inside one, landing up to
    // three bytes past the terminator; zeros behind the text keep it from reading on.
    std::string padded;
    padded.reserve(data.size() + kTerminatorPadding);
    padded.append(data).append(kTerminatorPadding, '\0');
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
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
