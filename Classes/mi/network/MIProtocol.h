#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "mi/network/MINotifyProtocolHeaderDecoder.h"
#include "mi/network/MISocketBuffer.h"

// A message of the framed protocol: a request with its response, or a server notification.
// Ownership moves between the game thread and the network threads through the client's locked
// queues; only one thread works on a protocol at a time.
class MIProtocol : public engine::Ref {
public:
    enum Type {
        TYPE_RESPONSE = 0,   // a request that expects a response
        TYPE_NOTIFY = 1,     // sent by the server on its own
        TYPE_DISCONNECT = 2  // tells the client's send thread to stop; never on the wire
    };
    static constexpr int REQUEST_BUFFER_SIZE = 1024;

    explicit MIProtocol(int type);

    // Appends the protocol id to the request buffer; requests with fields write them after it.
    virtual void encode();
    // Reads the result code (and the failed reason) of a response, then calls the matching
    // hook; a response also shuts the shared client down, since a connection carries one.
    virtual void decode();
    virtual void onDecodeSuccess() {}
    virtual void onDecodeFailed() {}

    virtual int getID() const { return id_; }
    virtual void setID(int id) { id_ = id; }
    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    virtual int getResult() const { return result_; }
    virtual void setResult(int result) { result_ = result; }
    virtual int getFailedReason() const { return failedReason_; }
    virtual void setFailedReason(int reason) { failedReason_ = reason; }
    virtual MISocketBuffer* getRequestBuffer() const { return requestBuffer_.get(); }
    virtual void setRequestBuffer(MISocketBuffer* buffer) { requestBuffer_.reset(buffer); }
    virtual MISocketBuffer* getResponseBuffer() const { return responseBuffer_.get(); }
    virtual void setResponseBuffer(MISocketBuffer* buffer) { responseBuffer_.reset(buffer); }
    virtual bool getIsTimeout() const { return isTimeout_; }
    virtual void setIsTimeout(bool timedOut) { isTimeout_ = timedOut; }
    virtual bool getHasResult() const { return hasResult_; }
    virtual void setHasResult(bool hasResult) { hasResult_ = hasResult; }

    // With no decoder, none; otherwise reads the notification id and lets the decoder build it.
    static engine::RefPtr<MIProtocol> notifyProtocolFromBuffer(MISocketBuffer* buffer);
    static MINotifyProtocolHeaderDecoder* sharedDecoder() { return s_notifyDecoder; }
    // Retains `decoder` (may be null) and releases the previous one. Set by MISocket's
    // initStatic and finalizeStatic while no connection runs.
    static void setSharedDecoder(MINotifyProtocolHeaderDecoder* decoder);

private:
    // Holds one reference; a plain pointer so that no static destructor runs at exit.
    static MINotifyProtocolHeaderDecoder* s_notifyDecoder;

    int type_;
    int id_ = -1;
    int result_ = 1;
    int failedReason_ = 0;
    engine::RefPtr<MISocketBuffer> requestBuffer_;
    engine::RefPtr<MISocketBuffer> responseBuffer_;
    bool isTimeout_ = false;
    bool hasResult_ = false;
};

class MIProtocolResponse : public MIProtocol {
public:
    MIProtocolResponse() : MIProtocol(TYPE_RESPONSE) {}
};

// Sent after a quiet minute; its frame is 00 00 00 04 00 00 00 00.
class MIProtocolKeepAlive : public MIProtocolResponse {
public:
    MIProtocolKeepAlive() { setID(0); }
};

class MIProtocolNotify : public MIProtocol {
public:
    explicit MIProtocolNotify(MISocketBuffer* buffer) : MIProtocol(TYPE_NOTIFY) { setResponseBuffer(buffer); }
};
