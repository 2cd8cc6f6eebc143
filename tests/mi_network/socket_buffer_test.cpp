/*
 * Pins down the byte layout and chunk growth of MISocketBuffer, and what its reads do when data
 * runs out. Tests write through the public calls, then compare the raw bytes, the chunk bounds or
 * the values read back. A missing byte reads as 0xFF and logs an assertion, and the decoding of
 * truncated responses rests on that. The read position moves separately from the written data.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "mi/network/MISocketBuffer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes dataOf(const MISocketBuffer& buffer)
{
    Bytes out;
    buffer.appendDataTo(out);
    return out;
}

Bytes pattern(int size)
{
    Bytes out(static_cast<std::size_t>(size));
    // Since 7 is odd, the values repeat only every 256 bytes, so a small shift or a lost byte at a
    // chunk boundary shows up in the comparison.
    for (int i = 0; i < size; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 3);
    return out;
}

TEST(SocketBuffer, WritesGrowByChunksAndReadBackInOrder)
{
    MISocketBuffer buffer(1024);
    const Bytes data = pattern(3100);
    buffer.write(data.data(), 1000);
    buffer.write(data.data() + 1000, 100);
    buffer.write(data.data() + 1100, 2000);

    ASSERT_EQ(buffer.getChunkCount(), 3);
    // The first write leaves 24 bytes free. The second fills them and opens a 1024-byte chunk for
    // its other 76. The third fills the 948 bytes left there, and its remaining 1052 exceed 1024,
    // so the last chunk is made exactly that long: 2048 to 3100.
    const std::vector<std::pair<int, int>> expected = {{0, 1024}, {1024, 2048}, {2048, 3100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buffer.getChunk(i)->getStart(), expected[i].first) << i;
        EXPECT_EQ(buffer.getChunk(i)->getEnd(), expected[i].second) << i;
    }
    EXPECT_EQ(buffer.getDataLength(), 3100);
    EXPECT_EQ(dataOf(buffer), data);

    Bytes back(3100);
    EXPECT_EQ(buffer.read(back.data(), 3100), 3100);
    EXPECT_EQ(back, data);
}

struct WriteCase {
    const char* name;
    std::function<void(MISocketBuffer&)> write;
    Bytes expected;
};

TEST(SocketBuffer, WritesAreBigEndian)
{
    // Strings carry a 4-byte length and no terminator, so an empty one is four zero bytes.
    // Negative numbers go out in two's complement, highest byte first.
    const std::vector<WriteCase> cases = {
        {"int 1", [](MISocketBuffer& b) { b.writeInt(1); }, {0, 0, 0, 1}},
        {"int -1", [](MISocketBuffer& b) { b.writeInt(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"short -2", [](MISocketBuffer& b) { b.writeShort(-2); }, {0xFF, 0xFE}},
        {"long long 1", [](MISocketBuffer& b) { b.writeLongLong(1); }, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"long long min", [](MISocketBuffer& b) { b.writeLongLong(LLONG_MIN); }, {0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"char -1", [](MISocketBuffer& b) { b.writeChar(-1); }, {0xFF}},
        {"string", [](MISocketBuffer& b) { b.writeString("abc"); }, {0, 0, 0, 3, 'a', 'b', 'c'}},
        {"empty string", [](MISocketBuffer& b) { b.writeString(""); }, {0, 0, 0, 0}},
    };
    for (const WriteCase& c : cases) {
        MISocketBuffer buffer(1024);
        c.write(buffer);
        EXPECT_EQ(dataOf(buffer), c.expected) << c.name;
    }
}

struct ReadCase {
    const char* name;
    int capacity;  // a received frame's buffer is exactly as large as its bytes
    Bytes bytes;
    std::function<std::string(MISocketBuffer&)> read;
    std::string expected;
    bool asserts;
};

std::string hex(long long value)
{
    char text[32];
    // Leading zeros are not printed: 0x00000001FFFFFFFF comes out as "1ffffffff".
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(SocketBuffer, ReadsStopAtTheLastChunk)
{
    // The cast to unsigned comes before the widening to long long; without it 0x80000001 would be
    // sign-extended and print as ffffffff80000001.
    const auto readInt = [](MISocketBuffer& b) { return hex(static_cast<std::uint32_t>(b.readInt())); };
    const auto readShort = [](MISocketBuffer& b) { return hex(static_cast<std::uint16_t>(b.readShort())); };
    const auto readLong = [](MISocketBuffer& b) { return hex(b.readLongLong()); };
    const auto readChar = [](MISocketBuffer& b) { return std::to_string(b.readChar()); };
    const auto readString = [](MISocketBuffer& b) { return "[" + b.readString() + "]"; };
    // Running out of chunk is what asserts, not running out of written data. AA BB in a 2-byte
    // buffer reads as aabbffff with an assertion; in an 8-byte buffer the same read gets the
    // chunk's zeros, aabb0000, and stays quiet. A string with too large a length returns the bytes
    // there are, and one with a negative length is empty and does not assert.
    const std::vector<ReadCase> cases = {
        {"int, all there", 4, {0x80, 0, 0, 1}, readInt, "80000001", false},
        {"int, two bytes left", 2, {0xAA, 0xBB}, readInt, "aabbffff", true},
        {"int, nothing left", 0, {}, [](MISocketBuffer& b) { return std::to_string(b.readInt()); }, "-1", true},
        {"short, one byte left", 1, {0x12}, readShort, "12ff", true},
        {"long long, four bytes left", 4, {0, 0, 0, 1}, readLong, "1ffffffff", true},
        {"char, nothing left", 0, {}, readChar, "-1", true},
        {"char, signed", 1, {0xFE}, readChar, "-2", false},
        {"past the data but inside the chunk", 8, {0xAA, 0xBB}, readInt, "aabb0000", false},
        {"string", 7, {0, 0, 0, 3, 'a', 'b', 'c'}, readString, "[abc]", false},
        {"string longer than the bytes left", 7, {0, 0, 0, 10, 'a', 'b', 'c'}, readString, "[abc]", true},
        {"string of a huge length", 4, {0x7F, 0xFF, 0xFF, 0xFF}, readString, "[]", true},
        {"string of a negative length", 5, {0xFF, 0xFF, 0xFF, 0xFE, 'x'}, readString, "[]", false},
    };
    for (const ReadCase& c : cases) {
        // A new capture for each case, so an assertion logged by an earlier one cannot satisfy
        // this check.
        engine::ScopedLogCapture log;
        MISocketBuffer buffer(c.capacity);
        buffer.write(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(c.read(buffer), c.expected) << c.name;
        EXPECT_EQ(log.contains("Assert failed: read buffer NULL"), c.asserts) << c.name;
        // A failed read must not push the position past the capacity, however large the requested
        // length was.
        EXPECT_LE(buffer.getReadPosition(), buffer.getCapacity()) << c.name;
    }
}

TEST(SocketBuffer, AssertionNamesTheSourceLine)
{
    engine::ScopedLogCapture log;
    MISocketBuffer buffer(0);
    std::uint8_t untouched[3] = {1, 2, 3};
    // Nothing can be copied, so the count is 0 and the target keeps its old bytes. This is why a
    // caller that fills its variable with 0xFF beforehand sees 0xFF for missing bytes.
    EXPECT_EQ(buffer.read(untouched, 3), 0);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[2], 3);
    EXPECT_TRUE(log.contains("Classes/mi/network/MISocketBuffer.cpp function:read line:")) << log.text();
}

TEST(SocketBuffer, ValuesCrossChunkBoundaries)
{
    MISocketBuffer buffer(1024);
    // Leaves two bytes in the first chunk, so the 8-byte integer is split two and six, and the
    // string lies wholly in the second chunk.
    const Bytes filler = pattern(1022);
    buffer.write(filler.data(), 1022);
    buffer.writeLongLong(0x0102030405060708LL);
    buffer.writeString("across");
    EXPECT_EQ(buffer.getChunkCount(), 2);

    Bytes skipped(1022);
    buffer.read(skipped.data(), 1022);
    EXPECT_EQ(buffer.readLongLong(), 0x0102030405060708LL);
    EXPECT_EQ(buffer.readString(), "across");
}

TEST(SocketBuffer, RoomMadeAheadIsFilledBeforeTheNewChunk)
{
    MISocketBuffer buffer(4);
    const Bytes data = pattern(10);
    buffer.write(data.data(), 2);
    // Makes room while the first chunk is half full. The new chunk starts at 4, the end of the
    // first chunk's capacity, not at 2, where the data ends.
    buffer.resize(10);
    ASSERT_EQ(buffer.getChunkCount(), 2);
    EXPECT_EQ(buffer.getChunk(1)->getStart(), 4);
    // Two bytes go into the first chunk and six into the second. Starting in the new chunk would
    // leave a gap in the data.
    buffer.write(data.data() + 2, 8);
    EXPECT_EQ(buffer.getDataLength(), 10);
    EXPECT_EQ(buffer.getChunkCount(), 2);
    EXPECT_EQ(dataOf(buffer), data);
}

}  // namespace
