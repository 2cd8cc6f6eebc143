/*
 * Builds XML tables as strings for tests, from attribute lists that are complete for their record
 * kind. A test takes a base list, derives a changed copy through with() or without(), turns it
 * into text with element(), and wraps one or more elements in table() to get a whole document. The
 * base lists are function-local constants shared by all callers, so changes go into copies and no
 * test can affect another. Attribute order is kept from the base list through to the text.
 */
#pragma once

// Builders of small in-memory tables: every required attribute of each record kind with a
// plausible value, so a test states only what it changes.

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace datatest {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The list is built on the first call and returned by reference to a constant, so it stays valid
// for the rest of the run. The other base lists below work the same way.
inline const Attributes& colorAttributes()
{
    static const Attributes a = {{"id", "0"}, {"level_id", "0"}, {"name", "red"}, {"r", "255"},
                                 {"g", "0"},  {"b", "0"},        {"type", "11"}};
    return a;
}

inline const Attributes& dialogAttributes()
{
    // Every value is text, numbers included, because it goes into the XML as it stands. A test
    // that changes boss_state passes "-1" or "0", not an int.
    static const Attributes a = {{"id", "0"},         {"level", "0"},          {"type", "0"},
                                 {"boss_state", "-1"}, {"wave", "0"},           {"level_state", "0"},
                                 {"wave_pos", "0"},    {"talker_name", "Ada"},  {"content", "Hold the line."},
                                 {"answer", "Yes"},    {"talker_head_id", "0"}, {"talker_name_id", "0"}};
    return a;
}

inline const Attributes& levelAttributes()
{
    // The five prop shares add up to 1.0, while prop_drop_pro is a separate value. A test that
    // raises one share has to lower another to keep that sum.
    static const Attributes a = {{"id", "0"},          {"name", "First light"}, {"description", "Start."},
                                 {"level_logo", "l0.png"}, {"deblocking_color_num", "2"}, {"prop_drop_pro", "0.1"},
                                 {"prop_1", "0.2"},    {"prop_2", "0.2"},       {"prop_3", "0.2"},
                                 {"prop_4", "0.2"},    {"prop_5", "0.2"}};
    return a;
}

// Describes the smallest wave: monster_num is 1 and matches the sum of the ten type counts, of
// which only monster_num_type_single is not zero. A test that changes a count should change
// monster_num too if it wants them to agree. Hostage counts are zero and boss_id is -1, below the
// ids, which start at 0.
inline const Attributes& waveAttributes()
{
    // Keys have to be copied letter for letter, choas_type and choas_duation_time among them.
    // Under another spelling, with() would append a new attribute and leave the one here
    // unchanged.
    static const Attributes a = {{"id", "0"},
                                 {"level_id", "0"},
                                 {"monster_num", "1"},
                                 {"monster_speed", "0.002"},
                                 {"monster_speed_var", "0.0005"},
                                 {"monster_create_space", "1.5"},
                                 {"monster_num_type_single", "1"},
                                 {"monster_num_type_double_single", "0"},
                                 {"monster_num_type_double_double", "0"},
                                 {"monster_num_type_three_single", "0"},
                                 {"monster_num_type_three_double", "0"},
                                 {"bigger_monster_num_type_single", "0"},
                                 {"bigger_monster_num_type_double_single", "0"},
                                 {"bigger_monster_num_type_double_double", "0"},
                                 {"bigger_monster_num_type_three_single", "0"},
                                 {"bigger_monster_num_type_three_double", "0"},
                                 {"hostage_speed", "0.001"},
                                 {"hostage_speed_var", "0"},
                                 {"hostage_create_space", "4"},
                                 {"primary_hostage_num", "0"},
                                 {"discolor_hostage_num", "0"},
                                 {"boss_id", "-1"},
                                 {"boss_speed", "0"},
                                 {"boss_create_time", "0"},
                                 {"choas_type", "0"},
                                 {"choas_duation_time", "0"}};
    return a;
}

inline const Attributes& propAttributes()
{
    // This kind has no id in its list, so passing one to with() adds an attribute instead of
    // replacing one.
    static const Attributes a = {{"name", "Shield"}, {"icon_name", "prop_0.png"}, {"type", "0"}, {"duation_time", "8"}};
    return a;
}

inline const Attributes& barbetteAttributes()
{
    // Muzzles and eyes lie inside the 200 by 100 size and mirror each other around x = 100. The
    // muzzles differ in y, 20 and 30, so a reader that swaps left and right there shows up.
    static const Attributes a = {{"id", "0"},
                                 {"name", "Mk I"},
                                 {"rank", "1"},
                                 {"image_body", "b0_body.png"},
                                 {"image_contener", "b0_contener.png"},
                                 {"image_muzzle", "b0_muzzle.png"},
                                 {"width", "200"},
                                 {"height", "100"},
                                 {"muzzle_left_pos_x", "60"},
                                 {"muzzle_left_pos_y", "20"},
                                 {"muzzle_right_pos_x", "140"},
                                 {"muzzle_right_pos_y", "30"},
                                 {"eye_left_pos_x", "80"},
                                 {"eye_left_pos_y", "50"},
                                 {"eye_right_pos_x", "120"},
                                 {"eye_right_pos_y", "50"},
                                 {"feature_image", "b0_feature.png"},
                                 {"name_image", "b0_name.png"}};
    return a;
}

inline const Attributes& planeAttributes()
{
    static const Attributes a = {{"id", "0"},           {"type", "0"},
                                 {"name", "Kestrel"},   {"image", "plane_0.png"},
                                 {"name_image", "plane_0_name.png"}, {"skill_name", "Sweep"},
                                 {"skill_name_image", "skill_0.png"}, {"discription", "Fast."},
                                 {"dis_image", "plane_0_dis.png"},   {"duation_time", "5"}};
    return a;
}

inline const Attributes& bookAttributes()
{
    // Only the id is an attribute; anything nested in a book goes in through the inner text of
    // element().
    static const Attributes a = {{"id", "0"}};
    return a;
}

inline const Attributes& pageAttributes()
{
    static const Attributes a = {{"id", "0"}, {"type", "0"}, {"page_num", "0"}, {"content", "Once"}, {"content_type", "0"}};
    return a;
}

// `base` with some values replaced (or added), and optionally one attribute left out.
inline Attributes with(const Attributes& base, std::initializer_list<std::pair<std::string, std::string>> changes,
                       const std::string& omitted = "")
{
    Attributes result;
    // Building a map keeps the first of two entries with the same name, so changing "r" to "1" and
    // then to "2" in one call gives "1".
    std::map<std::string, std::string> replaced(changes.begin(), changes.end());
    for (const auto& [name, value] : base) {
        // Skipped before the changes are looked up. A name that is both omitted and changed
        // therefore stays in the map and is added at the end with its new value.
        if (name == omitted) continue;
        auto it = replaced.find(name);
        result.emplace_back(name, it == replaced.end() ? value : it->second);
        // Erased once used, so that what remains in the map is only what the base lacks. The value
        // has to be copied out first, because erasing ends the iterator's life.
        if (it != replaced.end()) replaced.erase(it);
    }
    // Additions come after the base attributes, sorted by name and not in the order the caller
    // gave them.
    for (const auto& extra : replaced) result.push_back(extra);
    return result;
}

// Returns a plain copy if the name is not in the base, so a misspelt name removes nothing and
// raises no error.
inline Attributes without(const Attributes& base, const std::string& omitted)
{
    return with(base, {}, omitted);
}

// Makes one element, self-closing when there is no inner text. The inner text is inserted
// unchanged, so the result of one call can be nested in another. Attribute values are not escaped
// either: a caller who needs an ampersand or a double quote passes it already written as an XML
// entity.
inline std::string element(const std::string& name, const Attributes& attributes, const std::string& inner = "")
{
    std::string xml = "<" + name;
    for (const auto& [key, value] : attributes) xml += " " + key + "=\"" + value + "\"";
    return inner.empty() ? xml + "/>" : xml + ">" + inner + "</" + name + ">";
}

// Several elements are joined into one body by plain string concatenation. Passing rootAttributes
// replaces the default version attribute altogether, so a test that wants both has to repeat the
// version.
inline std::string table(const std::string& body, const std::string& rootAttributes = "version=\"1\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data " + rootAttributes + ">" + body + "</data>";
}

}  // namespace datatest
