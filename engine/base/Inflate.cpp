/*
 * Unpacks a compressed stream through zlib in steps of 16384 bytes, checking the output limit
 * before each step is stored. inflateBounded owns the zlib stream: it starts it, leaves the loop
 * to run, and ends it whether or not run succeeded.
 */
#include "engine/base/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {

namespace {

// zlib takes the container format from the window bits: adding 16 to MAX_WBITS selects gzip,
// adding 32 detects zlib or gzip.
int windowBits(CompressedFormat format)
{
    switch (format) {
    case CompressedFormat::Zlib: return MAX_WBITS;
    case CompressedFormat::Gzip: return MAX_WBITS + 16;
    case CompressedFormat::ZlibOrGzip: return MAX_WBITS + 32;
    }
    return MAX_WBITS;
}

bool run(z_stream& stream, std::size_t maxOutput, std::vector<unsigned char>& out, std::string& error)
{
    unsigned char chunk[16384];
    for (;;) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            // Z_BUF_ERROR here means no progress was possible: the input ended inside the stream.
            error = status == Z_BUF_ERROR
                        ? "truncated compressed data"
                        : std::string("corrupt compressed data (") + (stream.msg ? stream.msg : "?") + ")";
            return false;
        }
        std::size_t produced = sizeof chunk - stream.avail_out;
        // out.size() stays within maxOutput, so the subtraction cannot wrap. With a limit of
        // 20000, a full first chunk leaves 3616, and a second one of 5000 bytes is refused before
        // it is appended.
        if (produced > maxOutput - out.size()) {
            error = "decompressed data exceeds " + std::to_string(maxOutput) + " bytes";
            return false;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_STREAM_END) return true;
    }
}

}  // namespace

bool inflateBounded(const unsigned char* data, std::size_t size, CompressedFormat format, std::size_t maxOutput,
                    std::vector<unsigned char>& out, std::string& error)
{
    out.clear();
    // avail_in is a uInt, so the cast below would cut a larger size short.
    if (size > UINT_MAX) {
        error = "compressed data too large";
        return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, windowBits(format)) != Z_OK) {
        error = "cannot start decompression";
        return false;
    }
    stream.next_in = const_cast<unsigned char*>(data);
    stream.avail_in = static_cast<uInt>(size);
    bool ok = run(stream, maxOutput, out, error);
    inflateEnd(&stream);
    // A failure can come after earlier chunks were already appended.
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
