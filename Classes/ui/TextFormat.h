#pragma once

#include <initializer_list>
#include <string>

// Texts of the string table that take numbers ("Best score: %d"). They come from content, so
// they are expanded here instead of being handed to printf: each integer conversion ("%d", "%i",
// "%u", with an optional "0" or "-" flag and a width) takes the next value, "%%" is a percent
// sign, and anything else (including a conversion with no value left) stays as written.
namespace TextFormat {

std::string withNumbers(const std::string& format, std::initializer_list<int> values);

}  // namespace TextFormat
