#pragma once

#include <tinyxml.h>

#include <map>
#include <string>
#include <vector>

#include "Finding.h"

namespace contentcheck {

enum class AttrType { Integer, Decimal, Text };

struct AttrRule {
    const char* name;
    AttrType type;
};

using Schema = std::vector<AttrRule>;

// A table file of the pack, parsed as the game parses it (UTF-8, from memory).
class TableDocument {
public:
    // Reports a missing, unreadable or empty file; root() is then null.
    bool load(const std::string& dir, const std::string& name, Findings& findings);
    TiXmlElement* root() { return root_; }

private:
    TiXmlDocument document_;
    TiXmlElement* root_ = nullptr;
};

// The attributes of one record checked against its schema: each missing attribute and each
// value that is not of its type is reported. `lossNote` says what the game loses when a required
// attribute is missing (its loader stops there).
class RecordValues {
public:
    RecordValues(const TiXmlElement* element, const Schema& schema, const Place& place, Findings& findings,
                 const std::string& lossNote);

    // The attribute is present and of its type.
    bool has(const char* name) const;
    int integer(const char* name) const;
    double decimal(const char* name) const;
    std::string text(const char* name) const;

private:
    std::map<std::string, int> integers_;
    std::map<std::string, double> decimals_;
    std::map<std::string, std::string> texts_;
};

// The whole text is one integer in the int range (blanks around it allowed).
bool parseWholeInt(const char* text, int& out);
// The whole text is one finite decimal number in the float range.
bool parseWholeDecimal(const char* text, double& out);

// The element's line in its file, 0 when unknown.
int lineOf(const TiXmlNode* node);

}  // namespace contentcheck
