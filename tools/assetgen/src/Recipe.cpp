/*
 * Reads typed values out of recipe JSON, where a missing or mistyped member yields the caller's
 * default, and connects names in the recipe to painting functions. Args wraps one entry and passes
 * its reads to the j* helpers, which start from jfind. Painters enter one shared registry, where
 * paintImage looks one up and runs it. findEntry searches the recipe last given to
 * setCurrentRecipe, so that call has to come first.
 */
#include "Recipe.h"

#include <cstdio>
#include <cstdlib>

#include "Palette.h"

namespace assetgen {

const Json* jfind(const Json& j, const char* key)
{
    if (!j.is_object())
        return nullptr;
    // The result points into j, so it is valid only while j is alive and unchanged.
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

double jvalue(const Json& v, double def)
{
    if (const auto* d = v.get_ptr<const Json::number_float_t*>())
        return *d;
    if (const auto* i = v.get_ptr<const Json::number_integer_t*>())
        return static_cast<double>(*i);
    if (const auto* u = v.get_ptr<const Json::number_unsigned_t*>())
        return static_cast<double>(*u);
    return def;
}

std::string jstr(const Json& j, const char* key, const std::string& def)
{
    const Json* v = jfind(j, key);
    const auto* s = v ? v->get_ptr<const Json::string_t*>() : nullptr;
    return s ? *s : def;
}

double jnum(const Json& j, const char* key, double def)
{
    const Json* v = jfind(j, key);
    return v ? jvalue(*v, def) : def;
}

// The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
int jint(const Json& j, const char* key, int def) { return static_cast<int>(jnum(j, key, def)); }

bool jbool(const Json& j, const char* key, bool def)
{
    const Json* v = jfind(j, key);
    const auto* b = v ? v->get_ptr<const Json::boolean_t*>() : nullptr;
    return b ? *b : def;
}

bool jpair(const Json& j, const char* key, int& a, int& b)
{
    const Json* v = jfind(j, key);
    if (!v || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        return false;
    // Both elements were checked first, so a and b change together or not at all.
    a = static_cast<int>(jvalue((*v)[0]));
    b = static_cast<int>(jvalue((*v)[1]));
    return true;
}

// Tests only the key: a member holding null counts as present here, yet num() gives its default
// for it.
bool Args::has(const char* key) const { return jfind(j_, key) != nullptr; }
float Args::num(const char* key, float def) const { return static_cast<float>(jnum(j_, key, def)); }
int Args::integer(const char* key, int def) const { return jint(j_, key, def); }
bool Args::flag(const char* key, bool def) const { return jbool(j_, key, def); }
std::string Args::str(const char* key, const std::string& def) const { return jstr(j_, key, def); }

Col Args::col(const char* key, Col def) const
{
    const Json* v = jfind(j_, key);
    const auto* s = v ? v->get_ptr<const Json::string_t*>() : nullptr;
    return s ? parseColour(*s, def) : def;
}

std::vector<float> Args::nums(const char* key) const
{
    std::vector<float> out;
    const Json* v = jfind(j_, key);
    if (!v || !v->is_array())
        return out;
    // Elements that aren't numbers are dropped, so later ones move up: [1, "x", 3] gives two
    // values, 1 and 3.
    for (const Json& e : *v)
        if (e.is_number())
            out.push_back(static_cast<float>(jvalue(e)));
    return out;
}

std::vector<std::string> Args::strs(const char* key) const
{
    std::vector<std::string> out;
    const Json* v = jfind(j_, key);
    if (!v || !v->is_array())
        return out;
    for (const Json& e : *v)
        if (const auto* s = e.get_ptr<const Json::string_t*>())
            out.push_back(*s);
    return out;
}

Col parseColour(const std::string& text, Col def)
{
    if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
        // strtoul stops at the first non-hex character, so "#12zz00" leaves end short of the
        // terminator and gives the default.
        if (end && *end == '\0') {
            if (text.size() == 7)
                return hex(static_cast<std::uint32_t>(v));
            // The low byte is alpha: "#ff800080" splits into 0xff8000 and 0x80, which is 128 /
            // 255, about 0.5.
            return hex(static_cast<std::uint32_t>(v >> 8), static_cast<float>(v & 0xff) / 255.f);
        }
        return def;
    }
    Col named;
    if (paletteColour(text, named))
        return named;
    return def;
}

std::string formatName(const std::string& pattern, int n)
{
    const std::size_t at = pattern.find("%d");
    if (at == std::string::npos)
        return pattern;
    return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

// A function-local static exists from the first call, so RegisterPainter objects in other source
// files can insert during start-up, whatever order those files initialise in.
std::map<std::string, Painter>& painterRegistry()
{
    static std::map<std::string, Painter> registry;
    return registry;
}

namespace {
const Json* g_recipe = nullptr;
}

void setCurrentRecipe(const Json* recipe) { g_recipe = recipe; }
const Json* currentRecipe() { return g_recipe; }

const Json* findEntry(const char* section, const std::string& name)
{
    const Json* list = g_recipe ? jfind(*g_recipe, section) : nullptr;
    if (!list || !list->is_array())
        return nullptr;
    for (const Json& e : *list)
        if (jstr(e, "name") == name)
            return &e;
    return nullptr;
}

bool paintImage(const std::string& painter, Image& img, const Args& args)
{
    auto& reg = painterRegistry();
    auto it = reg.find(painter);
    if (it == reg.end())
        return false;
    it->second(img, args);
    return true;
}

}  // namespace assetgen
