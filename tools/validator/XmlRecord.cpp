/*
 * Turns one table file of a pack into typed attribute values, recording each problem as a finding
 * instead of throwing. TableDocument::load checks size, presence, XML and root element in that
 * order and returns at the first failure. RecordValues then walks a schema once in its
 * constructor, and its getters only look up what that pass stored. Elements reached through root()
 * belong to the TableDocument, so it must outlive their use.
 */
#include "XmlRecord.h"

#include "TableSupport.h"
#include "engine/base/DocumentLimits.h"
#include "engine/platform/FileUtils.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace contentcheck {

namespace {

// The cast matters: isspace is undefined for negative char values, which UTF-8 bytes can give.
bool onlyBlanks(const char* text)
{
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    return *text == '\0';
}

const char* typeName(AttrType type)
{
    switch (type) {
    case AttrType::Integer: return "an integer";
    case AttrType::Decimal: return "a decimal number";
    case AttrType::Text: break;
    }
    return "a text";
}

}  // namespace

bool parseWholeInt(const char* text, int& out)
{
    if (!text || onlyBlanks(text)) return false;
    // strtol sets errno only on failure, so a stale ERANGE would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // "12 " passes, while "12.5" stops at ".5" and fails. Where long is 32 bits, strtol clamps
    // 3000000000 to INT_MAX, and only ERANGE reveals it.
    if (end == text || !onlyBlanks(end) || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseWholeDecimal(const char* text, double& out)
{
    if (!text || onlyBlanks(text)) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod accepts "inf" and "nan" and overflows to infinity, so isfinite rejects all three.
    // 1e39 fits a double but exceeds FLT_MAX.
    if (end == text || !onlyBlanks(end) || !std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
    out = value;
    return true;
}

int lineOf(const TiXmlNode* node)
{
    return node && node->Row() > 0 ? node->Row() : 0;
}

bool TableDocument::load(const std::string& dir, const std::string& name, Findings& findings)
{
    // A failed reload must not leave a pointer into the earlier tree.
    root_ = nullptr;
    std::string data;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(dir + "/" + name, ec);
    // Tested before reading, so an oversized file never enters memory. If the size query fails,
    // the read below decides.
    if (!ec && size > engine::kMaxFileBytes) {
        findings.add(name, "", "the file is " + std::to_string(size) + " bytes, more than the " +
                                   std::to_string(engine::kMaxFileBytes) + " the game reads; it loads nothing from it");
        return false;
    }
    if (!support::readWholeFile(dir + "/" + name, data)) {
        findings.add(name, "", "the table is missing from the pack; the game starts with it empty");
        return false;
    }
    std::string problem;
    if (!engine::parseOutsideXml(document_, data, engine::XmlEncoding::Utf8, problem)) {
        // The parse can fail without a TinyXML error set; then no column is given and the line is
        // 0.
        const std::string where = document_.Error() ? ", column " + std::to_string(document_.ErrorCol()) : "";
        findings.add(name, "", "not readable XML (" + problem + where + "); the game loads nothing from it",
                     document_.Error() ? document_.ErrorRow() : 0);
        return false;
    }
    root_ = document_.FirstChildElement();
    if (!root_) {
        findings.add(name, "", "the file holds no root element; the game loads nothing from it");
        return false;
    }
    return true;
}

RecordValues::RecordValues(const TiXmlElement* element, const Schema& schema, const Place& place, Findings& findings,
                           const std::string& lossNote)
{
    // A bad attribute does not end the loop, so one pass reports every problem of the record.
    for (const AttrRule& rule : schema) {
        const char* value = element->Attribute(rule.name);
        if (!value) {
            findings.add(place, std::string("missing required attribute \"") + rule.name + "\"; " + lossNote);
            continue;
        }
        bool typed = true;
        switch (rule.type) {
        case AttrType::Integer: {
            int number = 0;
            typed = parseWholeInt(value, number);
            // Stored only when parsed, so has() is false for a malformed value as well as a
            // missing one.
            if (typed) integers_[rule.name] = number;
            break;
        }
        case AttrType::Decimal: {
            double number = 0;
            typed = parseWholeDecimal(value, number);
            if (typed) decimals_[rule.name] = number;
            break;
        }
        case AttrType::Text:
            texts_[rule.name] = value;
            // Counts bytes, not characters. The overlong text stays stored whole.
            if (std::strlen(value) > engine::kMaxContentTextBytes) {
                findings.add(place, std::string("attribute \"") + rule.name + "\" is " +
                                        std::to_string(std::strlen(value)) + " bytes long; the game keeps its first " +
                                        std::to_string(engine::kMaxContentTextBytes));
            }
            break;
        }
        if (!typed) {
            findings.add(place, std::string("attribute \"") + rule.name + "\" is \"" + value + "\", which is not " +
                                    typeName(rule.type));
        }
    }
}

bool RecordValues::has(const char* name) const
{
    return integers_.count(name) || decimals_.count(name) || texts_.count(name);
}

int RecordValues::integer(const char* name) const
{
    const auto found = integers_.find(name);
    // An absent value and a stored 0 look alike here; has() tells them apart.
    return found == integers_.end() ? 0 : found->second;
}

double RecordValues::decimal(const char* name) const
{
    const auto found = decimals_.find(name);
    return found == decimals_.end() ? 0.0 : found->second;
}

std::string RecordValues::text(const char* name) const
{
    const auto found = texts_.find(name);
    return found == texts_.end() ? std::string() : found->second;
}

}  // namespace contentcheck
