/*
 * Checks how MIFrameReader cuts a byte stream into length-prefixed frames. The tests feed it
 * streams built with the loopback helpers and look at three things: the status, the number of
 * bytes used, and the frame taken. The caller has to advance by the used count and take a finished
 * frame before the reader goes on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LoopbackServer.h"
#include "mi/network/MIFrameReader.h"
#include "mi/network/MISocket.h"

namespace {

using nettest::Bytes;
using nettest::be32;
using nettest::frame;
using nettest::join;

// Feeds `stream` in pieces of `piece` bytes; returns every frame's payload.
std::vector<Bytes> readAll(const Bytes& stream, std::size_t piece, MIFrameReader::Status& last)
{
    MIFrameReader reader(MISocket::MAX_FRAME_PAYLOAD);
    std::vector<Bytes> frames;
    last = MIFrameReader::Status::NeedMore;
    // Advances by what the reader used, not by what was offered: a piece holding the end of one
    // frame and the start of the next is partly used, and its rest is offered again.
    for (std::size_t offset = 0; offset < stream.size();) {
        const std::size_t size = std::min(piece, stream.size() - offset);
        std::size_t used = 0;
        last = reader.feed(stream.data() + offset, size, used);
        offset += used;
        if (last == MIFrameReader::Status::TooLarge) break;
        if (last == MIFrameReader::Status::FrameReady) {
            auto payload = reader.takeFrame();
            Bytes bytes;
            payload->appendDataTo(bytes);
            EXPECT_EQ(payload->getReadPosition(), 0);
            // The payload buffer is exactly as large as the frame, so a read beyond the payload
            // also leaves the chunk.
            EXPECT_EQ(payload->getCapacity(), static_cast<int>(bytes.size()));
            frames.push_back(bytes);
        }
    }
    return frames;
}

TEST(FrameReader, FramesSurviveAnySplit)
{
    const Bytes first = join({be32(0), be32(0), be32(7)});
    const Bytes empty;
    const Bytes second = join({be32(1), be32(42), Bytes(3000, 0x5A)});
    const Bytes stream = join({frame(first), frame(empty), frame(second)});
    // Pieces of 1 and 3 split the 4-byte prefix itself. The stream is 16 + 4 + 3012 = 3032 bytes,
    // so a 1024-byte piece holds the first two frames and the start of the third.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{1024}, stream.size()}) {
        MIFrameReader::Status last;
        const std::vector<Bytes> frames = readAll(stream, piece, last);
        ASSERT_EQ(frames.size(), 3u) << piece;
        EXPECT_EQ(frames[0], first) << piece;
        EXPECT_EQ(frames[1], empty) << piece;
        EXPECT_EQ(frames[2], second) << piece;
    }
}

TEST(FrameReader, LengthAboveTheLimitIsRefusedAndTheLimitItselfIsNot)
{
    struct Case {
        std::uint32_t length;
        MIFrameReader::Status expected;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, MIFrameReader::Status::TooLarge},
        {MISocket::MAX_FRAME_PAYLOAD + 1, MIFrameReader::Status::TooLarge},
        {MISocket::MAX_FRAME_PAYLOAD, MIFrameReader::Status::NeedMore},
    };
    for (const Case& c : cases) {
        MIFrameReader reader(MISocket::MAX_FRAME_PAYLOAD);
        // Just the prefix is fed, so the verdict must come from the length alone, before a payload
        // byte arrives. At the limit the reader still wants the payload; one above, it refuses.
        const Bytes prefix = be32(c.length);
        std::size_t used = 0;
        EXPECT_EQ(reader.feed(prefix.data(), prefix.size(), used), c.expected) << c.length;
        EXPECT_EQ(reader.getFrameLength(), c.length);
        EXPECT_FALSE(reader.takeFrame());
    }
}

TEST(FrameReader, FrameAtTheLimitIsDelivered)
{
    MIFrameReader reader(MISocket::MAX_FRAME_PAYLOAD);
    // Complements the case above: a payload of exactly the limit must also come out whole, in a
    // single feed.
    const Bytes stream = frame(Bytes(MISocket::MAX_FRAME_PAYLOAD, 0x11));
    std::size_t used = 0;
    EXPECT_EQ(reader.feed(stream.data(), stream.size(), used), MIFrameReader::Status::FrameReady);
    EXPECT_EQ(used, stream.size());
    EXPECT_EQ(reader.takeFrame()->getDataLength(), static_cast<int>(MISocket::MAX_FRAME_PAYLOAD));
}

TEST(FrameReader, StopsAtTheEndOfEachFrame)
{
    MIFrameReader reader(64);
    const Bytes stream = join({frame(be32(5)), frame(be32(6))});
    std::size_t used = 0;
    ASSERT_EQ(reader.feed(stream.data(), stream.size(), used), MIFrameReader::Status::FrameReady);
    // Four prefix bytes plus four payload bytes; the second frame stays untouched in the input.
    EXPECT_EQ(used, 8u);
    // Until the frame is taken, nothing more is consumed.
    EXPECT_EQ(reader.feed(stream.data() + used, stream.size() - used, used), MIFrameReader::Status::FrameReady);
    EXPECT_EQ(used, 0u);
    EXPECT_EQ(reader.takeFrame()->readInt(), 5);
    EXPECT_TRUE(reader.isBetweenFrames());

    // Half of the second frame.
    EXPECT_EQ(reader.feed(stream.data() + 8, 6, used), MIFrameReader::Status::NeedMore);
    EXPECT_FALSE(reader.isBetweenFrames());
    // Of the six bytes fed, four were the prefix; the received length counts the two payload bytes
    // alone.
    EXPECT_EQ(reader.getReceivedLength(), 2u);
}

}  // namespace
