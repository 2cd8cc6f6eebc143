#include "engine/platform/SettingsXml.h"

#include <tinyxml.h>

#include <cstdio>

#include "engine/base/DocumentLimits.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kRootName = "settings";
constexpr const char* kEntryName = "entry";
constexpr const char* kKeyAttribute = "key";

bool isXmlWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void appendCharReference(std::string& out, unsigned char c)
{
    char reference[8];
    std::snprintf(reference, sizeof reference, "&#x%02X;", c);
    out += reference;
}

// Control bytes always go as references: TinyXML would otherwise drop or fold them. In element
// text every whitespace byte does too, since TinyXML condenses raw whitespace there.
void appendEscaped(std::string& out, const std::string& text, bool inText)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (byte < 0x20 || (inText && c == ' ')) {
                appendCharReference(out, byte);
            } else {
                out += c;
            }
        }
    }
}

bool isAllWhitespace(const std::string& text)
{
    for (char c : text) {
        if (!isXmlWhitespace(c)) return false;
    }
    return true;
}

}  // namespace

std::string writeSettingsXml(const SettingsMap& values)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n";
    for (const auto& [key, value] : values) {
        out += "    <entry key=\"";
        appendEscaped(out, key, false);
        out += "\">";
        if (!value.empty() && isAllWhitespace(value)) {
            // TinyXML drops a text node that is only whitespace, references or not; CDATA it keeps.
            out += "<![CDATA[" + value + "]]>";
        } else {
            appendEscaped(out, value, true);
        }
        out += "</entry>\n";
    }
    out += "</settings>\n";
    return out;
}

bool parseSettingsXml(const std::string& text, SettingsMap& values, std::string& error)
{
    values.clear();
    if (text.find('\0') != std::string::npos) {
        error = "contains a zero byte";
        return false;
    }
    // Editors like to add a byte-order mark; legacy parsing would take it for text.
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    TiXmlDocument document;
    // Legacy encoding reads every byte as it is, so keys and values come back byte for byte.
    if (!parseOutsideXml(document, bom ? text.substr(3) : text, XmlEncoding::Legacy, error)) {
        if (document.ErrorRow() > 0) {
            char where[64];
            std::snprintf(where, sizeof where, " at line %d, column %d", document.ErrorRow(), document.ErrorCol());
            error += where;
        }
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != kRootName) {
        error = "the root element is not <settings>";
        return false;
    }
    for (const TiXmlElement* entry = root->FirstChildElement(kEntryName); entry;
         entry = entry->NextSiblingElement(kEntryName)) {
        const std::string* key = entry->Attribute(std::string(kKeyAttribute));
        if (!key) continue;
        std::string value;
        for (const TiXmlNode* child = entry->FirstChild(); child; child = child->NextSibling()) {
            if (const TiXmlText* piece = child->ToText()) value += piece->ValueStr();
        }
        // A key written twice is a file appended to or edited by hand: the first complete value is
        // the one the game wrote, so a later copy cannot wipe it.
        if (!values.emplace(*key, std::move(value)).second) {
            log("settings: the key \"%s\" appears more than once; its first value is kept", key->c_str());
        }
    }
    return true;
}

std::size_t salvageSettingsXml(const std::string& text, SettingsMap& values)
{
    values.clear();
    const std::string open = std::string("<") + kEntryName;
    const std::string close = std::string("</") + kEntryName + ">";
    std::size_t recovered = 0;
    // Whatever the root became (one damaged byte is enough), the entries under it are still the
    // profile's: each readable one is taken on its own.
    std::size_t at = text.find(open);
    if (at == std::string::npos) return 0;
    // One pass: the close tag found for an entry serves every entry that opens before it.
    std::size_t end = text.find(close, at);
    while (at != std::string::npos && end != std::string::npos) {
        // An entry cut short runs into the next one: it ends where the next entry begins.
        const std::size_t next = text.find(open, at + open.size());
        if (next != std::string::npos && next < end) {
            at = next;
            continue;
        }
        const std::string element = text.substr(at, end + close.size() - at);
        SettingsMap one;
        std::string error;
        if (parseSettingsXml(std::string("<") + kRootName + ">" + element + "</" + kRootName + ">", one, error)) {
            for (auto& [key, value] : one) {
                if (values.emplace(key, std::move(value)).second) ++recovered;
            }
        }
        at = text.find(open, end + close.size());
        if (at != std::string::npos) end = text.find(close, at);
    }
    return recovered;
}

}  // namespace engine
