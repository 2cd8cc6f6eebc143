#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "mi/network/MIBuffer.h"

// A growable byte stream made of chunks, with the protocol's big-endian reads and writes.
// Writes grow the stream by whole chunks; reads are bounded by the chunks (not by the data
// written), and a fixed-size read that runs out keeps all-ones bytes, so a value read wholly
// past the end is -1. Only one thread uses a buffer at a time.
class MISocketBuffer : public engine::Ref {
public:
    // Chunks appended by a write hold at least this many bytes.
    static constexpr int MIN_CHUNK_SIZE = 1024;

    explicit MISocketBuffer(int capacity);

    void write(const void* bytes, int n);
    void writeChar(std::int8_t value);
    void writeShort(std::int16_t value);
    void writeInt(std::int32_t value);
    void writeLongLong(std::int64_t value);
    // A 4-byte byte count, then the bytes without a terminator.
    void writeString(const std::string& text);

    // Copies up to n bytes from the read position; returns how many were copied. Running out
    // logs the assertion "read buffer NULL" and leaves the rest of dst untouched.
    int read(void* dst, int n);
    std::int8_t readChar();
    std::int16_t readShort();
    std::int32_t readInt();
    std::int64_t readLongLong();
    // A 4-byte length, then that many bytes. A length beyond the bytes left yields only the
    // bytes that are there (and logs the assertion); a negative length yields "".
    std::string readString();

    // Makes room for n bytes in total.
    void resize(int n);

    int getDataLength() const { return dataLength_; }
    int getCapacity() const { return capacity_; }
    int getReadPosition() const { return readPosition_; }
    // Bytes a read can still reach (up to the end of the last chunk).
    int getReadableLength() const { return capacity_ - readPosition_; }
    int getChunkCount() const { return static_cast<int>(chunks_.size()); }
    const MIBuffer* getChunk(int index) const;

    // Appends the written bytes (the first data-length bytes of the stream) to `out`.
    void appendDataTo(std::vector<std::uint8_t>& out) const;

private:
    void appendChunk(int size);

    std::vector<engine::RefPtr<MIBuffer>> chunks_;
    int capacity_ = 0;
    int readPosition_ = 0;
    std::size_t readChunk_ = 0;
    int dataLength_ = 0;
    std::size_t writeChunk_ = 0;
};
