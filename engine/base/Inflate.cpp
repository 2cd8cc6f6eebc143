/*
 * Decompresses a whole in-memory buffer by running zlib in 16 KB steps and appending each piece to
 * the output, with the size limit tested before each append.
 */
#include "engine/base/Inflate.h"

#include <zlib.h>

namespace engine {

bool inflateData(const std::string& compressed, std::string& out, std::size_t maxOutput)
{
    out.clear();
    if (compressed.empty()) return false;
    z_stream stream{};
    // 15 window bits + 32: accept both zlib and gzip headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());

    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        std::size_t produced = sizeof(chunk) - stream.avail_out;
        // Tested before the append, so `out` never grows past the limit: with 16384 bytes held and
        // a limit of 20000, a further 4000 are refused.
        if (out.size() + produced > maxOutput) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR;  // input ended before the stream did
            break;
        }
    }
    // Each break above lands here, so zlib's state is freed on failure too.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
