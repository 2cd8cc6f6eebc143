/*
 * Keeps a byte stream in a list of chunks that each cover a range of stream positions, so growing
 * never moves bytes already written. Writing advances dataLength_ and reading advances
 * readPosition_, each with its own chunk index that only moves forward. The integer and string
 * calls go through write and read, which carry a value across a chunk border.
 */
#include "mi/network/MISocketBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "mi/network/MINetAssert.h"

namespace {

// The bytes start as 0xFF because read leaves what it cannot fill untouched. With a single byte
// 0x12 left, a two-byte read yields 0x12FF.
template <int N>
std::uint64_t readBigEndian(MISocketBuffer& buffer)
{
    std::uint8_t bytes[N];
    std::memset(bytes, 0xFF, sizeof bytes);
    buffer.read(bytes, N);
    std::uint64_t value = 0;
    for (std::uint8_t byte : bytes) value = (value << 8) | byte;
    return value;
}

// Filled from the last byte backwards, so the highest byte comes first: 0x0102 in two bytes is
// written as 01 02.
template <int N>
void writeBigEndian(MISocketBuffer& buffer, std::uint64_t value)
{
    std::uint8_t bytes[N];
    for (int i = N - 1; i >= 0; --i) {
        bytes[i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
    buffer.write(bytes, N);
}

}  // namespace

// A negative capacity becomes an empty chunk. One chunk must exist from the start, since read and
// write index the chunk list without checking that it has an entry.
MISocketBuffer::MISocketBuffer(int capacity)
{
    chunks_.reserve(4);
    appendChunk(std::max(capacity, 0));
}

// The new chunk starts at the old capacity, so the chunks cover the stream without gaps.
void MISocketBuffer::appendChunk(int size)
{
    chunks_.push_back(engine::makeRef<MIBuffer>(capacity_, size));
    capacity_ += size;
}

const MIBuffer* MISocketBuffer::getChunk(int index) const
{
    if (index < 0 || index >= getChunkCount()) return nullptr;
    return chunks_[static_cast<std::size_t>(index)].get();
}

// Only ever grows, and leaves the data length alone. From a capacity of 16, asking for 100 adds a
// chunk of 1024 bytes, while asking for 5000 adds one of 4984.
void MISocketBuffer::resize(int n)
{
    if (n <= capacity_) return;
    if (capacity_ > INT_MAX - MIN_CHUNK_SIZE) {
        MI_NET_ASSERT_FAILED("write buffer overflow");
        return;
    }
    appendChunk(std::max(n - capacity_, MIN_CHUNK_SIZE));
}

void MISocketBuffer::write(const void* bytes, int n)
{
    if (!bytes || n <= 0) return;
    // Subtracting from the limit, rather than adding to n, keeps the test itself from overflowing.
    if (n > INT_MAX - MIN_CHUNK_SIZE - dataLength_) {
        MI_NET_ASSERT_FAILED("write buffer overflow");
        return;
    }
    const int total = dataLength_ + n;
    const auto* source = static_cast<const std::uint8_t*>(bytes);
    while (n > 0) {
        // The write chunk is the one holding the data end; a resize made ahead of time can
        // leave room in an older chunk, which is filled first.
        while (writeChunk_ + 1 < chunks_.size() && dataLength_ >= chunks_[writeChunk_]->getEnd()) {
            ++writeChunk_;
        }
        MIBuffer& chunk = *chunks_[writeChunk_];
        const int room = chunk.getEnd() - dataLength_;
        // The last chunk is full. With 10 bytes in a 16-byte chunk, a write of 20 puts 6 there,
        // resizes to 30 in total and puts 14 in the new chunk. An unchanged capacity means resize
        // refused, and going on would loop forever.
        if (room <= 0) {
            const int before = capacity_;
            resize(total);
            if (capacity_ == before) return;
            continue;
        }
        const int count = std::min(room, n);
        std::memcpy(chunk.getData() + (dataLength_ - chunk.getStart()), source, static_cast<std::size_t>(count));
        dataLength_ += count;
        source += count;
        n -= count;
    }
}

void MISocketBuffer::writeChar(std::int8_t value)
{
    writeBigEndian<1>(*this, static_cast<std::uint8_t>(value));
}

void MISocketBuffer::writeShort(std::int16_t value)
{
    writeBigEndian<2>(*this, static_cast<std::uint16_t>(value));
}

void MISocketBuffer::writeInt(std::int32_t value)
{
    writeBigEndian<4>(*this, static_cast<std::uint32_t>(value));
}

void MISocketBuffer::writeLongLong(std::int64_t value)
{
    writeBigEndian<8>(*this, static_cast<std::uint64_t>(value));
}

void MISocketBuffer::writeString(const std::string& text)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX - MIN_CHUNK_SIZE)) {
        MI_NET_ASSERT_FAILED("write buffer overflow");
        return;
    }
    const int length = static_cast<int>(text.size());
    writeInt(length);
    write(text.data(), length);
}

int MISocketBuffer::read(void* dst, int n)
{
    auto* target = static_cast<std::uint8_t*>(dst);
    int copied = 0;
    while (copied < n) {
        const MIBuffer* chunk = chunks_[readChunk_].get();
        if (readPosition_ >= chunk->getEnd()) {
            if (readChunk_ + 1 < chunks_.size()) {
                ++readChunk_;
                continue;
            }
            MI_NET_ASSERT_FAILED("read buffer NULL");
            break;
        }
        const int count = std::min(chunk->getEnd() - readPosition_, n - copied);
        std::memcpy(target + copied, chunk->getData() + (readPosition_ - chunk->getStart()),
                    static_cast<std::size_t>(count));
        readPosition_ += count;
        copied += count;
    }
    return copied;
}

std::int8_t MISocketBuffer::readChar()
{
    return static_cast<std::int8_t>(readBigEndian<1>(*this));
}

std::int16_t MISocketBuffer::readShort()
{
    return static_cast<std::int16_t>(readBigEndian<2>(*this));
}

std::int32_t MISocketBuffer::readInt()
{
    return static_cast<std::int32_t>(readBigEndian<4>(*this));
}

std::int64_t MISocketBuffer::readLongLong()
{
    return static_cast<std::int64_t>(readBigEndian<8>(*this));
}

std::string MISocketBuffer::readString()
{
    const std::int32_t length = readInt();
    if (length <= 0) return std::string();
    // Never size the text by the peer's word alone: only the bytes that are there are read.
    const int available = getReadableLength();
    std::string text(static_cast<std::size_t>(std::min(length, available)), '\0');
    read(text.data(), static_cast<int>(text.size()));
    // A length of 100 with 10 bytes left gives a 10-byte text. The read stayed in bounds and
    // logged nothing, so the shortfall is reported here.
    if (length > available) MI_NET_ASSERT_FAILED("read buffer NULL");
    return text;
}

// Stops at the data length, not at the capacity: 20 bytes in chunks of 16 and 1024 are copied as
// 16 and 4. The read position is neither used nor moved.
void MISocketBuffer::appendDataTo(std::vector<std::uint8_t>& out) const
{
    int left = dataLength_;
    for (const auto& chunk : chunks_) {
        if (left <= 0) break;
        const int count = std::min(chunk->getSize(), left);
        out.insert(out.end(), chunk->getData(), chunk->getData() + count);
        left -= count;
    }
}
