#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class MIProtocol;
class MISocketBuffer;

// Turns a server notification into a protocol object. Runs on the network client's receive
// thread: it must build a new protocol and touch no game state.
class MINotifyProtocolHeaderDecoder : public engine::Ref {
public:
    // `buffer` is positioned after the notification id. Returns none for an unknown id.
    virtual engine::RefPtr<MIProtocol> decodeNotifyProtocol(int notifyId, MISocketBuffer* buffer) = 0;
};
