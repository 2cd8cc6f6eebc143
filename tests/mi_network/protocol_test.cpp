/*
 * Covers encoding and decoding of protocols without a connection. Payloads are built by hand,
 * wrapped in a buffer as if received, and decoded on the calling thread. The shared client and the
 * notification decoder are static state, so the fixture sets them up and tears them down around
 * each test.
 */
#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "engine/base/RefPtr.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocket.h"

namespace {

using nettest::Bytes;
using nettest::be32;
using nettest::join;
using nettest::ValueRequest;

engine::RefPtr<MISocketBuffer> received(const Bytes& bytes)
{
    // The capacity equals the byte count, as in a received frame, so a short payload runs out of
    // chunk and the missing bytes read as 0xFF.
    auto buffer = engine::makeRef<MISocketBuffer>(static_cast<int>(bytes.size()));
    buffer->write(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

class Protocol : public ::testing::Test {
protected:
    void SetUp() override { MISocket::initStatic(nullptr); }
    void TearDown() override { MISocket::finalizeStatic(); }
};

TEST_F(Protocol, ResponsesDecodeTheirResultCode)
{
    struct Case {
        const char* name;
        Bytes payload;  // after the frame kind
        bool hasResult;
        int result;
        int failedReason;
        const char* outcome;
        int answer;
    };
    // The first integer is the result code: 7 fails, and the next integer, 2, is the reason. With
    // a local answer no code is read, so 42 is already the answer. The two zero bytes of the short
    // payload are padded to 0x0000FFFF, which is not 0 and so fails; the reason then finds nothing
    // and reads as -1.
    const Case cases[] = {
        {"failure", join({be32(7), be32(2)}), false, 7, 2, "failed", 0},
        {"success", join({be32(0), be32(42)}), false, 0, 0, "success", 42},
        {"answered locally", join({be32(42)}), true, 0, 0, "success", 42},
        {"cut short", {0, 0}, false, 0x0000FFFF, -1, "failed", 0},
    };
    for (const Case& c : cases) {
        // Each decode drops the shared client, so every case needs a new one for the last check to
        // mean anything.
        MISocket::newSocket();
        auto request = engine::makeRef<ValueRequest>(1, 0);
        request->setHasResult(c.hasResult);
        // The temporary handle dies at the end of this statement, so the request must hold its own
        // reference for decode to use.
        request->setResponseBuffer(received(c.payload).get());
        request->decode();
        EXPECT_EQ(request->getResult(), c.result) << c.name;
        EXPECT_EQ(request->getFailedReason(), c.failedReason) << c.name;
        EXPECT_EQ(request->outcome, c.outcome) << c.name;
        EXPECT_EQ(request->answer, c.answer) << c.name;
        // A connection carries one response: decoding it drops the shared client.
        EXPECT_EQ(MISocket::sharedSocket(), nullptr) << c.name;
    }
}

TEST_F(Protocol, NotificationsDecodeWithoutTouchingTheClient)
{
    auto notify = engine::makeRef<nettest::TextNotify>(42, received(join({be32(2), {'h', 'i'}})).get());
    notify->decode();
    EXPECT_EQ(notify->text, "hi");
    EXPECT_NE(MISocket::sharedSocket(), nullptr);
}

TEST_F(Protocol, NotificationsAreBuiltByTheInstalledDecoder)
{
    const Bytes known = join({be32(42), be32(3), {'a', 'b', 'c'}});
    // SetUp installed no decoder, so even a well-formed notification yields null.
    EXPECT_FALSE(MIProtocol::notifyProtocolFromBuffer(received(known).get()));

    auto decoder = engine::makeRef<nettest::TextNotifyDecoder>();
    // A second initStatic without finalizing first replaces the decoder.
    MISocket::initStatic(decoder.get());
    EXPECT_EQ(MIProtocol::sharedDecoder(), decoder.get());
    engine::RefPtr<MIProtocol> built = MIProtocol::notifyProtocolFromBuffer(received(known).get());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->getType(), MIProtocol::TYPE_NOTIFY);
    EXPECT_EQ(built->getID(), 42);
    built->decode();
    EXPECT_EQ(static_cast<nettest::TextNotify*>(built.get())->text, "abc");
    // The decoder is asked but does not know 43, and its null is passed on.
    EXPECT_FALSE(MIProtocol::notifyProtocolFromBuffer(received(be32(43)).get()));

    MISocket::finalizeStatic();
    EXPECT_EQ(MIProtocol::sharedDecoder(), nullptr);
    // The static side has released its reference; what is left is the local handle.
    EXPECT_EQ(decoder->retainCount(), 1u);
}

TEST_F(Protocol, RequestsEncodeTheirIdFirst)
{
    MIProtocolKeepAlive keepAlive;
    keepAlive.encode();
    Bytes bytes;
    keepAlive.getRequestBuffer()->appendDataTo(bytes);
    EXPECT_EQ(bytes, be32(0));
    EXPECT_EQ(keepAlive.getType(), MIProtocol::TYPE_RESPONSE);

    ValueRequest request(0x01020304, -1);
    request.encode();
    bytes.clear();
    request.getRequestBuffer()->appendDataTo(bytes);
    // The id comes first and the subclass field after it, both big-endian; -1 becomes four 0xFF
    // bytes.
    EXPECT_EQ(bytes, join({be32(0x01020304), be32(0xFFFFFFFF)}));

    MIProtocol marker(MIProtocol::TYPE_DISCONNECT);
    marker.encode();
    // A marker of this type has nothing to send, so encode leaves it without a request buffer.
    EXPECT_EQ(marker.getRequestBuffer(), nullptr);
}

}  // namespace
