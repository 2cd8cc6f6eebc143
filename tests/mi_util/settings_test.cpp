/*
 * Checks the typed settings helpers, which turn a value into text, encode it as Base64 and keep it
 * in the shared settings store. Reads go the other way: decode, then parse the text. Some tests
 * look into the store directly to pin the stored form. Others call reload(), which replaces the
 * values in memory with those in the file, to see what has really been written.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/DataTestSupport.h"
#include "engine/platform/SettingsStore.h"
#include "mi/util/Base64.h"
#include "mi/util/Utils.h"

namespace {

using engine::SettingsStore;

TEST(EncodedSettings, StoresTheBase64OfEachValuesTextForm)
{
    datatest::ScratchSettings scratch;
    auto& store = SettingsStore::shared();

    EXPECT_TRUE(Utils::setIntegerForKey("int", 123));
    EXPECT_EQ(store.getStringForKey("int"), "MTIz");
    EXPECT_EQ(Utils::getIntegerForKey("int"), 123);

    EXPECT_TRUE(Utils::setIntegerForKey("negative", -5));
    EXPECT_EQ(ParseData(store.getStringForKey("negative")), "-5");
    EXPECT_EQ(Utils::getIntegerForKey("negative"), -5);

    EXPECT_TRUE(Utils::setFloatForKey("float", 1.5f));
    // Floats are stored with six decimals, so smaller fractions do not survive the text form.
    EXPECT_EQ(ParseData(store.getStringForKey("float")), "1.500000");
    EXPECT_FLOAT_EQ(Utils::getFloatForKey("float"), 1.5f);

    EXPECT_TRUE(Utils::setBoolForKey("yes", true));
    EXPECT_TRUE(Utils::setBoolForKey("no", false));
    EXPECT_EQ(ParseData(store.getStringForKey("yes")), "1");
    EXPECT_EQ(ParseData(store.getStringForKey("no")), "0");
    EXPECT_TRUE(Utils::getBoolForKey("yes"));
    EXPECT_FALSE(Utils::getBoolForKey("no"));

    // The length is passed because the text holds a zero byte, where a plain literal would end
    // after "1,0". The comma and "=" show that the content cannot be mistaken for encoding or
    // padding.
    const std::string bytes("1,0\0\xff,=", 7);
    EXPECT_TRUE(Utils::setStringForKey("text", bytes));
    EXPECT_EQ(Utils::getStringForKey("text"), bytes);
}

TEST(EncodedSettings, AMissingKeyReadsAsTheEmptyText)
{
    datatest::ScratchSettings scratch;
    EXPECT_EQ(Utils::getIntegerForKey("never"), 0);
    EXPECT_EQ(Utils::getFloatForKey("never"), 0.f);
    EXPECT_FALSE(Utils::getBoolForKey("never"));
    EXPECT_EQ(Utils::getStringForKey("never"), "");
}

TEST(EncodedSettings, EveryWriteReachesTheFile)
{
    datatest::ScratchSettings scratch;
    Utils::setIntegerForKey("gold", 2600);
    // Throw the memory away and read the file again, as the next start would.
    SettingsStore::shared().reload();
    EXPECT_EQ(Utils::getIntegerForKey("gold"), 2600);
}

TEST(EncodedSettings, ABatchReachesTheFileAllAtOnceWhenCommitted)
{
    datatest::ScratchSettings scratch;
    Utils::setIntegerForKey("gold", 100);
    {
        // While the batch is open, writes change only the values in memory; commit() sends them to
        // the file together.
        Utils::SettingsBatch batch;
        Utils::setIntegerForKey("gold", 40);
        Utils::setStringForKey("plane_level", "1,0,0");
        // A crash now: the next start reads the file as it was before the batch.
        SettingsStore::shared().reload();
        EXPECT_EQ(Utils::getIntegerForKey("gold"), 100);
        EXPECT_EQ(Utils::getStringForKey("plane_level"), "");

        // The reload dropped both pending values, so they have to be set again before the commit.
        Utils::setIntegerForKey("gold", 40);
        Utils::setStringForKey("plane_level", "1,0,0");
        EXPECT_TRUE(batch.commit());
    }
    SettingsStore::shared().reload();
    EXPECT_EQ(Utils::getIntegerForKey("gold"), 40);
    EXPECT_EQ(Utils::getStringForKey("plane_level"), "1,0,0");
    // After the batch every write flushes again.
    Utils::setIntegerForKey("gold", 7);
    SettingsStore::shared().reload();
    EXPECT_EQ(Utils::getIntegerForKey("gold"), 7);
}

TEST(EncodedSettings, CorruptStoredValuesReadAsTheirDecodablePrefix)
{
    datatest::ScratchSettings scratch;
    struct Case {
        std::string stored;
        int integer;
        bool boolean;
        float decimal;
    };
    // The leading number of the decoded text counts: "12abc" gives 12 and "abc" gives 0. Integers
    // out of range stop at INT_MAX or INT_MIN, while the float keeps its size of about 1e14. In
    // "1\0" "5" the literal is split so that the 5 does not join the escape as an octal digit;
    // parsing ends at the zero byte.
    const Case cases[] = {
        {"@@@@", 0, false, 0.f},                      // not Base64 at all
        {"MTIz!", 123, false, 123.f},                 // valid prefix, then garbage
        {SaveData(std::string("12abc")), 12, false, 12.f},
        {SaveData(std::string("abc")), 0, false, 0.f},
        {SaveData(std::string("99999999999999")), INT_MAX, false, 1e14f},
        {SaveData(std::string("-99999999999999")), INT_MIN, false, -1e14f},
        {SaveData(std::string("1")), 1, true, 1.f},
        {SaveData(std::string("2")), 2, false, 2.f},  // only 1 is true
        {SaveData(std::string("1\0" "5", 3)), 1, true, 1.f},
        {"", 0, false, 0.f},
    };
    for (const auto& c : cases) {
        // Writes to the store directly, since the typed setters would encode the text and it would
        // no longer be corrupt.
        SettingsStore::shared().setStringForKey("k", c.stored);
        EXPECT_EQ(Utils::getIntegerForKey("k"), c.integer) << c.stored;
        EXPECT_EQ(Utils::getBoolForKey("k"), c.boolean) << c.stored;
        EXPECT_FLOAT_EQ(Utils::getFloatForKey("k"), c.decimal) << c.stored;
    }
}

}  // namespace
