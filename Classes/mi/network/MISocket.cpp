/*
 * Runs the game thread's side of the TCP client. `connect` checks the address, opens the socket
 * and a wake-up pipe and starts the send thread; `send` encodes a request and queues it for that
 * thread; `takeEvent` gives back what `pushEvent` queued. `disconnect` mutes error reports, has
 * `stopThreads` wake and join the threads, and closes the descriptors last. The event queue, the
 * frame sizes beside it and their sum change together under `eventLock_`, while the send queue has
 * a lock of its own.
 */
#include "mi/network/MISocket.h"

#include <cerrno>
#include <chrono>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Log.h"

MISocket* MISocket::s_sharedSocket = nullptr;

namespace {

// Steady time, not wall-clock time, so a change of the device's date cannot shift the measured
// intervals.
std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

MISocket::Clock s_clock = &steadyMilliseconds;

// inet_pton does no name lookup, so a host name such as `localhost` is refused. The port is
// checked before the narrowing cast, which would turn 65616 into 80.
bool parseAddress(const std::string& host, int port, sockaddr_in& address)
{
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    if (port < 1 || port > 65535) return false;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1;
}

}  // namespace

MISocket::MISocket() = default;

MISocket::~MISocket()
{
    // Join before closing: a descriptor closed while a thread still uses it could be reused for
    // something else. After `disconnect` both steps find nothing left to do.
    stopThreads();
    closeDescriptors();
}

void MISocket::setClock(Clock clock)
{
    s_clock = clock ? clock : &steadyMilliseconds;
}

std::int64_t MISocket::now()
{
    return s_clock();
}

void MISocket::initStatic(MINotifyProtocolHeaderDecoder* decoder)
{
    cleanSocket();
    MIProtocol::setSharedDecoder(decoder);
    s_sharedSocket = new MISocket();
}

void MISocket::finalizeStatic()
{
    // The client goes first, because its receive thread may be using the decoder until it has been
    // joined.
    cleanSocket();
    MIProtocol::setSharedDecoder(nullptr);
}

void MISocket::newSocket()
{
    cleanSocket();
    s_sharedSocket = new MISocket();
}

void MISocket::cleanSocket()
{
    // Detach first, so that whatever runs during the disconnect sees no shared client.
    auto client = engine::RefPtr<MISocket>::adopt(std::exchange(s_sharedSocket, nullptr));
    if (client) client->disconnect();
}

void MISocket::connect(const std::string& host, int port, MINetListener* owner, bool showConnecting)
{
    if (used_) {
        engine::log("socket already used; a new client is needed to connect again");
        return;
    }
    // Set before anything can fail, so even an attempt with a bad address uses the client up.
    used_ = true;
    sockaddr_in address{};
    if (!parseAddress(host, port, address)) {
        engine::log("invalid server address %s:%d", host.c_str(), port);
        postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
        return;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        engine::log("socket error code: %d", errno);
        postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
        return;
    }
    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        engine::log("socket error code: %d", errno);
        ::close(fd);
        wakePipe_[0] = wakePipe_[1] = -1;
        postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
        return;
    }
    // The members take the descriptor only once the pipe exists too. `socket_` is set before the
    // thread starts, so requests sent straight after `connect` are queued, and the thread's own
    // reset to -1 cannot be overwritten here.
    ownedSocket_ = fd;
    socket_.store(fd);
    if (showConnecting && owner) owner->showConnectingLayer(nullptr, CONNECTING_TICKS);
    host_ = host;
    port_ = port;
    sendThread_ = std::thread(&MISocket::sendThreadMain, this, fd, address);
}

void MISocket::send(engine::RefPtr<MIProtocol> protocol, MINetListener* owner, bool showConnecting)
{
    if (!protocol) return;
    const bool isMarker = protocol->getType() == MIProtocol::TYPE_DISCONNECT;
    if (getConnected()) {
        if (showConnecting && owner) owner->showConnectingLayer(protocol.get(), CONNECTING_TICKS);
    } else if (!hasSocket()) {
        protocol = nullptr;
        postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
        return;
    }
    // Encoding comes before queueing, since the send thread may take the protocol as soon as it is
    // in the queue. The disconnect marker has nothing to encode.
    if (!isMarker) protocol->encode();
    {
        std::lock_guard<std::mutex> lock(sendLock_);
        sendQueue_.push_back(std::move(protocol));
    }
    sendSignal_.notify_one();
}

void MISocket::postProtocol(engine::RefPtr<MIProtocol> protocol)
{
    if (!protocol || !getConnected()) return;
    pushEvent(MISocketEvent::KIND_PROTOCOL, std::move(protocol));
}

bool MISocket::timeout()
{
    if (timeoutTimes_ < MAX_TIMEOUT_TIMES) return false;
    postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
    return true;
}

void MISocket::reportRequestTimeout(MIProtocol* protocol)
{
    // With two timeouts already counted, this one makes three: `timeout` then asks for a network
    // error and no timeout event follows.
    setTimeoutTimes(getTimeoutTimes() + 1);
    if (protocol) protocol->setIsTimeout(true);
    if (!timeout()) postNetworkErrorEvent(MISocketEvent::KIND_TIMEOUT, engine::RefPtr<MIProtocol>(protocol));
}

void MISocket::disconnect()
{
    const bool hadSocket = hasSocket();
    // Cleared before the threads are stopped, so the read or write they lose to the shutdown is
    // not reported to the game as a lost connection.
    if (hadSocket) reportErrors_.store(false);
    stopThreads();
    if (hadSocket) engine::log("socket thread clear");
    socket_.store(-1);
    setConnected(false);
    closeDescriptors();
}

void MISocket::stopThreads()
{
    if (!sendThread_.joinable()) return;
    {
        // Set under the lock so the send thread cannot test its wait condition, miss the flag and
        // then sleep through the notification.
        std::lock_guard<std::mutex> lock(sendLock_);
        stopping_.store(true);
    }
    sendSignal_.notify_all();
    {
        // Under the lock, so a receive thread about to wait for room sees the stop.
        std::lock_guard<std::mutex> lock(eventLock_);
    }
    eventTaken_.notify_all();
    // Shutting the socket down ends a blocked read or write; the pipe ends the connection wait.
    ::shutdown(ownedSocket_, SHUT_RDWR);
    const char wake = 1;
    if (::write(wakePipe_[1], &wake, 1) < 0) {
        // Full pipe: a wake-up is already pending.
    }
    sendThread_.join();
}

void MISocket::closeDescriptors()
{
    for (int* fd : {&ownedSocket_, &wakePipe_[0], &wakePipe_[1]}) {
        if (*fd != -1) ::close(*fd);
        *fd = -1;
    }
}

void MISocket::postNetworkErrorEvent(int kind, engine::RefPtr<MIProtocol> protocol)
{
    if (kind == MISocketEvent::KIND_NETWORK_ERROR && !claimErrorReport()) return;
    pushEvent(kind, std::move(protocol));
}

void MISocket::pushEvent(int kind, engine::RefPtr<MIProtocol> protocol, std::size_t frameBytes)
{
    auto event = engine::makeRef<MISocketEvent>(kind, std::move(protocol));
    std::lock_guard<std::mutex> lock(eventLock_);
    eventQueue_.push_back(std::move(event));
    eventFrameBytes_.push_back(frameBytes);
    queuedFrameBytes_ += frameBytes;
}

void MISocket::waitForRoomInEventQueue()
{
    std::unique_lock<std::mutex> lock(eventLock_);
    // A single frame of 16 MiB stays under the 32 MiB bound and does not block; two of them reach
    // it, and the thread waits until one has been taken.
    eventTaken_.wait(lock, [this] {
        return stopping_.load() ||
               (eventQueue_.size() < MAX_QUEUED_EVENTS && queuedFrameBytes_ < MAX_QUEUED_FRAME_BYTES);
    });
}

engine::RefPtr<MISocketEvent> MISocket::takeEvent()
{
    engine::RefPtr<MISocketEvent> event;
    {
        std::lock_guard<std::mutex> lock(eventLock_);
        if (eventQueue_.empty()) return nullptr;
        event = std::move(eventQueue_.front());
        eventQueue_.pop_front();
        // The sizes leave in step with the events; a mismatch would skew the sum and stall the
        // receive thread or let it run past its bound.
        queuedFrameBytes_ -= eventFrameBytes_.front();
        eventFrameBytes_.pop_front();
    }
    eventTaken_.notify_one();
    return event;
}

std::size_t MISocket::getEventCount()
{
    std::lock_guard<std::mutex> lock(eventLock_);
    return eventQueue_.size();
}
