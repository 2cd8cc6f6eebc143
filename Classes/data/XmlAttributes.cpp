/*
 * Looks up attributes by name and converts them to numbers, capped text or checked file names. A
 * Reader carries a cursor from one lookup to the next, while the free functions build a temporary
 * Reader for a single value. Conversion trouble is logged and still counts as a successful read;
 * only a missing attribute returns false, and it leaves the output as it was.
 */
#include "data/XmlAttributes.h"

#include <tinyxml.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/DocumentLimits.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace xmlattr {

namespace {

void logNotANumber(const TiXmlElement* element, const char* name, const char* text)
{
    engine::log("<%s> attribute \"%s\" is not a number: \"%s\"", element->Value(), name, text);
}

}  // namespace

int leadingInt(const char* text, bool& ok)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // strtol leaves end at the start when it finds no digits, which tells "abc" from a real "0";
    // "12px" is accepted as 12.
    ok = end != text;
    if (!ok) return 0;
    // Where long is wider than int, the cast below would lose high bits without these bounds;
    // where they are equally wide, strtol has already saturated.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float leadingFloat(const char* text, bool& ok)
{
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    ok = end != text;
    return ok ? value : 0.f;
}

// The element is dereferenced at once and kept as a plain pointer, so it must be non-null and
// outlive the Reader.
Reader::Reader(const TiXmlElement* element) : element_(element), next_(element->FirstAttribute()) {}

const char* Reader::find(const char* name)
{
    const TiXmlAttribute* found = nullptr;
    if (next_ && std::strcmp(next_->Name(), name) == 0) {
        found = next_;
    } else {
        // Reached when attributes are out of order, missing, or the cursor has run past the last
        // one. Starting from the first attribute lets earlier ones be read again.
        for (const TiXmlAttribute* a = element_->FirstAttribute(); a; a = a->Next()) {
            if (std::strcmp(a->Name(), name) == 0) {
                found = a;
                break;
            }
        }
    }
    // A miss keeps the cursor, so an absent attribute does not cost the following lookup its quick
    // match.
    if (!found) return nullptr;
    next_ = found->Next();
    return found->Value();
}

bool Reader::readInt(const char* name, int& out)
{
    const char* text = find(name);
    if (!text) return false;
    bool ok = false;
    out = leadingInt(text, ok);
    if (!ok) logNotANumber(element_, name, text);
    return true;
}

bool Reader::readFloat(const char* name, float& out)
{
    const char* text = find(name);
    if (!text) return false;
    bool ok = false;
    out = leadingFloat(text, ok);
    if (!ok) logNotANumber(element_, name, text);
    return true;
}

bool Reader::readText(const char* name, std::string& out)
{
    const char* text = find(name);
    if (!text) return false;
    out = contentText(text, element_->Value(), name);
    return true;
}

std::string contentText(const char* text, const char* element, const char* name)
{
    std::string kept = text;
    if (engine::capUtf8Text(kept)) {
        // The original length comes from text, since kept has already been shortened.
        engine::log("%s %s is %zu bytes long; cut to %zu", element, name, std::strlen(text), kept.size());
    }
    return kept;
}

bool Reader::readFileName(const char* name, std::string& out)
{
    // The cap is applied before the path check, so the name being judged is exactly the one the
    // caller would get.
    if (!readText(name, out)) return false;
    if (!out.empty() && !engine::isContentFileName(out)) {
        engine::log("%s %s=\"%s\" names a file outside the content folders; it is not used", element_->Value(), name,
                    out.c_str());
        out.clear();
    }
    return true;
}

bool readInt(const TiXmlElement* element, const char* name, int& out)
{
    // The cursor is lost after this call; for several attributes of one element, a shared Reader
    // avoids repeated searches.
    return Reader(element).readInt(name, out);
}

bool readFloat(const TiXmlElement* element, const char* name, float& out)
{
    return Reader(element).readFloat(name, out);
}

bool readText(const TiXmlElement* element, const char* name, std::string& out)
{
    return Reader(element).readText(name, out);
}

}  // namespace xmlattr
