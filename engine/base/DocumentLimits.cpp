/*
 * Bounds what outside documents can demand before other code works on them: how deep XML and JSON
 * nest and how long a text is. The nesting checks are single passes that keep a depth counter
 * instead of recursing, so deep input cannot exhaust the stack here. XML parsing runs its check
 * first and gives the parser a padded copy only when that passes.
 */
#include "engine/base/DocumentLimits.h"

#include <tinyxml.h>

namespace engine {

namespace {

constexpr std::size_t kTerminatorPadding = 8;

}  // namespace

// A '>' within quotes does not end the tag: in <a b=">"> the one at index 6 is passed over and 8
// is returned.
std::size_t startTagEnd(const std::string& text, std::size_t open)
{
    char quote = 0;
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        }
    }
    return std::string::npos;
}

bool xmlNestingWithin(const std::string& text, int limit)
{
    const std::size_t n = text.size();
    int depth = 0;
    std::size_t i = 0;
    // Returns the position after the end mark, or npos, which ends the loop below.
    auto skipPast = [&text](std::size_t from, const char* end, std::size_t length) {
        const std::size_t at = text.find(end, from);
        return at == std::string::npos ? std::string::npos : at + length;
    };
    while (i < n) {
        const std::size_t open = text.find('<', i);
        if (open == std::string::npos || open + 1 >= n) break;
        const char next = text[open + 1];
        // Comments and CDATA are tested before the general '!' case, because they may hold a '>'
        // that does not end them.
        if (text.compare(open, 4, "<!--") == 0) {
            i = skipPast(open + 4, "-->", 3);
        } else if (text.compare(open, 9, "<![CDATA[") == 0) {
            i = skipPast(open + 9, "]]>", 3);
        } else if (next == '?' || next == '!') {
            i = skipPast(open + 2, ">", 1);
        } else if (next == '/') {
            // A stray end tag must not push the depth below zero, or later elements would gain
            // extra levels.
            if (depth > 0) --depth;
            i = skipPast(open + 2, ">", 1);
        } else {
            const std::size_t j = startTagEnd(text, open);
            if (j == std::string::npos) break;
            // A self-closing tag opens no level. With a limit of 2, <a><b/><c><d> counts 1 for a,
            // skips b, counts 2 for c and fails at d.
            if (text[j - 1] != '/' && ++depth > limit) return false;
            i = j + 1;
        }
    }
    return true;
}

bool jsonNestingWithin(const std::string& text, int limit)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool capUtf8Text(std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return false;
    std::size_t cut = maxBytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return true;
}

bool parseOutsideXml(TiXmlDocument& document, const std::string& text, XmlEncoding encoding, std::string& error)
{
    // Clearing first means that a refusal for nesting leaves no content from an earlier parse.
    document.Clear();
    if (!xmlNestingWithin(text)) {
        error = "elements nested more than " + std::to_string(kMaxDocumentNesting) + " deep";
        return false;
    }
    std::string padded;
    padded.reserve(text.size() + kTerminatorPadding);
    padded.append(text).append(kTerminatorPadding, '\0');
    document.Parse(padded.c_str(), nullptr,
                   encoding == XmlEncoding::Utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY);
    if (document.Error()) {
        error = document.ErrorDesc() ? document.ErrorDesc() : "not XML";
        return false;
    }
    return true;
}

}  // namespace engine
