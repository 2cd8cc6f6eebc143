#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "mi/util/Base64.h"

namespace {

struct Case {
    std::string plain;
    std::string encoded;
};

TEST(Base64, EncodesTheStandardVectors)
{
    const Case cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"123", "MTIz"},
        {"2600", "MjYwMA=="}, {std::string("\0\xff\x10", 3), "AP8Q"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveData(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(ParseData(c.encoded), c.plain) << c.encoded;
    }
}

TEST(Base64, DecodingStopsAtPaddingOrAForeignCharacterAndKeepsPartialGroups)
{
    struct Decoding {
        std::string text;
        std::string bytes;
    };
    const Decoding cases[] = {
        {"Zg", "f"},                // a final group of two characters gives one byte
        {"Zm8", "fo"},              // of three, two bytes
        {"Zm9vY", "foo"},           // a lone trailing character gives nothing
        {"Zm9v!Zm9v", "foo"},       // the first foreign character ends the data
        {"Zm9v\nYmFy", "foo"},      // line breaks are foreign too
        {"Zm9vYg==Zm9v", "foob"},   // nothing after the first "=" is read
        {"=Zm9v", ""},
        {"Zm 9v", "f"},             // "Zm" is a partial group before the blank
        {"\xc3\xa9Zm9v", ""},       // bytes above 127 are foreign
    };
    for (const auto& c : cases) EXPECT_EQ(ParseData(c.text), c.bytes) << c.text;
}

TEST(Base64, RoundTripsRandomBytesOfEveryLength)
{
    std::mt19937 generator(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t length = 0; length < 300; ++length) {
        std::string bytes(length, '\0');
        for (char& b : bytes) b = static_cast<char>(byte(generator));
        const std::string encoded = SaveData(bytes);
        ASSERT_EQ(encoded.size(), (length + 2) / 3 * 4);
        ASSERT_EQ(ParseData(encoded), bytes) << "length " << length;
    }
}

TEST(Base64, DecodesUnterminatedBuffersWithinTheirLength)
{
    // Under the address sanitizer a read past the end of this exact-size buffer would fail.
    const std::vector<char> text = {'Z', 'm', '9', 'v', 'Y'};
    EXPECT_EQ(ParseData(text.data(), text.size()), "foo");
    EXPECT_EQ(ParseData(nullptr, 4), "");
    EXPECT_EQ(SaveData(nullptr, 3), "");
}

}  // namespace
