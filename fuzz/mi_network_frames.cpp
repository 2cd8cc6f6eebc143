// Feeds arbitrary bytes to the network client's frame reader, decodes every frame the way the
// receive thread and the game-thread poll do, and runs the socket buffer's reads and writes
// from an op script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "mi/network/MIFrameReader.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocketBuffer.h"

namespace {

// Small enough that every frame the fuzzer invents is cheap to allocate.
constexpr std::uint32_t FUZZ_MAX_PAYLOAD = 1 << 16;

// Lets the payload choose its own field types: the low two bits of a tag byte pick the read, so
// tag 6 reads a short. It stops after eight fields or when no bytes are left, though a field may
// still ask for more bytes than remain.
class FieldsNotify : public MIProtocolNotify {
public:
    explicit FieldsNotify(MISocketBuffer* buffer) : MIProtocolNotify(buffer) {}
    void onDecodeSuccess() override
    {
        MISocketBuffer* buffer = getResponseBuffer();
        for (int i = 0; i < 8 && buffer->getReadableLength() > 0; ++i) {
            switch (buffer->readChar() & 3) {
            case 0: text += buffer->readString(); break;
            case 1: sum += buffer->readLongLong(); break;
            case 2: sum += buffer->readShort(); break;
            default: sum += buffer->readInt(); break;
            }
        }
    }
    std::string text;
    long long sum = 0;
};

class FieldsDecoder : public MINotifyProtocolHeaderDecoder {
public:
    engine::RefPtr<MIProtocol> decodeNotifyProtocol(int notifyId, MISocketBuffer* buffer) override
    {
        // Odd ids get no protocol, so the null result that deliver must handle is exercised as
        // well as the decoding one.
        if (notifyId % 2 != 0) return nullptr;
        return engine::makeRef<FieldsNotify>(buffer);
    }
};

class AnyResponse : public MIProtocolResponse {
public:
    void onDecodeSuccess() override { getResponseBuffer()->readString(); }
};

// Aborts rather than asserts, so a broken rule stops the fuzzer in builds without assertions too.
void check(bool condition)
{
    if (!condition) std::abort();
}

// Routes a frame by its leading int: non-zero goes to the notify decoder, zero to a response. The
// parameter holds the frame for the whole decode.
void deliver(engine::RefPtr<MISocketBuffer> frame)
{
    // A finished frame is filled exactly.
    check(frame->getDataLength() == frame->getCapacity());
    if (frame->readInt() != 0) {
        engine::RefPtr<MIProtocol> notify = MIProtocol::notifyProtocolFromBuffer(frame.get());
        if (notify) notify->decode();
    } else {
        auto request = engine::makeRef<AnyResponse>();
        request->setResponseBuffer(frame.get());
        request->decode();
    }
    // Whatever the fields claimed, reading must not have passed the end.
    check(frame->getReadPosition() <= frame->getCapacity());
}

// Feeds the stream in slices of at most `piece` bytes, so headers and payloads get split at
// varying places. The reader may use less than a slice; the rest is offered again on the next
// turn.
void runFrames(const std::uint8_t* data, std::size_t size, std::size_t piece)
{
    MIFrameReader reader(FUZZ_MAX_PAYLOAD);
    for (std::size_t offset = 0; offset < size;) {
        std::size_t used = 0;
        const MIFrameReader::Status status = reader.feed(data + offset, std::min(piece, size - offset), used);
        offset += used;
        if (status == MIFrameReader::Status::TooLarge) {
            // The reader may refuse only a length that is really over the limit, and the stream
            // ends there.
            check(reader.getFrameLength() > FUZZ_MAX_PAYLOAD);
            return;
        }
        // Without a frame the reader must have consumed something, or this loop would never end.
        if (status == MIFrameReader::Status::FrameReady) deliver(reader.takeFrame());
        else check(used > 0 || offset == size);
    }
}

// The first byte sets the initial capacity, up to 2040; each following pair is an operation and
// its amount. A last byte without a partner is ignored.
void runBufferScript(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return;
    MISocketBuffer buffer(data[0] * 8);
    std::vector<std::uint8_t> scratch(4096);
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        // At most 255 * 16 = 4080, which fits the 4096 bytes of scratch.
        const int amount = data[i + 1] * 16;
        switch (data[i] % 8) {
        // Capped at the input's size, since the input itself is the source being copied.
        case 0: buffer.write(data, static_cast<int>(std::min<std::size_t>(size, static_cast<std::size_t>(amount)))); break;
        case 1: buffer.read(scratch.data(), amount); break;
        case 2: buffer.readInt(); break;
        case 3: buffer.readLongLong(); break;
        case 4: buffer.readString(); break;
        case 5: buffer.writeString(std::string(static_cast<std::size_t>(data[i + 1]), 'x')); break;
        case 6: buffer.resize(buffer.getDataLength() + amount); break;
        default: buffer.writeLongLong(static_cast<std::int64_t>(amount)); break;
        }
        // Both limits must hold after every single operation, including reads on an empty buffer
        // and resizes.
        check(buffer.getDataLength() <= buffer.getCapacity());
        check(buffer.getReadPosition() <= buffer.getCapacity());
    }
    std::vector<std::uint8_t> all;
    buffer.appendDataTo(all);
    // The copy must hold exactly the bytes the buffer says it has.
    check(all.size() == static_cast<std::size_t>(buffer.getDataLength()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        MIProtocol::setSharedDecoder(engine::makeRef<FieldsDecoder>().get());
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    // The first byte picks a slice of 1 to 64 bytes: 70 gives 7. The remaining bytes serve both as
    // the frame stream and as the buffer script.
    const std::size_t piece = static_cast<std::size_t>(data[0] % 64) + 1;
    runFrames(data + 1, size - 1, piece);
    runBufferScript(data + 1, size - 1);
    return 0;
}
