/*
 * Compresses the input into an in-memory gzip stream with a single zlib call, throwing if zlib
 * cannot start or finish.
 */
#include "tests/support/http/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace ZoltoTest {

std::string GzipCompress(std::string_view data) {
    z_stream stream{};
    // 15 selects the largest window, 32 KB, and adding 16 asks for a gzip wrapper instead of a
    // zlib one.
    constexpr int kGzipWindowBits = 15 + 16;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("zlib could not start a gzip stream");
    }
    // Sized for the worst case, so one call can finish the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Freed before the result is checked, so the throwing path does not leak it.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("zlib could not finish the gzip stream");
    return out;
}

} // namespace ZoltoTest
