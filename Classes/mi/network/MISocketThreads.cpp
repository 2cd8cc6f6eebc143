// The client's two threads. Neither touches the game's objects: requests are read before they
// are handed to the pending queue, and everything for the game goes to the event queue.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "mi/network/MIFrameReader.h"
#include "mi/network/MISocket.h"

namespace {

// Requests written with one system call at most; keeps a burst from holding the queue long.
constexpr std::size_t MAX_BATCH_REQUESTS = 256;
// Compared before a request is added, so the last one may overshoot: at 65000 bytes a request with
// 1024 bytes of data is still taken, giving 66028, and the batch ends there.
constexpr std::size_t MAX_BATCH_BYTES = 64 * 1024;
constexpr std::size_t RECEIVE_CHUNK_BYTES = 64 * 1024;

bool setNonBlocking(int fd, bool nonBlocking)
{
    int flag = nonBlocking ? 1 : 0;
    return ::ioctl(fd, FIONBIO, &flag) == 0;
}

void appendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// On a blocking socket an expired SO_SNDTIMEO shows up as EAGAIN or EWOULDBLOCK, which `writeAll`
// must tell apart from a broken connection.
bool isSendTimeout(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == ETIMEDOUT;
}

}  // namespace

void MISocket::sendThreadMain(int fd, sockaddr_in address)
{
    if (!establish(fd, address)) {
        // From here on `send` reports a network error instead of queueing requests that no thread
        // would pick up.
        socket_.store(-1);
        return;
    }
    // Queued before the receive thread exists, so the game sees the connected event ahead of any
    // response or notification.
    pushEvent(MISocketEvent::KIND_CONNECTED, nullptr);
    // Back to blocking mode after the timed connect: the receive thread is meant to sleep in recv,
    // and the send timeout set below has an effect only on blocking writes.
    if (!setNonBlocking(fd, false)) {
        engine::log("ioctl error");
        postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
        socket_.store(-1);
        return;
    }
    timeval sendTimeout{};
    sendTimeout.tv_sec = SEND_TIMEOUT_MS / 1000;
    sendTimeout.tv_usec = (SEND_TIMEOUT_MS % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    setConnected(true);
    receiveThread_ = std::thread(&MISocket::receiveThreadMain, this, fd);

    sendLoop(fd);

    // Whatever ended the loop, the connection is over: wake the receive thread and wait for it,
    // so that no thread outlives the send thread.
    ::shutdown(fd, SHUT_RDWR);
    receiveThread_.join();
    socket_.store(-1);
    setConnected(false);
    engine::log("send thread end");
}

bool MISocket::establish(int fd, const sockaddr_in& address)
{
    // A blocking connect could not be limited to `connectTimeoutMs_` or cancelled through the
    // pipe. In non-blocking mode it normally returns EINPROGRESS at once and the poll below does
    // the waiting.
    if (!setNonBlocking(fd, true)) {
        engine::log("ioctl error");
        postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
        return false;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS && !stopping_.load()) {
            engine::log("connect error code: %d", errno);
            postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
            return false;
        }
        using SteadyClock = std::chrono::steady_clock;
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(connectTimeoutMs_);
        bool writable = false;
        bool failed = false;
        while (!writable && !failed && !stopping_.load()) {
            // Recomputed on every pass, so an interrupted poll does not restart the full wait:
            // 4000 ms into a 10000 ms limit, 6000 ms are left. Leaving the loop at zero or below
            // also keeps a negative timeout, which means waiting forever, away from poll.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
            if (left <= 0) break;
            pollfd waits[2] = {{fd, POLLOUT, 0}, {wakePipe_[0], POLLIN, 0}};
            const int ready = ::poll(waits, 2, static_cast<int>(left));
            if (ready < 0 && errno != EINTR) failed = true;
            // Any event on the socket ends the wait, errors included. The pipe needs no branch of
            // its own: `stopping_` is set before its byte is written, so the loop condition sees
            // the stop.
            if (ready > 0 && waits[0].revents != 0) writable = true;
        }
        if (stopping_.load()) {
            engine::log("connect cancelled");
            postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
            return false;
        }
        if (!writable) {
            engine::log("Connection timeout or select error");
            postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
            return false;
        }
        int pendingError = 0;
        socklen_t length = sizeof pendingError;
        // A refused connection also makes the socket ready, so only SO_ERROR tells whether the
        // connect succeeded.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pendingError, &length) != 0 || pendingError != 0) {
            engine::log("select error");
            postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
            return false;
        }
    }
    if (stopping_.load()) {
        engine::log("connect cancelled");
        return false;
    }
    engine::log("Connection success");
    return true;
}

void MISocket::sendLoop(int fd)
{
    std::vector<engine::RefPtr<MIProtocol>> batch;
    batch.reserve(MAX_BATCH_REQUESTS);
    std::vector<const MIProtocol*> written;
    written.reserve(MAX_BATCH_REQUESTS);
    std::vector<std::size_t> frameEnds;
    frameEnds.reserve(MAX_BATCH_REQUESTS);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(MAX_BATCH_BYTES + 4096);

    for (;;) {
        batch.clear();
        written.clear();
        frameEnds.clear();
        bytes.clear();
        bool stopRequested = false;
        {
            // Whatever is queued goes out in one write, in queue order.
            std::unique_lock<std::mutex> lock(sendLock_);
            sendSignal_.wait(lock, [this] { return stopping_.load() || !sendQueue_.empty(); });
            // A stop from the game thread leaves queued requests unsent. The disconnect marker
            // below differs: what was queued ahead of it is still written.
            if (stopping_.load()) return;
            std::size_t batchBytes = 0;
            while (!sendQueue_.empty() && batch.size() < MAX_BATCH_REQUESTS && batchBytes < MAX_BATCH_BYTES) {
                // Moved, not copied, so the unsynchronised reference count stays untouched; the
                // same holds for the hand-over to the pending queue.
                engine::RefPtr<MIProtocol> protocol = std::move(sendQueue_.front());
                sendQueue_.pop_front();
                if (protocol->getType() == MIProtocol::TYPE_DISCONNECT) {
                    stopRequested = true;
                    break;
                }
                const MISocketBuffer* request = protocol->getRequestBuffer();
                batchBytes += 4 + static_cast<std::size_t>(request ? request->getDataLength() : 0);
                batch.push_back(std::move(protocol));
            }
        }
        // Frames are copied out before the protocols go to the pending queue: from then on
        // the receive thread may own them.
        for (const auto& protocol : batch) {
            const MISocketBuffer* request = protocol->getRequestBuffer();
            appendBigEndian32(bytes, request ? static_cast<std::uint32_t>(request->getDataLength()) : 0u);
            if (request) request->appendDataTo(bytes);
            // End offsets let a failed write be traced to its request. With ends 12, 20 and 32 and
            // 15 bytes sent, upper_bound finds 20, so index 1 failed; with exactly 20 sent it
            // finds 32, because the second frame went out whole.
            frameEnds.push_back(bytes.size());
            // Kept only to be compared in `removePending`. Once the batch is in the pending queue,
            // the object behind this pointer may belong to another thread, so it must not be
            // dereferenced.
            written.push_back(protocol.get());
        }
        if (!batch.empty()) {
            {
                // Requests become pending before their bytes are written, because a response can
                // arrive before the write returns; `deliverFrame` would then find no request and
                // drop it. The lock is released before the write, which may block for a long time.
                std::lock_guard<std::mutex> lock(pendingLock_);
                for (auto& protocol : batch) pendingQueue_.push_back(std::move(protocol));
            }
            std::size_t sent = 0;
            if (!writeAll(fd, bytes.data(), bytes.size(), sent)) {
                // The first request not wholly written failed; the ones behind it stay pending
                // and go with the client.
                const std::size_t failedIndex = static_cast<std::size_t>(
                    std::upper_bound(frameEnds.begin(), frameEnds.end(), sent) - frameEnds.begin());
                // The claim comes before the removal: if the loss was already reported, the
                // request stays in the pending queue and no second event is made. If a response
                // has already taken the request, the event carries no protocol.
                if (failedIndex < written.size() && claimErrorReport()) {
                    pushEvent(MISocketEvent::KIND_NETWORK_ERROR, removePending(written[failedIndex]));
                }
                return;
            }
        }
        if (stopRequested) {
            engine::log("disconnected");
            return;
        }
    }
}

bool MISocket::writeAll(int fd, const std::uint8_t* data, std::size_t size, std::size_t& written)
{
    written = 0;
    while (written < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
        // would by default end the process.
        const ssize_t count = ::send(fd, data + written, size - written, MSG_NOSIGNAL);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
            if (written < size) engine::log("Send %d bytes", static_cast<int>(count));
            continue;
        }
        const int error = count < 0 ? errno : EPIPE;
        if (error == EINTR) continue;
        engine::log("write error code: %d", error);
        // A timed-out write is retried: skipping its bytes would corrupt every later frame.
        if (isSendTimeout(error) && !stopping_.load()) continue;
        return false;
    }
    return true;
}

// Searches from the back, where the latest batch was appended. Returns none when the receive
// thread has already taken the request.
engine::RefPtr<MIProtocol> MISocket::removePending(const MIProtocol* protocol)
{
    std::lock_guard<std::mutex> lock(pendingLock_);
    for (auto it = pendingQueue_.rbegin(); it != pendingQueue_.rend(); ++it) {
        if (it->get() == protocol) {
            engine::RefPtr<MIProtocol> found = std::move(*it);
            // A reverse iterator's base lies one element further on, so `std::next(it).base()` is
            // the forward iterator to the element just found.
            pendingQueue_.erase(std::next(it).base());
            return found;
        }
    }
    return nullptr;
}

void MISocket::receiveThreadMain(int fd)
{
    MIFrameReader reader(MAX_FRAME_PAYLOAD);
    std::vector<std::uint8_t> chunk(RECEIVE_CHUNK_BYTES);
    for (;;) {
        // Zero means the connection was closed, by the peer or by a shutdown on this side, and is
        // handled like an error. The shutdown is also what frees this thread when the client
        // stops.
        const ssize_t count = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            engine::log("read error code: %d", count < 0 ? errno : 0);
            postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
            break;
        }
        std::size_t offset = 0;
        bool tooLarge = false;
        while (offset < static_cast<std::size_t>(count)) {
            // One read can bring several frames or just a piece of one, so the chunk is fed until
            // used up. The reader is declared outside the outer loop so that a frame can continue
            // in the next read.
            std::size_t used = 0;
            const MIFrameReader::Status status =
                reader.feed(chunk.data() + offset, static_cast<std::size_t>(count) - offset, used);
            offset += used;
            if (status == MIFrameReader::Status::FrameReady) {
                deliverFrame(reader.takeFrame());
                // Waiting after the push means the frame just delivered may take the queue past a
                // bound; the next one is held back until there is room or the client stops.
                waitForRoomInEventQueue();
            } else if (status == MIFrameReader::Status::TooLarge) {
                tooLarge = true;
                break;
            }
        }
        if (tooLarge) {
            engine::log("frame of %u bytes refused: the limit is %u bytes", reader.getFrameLength(),
                        MAX_FRAME_PAYLOAD);
            postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
            break;
        }
    }
    // Without this marker the send thread would go on sleeping on an empty queue after the
    // connection ended. Taking it makes `sendLoop` return, after which the send thread joins this
    // one.
    send(engine::makeRef<MIProtocol>(MIProtocol::TYPE_DISCONNECT), nullptr, false);
    engine::log("receive thread end");
}

void MISocket::logDroppedFrame(const char* line)
{
    // The first few, then one line per thousand: each still says why.
    ++droppedFrames_;
    // Logs drops 1, 2, 3, 1000, 2000 and so on. The counter needs no lock, as it is touched only
    // on the receive thread.
    if (droppedFrames_ <= 3 || droppedFrames_ % 1000 == 0) {
        engine::log("%s (%llu frames dropped on this connection)", line,
                    static_cast<unsigned long long>(droppedFrames_));
    }
}

void MISocket::deliverFrame(engine::RefPtr<MISocketBuffer> frame)
{
    // Buffer reads are bounded by the chunk and not by the data written, so a frame under four
    // bytes would give a kind made partly of bytes that never arrived.
    const std::size_t frameBytes = static_cast<std::size_t>(frame->getDataLength());
    if (frameBytes < 4) {
        logDroppedFrame("frame dropped: too short to say its kind");
        return;
    }
    const int frameKind = frame->readInt();
    engine::RefPtr<MIProtocol> protocol;
    if (frameKind != 0) {
        protocol = MIProtocol::notifyProtocolFromBuffer(frame.get());
        if (!protocol) {
            logDroppedFrame("notification frame dropped: no decoder for it");
            return;
        }
    } else {
        {
            // Responses carry no request id here: the oldest pending request gets the frame, which
            // is right only while the server answers in sending order.
            std::lock_guard<std::mutex> lock(pendingLock_);
            if (!pendingQueue_.empty()) {
                protocol = std::move(pendingQueue_.front());
                pendingQueue_.pop_front();
            }
        }
        if (!protocol) {
            logDroppedFrame("response frame dropped: no request is waiting for it");
            return;
        }
        protocol->setResponseBuffer(frame.get());
    }
    // The protocol holds the frame now. Drop this thread's reference before the game thread
    // can see the protocol: reference counts are not atomic.
    frame = nullptr;
    // The size goes along so that the event counts towards the byte bound until `takeEvent`
    // removes it.
    pushEvent(MISocketEvent::KIND_PROTOCOL, std::move(protocol), frameBytes);
}
