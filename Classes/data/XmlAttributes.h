#pragma once

#include <string>

class TiXmlAttribute;
class TiXmlElement;

// Reading the attributes of a table element. Each read returns false when the attribute is
// missing (the record then fails, which ends its table). A present attribute whose text does not
// start with a number reads as 0 and is logged with the element and attribute names.
namespace xmlattr {

// Reads the attributes of one element. Records ask for them in the order of their schema, which
// is the order the files use, so each lookup first tries the attribute after the previous one
// and only then searches the element.
class Reader {
public:
    explicit Reader(const TiXmlElement* element);

    bool readInt(const char* name, int& out);
    // Decimal numbers, read as the "%f" conversion does.
    bool readFloat(const char* name, float& out);
    bool readText(const char* name, std::string& out);
    // A text naming a file of the pack. A name that is absolute or leads out of the pack reads
    // as empty (logged): the record stays, the file is never opened.
    bool readFileName(const char* name, std::string& out);

private:
    const char* find(const char* name);

    const TiXmlElement* element_;
    const TiXmlAttribute* next_;
};

// A text of the content as the game keeps it: cut to engine::kMaxContentTextBytes, logged with the
// element and the attribute (or name) it came from.
std::string contentText(const char* text, const char* element, const char* name);

bool readInt(const TiXmlElement* element, const char* name, int& out);
bool readFloat(const TiXmlElement* element, const char* name, float& out);
bool readText(const TiXmlElement* element, const char* name, std::string& out);

// The leading number of a text (after optional blanks and sign), clamped to the int range;
// `ok` is false when the text holds no number (the result is then 0).
int leadingInt(const char* text, bool& ok);
float leadingFloat(const char* text, bool& ok);

}  // namespace xmlattr
