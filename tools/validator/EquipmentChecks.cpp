// props.xml, barbettes.xml and planes.xml: the records the game indexes by position, the
// images and sheet frames they name, and the geometry the turret is drawn from.
#include "GameNeeds.h"
#include "TableChecks.h"
#include "TableSupport.h"
#include "XmlRecord.h"

namespace contentcheck {

namespace {

// Reports a wrong number of records against the whole file. The caller goes on to check the
// records that are there.
void expectCount(const char* file, int count, int wanted, const std::string& why, Findings& findings)
{
    if (count != wanted) {
        findings.add(file, "", "holds " + std::to_string(count) + " records; the game needs " + std::to_string(wanted) +
                                   " (" + why + ")");
    }
}

// Compares the id with the zero-based place of the record in the file, so the third record must
// have id 2. One record inserted in the middle makes every later id wrong, and each of them is
// reported.
void expectIdAtPosition(const RecordValues& v, int position, const Place& place, const char* what, Findings& findings)
{
    if (v.has("id") && v.integer("id") != position) {
        findings.add(place, "id is " + std::to_string(v.integer("id")) + "; " + what +
                                " are fetched by position, so the id must be " + std::to_string(position));
    }
}

// Only notes the file name, with the attribute and place it came from. Whether the image exists is
// left to checkAssets, so that table checks can run without the asset files.
void nameImage(const RecordValues& v, const char* attribute, const Place& place, TableFacts& facts)
{
    if (v.has(attribute)) facts.images.push_back({v.text(attribute), attribute, place});
}

}  // namespace

// Props carry no id in their schema; their type takes its place as the value tied to position.
void checkProps(const std::string& dir, TableFacts& facts, Findings& findings)
{
    const char* const file = "props.xml";
    TableDocument document;
    if (!document.load(dir, file, findings)) return;
    const Schema schema = {{"name", AttrType::Text},
                           {"icon_name", AttrType::Text},
                           {"type", AttrType::Integer},
                           {"duation_time", AttrType::Decimal}};
    expectCount(file, support::countChildren(document.root(), "prop"), needs::kProps,
                "one per drop chance prop_1 to prop_5", findings);
    int position = 0;
    for (const TiXmlElement* e = document.root()->FirstChildElement("prop"); e;
         e = e->NextSiblingElement("prop"), ++position) {
        const Place place = support::placeOf(file, "prop " + std::to_string(position), e);
        const RecordValues v(e, schema, place, findings, support::lossNote(file));
        // Entry k is drawn by the chance prop_(k+1), whose kind is type k + 1.
        if (v.has("type") && v.integer("type") != position + 1) {
            findings.add(place, "type is " + std::to_string(v.integer("type")) + " but entry " +
                                    std::to_string(position) + " is drawn by prop_" + std::to_string(position + 1) +
                                    ", the chance of kind " + std::to_string(position + 1));
        }
        // Zero is refused as well as negative values.
        if (v.has("duation_time") && v.decimal("duation_time") <= 0) {
            findings.add(place, "duation_time is " + support::decimalText(v.decimal("duation_time")) + "; a prop needs a duration above 0");
        }
        nameImage(v, "icon_name", place, facts);
    }
}

// Checks the turret's size and drawing points, then lists the sheet frames and images each
// barbette names. The frames are only collected here, for the asset check to look up in the sheet.
void checkBarbettes(const std::string& dir, TableFacts& facts, Findings& findings)
{
    const char* const file = "barbettes.xml";
    TableDocument document;
    if (!document.load(dir, file, findings)) return;
    const Schema schema = {{"id", AttrType::Integer},
                           {"name", AttrType::Text},
                           {"rank", AttrType::Integer},
                           {"image_body", AttrType::Text},
                           {"image_contener", AttrType::Text},
                           {"image_muzzle", AttrType::Text},
                           {"width", AttrType::Decimal},
                           {"height", AttrType::Decimal},
                           {"muzzle_left_pos_x", AttrType::Decimal},
                           {"muzzle_left_pos_y", AttrType::Decimal},
                           {"muzzle_right_pos_x", AttrType::Decimal},
                           {"muzzle_right_pos_y", AttrType::Decimal},
                           {"eye_left_pos_x", AttrType::Decimal},
                           {"eye_left_pos_y", AttrType::Decimal},
                           {"eye_right_pos_x", AttrType::Decimal},
                           {"eye_right_pos_y", AttrType::Decimal},
                           {"feature_image", AttrType::Text},
                           {"name_image", AttrType::Text}};
    expectCount(file, support::countChildren(document.root(), "barbette"), needs::kBarbettes,
                "barbette levels 0 to " + std::to_string(needs::kBarbettes - 1), findings);
    int position = 0;
    for (const TiXmlElement* e = document.root()->FirstChildElement("barbette"); e;
         e = e->NextSiblingElement("barbette"), ++position) {
        const Place place = support::placeOf(file, "barbette " + std::to_string(position), e);
        const RecordValues v(e, schema, place, findings, support::lossNote(file));
        expectIdAtPosition(v, position, place, "barbettes", findings);

        // Both sizes are read at once but used only when both are present, since the points below
        // can be judged only against a complete size.
        const bool sized = v.has("width") && v.has("height");
        const double width = v.decimal("width");
        const double height = v.decimal("height");
        // A size that is not positive gives one finding and skips the points, which would
        // otherwise nearly all be reported as outside the image.
        if (sized && (width <= 0 || height <= 0)) {
            findings.add(place, "the image size " + support::decimalText(width) + " x " + support::decimalText(height) + " must be above 0");
        } else if (sized) {
            // Builds the attribute names from the part, so "muzzle" gives muzzle_left_pos_x and
            // its three companions. These must match the names in the schema above.
            for (const char* part : {"muzzle", "eye"}) {
                const std::string p = part;
                const std::string lx = p + "_left_pos_x", ly = p + "_left_pos_y";
                const std::string rx = p + "_right_pos_x", ry = p + "_right_pos_y";
                // A part needs all four of its coordinates; if one is absent, only that part is
                // skipped and the other is still checked.
                if (!v.has(lx.c_str()) || !v.has(ly.c_str()) || !v.has(rx.c_str()) || !v.has(ry.c_str())) continue;
                for (const std::string& x : {lx, rx}) {
                    // The edges belong to the image: with a width of 100, both 0 and 100 pass and
                    // 100.5 is reported. The heights below follow the same rule.
                    if (v.decimal(x.c_str()) < 0 || v.decimal(x.c_str()) > width) {
                        findings.add(place, x + " " + support::decimalText(v.decimal(x.c_str())) + " lies outside the image's width " +
                                                support::decimalText(width));
                    }
                }
                for (const std::string& y : {ly, ry}) {
                    if (v.decimal(y.c_str()) < 0 || v.decimal(y.c_str()) > height) {
                        findings.add(place, y + " " + support::decimalText(v.decimal(y.c_str())) + " lies outside the image's height " +
                                                support::decimalText(height));
                    }
                }
                // Equal values count as a breach too: left and right both at 40 leave a width of
                // 0.
                if (v.decimal(rx.c_str()) <= v.decimal(lx.c_str())) {
                    findings.add(place, "the right " + p + " point is not right of the left one, so the " + p +
                                            " would be drawn with no width");
                }
            }
        }

        // These two attributes hold frame names inside the barbette sheet, not files of their own,
        // so they go to facts.frames rather than facts.images.
        for (const char* frame : {"image_body", "image_contener"}) {
            if (v.has(frame)) facts.frames.push_back({needs::kBarbetteSheet, v.text(frame), frame, place});
        }
        if (v.has("image_muzzle")) {
            const std::string pattern = v.text("image_muzzle");
            std::string name;
            // Tries the pattern once with frame 0 before the loop, so a bad pattern gives one
            // finding instead of one per frame.
            if (!expandSeries(pattern, 0, name)) {
                findings.add(place, "image_muzzle \"" + pattern +
                                        "\" must hold exactly one %d (the game formats it with the frame number) and "
                                        "no other % conversion");
            } else {
                // The frame count follows the record's position, not its id, so a wrong id does
                // not change which frames are expected. At position 1 the pattern "p_%d.png" needs
                // p_0.png to p_4.png, five frames; at position 0 it needs four, ending at p_3.png.
                for (int i = 0; i < needs::muzzleFrames(position); ++i) {
                    expandSeries(pattern, i, name);
                    facts.frames.push_back({needs::kBarbetteSheet, name, "image_muzzle", place});
                }
            }
        }
        // Unlike the frames above, these two name separate image files.
        nameImage(v, "feature_image", place, facts);
        nameImage(v, "name_image", place, facts);
    }
}

// Checks the planes' ids, skill types and durations, and notes their four images for the asset
// check.
void checkPlanes(const std::string& dir, TableFacts& facts, Findings& findings)
{
    const char* const file = "planes.xml";
    TableDocument document;
    if (!document.load(dir, file, findings)) return;
    const Schema schema = {{"id", AttrType::Integer},          {"type", AttrType::Integer},
                           {"name", AttrType::Text},           {"image", AttrType::Text},
                           {"name_image", AttrType::Text},     {"skill_name", AttrType::Text},
                           {"skill_name_image", AttrType::Text}, {"discription", AttrType::Text},
                           {"dis_image", AttrType::Text},      {"duation_time", AttrType::Decimal}};
    expectCount(file, support::countChildren(document.root(), "plane"), needs::kPlanes, "planes 0 to 2", findings);
    int position = 0;
    for (const TiXmlElement* e = document.root()->FirstChildElement("plane"); e;
         e = e->NextSiblingElement("plane"), ++position) {
        const Place place = support::placeOf(file, "plane " + std::to_string(position), e);
        const RecordValues v(e, schema, place, findings, support::lossNote(file));
        expectIdAtPosition(v, position, place, "planes", findings);
        // Only the range is checked. The type is not tied to the position, so two planes with the
        // same type raise no finding.
        if (v.has("type") && (v.integer("type") < 0 || v.integer("type") >= needs::kPlaneTypes)) {
            findings.add(place, "type is " + std::to_string(v.integer("type")) +
                                    "; it selects the skill, 0 (wind), 1 (single-colour world) or 2 (lightning)");
        }
        if (v.has("duation_time") && v.decimal("duation_time") <= 0) {
            findings.add(place, "duation_time is " + support::decimalText(v.decimal("duation_time")) +
                                    "; the skill needs a duration above 0");
        }
        // The attributes name, skill_name and discription are plain text in the schema and are not
        // looked up as files.
        for (const char* image : {"image", "name_image", "skill_name_image", "dis_image"}) nameImage(v, image, place, facts);
    }
}

}  // namespace contentcheck
