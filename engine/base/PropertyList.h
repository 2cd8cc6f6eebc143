#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// A value of an XML property list: the small tree sprite sheets and particle files are made of.
// Reading is forgiving: numbers convert from strings and back, a missing key reads as Null, and
// every accessor has a default.
class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Bool, Dict, Array };
    using Dict = std::map<std::string, PlistValue>;
    using List = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(std::int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    static PlistValue makeDict();
    static PlistValue makeArray();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    std::string asString(const std::string& fallback = "") const;
    std::int64_t asInteger(std::int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;
    double asReal(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asReal(fallback)); }
    bool asBool(bool fallback = false) const;

    // Dict access: the value under `key`, or a shared Null.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    const Dict& dict() const { return dict_; }
    Dict& dict() { return dict_; }
    // Array access.
    const List& array() const { return list_; }
    List& array() { return list_; }

private:
    Type type_ = Type::Null;
    std::string text_;
    std::int64_t integer_ = 0;
    double real_ = 0;
    bool bool_ = false;
    Dict dict_;
    List list_;
};

// Parses a property-list document; false (with `error` set) when it is not one. The root is the
// first value inside <plist> (or the root element itself when it is a value element).
bool parsePropertyList(const std::string& xml, PlistValue& out, std::string* error = nullptr);

// Geometry strings of property lists: "{x,y}" and "{{x,y},{w,h}}". False when malformed.
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistSize(const std::string& text, Size& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace engine
