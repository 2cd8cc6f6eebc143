#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <thread>
#include <vector>

namespace nettest {

using Bytes = std::vector<std::uint8_t>;

Bytes be32(std::uint32_t value);
Bytes join(std::initializer_list<Bytes> parts);
// A 4-byte big-endian length, then the payload.
Bytes frame(const Bytes& payload);

// The server side of one accepted connection. Every wait is bounded by its timeout and ends
// early when the server is being torn down.
class Peer {
public:
    Peer(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}

    bool readExact(std::size_t size, Bytes& out, int timeoutMs = 5000);
    bool readFrame(Bytes& payload, int timeoutMs = 5000);
    bool write(const Bytes& bytes);
    // Reads and discards until the client closes; false on timeout.
    bool waitForClose(int timeoutMs = 5000);
    // Reads nothing for a while (until the server is torn down at the latest).
    void idle(int timeoutMs);

private:
    bool waitReadable(int timeoutMs);

    int fd_;
    const std::atomic<bool>& stop_;
};

// Listens on 127.0.0.1 on a free port, accepts one connection on its own thread, runs `script`
// on it and closes it. Stops by itself; the destructor cuts every wait short and joins.
class LoopbackServer {
public:
    using Script = std::function<void(Peer&)>;

    explicit LoopbackServer(Script script, int acceptTimeoutMs = 5000);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // Waits for the script to end (it is bounded by its own timeouts).
    void join();

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int unusedPort();

// A listener whose accept queue is full, so a further connection attempt never completes.
class SaturatedListener {
public:
    SaturatedListener();
    ~SaturatedListener();
    SaturatedListener(const SaturatedListener&) = delete;
    SaturatedListener& operator=(const SaturatedListener&) = delete;

    // False when this machine accepted every attempt, so the test cannot run here.
    bool saturated() const { return saturated_; }
    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    bool saturated_ = false;
    std::vector<int> fillers_;
};

}  // namespace nettest
