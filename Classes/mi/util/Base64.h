#pragma once

#include <cstddef>
#include <string>

// Standard Base64 (RFC 4648 alphabet, "=" padding) over raw bytes; the encoded settings store
// every value in this form.

// Encodes `length` bytes.
std::string SaveData(const unsigned char* bytes, std::size_t length);
std::string SaveData(const std::string& bytes);

// Decodes groups of four characters until the end of the text, the first "=" or the first
// character outside the alphabet, where decoding stops silently; a final group of two or three
// characters yields one or two bytes. Never reads past `length`.
std::string ParseData(const char* text, std::size_t length);
std::string ParseData(const std::string& text);
