/*
 * Turns a colour name from the recipe into one of the pal constants through a fixed table; the
 * return value says whether the name was known.
 */
#include "Palette.h"

#include <map>

namespace assetgen {

bool paletteColour(const std::string& name, Col& out)
{
    // Names need not match the constants: "red" is keyRed and "panel" is panelTop. Lookup is
    // case-sensitive.
    static const std::map<std::string, Col> named = {
        {"ink", pal::ink},         {"paper", pal::paper},       {"cream", pal::cream},       {"gold", pal::gold},
        {"orange", pal::orange},   {"teal", pal::teal},         {"berry", pal::berry},       {"violet", pal::violet},
        {"grey", pal::grey},       {"white", pal::white},       {"black", pal::black},       {"red", pal::keyRed},
        {"green", pal::keyGreen},  {"blue", pal::keyBlue},      {"light", pal::light},       {"dark", pal::dark},
        {"sky", pal::sky},         {"grass", pal::grass},       {"stone", pal::stone},       {"snow", pal::snow},
        {"panel", pal::panelTop},  {"rim", pal::panelRim},      {"earth", pal::earth},       {"leaf", pal::leaf},
    };
    auto it = named.find(name);
    // On a miss, out keeps its old value.
    if (it == named.end())
        return false;
    out = it->second;
    return true;
}

}  // namespace assetgen
