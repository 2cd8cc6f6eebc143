#pragma once

#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "mi/network/MIProtocol.h"

// Something the network client hands to the game thread.
class MISocketEvent : public engine::Ref {
public:
    enum Kind {
        KIND_PROTOCOL = 0,       // a response or a notification has arrived
        KIND_NETWORK_ERROR = 1,  // the connection failed or was lost
        KIND_CONNECTED = 3,
        KIND_TIMEOUT = 4         // a request got no response in time
    };

    // The event takes over the reference held by `protocol`, so a network thread can hand a
    // protocol on without touching its (unsynchronised) reference count.
    MISocketEvent(int type, engine::RefPtr<MIProtocol> protocol) : type_(type), protocol_(std::move(protocol)) {}

    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    virtual MIProtocol* getProtocol() const { return protocol_.get(); }
    virtual void setProtocol(MIProtocol* protocol) { protocol_.reset(protocol); }

private:
    int type_;
    engine::RefPtr<MIProtocol> protocol_;
};
