/*
 * Turns the inventory's JSON text into lists of file names, sheets and armatures. parseInventory
 * walks the document section by section through forEachEntry, whose callbacks read one entry at a
 * time with namesOf or stringField. The helpers share one convention: they write a message into
 * error and return false, and that false travels straight up, so the first problem ends the parse
 * and its message is the one kept.
 */
#include "AssetInventory.h"

#include <nlohmann/json.hpp>

#include "TableChecks.h"
#include "engine/base/DocumentLimits.h"

namespace contentcheck {

namespace {

using nlohmann::json;

// The names of one entry: its "name", or every name of its series when it has a "range".
bool namesOf(const json& entry, const std::string& section, std::vector<std::string>& out, std::string& error)
{
    // The order matters: operator[] on a const json must not be given a key that is absent, so
    // contains is tested first.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        error = "an entry of \"" + section + "\" has no name";
        return false;
    }
    const std::string name = entry["name"].get<std::string>();
    if (!entry.contains("range")) {
        out.push_back(name);
        return true;
    }
    // The size and type tests guard the reads after them. Both ends are inclusive, so [3, 5] gives
    // three names and [4, 4] gives one. Bounds are compared as long long, and the cap of 100000
    // keeps the int conversions in the loop below from overflowing.
    const json& range = entry["range"];
    // Series are short: a few dozen frames at most.
    const bool valid = range.is_array() && range.size() == 2 && range[0].is_number_integer() &&
                       range[1].is_number_integer() && range[0].get<long long>() >= 0 &&
                       range[1].get<long long>() >= range[0].get<long long>() &&
                       range[1].get<long long>() <= 100000;
    if (!valid) {
        error = "\"" + name + "\" in \"" + section + "\" has no valid range";
        return false;
    }
    for (int i = range[0].get<int>(); i <= range[1].get<int>(); ++i) {
        std::string expanded;
        if (!expandSeries(name, i, expanded)) {
            error = "\"" + name + "\" in \"" + section + "\" has a range but no single %d";
            return false;
        }
        out.push_back(expanded);
    }
    return true;
}

bool stringField(const json& entry, const char* key, const std::string& section, std::string& out, std::string& error)
{
    if (!entry.contains(key) || !entry[key].is_string()) {
        error = "an entry of \"" + section + "\" has no \"" + key + "\"";
        return false;
    }
    out = entry[key].get<std::string>();
    return true;
}

// Each entry of a section (an absent section has none).
template <class Each>
bool forEachEntry(const json& doc, const char* section, std::string& error, Each each)
{
    if (!doc.contains(section)) return true;
    if (!doc[section].is_array()) {
        error = std::string("\"") + section + "\" is not a list";
        return false;
    }
    for (const json& entry : doc[section]) {
        if (!each(entry)) return false;
    }
    return true;
}

}  // namespace

bool parseInventory(const std::string& text, AssetInventory& out, std::string& error)
{
    out = AssetInventory();
    // Nesting is measured on the raw text, before a tree is built from it.
    if (!engine::jsonNestingWithin(text)) {
        error = "the inventory nests deeper than " + std::to_string(engine::kMaxDocumentNesting) + " levels";
        return false;
    }
    // The false turns parse exceptions off, so malformed text comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the inventory is not a JSON object";
        return false;
    }
    auto plain = [&](const char* section, std::vector<std::string>& into) {
        return forEachEntry(doc, section, error, [&](const json& e) { return namesOf(e, section, into, error); });
    };
    // Atlases are collected with the images and music with the sounds. The chain stops at the
    // first section that fails.
    if (!plain("images", out.images) || !plain("atlases", out.images) || !plain("sounds", out.sounds) ||
        !plain("music", out.sounds) || !plain("particles", out.particles)) {
        return false;
    }
    const bool sheets = forEachEntry(doc, "sheets", error, [&](const json& e) {
        SheetEntry sheet;
        if (!stringField(e, "name", "sheets", sheet.plist, error) || !stringField(e, "image", "sheets", sheet.image, error))
            return false;
        if (e.contains("frames")) {
            if (!e["frames"].is_array()) {
                error = "the frames of \"" + sheet.plist + "\" are not a list";
                return false;
            }
            for (const json& frame : e["frames"]) {
                // Frames go through namesOf too, so a frame entry may be a series with a range.
                if (!namesOf(frame, "sheets", sheet.frames, error)) return false;
            }
        }
        // A sheet is added only once its fields and frames have been read. Entries added before a
        // later failure stay in out, so its contents are complete only when parseInventory returns
        // true.
        out.sheets.push_back(std::move(sheet));
        return true;
    });
    if (!sheets) return false;
    return forEachEntry(doc, "armatures", error, [&](const json& e) {
        ArmatureEntry armature;
        if (!stringField(e, "name", "armatures", armature.config, error) ||
            !stringField(e, "image", "armatures", armature.image, error) ||
            !stringField(e, "plist", "armatures", armature.plist, error))
            return false;
        out.armatures.push_back(std::move(armature));
        return true;
    });
}

}  // namespace contentcheck
