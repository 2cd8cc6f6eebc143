#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <netinet/in.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "mi/network/MINetListener.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocketEvent.h"

// The framework's TCP client. `connect` starts a send thread, which connects and then starts
// a receive thread; whatever reaches the game is queued as an MISocketEvent and handed to the
// running screen by `handleNetwork` on the game thread. Responses match requests in sending
// order. Each queue has its own lock and no thread ever holds two.
//
// The reference count of engine objects is not atomic, so the network threads never retain
// or release anything another thread can see: protocols and events move through the queues
// with their references, and the client itself stays alive because it stops and joins its
// threads before it goes away (`disconnect`, or the destructor).
//
// Everything public runs on the game thread, except that the events and the send queue are
// locked, so `send` and `postNetworkErrorEvent` are also used by the client's own threads.
class MISocket : public engine::Ref {
public:
    static constexpr int CONNECT_TIMEOUT_MS = 10000;
    static constexpr int SEND_TIMEOUT_MS = 10000;
    static constexpr std::int64_t KEEP_ALIVE_INTERVAL_MS = 60000;
    // Keep-alives sent without any traffic before the connection counts as lost.
    static constexpr int MAX_TIMEOUT_TIMES = 3;
    // Poll intervals the connecting popup waits for a response.
    static constexpr int CONNECTING_TICKS = 10;
    // A frame announcing a larger payload is treated as a broken or hostile peer.
    static constexpr std::uint32_t MAX_FRAME_PAYLOAD = 16u * 1024u * 1024u;
    // What the receive side holds for the game thread at most. Past either bound the receive
    // thread stops reading until the game has taken events (back pressure on the server through
    // TCP); nothing is dropped or reordered. The byte bound leaves room for one largest frame.
    static constexpr std::size_t MAX_QUEUED_EVENTS = 256;
    static constexpr std::size_t MAX_QUEUED_FRAME_BYTES = 2u * MAX_FRAME_PAYLOAD;

    using Clock = std::int64_t (*)();

    MISocket();
    ~MISocket() override;

    virtual bool getConnected() const { return connected_.load(); }
    virtual void setConnected(bool connected) { connected_.store(connected); }
    virtual std::int64_t getLastAliveTime() const { return lastAliveTime_; }
    virtual void setLastAliveTime(std::int64_t time) { lastAliveTime_ = time; }
    virtual int getTimeoutTimes() const { return timeoutTimes_; }
    virtual void setTimeoutTimes(int times) { timeoutTimes_ = times; }

    // Connects to a dotted IPv4 address. The outcome arrives as a connected or a network-error
    // event; an address that does not parse is a network error at once. A client connects once.
    void connect(const std::string& host, int port, MINetListener* owner, bool showConnecting);
    // Queues a request (taking over the reference). Without a socket the request is dropped and
    // a network error is posted.
    void send(engine::RefPtr<MIProtocol> protocol, MINetListener* owner, bool showConnecting);
    // Delivers a locally answered request as if it had arrived; nothing when not connected.
    void postProtocol(engine::RefPtr<MIProtocol> protocol);
    // True (and a network error posted) once MAX_TIMEOUT_TIMES keep-alives went unanswered.
    bool timeout();
    // Shuts the connection down and waits for both threads. The client is not reused after.
    // The shared client's reference is dropped by cleanSocket and newSocket, not here.
    void disconnect();
    // For the connecting popup when its request ran out of ticks: counts the timeout, marks the
    // protocol, and posts a timeout event unless the connection counts as lost.
    void reportRequestTimeout(MIProtocol* protocol);
    // Network errors (kind 1) are reported once per client; other kinds are always queued.
    void postNetworkErrorEvent(int kind, engine::RefPtr<MIProtocol> protocol);

    // The oldest queued event, or none.
    engine::RefPtr<MISocketEvent> takeEvent();
    std::size_t getEventCount();

    bool hasSocket() const { return socket_.load() != -1; }
    const std::string& getHost() const { return host_; }
    int getPort() const { return port_; }
    // How long the send thread waits for the connection; set before `connect`.
    void setConnectTimeoutMs(int milliseconds) { connectTimeoutMs_ = milliseconds; }
    int getConnectTimeoutMs() const { return connectTimeoutMs_; }

    static MISocket* sharedSocket() { return s_sharedSocket; }
    // Creates the shared client and installs the notification decoder (may be null).
    static void initStatic(MINotifyProtocolHeaderDecoder* decoder);
    // Disconnects and drops the shared client, then the decoder.
    static void finalizeStatic();
    // Replaces the shared client with a fresh one.
    static void newSocket();
    // Disconnects and drops the shared client, leaving none.
    static void cleanSocket();

    // The game-thread poll of the running screen (every 0.3 s): hands every queued event of the
    // shared client to `listener`, then sends a keep-alive after a quiet minute.
    static void handleNetwork(MINetListener* listener);

    // Milliseconds for the keep-alive rules; tests install their own clock (null restores).
    static void setClock(Clock clock);
    static std::int64_t now();

private:
    void sendThreadMain(int fd, sockaddr_in address);
    bool establish(int fd, const sockaddr_in& address);
    void sendLoop(int fd);
    bool writeAll(int fd, const std::uint8_t* data, std::size_t size, std::size_t& written);
    void receiveThreadMain(int fd);
    void deliverFrame(engine::RefPtr<MISocketBuffer> frame);
    void logDroppedFrame(const char* why);
    engine::RefPtr<MIProtocol> removePending(const MIProtocol* protocol);
    // Clears the report-errors flag; true for the one caller that may report.
    bool claimErrorReport() { return reportErrors_.exchange(false); }
    void pushEvent(int kind, engine::RefPtr<MIProtocol> protocol, std::size_t frameBytes = 0);
    // Receive thread: waits while the queue for the game thread is at its bounds (or until stop).
    void waitForRoomInEventQueue();
    void stopThreads();
    void closeDescriptors();

    // Holds one reference. A plain pointer on purpose: a process that exits without
    // finalizeStatic must not stop threads from a static destructor, after the logger is gone.
    static MISocket* s_sharedSocket;

    std::string host_;
    int port_ = 0;
    // The descriptor while connecting or connected, -1 otherwise (cleared by the send thread).
    std::atomic<int> socket_{-1};
    // The descriptor to close once both threads have ended.
    int ownedSocket_ = -1;
    // Wakes the send thread out of its connection wait.
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> reportErrors_{true};
    std::atomic<bool> connected_{false};
    std::atomic<bool> stopping_{false};
    std::int64_t lastAliveTime_ = 0;
    int timeoutTimes_ = 0;
    int connectTimeoutMs_ = CONNECT_TIMEOUT_MS;
    // Set once a connection was started; a client never connects twice.
    bool used_ = false;

    std::thread sendThread_;
    // Started and joined by the send thread only.
    std::thread receiveThread_;

    std::mutex sendLock_;
    std::condition_variable sendSignal_;
    std::deque<engine::RefPtr<MIProtocol>> sendQueue_;
    std::mutex pendingLock_;
    std::deque<engine::RefPtr<MIProtocol>> pendingQueue_;
    std::mutex eventLock_;
    std::deque<engine::RefPtr<MISocketEvent>> eventQueue_;
    std::deque<std::size_t> eventFrameBytes_;  // beside eventQueue_: the frame bytes each event holds
    std::size_t queuedFrameBytes_ = 0;
    std::condition_variable eventTaken_;
    // Dropped frames are logged sparingly: a flooding server must not flood the log.
    std::uint64_t droppedFrames_ = 0;
};
