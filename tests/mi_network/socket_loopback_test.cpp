// The client against real servers on 127.0.0.1, each started by the test on a free port.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "engine/base/Log.h"
#include "mi/network/MISocket.h"

namespace {

using namespace nettest;
using Trace = std::vector<std::string>;

// Drives the socket client against scripted servers on real sockets. A typical test starts a
// server, connects the shared client, waits for the client's threads to reach a known state, and
// then lets handleNetwork deliver the queued events to the listener on the test's own thread.
// Socket and thread waits run in real time, while the client's keep-alive timing reads this value
// through fakeClock, so it moves when a test adds to it. In the listener's traces, status:3 is
// connected, status:1 a network error and status:4 a request timeout.
std::int64_t g_now = 0;
std::int64_t fakeClock()
{
    return g_now;
}

// Builds the frame of an answer: a leading 0 for the frame kind, then the fields, with the first
// field read as the result code. For example {be32(0), be32(111)} gives a 12-byte payload 0, 0,
// 111 behind a length prefix of 12. On failure the second field is the reason.
Bytes response(std::initializer_list<Bytes> fields)
{
    Bytes payload = be32(0);
    for (const Bytes& field : fields) payload.insert(payload.end(), field.begin(), field.end());
    return frame(payload);
}

// A request whose payload is big enough to fill the socket buffers of a peer that never reads.
class BlobRequest : public MIProtocolResponse {
public:
    void encode() override
    {
        // The base class writes the request id, so it has to run before the blob is appended.
        MIProtocolResponse::encode();
        // 8 << 20 is 8388608 bytes.
        const std::vector<std::uint8_t> blob(8 << 20, 0x42);
        getRequestBuffer()->write(blob.data(), static_cast<int>(blob.size()));
    }
};

class NetLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from the same time, whatever an earlier one added.
        g_now = 1000000;
        MISocket::setClock(&fakeClock);
        // Starts without a notification decoder; tests that need one call initStatic again with
        // their own.
        MISocket::initStatic(nullptr);
    }
    void TearDown() override
    {
        // Also ends a connection that a failed assertion left open. It runs while the listener, a
        // fixture member, still exists, and before the clock is taken away.
        MISocket::finalizeStatic();
        MISocket::setClock(nullptr);
    }

    // Connects the shared client; the returned handle outlives its removal as the shared one.
    engine::RefPtr<MISocket> connectTo(int port, bool showConnecting = false)
    {
        engine::RefPtr<MISocket> client(MISocket::sharedSocket());
        // This only starts the attempt. Callers have to wait with waitConnected, waitThreadsEnded
        // or pollUntil before they rely on its outcome.
        client->connect("127.0.0.1", port, &listener, showConnecting);
        return client;
    }

    // Watches the client's flag, not its event queue. The two are set independently of the test
    // thread, so a test that needs both the connected event and the flag waits for each.
    static bool waitConnected(MISocket* client) { return waitFor([client] { return client->getConnected(); }); }
    // Both threads have ended once the send thread has given up the socket.
    static bool waitThreadsEnded(MISocket* client) { return waitFor([client] { return !client->hasSocket(); }); }

    // Declared in the fixture so that it outlives every client handle and server local to a test
    // body.
    TestListener listener;
};

TEST_F(NetLoopback, ConnectPostsTheConnectedEvent)
{
    LoopbackServer server([](Peer& peer) { peer.waitForClose(); });
    engine::ScopedLogCapture log;
    // With showConnecting set, the popup is up as soon as connect returns. No request is behind
    // it, hence the null protocol.
    auto client = connectTo(server.port(), true);
    EXPECT_TRUE(listener.connectingShown);
    EXPECT_EQ(listener.connectingProtocol, nullptr);
    EXPECT_EQ(listener.connectingTicks, 10);

    ASSERT_TRUE(pollUntil(listener, [&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.trace(), Trace{"status:3"});
    // Being connected is not an answer: the popup stays.
    EXPECT_TRUE(listener.connectingShown);
    // Exact equality works because the fake clock stands still during the test.
    EXPECT_EQ(client->getLastAliveTime(), g_now);
    EXPECT_TRUE(waitConnected(client.get()));
    // A client connects once.
    client->connect("127.0.0.1", server.port(), &listener, false);

    // The end-of-thread lines come from the client's threads, so the log is checked after
    // cleanSocket has ended them.
    MISocket::cleanSocket();
    EXPECT_TRUE(log.contains("socket already used"));
    // A count of one shows that the second connect call opened no further connection.
    EXPECT_EQ(log.count("Connection success"), 1);
    EXPECT_FALSE(client->getConnected());
    EXPECT_TRUE(log.contains("Connection success"));
    EXPECT_TRUE(log.contains("socket thread clear"));
    EXPECT_TRUE(log.contains("receive thread end"));
    EXPECT_TRUE(log.contains("send thread end"));
}

TEST_F(NetLoopback, ResponsesGoToRequestsInSendingOrder)
{
    // Declared before the server because the server thread writes into it. The test reads it after
    // server.join(), when that thread is done.
    std::vector<Bytes> requests(2);
    LoopbackServer server([&](Peer& peer) {
        // Both requests are read before anything is answered, so two are pending when the
        // responses arrive. The responses carry no request id; order alone pairs 111 with the
        // first and 222 with the second.
        if (!peer.readFrame(requests[0]) || !peer.readFrame(requests[1])) return;
        // The third answers nothing that was sent; then the server hangs up.
        peer.write(join({response({be32(0), be32(111)}), response({be32(0), be32(222)}), response({be32(0), be32(333)})}));
    });
    engine::ScopedLogCapture log;
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitConnected(client.get()));
    auto first = engine::makeRef<ValueRequest>(7, 1);
    auto second = engine::makeRef<ValueRequest>(8, 2);
    client->send(first, &listener, true);
    client->send(second, &listener, true);
    // The second send finds the popup already shown, so it still holds the first request.
    EXPECT_EQ(listener.connectingShows, 1);
    EXPECT_EQ(listener.connectingProtocol, first.get());

    // connected, two responses, and the hang-up; the stray third response left no event.
    ASSERT_TRUE(waitThreadsEnded(client.get()));
    // Counted before handleNetwork, since that one call empties the queue.
    ASSERT_EQ(client->getEventCount(), 4u);
    MISocket::handleNetwork(&listener);
    ASSERT_EQ(listener.trace(), (Trace{"status:3", "response", "response", "status:1"}));
    EXPECT_EQ(listener.calls[1].protocol, first.get());
    EXPECT_EQ(listener.calls[2].protocol, second.get());
    EXPECT_EQ(first->answer, 111);
    EXPECT_EQ(second->answer, 222);
    EXPECT_EQ(first->outcome, "success");
    EXPECT_FALSE(listener.connectingShown);
    // Handling the network error also drops the shared client. The local handle is what keeps the
    // object alive here.
    EXPECT_EQ(MISocket::sharedSocket(), nullptr);

    server.join();
    // readFrame strips the length prefix, which leaves the id followed by the value.
    EXPECT_EQ(requests[0], join({be32(7), be32(1)}));
    EXPECT_EQ(requests[1], join({be32(8), be32(2)}));
    EXPECT_TRUE(log.contains("response frame dropped"));
}

TEST_F(NetLoopback, ManyExchangesWhileTheGameThreadDrains)
{
    // Echoed requests read as responses (frame kind 0 is the id): the receive thread hands
    // protocols over while the game thread releases the previous ones.
    constexpr int count = 3000;
    LoopbackServer server([](Peer& peer) {
        Bytes payload;
        // A failed read ends the loop early, and the script then waits for the client to close.
        for (int i = 0; i < count && peer.readFrame(payload); ++i) peer.write(frame(payload));
        peer.waitForClose();
    });
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitConnected(client.get()));
    std::vector<engine::RefPtr<ValueRequest>> requests;
    for (int i = 0; i < count; ++i) {
        // The id must be 0 because the echo is read as a response. The value i comes back where a
        // result code belongs: for i = 5 the echoed payload is 0, 5. The test therefore checks
        // pairing and order, not the outcome.
        requests.push_back(engine::makeRef<ValueRequest>(0, i));
        client->send(requests.back(), &listener, true);
        // Makes the popup give up its reference to this request, and lets the next send show it
        // again.
        listener.removeConnectingLayer();
    }
    int answered = 0;
    ASSERT_TRUE(waitFor([&] {
        // Takes events directly instead of through handleNetwork, so the listener's call list does
        // not keep the requests alive.
        while (engine::RefPtr<MISocketEvent> event = client->takeEvent()) {
            // Skips the connected event, which carries no answer.
            if (event->getType() != MISocketEvent::KIND_PROTOCOL) continue;
            auto* request = static_cast<ValueRequest*>(event->getProtocol());
            EXPECT_EQ(request, requests[static_cast<std::size_t>(answered)].get());
            // Drops the test's reference while the event still holds the request, so releases
            // happen here while the receive thread is handing over later ones.
            requests[static_cast<std::size_t>(answered)] = nullptr;
            ++answered;
        }
        return answered == count;
    }, 20000));
}

TEST_F(NetLoopback, FailureCodeReachesTheResponseHook)
{
    LoopbackServer server([](Peer& peer) {
        Bytes request;
        // The payload is 0, 7, 2: frame kind, result code, failure reason.
        if (peer.readFrame(request)) peer.write(response({be32(7), be32(2)}));
        peer.waitForClose();
    });
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitConnected(client.get()));
    auto request = engine::makeRef<ValueRequest>(5, 0);
    client->send(request, &listener, true);
    // Two calls are the connected event and the response.
    ASSERT_TRUE(pollUntil(listener, [&] { return listener.calls.size() == 2; }));
    EXPECT_EQ(listener.trace(), (Trace{"status:3", "response"}));
    EXPECT_EQ(request->getResult(), 7);
    EXPECT_EQ(request->getFailedReason(), 2);
    EXPECT_EQ(request->outcome, "failed");
    EXPECT_FALSE(listener.connectingShown);
}

TEST_F(NetLoopback, TimedOutRequestIsNotAnsweredWhenItsResponseComesLate)
{
    // Holds the server's answer back until the test has seen the timeout. It is atomic because the
    // server thread polls it.
    std::atomic<bool> answer{false};
    LoopbackServer server([&](Peer& peer) {
        Bytes request;
        if (!peer.readFrame(request)) return;
        if (waitFor([&] { return answer.load(); })) peer.write(response({be32(0), be32(9)}));
        peer.waitForClose();
    });
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitConnected(client.get()));
    auto request = engine::makeRef<ValueRequest>(5, 0);
    client->send(request, &listener, true);

    // What the connecting popup does when its ticks run out.
    client->reportRequestTimeout(request.get());
    EXPECT_EQ(client->getTimeoutTimes(), 1);
    ASSERT_TRUE(pollUntil(listener, [&] { return listener.calls.size() == 2; }));
    EXPECT_EQ(listener.trace(), (Trace{"status:3", "status:4"}));
    EXPECT_EQ(listener.calls[1].protocol, request.get());
    EXPECT_FALSE(listener.connectingShown);

    answer.store(true);
    // The late response is still matched with its request and decoded, but the trace below stays
    // the same: the listener was already told of the timeout and gets no second call. The answer
    // also resets the timeout count.
    ASSERT_TRUE(pollUntil(listener, [&] { return request->outcome == "success"; }));
    EXPECT_EQ(listener.trace(), (Trace{"status:3", "status:4"}));
    EXPECT_EQ(client->getTimeoutTimes(), 0);
}

class NetNotify : public NetLoopback, public ::testing::WithParamInterface<bool> {};

TEST_P(NetNotify, NotificationNeedsADecoder)
{
    const bool withDecoder = GetParam();
    auto decoder = engine::makeRef<TextNotifyDecoder>();
    // Replaces the null decoder that SetUp installed.
    MISocket::initStatic(withDecoder ? decoder.get() : nullptr);
    LoopbackServer server([](Peer& peer) {
        // The first frame is kind 1, id 42 and a text with its length, 17 bytes of payload in all.
        // The second is kind 2 with id 99, which the decoder does not know. The script then
        // returns, and the closed connection gives the final status:1.
        peer.write(join({frame(join({be32(1), be32(42), be32(5), {'h', 'e', 'l', 'l', 'o'}})),
                         frame(join({be32(2), be32(99)}))}));
    });
    engine::ScopedLogCapture log;
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitThreadsEnded(client.get()));
    MISocket::handleNetwork(&listener);
    if (withDecoder) {
        ASSERT_EQ(listener.trace(), (Trace{"status:3", "notify", "status:1"}));
        // The cast holds because the decoder creates nothing but TextNotify objects.
        auto* notify = static_cast<TextNotify*>(listener.calls[1].protocol.get());
        EXPECT_EQ(notify->getID(), 42);
        EXPECT_EQ(notify->text, "hello");
    } else {
        EXPECT_EQ(listener.trace(), (Trace{"status:3", "status:1"}));
    }
    MISocket::cleanSocket();
    // With a decoder only id 99 is dropped; without one both frames are, so kinds 1 and 2 both
    // count as notifications.
    EXPECT_EQ(log.count("notification frame dropped"), withDecoder ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDecoder, NetNotify, ::testing::Bool());

TEST_F(NetLoopback, AFloodingServerIsHeldBackUntilTheGameDrainsAndNothingIsLostOrReordered)
{
    struct Flood {
        const char* what;
        int frames;
        std::size_t textBytes;
        std::size_t mostQueued;  // notifications the client may hold before it stops reading
    };
    // The small texts run into the limit on the number of events, the 6 MiB ones into the limit on
    // bytes. The division gives how many whole texts fit in the byte limit, and the extra one
    // allows for the text that crosses it.
    const Flood floods[] = {
        {"many small", 3000, 8, MISocket::MAX_QUEUED_EVENTS},
        {"few large", 12, 6u << 20, MISocket::MAX_QUEUED_FRAME_BYTES / (6u << 20) + 1},
    };
    for (const Flood& flood : floods) {
        SCOPED_TRACE(flood.what);
        // Ends the previous round's setup, or the fixture's in the first round, so that each round
        // has a fresh client and decoder.
        MISocket::finalizeStatic();
        auto decoder = engine::makeRef<TextNotifyDecoder>();
        MISocket::initStatic(decoder.get());
        listener.calls.clear();
        LoopbackServer server([&flood](Peer& peer) {
            for (int i = 0; i < flood.frames; ++i) {
                std::string text = std::to_string(i);
                // Pads the number with dots to the wanted size. For i = 17 and 8 bytes the text is
                // 17 followed by six dots, and atoi later stops at the first dot and returns 17.
                text.resize(flood.textBytes, '.');
                Bytes payload = join({be32(1), be32(42), be32(static_cast<std::uint32_t>(text.size()))});
                payload.insert(payload.end(), text.begin(), text.end());
                if (!peer.write(frame(payload))) return;
            }
        });
        auto client = connectTo(server.port());
        // The game thread does not poll: the queue fills to its bound and stays there.
        std::size_t queued = 0;
        // Ends after five readings in a row, 100 ms apart, that equal the one before. With
        // readings 40, 90, 90, 90, 90, 90, 90 the change to 90 sets stable to 0 and the five
        // repeats bring it to 5.
        for (int stable = 0; stable < 5;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::size_t now = client->getEventCount();
            stable = now == queued ? stable + 1 : 0;
            queued = now;
        }
        EXPECT_LE(queued, flood.mostQueued + 1) << "the connected event and the bound";
        // Fewer events than frames shows that the client stopped reading, rather than that the
        // server ran out.
        EXPECT_LT(queued, static_cast<std::size_t>(flood.frames));
        // Drained, every notification arrives, in the order sent.
        std::vector<int> order;
        // The result is not checked here; the size check below reports how many arrived.
        waitFor(
            [&] {
                MISocket::handleNetwork(&listener);
                for (const auto& call : listener.calls) {
                    if (call.hook == "notify")
                        order.push_back(std::atoi(static_cast<TextNotify*>(call.protocol.get())->text.c_str()));
                }
                // Cleared after each poll so that no notification is counted twice and the large
                // texts are released as they are read.
                listener.calls.clear();
                return order.size() >= static_cast<std::size_t>(flood.frames);
            },
            20000);
        ASSERT_EQ(order.size(), static_cast<std::size_t>(flood.frames));
        for (int i = 0; i < flood.frames; ++i) ASSERT_EQ(order[i], i);
        server.join();
        MISocket::cleanSocket();
    }
}

TEST_F(NetLoopback, AFloodOfEmptyFramesLogsSparingly)
{
    LoopbackServer server([](Peer& peer) {
        Bytes flood;
        // Each frame is just a length prefix of 0, so the flood is 80000 bytes with no payload and
        // no frame kind.
        for (int i = 0; i < 20000; ++i) {
            const Bytes empty = frame({});
            flood.insert(flood.end(), empty.begin(), empty.end());
        }
        peer.write(flood);
    });
    engine::ScopedLogCapture log;
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitThreadsEnded(client.get()));
    // 23 lines stand for 20000 dropped frames; the total is logged separately.
    EXPECT_EQ(log.count("frame dropped: too short to say its kind"), 3 + 20);
    EXPECT_TRUE(log.contains("(20000 frames dropped on this connection)")) << log.text().substr(0, 3000);
    EXPECT_LT(log.text().size(), 10000u);
}

TEST_F(NetLoopback, ServerClosingMidFrameIsOneNetworkError)
{
    // Announces 16 bytes, sends 5 and closes, so the client is left waiting in the middle of a
    // payload.
    LoopbackServer server([](Peer& peer) { peer.write(join({be32(16), {0, 0, 0, 0, 1}})); });
    engine::ScopedLogCapture log;
    auto client = connectTo(server.port(), true);
    ASSERT_TRUE(waitThreadsEnded(client.get()));
    EXPECT_FALSE(client->getConnected());
    MISocket::handleNetwork(&listener);
    EXPECT_EQ(listener.trace(), (Trace{"status:3", "status:1"}));
    EXPECT_FALSE(listener.connectingShown);
    MISocket::cleanSocket();
    EXPECT_TRUE(log.contains("read error code: 0"));
}

TEST_F(NetLoopback, NothingListeningIsOneNetworkError)
{
    engine::ScopedLogCapture log;
    auto client = connectTo(unusedPort(), true);
    ASSERT_TRUE(waitThreadsEnded(client.get()));
    MISocket::handleNetwork(&listener);
    // There is no status:3, because the connection was not established.
    EXPECT_EQ(listener.trace(), Trace{"status:1"});
    EXPECT_FALSE(listener.connectingShown);
    // Later failures of the same client are not reported again.
    client->send(engine::makeRef<ValueRequest>(1, 1), &listener, true);
    MISocket::handleNetwork(&listener);
    EXPECT_EQ(listener.calls.size(), 1u);
    MISocket::cleanSocket();
    EXPECT_TRUE(log.contains("select error")) << log.text();
}

TEST_F(NetLoopback, HostThatNeverCompletesTheHandshakeTimesOut)
{
    SaturatedListener host;
    if (!host.saturated()) GTEST_SKIP() << "this machine completes every handshake";
    engine::ScopedLogCapture log;
    engine::RefPtr<MISocket> client(MISocket::sharedSocket());
    // Has to be set before connect, which is why connectTo is not used. The short limit keeps the
    // test quick.
    client->setConnectTimeoutMs(200);
    client->connect("127.0.0.1", host.port(), &listener, true);
    ASSERT_TRUE(waitThreadsEnded(client.get()));
    MISocket::handleNetwork(&listener);
    EXPECT_EQ(listener.trace(), Trace{"status:1"});
    EXPECT_FALSE(listener.connectingShown);
    MISocket::cleanSocket();
    EXPECT_TRUE(log.contains("Connection timeout or select error"));
}

TEST_F(NetLoopback, DisconnectCancelsAConnectionWait)
{
    SaturatedListener host;
    if (!host.saturated()) GTEST_SKIP() << "this machine completes every handshake";
    engine::ScopedLogCapture log;
    auto client = connectTo(host.port());
    // Gives the client time to get into its connection wait, so that cleanSocket has a wait to
    // cancel.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MISocket::cleanSocket();
    EXPECT_FALSE(client->hasSocket());
    // A cancelled attempt is not an error, so nothing is queued for the game.
    EXPECT_EQ(client->getEventCount(), 0u);
    EXPECT_TRUE(log.contains("connect cancelled"));
    EXPECT_FALSE(log.contains("Connection timeout"));
}

TEST_F(NetLoopback, SilentPeerGetsThreeKeepAlivesThenCountsAsLost)
{
    std::atomic<int> keepAlives{0};
    std::atomic<int> strangeFrames{0};
    LoopbackServer server([&](Peer& peer) {
        Bytes payload;
        // Accepts up to ten frames, more than the three expected, so that surplus keep-alives
        // would be counted too.
        for (int i = 0; i < 10 && peer.readFrame(payload, 10000); ++i) {
            // A keep-alive is a frame whose whole payload is a single 32-bit zero.
            if (payload == be32(0)) {
                ++keepAlives;
            } else {
                ++strangeFrames;
            }
        }
    });
    auto client = connectTo(server.port());
    ASSERT_TRUE(pollUntil(listener, [&] { return !listener.calls.empty(); }));
    ASSERT_TRUE(waitConnected(client.get()));
    const std::int64_t connectedAt = g_now;
    EXPECT_EQ(client->getLastAliveTime(), connectedAt);

    // One millisecond short of the interval, so no keep-alive is due yet.
    g_now += MISocket::KEEP_ALIVE_INTERVAL_MS - 1;
    MISocket::handleNetwork(&listener);
    EXPECT_EQ(client->getTimeoutTimes(), 0);
    // Each step sends one keep-alive, raises the timeout count and moves the last-alive time to
    // now, although the server has said nothing. The next one is therefore due a full interval
    // later.
    for (int sent = 1; sent <= 3; ++sent) {
        g_now += MISocket::KEEP_ALIVE_INTERVAL_MS;
        MISocket::handleNetwork(&listener);
        EXPECT_EQ(client->getTimeoutTimes(), sent);
        EXPECT_EQ(client->getLastAliveTime(), g_now);
        // Waits for the server to see this keep-alive before the clock moves on.
        ASSERT_TRUE(waitFor([&] { return keepAlives.load() == sent; }));
    }
    // A fourth silent interval brings the network error instead of another keep-alive. The further
    // polls and the extra interval check that it is reported once and that the count stays at 3.
    g_now += MISocket::KEEP_ALIVE_INTERVAL_MS;
    MISocket::handleNetwork(&listener);
    MISocket::handleNetwork(&listener);
    EXPECT_EQ(listener.trace(), (Trace{"status:3", "status:1"}));
    g_now += MISocket::KEEP_ALIVE_INTERVAL_MS;
    MISocket::handleNetwork(&listener);
    EXPECT_EQ(client->getTimeoutTimes(), 3);
    EXPECT_EQ(listener.calls.size(), 2u);

    // Closing the client ends the server's pending read, so join returns promptly and both
    // counters are final.
    MISocket::cleanSocket();
    server.join();
    EXPECT_EQ(keepAlives.load(), 3);
    EXPECT_EQ(strangeFrames.load(), 0);
}

class NetHostileLength : public NetLoopback, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(NetHostileLength, LengthPrefixAboveTheLimitIsANetworkError)
{
    const std::uint32_t length = GetParam();
    LoopbackServer server([length](Peer& peer) {
        // The server keeps the connection open after these 8 bytes, so the error must come from
        // the length itself and not from a hang-up.
        peer.write(join({be32(length), be32(0)}));
        peer.waitForClose();
    });
    engine::ScopedLogCapture log;
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitThreadsEnded(client.get()));
    MISocket::handleNetwork(&listener);
    EXPECT_EQ(listener.trace(), (Trace{"status:3", "status:1"}));
    MISocket::cleanSocket();
    EXPECT_TRUE(log.contains("frame of " + std::to_string(length) + " bytes refused")) << log.text();
}

// The first value over the limit, and two that turn negative when read as a signed 32-bit number:
// 0xFFFFFFFF is -1 and 0x80000000 is the lowest value.
INSTANTIATE_TEST_SUITE_P(Lengths, NetHostileLength,
                         ::testing::Values(0xFFFFFFFFu, MISocket::MAX_FRAME_PAYLOAD + 1, 0x80000000u));

TEST_F(NetLoopback, DisconnectWhileBothThreadsAreBlocked)
{
    // The server never reads, so the send thread ends up blocked in a write of a big request
    // while the receive thread waits for a frame.
    LoopbackServer server([](Peer& peer) { peer.idle(10000); });
    engine::ScopedLogCapture log;
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitConnected(client.get()));
    client->send(engine::makeRef<BlobRequest>(), &listener, false);
    // Gives the send thread time to get stuck in the write before the disconnect.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    // Must wake both blocked threads, or the test would not get past this line.
    MISocket::cleanSocket();
    EXPECT_FALSE(client->getConnected());
    EXPECT_FALSE(client->hasSocket());
    // Only the connected event: errors caused by the disconnect itself are not reported.
    EXPECT_EQ(client->getEventCount(), 1u);
    EXPECT_TRUE(log.contains("socket thread clear"));
    EXPECT_TRUE(log.contains("send thread end"));
    EXPECT_TRUE(log.contains("receive thread end"));
}

TEST_F(NetLoopback, FinalizeStaticWithALiveConnection)
{
    auto decoder = engine::makeRef<TextNotifyDecoder>();
    MISocket::initStatic(decoder.get());
    LoopbackServer server([](Peer& peer) { peer.waitForClose(); });
    engine::ScopedLogCapture log;
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitConnected(client.get()));

    MISocket::finalizeStatic();
    EXPECT_EQ(MISocket::sharedSocket(), nullptr);
    EXPECT_FALSE(client->getConnected());
    // One reference is the test's own handle, so the static setup has let go of the decoder.
    EXPECT_EQ(decoder->retainCount(), 1u);
    EXPECT_TRUE(log.contains("socket thread clear"));
    server.join();
}

TEST_F(NetLoopback, SendWithoutSocketDropsTheRequest)
{
    engine::ScopedLogCapture log;
    engine::RefPtr<MISocket> client(MISocket::sharedSocket());
    // The counter is shared by all tests of the program, so it is compared with its value at the
    // start instead of with zero.
    const int liveBefore = ValueRequest::live().load();
    client->send(engine::makeRef<ValueRequest>(1, 1), &listener, true);
    client->send(engine::makeRef<ValueRequest>(2, 2), &listener, true);
    // The requests were temporaries, so an unchanged count shows that the client kept no reference
    // to them.
    EXPECT_EQ(ValueRequest::live().load(), liveBefore);
    EXPECT_FALSE(listener.connectingShown);
    MISocket::handleNetwork(&listener);
    // Two failed sends lead to one network error.
    EXPECT_EQ(listener.trace(), Trace{"status:1"});

    // A client that never connected is just dropped.
    MISocket::cleanSocket();
    EXPECT_EQ(client->retainCount(), 1u);
    EXPECT_FALSE(log.contains("socket thread clear"));
}

TEST_F(NetLoopback, AddressThatDoesNotParseIsANetworkError)
{
    // Hosts must be complete dotted IPv4 numbers, without names or trailing blanks, and ports must
    // lie in 1 to 65535. Cut to 16 bits, 70000 would pass as port 4464.
    const std::pair<const char*, int> cases[] = {
        {"localhost", 80}, {"256.1.1.1", 80}, {"", 80}, {"1.2.3", 80}, {"127.0.0.1 ", 80},
        {"127.0.0.1", 0}, {"127.0.0.1", 70000}, {"127.0.0.1", -1},
    };
    for (const auto& [host, port] : cases) {
        engine::ScopedLogCapture log;
        // A client connects once, so each case needs a new shared one.
        MISocket::newSocket();
        TestListener local;
        MISocket::sharedSocket()->connect(host, port, &local, true);
        // Checked without waiting: a refused address leaves no socket behind when connect returns.
        EXPECT_FALSE(MISocket::sharedSocket()->hasSocket()) << host << ":" << port;
        MISocket::handleNetwork(&local);
        EXPECT_EQ(local.trace(), Trace{"status:1"}) << host << ":" << port;
        EXPECT_TRUE(log.contains("invalid server address")) << host << ":" << port;
    }
}

TEST_F(NetLoopback, LocallyAnsweredRequestIsDeliveredOnlyWhileConnected)
{
    auto offline = engine::makeRef<ValueRequest>(3, 0);
    offline->setHasResult(true);
    // This client was not connected, so the request is dropped without an event.
    MISocket::sharedSocket()->postProtocol(offline);
    EXPECT_EQ(MISocket::sharedSocket()->getEventCount(), 0u);

    LoopbackServer server([](Peer& peer) { peer.waitForClose(); });
    auto client = connectTo(server.port());
    ASSERT_TRUE(waitConnected(client.get()));
    auto local = engine::makeRef<ValueRequest>(3, 0);
    local->setHasResult(true);
    client->postProtocol(local);
    // The two calls are the connected event and the posted request, which goes through the
    // response hook although the server sent nothing.
    ASSERT_TRUE(pollUntil(listener, [&] { return listener.calls.size() == 2; }));
    EXPECT_EQ(listener.trace(), (Trace{"status:3", "response"}));
    EXPECT_EQ(local->getResult(), 0);
    EXPECT_EQ(local->outcome, "success");
}

}  // namespace
