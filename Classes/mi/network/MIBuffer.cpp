/*
 * Allocates a chunk's zeroed bytes, treating a negative size as 0.
 */
#include "mi/network/MIBuffer.h"

MIBuffer::MIBuffer(int start, int size)
    : data_(new std::uint8_t[size > 0 ? size : 0]()), size_(size > 0 ? size : 0), start_(start)
{
}
