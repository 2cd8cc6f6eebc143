#include "data/TableFile.h"

#include <tinyxml.h>

#include <algorithm>

#include "data/XmlAttributes.h"
#include "engine/base/DocumentLimits.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tablefile {

namespace {

// The name of the element whose start tag begins at `open` ('<'), or empty.
std::string elementName(const std::string& text, std::size_t open)
{
    std::size_t end = open + 1;
    while (end < text.size() && text[end] != ' ' && text[end] != '>' && text[end] != '/' && text[end] != '\t' &&
           text[end] != '\n' && text[end] != '\r')
        ++end;
    return text.substr(open + 1, end - open - 1);
}

// Where the next element's start tag begins at or after `from`, skipping the declaration,
// comments and other markup; npos when there is none.
std::size_t nextElement(const std::string& text, std::size_t from)
{
    for (std::size_t at = text.find('<', from); at != std::string::npos; at = text.find('<', at + 1)) {
        if (at + 1 >= text.size()) return std::string::npos;
        const char next = text[at + 1];
        if (next == '?' || next == '!' || next == '/') continue;
        return at;
    }
    return std::string::npos;
}

// The offset of a TinyXML error position (1-based row and column), or the end for none.
std::size_t offsetOf(const std::string& text, int row, int column)
{
    if (row <= 0) return text.size();
    std::size_t at = 0;
    for (int line = 1; line < row; ++line) {
        at = text.find('\n', at);
        if (at == std::string::npos) return text.size();
        ++at;
    }
    return std::min(text.size(), at + static_cast<std::size_t>(std::max(column, 1) - 1));
}

// The end (one past its last byte) of the element whose start tag begins at `open`: its "/>" or
// its closing tag; npos when the text ends first.
std::size_t elementEnd(const std::string& text, std::size_t open)
{
    const std::size_t at = engine::startTagEnd(text, open);
    if (at == std::string::npos) return std::string::npos;
    if (text[at - 1] == '/') return at + 1;
    const std::string close = "</" + elementName(text, open) + ">";
    const std::size_t found = text.find(close, at + 1);
    return found == std::string::npos ? std::string::npos : found + close.size();
}

// A table file damaged part-way (cut short, or broken in one record): its text up to the last
// record that ends before the damage, with the root closed behind it, so that the records before
// the damage are read as whole records and nothing of the broken one is. False when no record
// ended before it.
bool wholeRecordsBefore(const std::string& data, std::size_t damage, std::string& out)
{
    const std::size_t rootAt = nextElement(data, 0);
    if (rootAt == std::string::npos) return false;
    const std::string root = elementName(data, rootAt);
    const std::size_t rootEnd = data.find('>', rootAt);
    if (root.empty() || rootEnd == std::string::npos) return false;
    std::size_t cut = std::string::npos;
    for (std::size_t record = nextElement(data, rootEnd + 1); record != std::string::npos && record < damage;) {
        const std::size_t end = elementEnd(data, record);
        if (end == std::string::npos || end > damage) break;
        cut = end;
        record = nextElement(data, end);
    }
    if (cut == std::string::npos) return false;
    out = data.substr(0, cut) + "\n</" + root + ">\n";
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
    if (!engine::xmlNestingWithin(data)) {
        engine::log("data table %s nests its elements more than %d deep; not read", fileName,
                    engine::kMaxDocumentNesting);
        return nullptr;
    }
    std::string problem;
    if (!engine::parseOutsideXml(document, data, engine::XmlEncoding::Utf8, problem)) {
        // Never whatever half of a damaged file happened to parse: only the whole records before
        // the damage, as when a record fails to read.
        const std::string error = document.ErrorDesc();
        const int row = document.ErrorRow();
        const int column = document.ErrorCol();
        std::string records;
        if (wholeRecordsBefore(data, offsetOf(data, row, column), records)) {
            document.Clear();
            if (engine::parseOutsideXml(document, records, engine::XmlEncoding::Utf8, problem)) {
                engine::log("data table %s is damaged: %s (line %d, column %d); the records before it are read",
                            fileName, error.c_str(), row, column);
                return document.FirstChildElement();
            }
        }
        document.Clear();
        engine::log("data table %s is not readable XML: %s (line %d, column %d)", fileName, error.c_str(), row,
                    column);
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
