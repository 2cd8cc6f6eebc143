/*
 * Writes the id that opens a request and reads the result that opens a response, then passes
 * control to a success or failure hook. Notifications carry no result and go straight to the
 * success hook. Their objects come from a shared decoder.
 */
#include "mi/network/MIProtocol.h"

#include "mi/network/MISocket.h"

MINotifyProtocolHeaderDecoder* MIProtocol::s_notifyDecoder = nullptr;

void MIProtocol::setSharedDecoder(MINotifyProtocolHeaderDecoder* decoder)
{
    // Retaining first keeps the decoder alive when the same one is set again.
    if (decoder) decoder->retain();
    if (s_notifyDecoder) s_notifyDecoder->release();
    s_notifyDecoder = decoder;
}

MIProtocol::MIProtocol(int type) : type_(type)
{
    if (type == TYPE_RESPONSE) requestBuffer_ = engine::makeRef<MISocketBuffer>(REQUEST_BUFFER_SIZE);
}

void MIProtocol::encode()
{
    if (requestBuffer_) requestBuffer_->writeInt(id_);
}

void MIProtocol::decode()
{
    if (type_ != TYPE_RESPONSE) {
        onDecodeSuccess();
        return;
    }
    // A missing response buffer reads like an exhausted one.
    if (hasResult_) {
        // The result is already known to be good, so no result code is read from the buffer.
        result_ = 0;
    } else {
        result_ = responseBuffer_ ? responseBuffer_->readInt() : -1;
    }
    if (result_ != 0) {
        failedReason_ = responseBuffer_ ? responseBuffer_->readInt() : -1;
        onDecodeFailed();
    } else {
        onDecodeSuccess();
    }
    // Comes after the hooks, which therefore still find the shared client in place.
    MISocket::cleanSocket();
}

engine::RefPtr<MIProtocol> MIProtocol::notifyProtocolFromBuffer(MISocketBuffer* buffer)
{
    MINotifyProtocolHeaderDecoder* decoder = sharedDecoder();
    if (!decoder || !buffer) return nullptr;
    const int notifyId = buffer->readInt();
    return decoder->decodeNotifyProtocol(notifyId, buffer);
}
