#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"
#include "mi/network/MINetListener.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocket.h"

namespace nettest {

// Stands in for a main layer: records every hook and models the connecting popup, which
// retains its protocol on the game thread as the real one does.
class TestListener : public MINetListener {
public:
    struct Call {
        std::string hook;  // "response", "notify" or "status"
        int kind;
        engine::RefPtr<MIProtocol> protocol;
    };

    int onReceiveNetResponse(MIProtocol* protocol) override
    {
        calls.push_back({"response", 0, engine::RefPtr<MIProtocol>(protocol)});
        return 1;
    }
    int onReceiveNetNotify(MIProtocol* protocol) override
    {
        calls.push_back({"notify", 0, engine::RefPtr<MIProtocol>(protocol)});
        return 1;
    }
    int onNetStatusChanged(int event, MIProtocol* protocol) override
    {
        calls.push_back({"status", event, engine::RefPtr<MIProtocol>(protocol)});
        return 0;
    }
    void showConnectingLayer(MIProtocol* protocol, int ticks) override
    {
        if (connectingShown) return;
        connectingShown = true;
        ++connectingShows;
        connectingTicks = ticks;
        connectingProtocol.reset(protocol);
    }
    void removeConnectingLayer() override
    {
        if (!connectingShown) return;
        connectingShown = false;
        connectingProtocol = nullptr;
    }
    bool isNetListenerRunning() const override { return running; }

    // "status:3", "response", ... in call order.
    std::vector<std::string> trace() const
    {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.hook == "status" ? "status:" + std::to_string(call.kind) : call.hook);
        return out;
    }

    std::vector<Call> calls;
    bool running = true;
    bool connectingShown = false;
    int connectingShows = 0;
    int connectingTicks = 0;
    engine::RefPtr<MIProtocol> connectingProtocol;
};

// A request with one integer field; the answer is one integer after the result code.
class ValueRequest : public MIProtocolResponse {
public:
    ValueRequest(int id, int value) : value_(value) { setID(id); ++live(); }
    ~ValueRequest() override { --live(); }

    void encode() override
    {
        MIProtocolResponse::encode();
        getRequestBuffer()->writeInt(value_);
    }
    void onDecodeSuccess() override
    {
        outcome = "success";
        answer = getResponseBuffer() ? getResponseBuffer()->readInt() : -1;
    }
    void onDecodeFailed() override { outcome = "failed"; }

    static std::atomic<int>& live()
    {
        static std::atomic<int> count{0};
        return count;
    }

    std::string outcome;
    int answer = 0;

private:
    int value_;
};

// A notification carrying one text.
class TextNotify : public MIProtocolNotify {
public:
    TextNotify(int notifyId, MISocketBuffer* buffer) : MIProtocolNotify(buffer) { setID(notifyId); }
    void onDecodeSuccess() override { text = getResponseBuffer()->readString(); }
    std::string text;
};

// Knows notification 42 only. Called on the receive thread.
class TextNotifyDecoder : public MINotifyProtocolHeaderDecoder {
public:
    engine::RefPtr<MIProtocol> decodeNotifyProtocol(int notifyId, MISocketBuffer* buffer) override
    {
        if (notifyId != 42) return nullptr;
        return engine::makeRef<TextNotify>(notifyId, buffer);
    }
};

// Waits (bounded) until `done` holds; true if it did.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline bool waitForEvents(MISocket* client, std::size_t count, int timeoutMs = 5000)
{
    return waitFor([&] { return client->getEventCount() >= count; }, timeoutMs);
}

// Polls as the main layer would until `done` holds.
inline bool pollUntil(MINetListener& listener, const std::function<bool()>& done, int timeoutMs = 5000)
{
    return waitFor([&] {
        MISocket::handleNetwork(&listener);
        return done();
    }, timeoutMs);
}

}  // namespace nettest
