// colors.xml: mixable channels, type codes that match them, ids by position, black last.
#include <map>
#include <tuple>

#include "GameNeeds.h"
#include "TableChecks.h"
#include "TableSupport.h"
#include "XmlRecord.h"

namespace contentcheck {

namespace {

const char* const kFile = "colors.xml";

// Gives the only channel values that pass, so 0 counts as an absent channel, 166 as dark and 255
// as light.
bool mixable(int channel)
{
    return channel == 0 || channel == 166 || channel == 255;
}

// Reads a type code digit by digit: the tens are the number of channels and a units digit of 2
// means both intensities. So 22 becomes "2 channels, both intensities" and 11 becomes "1 channel,
// one intensity".
std::string describeType(int code)
{
    const int channels = code / 10;
    const std::string shades = code % 10 == 2 ? "both intensities" : "one intensity";
    return std::to_string(channels) + (channels == 1 ? " channel" : " channels") + ", " + shades;
}

}  // namespace

// Checks each colour and leaves its type in facts.colours for checkLevels, which counts the types
// a level unlocks. Findings do not stop the loop, so one run reports the problems of every record.
void checkColours(const std::string& dir, TableFacts& facts, Findings& findings)
{
    TableDocument document;
    if (!document.load(dir, kFile, findings)) return;
    const Schema schema = {{"id", AttrType::Integer}, {"level_id", AttrType::Integer}, {"name", AttrType::Text},
                           {"r", AttrType::Integer},  {"g", AttrType::Integer},        {"b", AttrType::Integer},
                           {"type", AttrType::Integer}};
    // The count is needed before the loop, since the black rule depends on knowing which record is
    // last.
    const int count = support::countChildren(document.root(), "color");
    if (count < 2) {
        findings.add(kFile, "", "holds " + std::to_string(count) +
                                    " colours; the game needs at least one playable colour and the black colour last");
    }
    if (count > needs::kColoursMax) {
        findings.add(kFile, "", "holds " + std::to_string(count) + " colours; colour ids index " +
                                    std::to_string(needs::kColoursMax) + " tutorial flags (ids 0 to " +
                                    std::to_string(needs::kColoursMax - 1) + ")");
    }

    // Holds non-black colours only; a black that is out of place gets its own finding below.
    std::map<std::tuple<int, int, int>, std::string> seen;  // channels -> record of their first use
    int position = 0;
    for (const TiXmlElement* e = document.root()->FirstChildElement("color"); e;
         e = e->NextSiblingElement("color"), ++position) {
        const char* name = e->Attribute("name");
        const std::string record =
            "color " + std::to_string(position) + (name ? std::string(" \"") + name + "\"" : std::string());
        const Place place = support::placeOf(kFile, record, e);
        const RecordValues values(e, schema, place, findings, support::lossNote(kFile));
        ColourFacts colour;

        if (values.has("id") && values.integer("id") != position) {
            findings.add(place, "id is " + std::to_string(values.integer("id")) +
                                    "; colours are fetched by position, so the id must be " + std::to_string(position));
        }
        // With six colours, position 5 is the last. A lone colour is both first and last, so it
        // has to be black.
        const bool last = position == count - 1;
        if (values.has("r") && values.has("g") && values.has("b")) {
            const int r = values.integer("r");
            const int g = values.integer("g");
            const int b = values.integer("b");
            bool channelsOk = true;
            // Each channel is tested separately, so a colour with two bad channels gets two
            // findings.
            for (const auto& [letter, channel] : {std::pair<const char*, int>{"r", r}, {"g", g}, {"b", b}}) {
                if (!mixable(channel)) {
                    channelsOk = false;
                    findings.add(place, std::string("channel ") + letter + " is " + std::to_string(channel) +
                                            "; the keys mix only 0, 166 (dark) and 255 (light), so no shot could match it");
                }
            }
            const bool black = r == 0 && g == 0 && b == 0;
            if (black && !last) {
                findings.add(place, "is black, which only the last colour may be (the neutral colour, never unlocked)");
            }
            if (!black && last) {
                findings.add(place, "the last colour is the neutral black the game takes for monsters of type 0, "
                                    "but this one is (" + std::to_string(r) + ", " + std::to_string(g) + ", " +
                                    std::to_string(b) + ")");
            }
            // A type is compared only when all channels are mixable, because a code worked out
            // from an impossible channel would give a misleading second finding. Black is left out
            // as well.
            if (channelsOk && !black && values.has("type")) {
                const int expected = typeCodeForChannels(r, g, b);
                const int type = values.integer("type");
                if (type != expected) {
                    findings.add(place, "type is " + std::to_string(type) + " but these channels need " +
                                            std::to_string(expected) + " (" + describeType(expected) + ")");
                }
            }
            if (!black) {
                const auto key = std::make_tuple(r, g, b);
                // emplace keeps the first record for a set of channels. If positions 1, 3 and 4
                // are all (255, 0, 0), both later ones are reported against position 1.
                const auto [it, fresh] = seen.emplace(key, record);
                if (!fresh) {
                    findings.add(place, "has the same channels as " + it->second +
                                            "; colours must differ, since a hit monster recolours by drawing a colour unlike its own");
                }
            }
            // Stores the type as the table states it, even when it was just reported as not
            // matching the channels. A record lacking a channel or the type does not get marked as
            // known, and checkLevels then leaves it out of its counts.
            if (values.has("type")) {
                colour.known = true;
                colour.type = values.integer("type");
            }
        }
        // Added for every record, even a faulty one, so that an index in facts.colours equals the
        // position in the table and the size equals the number of colours.
        facts.colours.push_back(colour);
    }
    // Not reached when the table fails to load, which lets checkLevels tell an unread table from
    // an empty one.
    facts.coloursRead = true;
}

}  // namespace contentcheck
