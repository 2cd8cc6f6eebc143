#pragma once

#include <string>

// Checked reads of the profile's encoded settings. A damaged settings file must not take the
// game down or cost the player what the file still holds: each stored value is read on its own,
// a value that cannot be read or lies outside what the game can hold is replaced and logged once
// (one line per key), and everything else is kept.
namespace StoredValues {

// Values are decoded as the Utils getters decode them: a damaged value keeps what its decodable
// Base64 prefix holds.
// The integer stored under `key`. Missing: `fallback`, silently. Not a whole number: the number
// it starts with (0 when none), as the game has always read it. Outside [min, max]: the nearer
// bound.
int readInteger(const std::string& key, int fallback, int min, int max);

// The list stored under `key` (decimal numbers separated by commas), piece i into values[i].
// Entries without a piece keep their values; pieces beyond `count` are dropped; a piece that is
// no number reads as 0; values outside [min, max] become the nearer bound. Anything but a
// well-formed list of `count` values is logged.
void readList(const std::string& key, int* values, int count, int min, int max);

// Whether `text` is well-formed Base64 (the alphabet, then at most two "=" at the end).
bool isBase64(const std::string& text);

}  // namespace StoredValues
