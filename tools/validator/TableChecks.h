#pragma once

#include <string>
#include <vector>

#include "Finding.h"

namespace contentcheck {

// A file the tables name (an image, or a frame of a named sheet), with the record naming it.
struct NamedFile {
    std::string name;
    std::string attribute;
    Place place;
};

struct NamedFrame {
    std::string sheet;
    std::string frame;
    std::string attribute;
    Place place;
};

// One colour of the table as far as the other tables need it.
struct ColourFacts {
    bool known = false;  // channels and type read
    int type = 0;
};

struct LevelFacts {
    static constexpr int kUnknownBoss = -2;  // the wave's boss id did not read
    std::vector<int> waveBosses;             // boss id of each wave (-1 none), in position order
};

// What one table tells the checks of the next ones, and the files the tables name.
struct TableFacts {
    bool coloursRead = false;
    std::vector<ColourFacts> colours;
    bool levelsRead = false;
    std::vector<LevelFacts> levels;
    std::vector<NamedFile> images;
    std::vector<NamedFrame> frames;
};

// Each checks one table of the pack in `dir` (missing, unreadable, schema, and what the game
// relies on); the order of the calls is the game's loading order, later ones read `facts`.
void checkStrings(const std::string& dir, Findings& findings);
void checkColours(const std::string& dir, TableFacts& facts, Findings& findings);
void checkLevels(const std::string& dir, TableFacts& facts, Findings& findings);
void checkDialogs(const std::string& dir, const TableFacts& facts, Findings& findings);
void checkProps(const std::string& dir, TableFacts& facts, Findings& findings);
void checkBarbettes(const std::string& dir, TableFacts& facts, Findings& findings);
void checkPlanes(const std::string& dir, TableFacts& facts, Findings& findings);
void checkBooks(const std::string& dir, Findings& findings);

// The colour type code the keys need for a colour: tens digit the channels switched on, units
// digit the intensities needed (0 for black).
int typeCodeForChannels(int r, int g, int b);

// "name" with its single "%d" replaced by `index`; false when the pattern has no "%d", another
// conversion or a second one (the game formats it, so anything else is unsafe).
bool expandSeries(const std::string& pattern, int index, std::string& out);

}  // namespace contentcheck
