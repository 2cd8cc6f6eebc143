#pragma once

// The recipe (recipe.json) lists every file of the pack with the box it is drawn for; this is
// the typed view the painters read their arguments through.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

using Json = nlohmann::json;

// Type-checked reads of a JSON object member (no exceptions: a missing or mistyped member
// gives the default).
const Json* jfind(const Json& j, const char* key);
std::string jstr(const Json& j, const char* key, const std::string& def = "");
double jnum(const Json& j, const char* key, double def = 0.0);
int jint(const Json& j, const char* key, int def = 0);
bool jbool(const Json& j, const char* key, bool def = false);
// A number held by a JSON value (any number type), or the default.
double jvalue(const Json& v, double def = 0.0);
// A JSON array of two numbers.
bool jpair(const Json& j, const char* key, int& a, int& b);

// Lenient accessors: a missing or mistyped key gives the default (the recipe is ours, and the
// self-check reports unknown painters and bad sizes before anything is drawn).
// Holds a reference to the entry: the JSON must outlive the Args (a temporary is fine only
// within one full expression, such as a call to paintImage).
class Args {
public:
    Args(const Json& j, int index) : j_(j), index_(index) {}

    int index() const { return index_; }
    bool has(const char* key) const;
    float num(const char* key, float def = 0.f) const;
    int integer(const char* key, int def = 0) const;
    bool flag(const char* key, bool def = false) const;
    std::string str(const char* key, const std::string& def = "") const;
    // "#rrggbb", "#rrggbbaa" or a palette name.
    Col col(const char* key, Col def) const;
    std::vector<float> nums(const char* key) const;
    std::vector<std::string> strs(const char* key) const;
    const Json& raw() const { return j_; }

private:
    const Json& j_;
    int index_;
};

Col parseColour(const std::string& text, Col def);
// Replaces the first "%d" by the number.
std::string formatName(const std::string& pattern, int n);

using Painter = std::function<void(Image&, const Args&)>;

// Painters register under the names the recipe uses.
std::map<std::string, Painter>& painterRegistry();

struct RegisterPainter {
    RegisterPainter(const char* name, Painter p) { painterRegistry()[name] = std::move(p); }
};

#define ASSETGEN_PAINTER(id, name) \
    static void id(Image& img, [[maybe_unused]] const Args& a); \
    static const RegisterPainter id##_reg(name, id); \
    static void id(Image& img, [[maybe_unused]] const Args& a)

// The recipe being generated, for painters that draw other entries (poses of armatures).
void setCurrentRecipe(const Json* recipe);
const Json* currentRecipe();
// The entry of a section whose "name" is `name`, or null.
const Json* findEntry(const char* section, const std::string& name);

// Draws one image with the named painter; false for an unknown painter.
bool paintImage(const std::string& painter, Image& img, const Args& args);

}  // namespace assetgen
