/*
 * Turns property-list XML into a tree of PlistValue objects and reads typed values back out of it.
 * parsePropertyList loads the document, picks the root value and hands it to parseValue, which
 * recurses through dicts and arrays. The as... accessors convert from the stored type at the time
 * of the call, falling back to the caller's default when nothing fits. Geometry stays plain text
 * in the tree until a parsePlist... function takes its braces apart with splitPair.
 */
#include "engine/base/PropertyList.h"

#include "engine/base/DocumentLimits.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// A real as an integer: beyond the range it is the nearest end (a cast would be undefined), and
// NaN is no number at all.
std::int64_t wholeNumber(double v, std::int64_t fallback)
{
    if (std::isnan(v)) return fallback;
    // The limit lies just under 2^63 (about 9.223e18), so each value that reaches the cast fits.
    // 9.21e18 already gives INT64_MAX.
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

// Reads a leading number and ignores what follows it: "12px" gives 12, while "" and "px" fail. On
// failure `out` is left alone, so callers preset it to the value they want for bad text.
bool parseNumber(const std::string& text, double& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod reports a range error through errno but does not clear it on success, so an old
    // ERANGE would reject a good number.
    errno = 0;
    double v = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) return false;
    out = v;
    return true;
}

const char* textOf(const TiXmlElement* element)
{
    // GetText gives null for an element without leading text, such as an empty string element, and
    // a std::string must not be built from null.
    const char* text = element->GetText();
    return text ? text : "";
}

bool parseValue(const TiXmlElement* element, PlistValue& out, int depth, std::string& error)
{
    // Bounds the recursion. The root has depth 0 and each enclosing dict or array adds one, so a
    // value at exactly kMaxDocumentNesting is still accepted.
    if (depth > kMaxDocumentNesting) {
        error = "nesting too deep";
        return false;
    }
    const std::string tag = element->ValueStr();
    if (tag == "string" || tag == "date" || tag == "data") {
        out = PlistValue::makeString(textOf(element));
    } else if (tag == "integer") {
        const char* text = textOf(element);
        char* end = nullptr;
        // Stops at the first character that is not a digit and clamps on overflow. `end` stays at
        // `text` only when no digits lead, as in ".5", which then goes through the real and
        // becomes 0.
        long long v = std::strtoll(text, &end, 10);
        if (end == text) {
            // Tools sometimes write "1.0" as an integer; keep its whole part.
            double real = 0;
            parseNumber(text, real);
            v = static_cast<long long>(real);
        }
        out = PlistValue::makeInteger(v);
    } else if (tag == "real") {
        double v = 0;
        // Text that is not a number leaves v at 0; the parse goes on.
        parseNumber(textOf(element), v);
        out = PlistValue::makeReal(v);
    } else if (tag == "true") {
        out = PlistValue::makeBool(true);
    } else if (tag == "false") {
        out = PlistValue::makeBool(false);
    } else if (tag == "dict") {
        out = PlistValue::makeDict();
        const TiXmlElement* child = element->FirstChildElement();
        // Pairs each key with the element after it. An element that stands where a key is expected
        // is skipped, and a key without a value is dropped: key a, key b, integer 1 yields only b
        // = 1.
        while (child) {
            if (child->ValueStr() != "key") {
                child = child->NextSiblingElement();
                continue;
            }
            std::string key = textOf(child);
            const TiXmlElement* value = child->NextSiblingElement();
            if (!value || value->ValueStr() == "key") {
                child = value;
                continue;
            }
            PlistValue parsed;
            if (!parseValue(value, parsed, depth + 1, error)) return false;
            // When a key occurs twice, the later value replaces the earlier one.
            out.dict()[key] = std::move(parsed);
            child = value->NextSiblingElement();
        }
    } else if (tag == "array") {
        out = PlistValue::makeArray();
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            PlistValue parsed;
            if (!parseValue(child, parsed, depth + 1, error)) return false;
            // An unknown element still takes a slot, as Null, so the elements after it keep their
            // index.
            out.array().push_back(std::move(parsed));
        }
    } else {
        out = PlistValue();  // unknown element: ignored, reads as Null
    }
    return true;
}

// Splits "{a,b}" into its two parts; nested braces stay whole ("{{x,y},{w,h}}" gives "{x,y}", "{w,h}").
bool splitPair(const std::string& text, std::string& first, std::string& second)
{
    std::size_t open = text.find('{');
    std::size_t close = text.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close <= open) return false;
    // For "{{1,2},{3,4}}" inner is "{1,2},{3,4}". The comma at index 2 is at level 1 and is passed
    // over; the one at index 5 is at level 0 and splits.
    std::string inner = text.substr(open + 1, close - open - 1);
    int level = 0;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (c == '{') ++level;
        else if (c == '}') --level;
        else if (c == ',' && level == 0) {
            first = inner.substr(0, i);
            second = inner.substr(i + 1);
            return true;
        }
    }
    return false;
}

bool parseTwoNumbers(const std::string& text, float& a, float& b)
{
    std::string first, second;
    if (!splitPair(text, first, second)) return false;
    // parseNumber would stop quietly at a brace, so without this test "{1,2{3}}" would pass as 1
    // and 2.
    if (first.find('{') != std::string::npos || second.find('{') != std::string::npos) return false;
    double x = 0, y = 0;
    if (!parseNumber(first, x) || !parseNumber(second, y)) return false;
    a = static_cast<float>(x);
    b = static_cast<float>(y);
    return true;
}

}  // namespace

PlistValue PlistValue::makeString(std::string text)
{
    PlistValue v;
    v.type_ = Type::String;
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(std::int64_t value)
{
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::makeReal(double value)
{
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value)
{
    PlistValue v;
    v.type_ = Type::Bool;
    v.bool_ = value;
    return v;
}

PlistValue PlistValue::makeDict()
{
    PlistValue v;
    v.type_ = Type::Dict;
    return v;
}

PlistValue PlistValue::makeArray()
{
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}

// Real values print with six decimals, so 0.5 becomes "0.500000". Null, dicts and arrays give the
// fallback.
std::string PlistValue::asString(const std::string& fallback) const
{
    switch (type_) {
    case Type::String: return text_;
    case Type::Integer: return std::to_string(integer_);
    case Type::Real: return std::to_string(real_);
    case Type::Bool: return bool_ ? "true" : "false";
    default: return fallback;
    }
}

std::int64_t PlistValue::asInteger(std::int64_t fallback) const
{
    switch (type_) {
    case Type::Integer: return integer_;
    case Type::Real: return wholeNumber(real_, fallback);
    case Type::Bool: return bool_ ? 1 : 0;
    case Type::String: {
        double v = 0;
        // Goes through a double, so "3.7" gives 3.
        return parseNumber(text_, v) ? wholeNumber(v, fallback) : fallback;
    }
    default: return fallback;
    }
}

int PlistValue::asInt(int fallback) const
{
    const std::int64_t v = asInteger(fallback);
    // Clamps instead of wrapping: 3000000000 becomes INT_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

double PlistValue::asReal(double fallback) const
{
    switch (type_) {
    case Type::Integer: return static_cast<double>(integer_);
    case Type::Real: return real_;
    case Type::Bool: return bool_ ? 1 : 0;
    case Type::String: {
        double v = 0;
        return parseNumber(text_, v) ? v : fallback;
    }
    default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const
{
    switch (type_) {
    case Type::Bool: return bool_;
    case Type::Integer: return integer_ != 0;
    case Type::Real: return real_ != 0;
    // atoi reads only a leading integer, so "2" is true and "0.5" is false. Other text is false
    // too; the fallback is not used for strings.
    case Type::String: return text_ == "true" || text_ == "YES" || text_ == "yes" || std::atoi(text_.c_str()) != 0;
    default: return fallback;
    }
}

const PlistValue& PlistValue::operator[](const std::string& key) const
{
    // Having one static Null lets lookups chain: if "a" is missing, v["a"]["b"] asks this Null,
    // which is no Dict, and gets it again.
    static const PlistValue null;
    if (type_ != Type::Dict) return null;
    auto found = dict_.find(key);
    return found == dict_.end() ? null : found->second;
}

bool PlistValue::has(const std::string& key) const
{
    return type_ == Type::Dict && dict_.count(key) != 0;
}

bool parsePropertyList(const std::string& xml, PlistValue& out, std::string* error)
{
    std::string problem;
    TiXmlDocument document;
    if (!parseOutsideXml(document, xml, XmlEncoding::Utf8, problem)) {
        if (error) *error = problem;
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root) {
        if (error) *error = "empty document";
        return false;
    }
    const TiXmlElement* value = root->ValueStr() == "plist" ? root->FirstChildElement() : root;
    if (!value) {
        if (error) *error = "empty plist";
        return false;
    }
    // parseValue can fail with a dict or array half filled, so it works on a local and `out`
    // changes only on success.
    PlistValue parsed;
    if (!parseValue(value, parsed, 0, problem)) {
        if (error) *error = problem;
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool parsePlistPoint(const std::string& text, Vec2& out)
{
    return parseTwoNumbers(text, out.x, out.y);
}

bool parsePlistSize(const std::string& text, Size& out)
{
    return parseTwoNumbers(text, out.width, out.height);
}

bool parsePlistRect(const std::string& text, Rect& out)
{
    std::string origin, size;
    // "{{1,2},{3,4}}" gives "{1,2}" and "{3,4}". A plain "{1,2}" gives "1" and "2", which fail
    // below for lack of braces.
    if (!splitPair(text, origin, size)) return false;
    Vec2 o;
    Size s;
    if (!parsePlistPoint(origin, o) || !parsePlistSize(size, s)) return false;
    out = Rect(o, s);
    return true;
}

}  // namespace engine
