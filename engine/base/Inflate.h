#pragma once
// Bounded decompression of zlib and gzip streams: the caller states the largest output it will
// accept, so a small hostile input can never expand into an unbounded allocation.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class CompressedFormat {
    Zlib,
    Gzip,
    ZlibOrGzip,  // told apart by the stream's header
};

// Inflates one whole stream into `out`. False, with `out` empty and `error` set, when the data is
// not a complete stream of the format or its output would pass `maxOutput` bytes. Bytes after the
// end of the stream are ignored.
bool inflateBounded(const unsigned char* data, std::size_t size, CompressedFormat format, std::size_t maxOutput,
                    std::vector<unsigned char>& out, std::string& error);

}  // namespace engine
