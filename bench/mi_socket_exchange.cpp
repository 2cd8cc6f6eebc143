// 100,000 small request frames through the network client to a loopback echo server (written
// by its send thread, answers read by its receive thread into the event queue and drained
// without decoding), next to the same exchange over bare blocking sockets. The client's run
// reports `x_bare`: its time over the bare sockets' time in this run (goal: at most 2).
// The flood case: a server pushes 16 MiB notifications without pause while the game thread takes
// one event every 50 ms (a busy frame); it reports the heap's peak growth over the receive side's
// bound (`x_bound`: at most 1 means the client held no more than its queue and one frame in
// reading).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "mi/network/MINotifyProtocolHeaderDecoder.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocket.h"

namespace {

constexpr int EXCHANGES = 100000;
// Mean seconds per iteration of BM_BareSockets, kept for BM_MISocket to divide by. It stays 0 when
// the bare run was filtered out, and x_bare is then left out.
double g_bareSeconds = 0;

// A socket listening on 127.0.0.1 at a free port (stored in `port`).
int loopbackListener(int& port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port asks the kernel for a free one, which getsockname then reads back into the
    // same struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 4);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

// Echoes every byte of one connection back; ends when the client hangs up or goes quiet.
class EchoServer {
public:
    EchoServer()
    {
        // The socket is listening before the thread starts, so a client may connect as soon as the
        // constructor returns.
        listener_ = loopbackListener(port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~EchoServer()
    {
        // Waits for serve() to end, so the client must hang up first or this blocks until the
        // 10-second quiet limit runs out. The listener is closed after the join because the thread
        // uses it.
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }

private:
    void serve()
    {
        pollfd wait{listener_, POLLIN, 0};
        // The time limit keeps the destructor's join from waiting forever on a client that never
        // connects.
        if (::poll(&wait, 1, 10000) <= 0) return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        std::vector<std::uint8_t> buffer(64 * 1024);
        for (;;) {
            pollfd readable{fd, POLLIN, 0};
            if (::poll(&readable, 1, 10000) <= 0) break;
            const ssize_t count = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (count <= 0) break;
            ssize_t sent = 0;
            // send may accept only part of the bytes: of 1000 with 600 taken, the next pass starts
            // at offset 600 and offers 400.
            while (sent < count) {
                // MSG_NOSIGNAL turns a hung-up client into an error return; otherwise SIGPIPE
                // would end the whole benchmark process.
                const ssize_t n = ::send(fd, buffer.data() + sent, static_cast<std::size_t>(count - sent), MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += n;
            }
            if (sent < count) break;
        }
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Frame kind 0 (the id) and one field: the echo reads as a response to the oldest request.
class EchoRequest : public MIProtocolResponse {
public:
    explicit EchoRequest(int value) : value_(value) { setID(0); }
    void encode() override
    {
        // The base class writes first, so the value follows whatever it puts in the buffer.
        MIProtocolResponse::encode();
        getRequestBuffer()->writeInt(value_);
    }

private:
    int value_;
};

// Writes the highest byte first, so 0x01020304 becomes 01 02 03 04. `out` must have room for four
// bytes.
void bigEndian(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

// The yardstick: one thread writes all frames while this one reads the echoes. The clock starts
// after the connect, so only the exchange is timed.
void BM_BareSockets(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        EchoServer server;
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(server.port()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            state.SkipWithError("connect failed");
            ::close(fd);
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        // Writing needs its own thread. If nothing read the echoes until every request was out,
        // the socket buffers could fill, the server would block in send and stop reading, and the
        // writer would block too.
        std::thread writer([fd] {
            std::uint8_t frame[12];
            for (int i = 0; i < EXCHANGES; ++i) {
                // The length counts what follows the prefix: 4 bytes of id and 4 of value make 8,
                // and the frame is 12 bytes in all.
                bigEndian(frame, 8);
                bigEndian(frame + 4, 0);
                bigEndian(frame + 8, static_cast<std::uint32_t>(i));
                if (::send(fd, frame, sizeof frame, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof frame)) return;
            }
        });
        int received = 0;
        std::uint8_t prefix[4];
        std::uint8_t payload[64];
        while (received < EXCHANGES) {
            // MSG_WAITALL waits for the full count, as TCP may deliver a frame in pieces.
            if (::recv(fd, prefix, 4, MSG_WAITALL) != 4) break;
            // Each high byte is widened to unsigned before the shift, since a promoted int could
            // be shifted into its sign bit. The bytes 00 00 00 08 give 8.
            const std::uint32_t length = (std::uint32_t{prefix[0]} << 24) | (std::uint32_t{prefix[1]} << 16) |
                                         (std::uint32_t{prefix[2]} << 8) | prefix[3];
            // The length is checked against the buffer before anything is read into it.
            if (length > sizeof payload || ::recv(fd, payload, length, MSG_WAITALL) != static_cast<ssize_t>(length)) break;
            ++received;
        }
        // The writer must be done with the descriptor before it is closed.
        writer.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::close(fd);
        if (received != EXCHANGES) {
            state.SkipWithError("echo lost frames");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (state.iterations() > 0) g_bareSeconds = total / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * EXCHANGES);
}

void BM_MISocket(benchmark::State& state)
{
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    double total = 0;
    for (auto _ : state) {
        EchoServer server;
        auto client = engine::makeRef<MISocket>();
        client->connect("127.0.0.1", server.port(), nullptr, false);
        // connect may return before the connection is up, so the flag is polled every 100
        // microseconds for at most 5 seconds.
        const auto connectDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!client->getConnected() && std::chrono::steady_clock::now() < connectDeadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (!client->getConnected()) {
            state.SkipWithError("connect failed");
            break;
        }
        client->takeEvent();  // the connected event

        const auto start = std::chrono::steady_clock::now();
        // Every request is handed over before the first answer is taken, so the queueing itself is
        // part of the measured time.
        for (int i = 0; i < EXCHANGES; ++i) client->send(engine::makeRef<EchoRequest>(i), nullptr, false);
        int received = 0;
        const auto deadline = start + std::chrono::seconds(60);
        while (received < EXCHANGES && std::chrono::steady_clock::now() < deadline) {
            bool any = false;
            // A null event means the queue is empty for now. Only protocol events count as
            // answers; other kinds are taken and dropped.
            while (engine::RefPtr<MISocketEvent> event = client->takeEvent()) {
                if (event->getType() == MISocketEvent::KIND_PROTOCOL) ++received;
                any = true;
            }
            // Sleeps only after a pass that found nothing, so a steady stream of answers is
            // drained without pauses.
            if (!any) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        // Read before the disconnect, so teardown is not timed.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        client->disconnect();
        if (received != EXCHANGES) {
            state.SkipWithError("client lost frames");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    engine::setLogSink(nullptr);
    // Both figures are means per iteration: 0.3 s against 0.2 s bare gives 1.5.
    if (state.iterations() > 0 && g_bareSeconds > 0) {
        state.counters["x_bare"] = total / static_cast<double>(state.iterations()) / g_bareSeconds;
    }
    state.SetItemsProcessed(state.iterations() * EXCHANGES);
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Notification 7: decoded as the frame it arrived in, nothing more.
class FloodNotify : public MIProtocolNotify {
public:
    explicit FloodNotify(MISocketBuffer* buffer) : MIProtocolNotify(buffer) {}
};

class FloodDecoder : public MINotifyProtocolHeaderDecoder {
public:
    engine::RefPtr<MIProtocol> decodeNotifyProtocol(int, MISocketBuffer* buffer) override
    {
        return engine::makeRef<FloodNotify>(buffer);
    }
};

// Samples the heap while a server in this same process pushes frames faster than they are taken,
// and keeps the worst growth over the starting level.
void BM_FloodPeakMemory(benchmark::State& state)
{
    constexpr int kFrames = 12;
    // Slightly under the client's largest payload, so the frames are as big as they can nearly be
    // without passing the limit.
    constexpr std::uint32_t kPayload = MISocket::MAX_FRAME_PAYLOAD - 64;
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    // This reference lasts until the function returns, so the decoder outlives finalizeStatic
    // below.
    auto decoder = engine::makeRef<FloodDecoder>();
    MISocket::initStatic(decoder.get());
    double worst = 0;
    for (auto _ : state) {
        int port = 0;
        const int listener = loopbackListener(port);
        std::thread server([listener] {
            pollfd wait{listener, POLLIN, 0};
            if (::poll(&wait, 1, 10000) <= 0) return;
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0) return;
            // One buffer is sent again for each frame: the 4-byte length, kind 1, notification 7,
            // then filler. The length leaves out its own 4 bytes.
            std::vector<std::uint8_t> frame(4 + kPayload, 0x5A);
            bigEndian(frame.data(), kPayload);
            bigEndian(frame.data() + 4, 1);
            bigEndian(frame.data() + 8, 7);
            for (int i = 0; i < kFrames; ++i) {
                std::size_t sent = 0;
                // The socket blocks, so a client that stops reading holds the server up here.
                while (sent < frame.size()) {
                    const ssize_t n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<std::size_t>(n);
                }
                if (sent < frame.size()) break;
            }
            ::close(fd);
        });
        // Taken before the client exists. The server allocates its frame only after accepting, so
        // that allocation comes after this baseline too.
        const std::size_t before = heapInUse();
        std::size_t peak = before;
        auto client = engine::makeRef<MISocket>();
        client->connect("127.0.0.1", port, nullptr, false);
        int received = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (received < kFrames && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Sampled before an event is taken, while the queue still holds it. At one event per
            // 50 ms pass, twelve frames need at least 600 ms.
            peak = std::max(peak, heapInUse());
            if (engine::RefPtr<MISocketEvent> event = client->takeEvent()) {
                if (event->getType() == MISocketEvent::KIND_PROTOCOL) ++received;
            }
        }
        // Disconnecting before the join keeps the server from staying blocked in send to a client
        // that takes no more events.
        client->disconnect();
        server.join();
        ::close(listener);
        if (received != kFrames) {
            state.SkipWithError("the flood did not arrive whole");
            break;
        }
        // The peak starts at the baseline and only rises, so the unsigned difference cannot wrap.
        worst = std::max(worst, static_cast<double>(peak - before));
    }
    MISocket::finalizeStatic();
    engine::setLogSink(nullptr);
    // A full queue plus two payloads, which leaves room beside the queue for a frame being read.
    const double bound = static_cast<double>(MISocket::MAX_QUEUED_FRAME_BYTES + 2 * MISocket::MAX_FRAME_PAYLOAD);
    state.counters["peak_MiB"] = worst / (1024.0 * 1024.0);
    state.counters["x_bound"] = worst / bound;
}

}  // namespace

BENCHMARK(BM_FloodPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
// Has to be registered before BM_MISocket, which reads g_bareSeconds; benchmarks run in the order
// of registration by default. Manual time makes the report use the seconds passed to
// SetIterationTime.
BENCHMARK(BM_BareSockets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MISocket)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
