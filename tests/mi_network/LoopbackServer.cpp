#include "LoopbackServer.h"

#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

namespace {

// Length of one wait slice, and so roughly the longest time a sliced wait takes to notice the stop
// flag.
constexpr int SLICE_MS = 20;

int listenOnLoopback(int backlog, int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, so bind lets the kernel pick a free one; getsockname
    // then overwrites the address with the chosen port, which is what the caller gets.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

Bytes be32(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes frame(const Bytes& payload)
{
    return join({be32(static_cast<std::uint32_t>(payload.size())), payload});
}

bool Peer::waitReadable(int timeoutMs)
{
    // Time is counted in whole slices: a timeout of 50 polls at 0, 20 and 40, so up to 60 ms. An
    // interrupted poll uses up its slice too.
    for (int waited = 0; waited < timeoutMs && !stop_.load(); waited += SLICE_MS) {
        pollfd wait{fd_, POLLIN, 0};
        const int ready = ::poll(&wait, 1, SLICE_MS);
        // A hang-up or socket error also makes poll return a positive count; the recv that follows
        // tells these from data.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

bool Peer::readExact(std::size_t size, Bytes& out, int timeoutMs)
{
    out.assign(size, 0);
    std::size_t got = 0;
    // The timeout applies to each wait for more bytes, not to the whole read. A size of 0 succeeds
    // without waiting.
    while (got < size) {
        if (!waitReadable(timeoutMs)) return false;
        const ssize_t count = ::recv(fd_, out.data() + got, size - got, 0);
        if (count <= 0) return false;
        got += static_cast<std::size_t>(count);
    }
    return true;
}

bool Peer::readFrame(Bytes& payload, int timeoutMs)
{
    Bytes prefix;
    if (!readExact(4, prefix, timeoutMs)) return false;
    const std::uint32_t length = (std::uint32_t{prefix[0]} << 24) | (std::uint32_t{prefix[1]} << 16) |
                                 (std::uint32_t{prefix[2]} << 8) | prefix[3];
    // Checked before readExact, which allocates the full length up front; the cap is 1,048,576
    // bytes.
    if (length > (1u << 20)) return false;
    return readExact(length, payload, timeoutMs);
}

bool Peer::write(const Bytes& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process.
        const ssize_t count = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

bool Peer::waitForClose(int timeoutMs)
{
    std::uint8_t scratch[4096];
    for (;;) {
        if (!waitReadable(timeoutMs)) return false;
        const ssize_t count = ::recv(fd_, scratch, sizeof scratch, 0);
        // Both an orderly close (0) and an error such as a reset (negative) count as closed.
        if (count <= 0) return true;
    }
}

void Peer::idle(int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs && !stop_.load(); waited += SLICE_MS) {
        std::this_thread::sleep_for(std::chrono::milliseconds(SLICE_MS));
    }
}

LoopbackServer::LoopbackServer(Script script, int acceptTimeoutMs)
{
    listener_ = listenOnLoopback(4, port_);
    // Started last, when listener_ and port_ are set: the thread reads the listener, and port() is
    // valid as soon as the constructor returns.
    thread_ = std::thread([this, script = std::move(script), acceptTimeoutMs] {
        if (listener_ < 0) return;
        for (int waited = 0; waited < acceptTimeoutMs && !stop_.load(); waited += SLICE_MS) {
            pollfd wait{listener_, POLLIN, 0};
            if (::poll(&wait, 1, SLICE_MS) <= 0) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            Peer peer(fd, stop_);
            // Runs on the server thread. The connection is closed when the script returns, so a
            // script hangs up simply by ending.
            script(peer);
            ::close(fd);
            return;
        }
    });
}

LoopbackServer::~LoopbackServer()
{
    // The order matters: the flag ends the waits, the join ends the thread's use of the listener,
    // and then the descriptor can be closed.
    stop_.store(true);
    join();
    if (listener_ >= 0) ::close(listener_);
}

void LoopbackServer::join()
{
    if (thread_.joinable()) thread_.join();
}

int unusedPort()
{
    int port = 0;
    const int fd = listenOnLoopback(1, port);
    if (fd >= 0) ::close(fd);
    return port;
}

SaturatedListener::SaturatedListener()
{
    listener_ = listenOnLoopback(0, port_);
    if (listener_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    // Nothing accepts: once the queue is full the listener drops further handshakes.
    for (int attempt = 0; attempt < 8 && !saturated_; ++attempt) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return;
        // Kept open until the destructor, since closing a filler could free its place in the
        // queue.
        fillers_.push_back(fd);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) continue;
        if (errno != EINPROGRESS) return;
        pollfd wait{fd, POLLOUT, 0};
        // No result within 300 ms means the handshake is stuck, so the queue is full. Otherwise
        // the connection took a place and the next attempt follows, up to eight.
        if (::poll(&wait, 1, 300) == 0) saturated_ = true;
    }
}

SaturatedListener::~SaturatedListener()
{
    for (int fd : fillers_) ::close(fd);
    if (listener_ >= 0) ::close(listener_);
}

}  // namespace nettest
