/*
 * Compresses a long text with zlib itself, then checks that inflateBounded restores it in each
 * accepted format. Data that is too long, cut short, damaged or in the wrong format must fail with
 * a reason and leave no output.
 */
#include "engine/base/Inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using engine::CompressedFormat;

// Compresses the text in one go. zlib picks the wrapper from windowBits: 15 gives a zlib stream,
// and 16 added to it gives gzip.
std::vector<unsigned char> deflated(const std::string& text, int windowBits)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can reach
    // Z_STREAM_END.
    std::vector<unsigned char> out(deflateBound(&stream, text.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(Inflate, InflatesWithinTheBoundAndRefusesEverythingElse)
{
    // A run of one letter shrinks to a tiny input, so the bound must be checked against the
    // inflated size.
    const std::string text(100000, 'a');
    const auto zlib = deflated(text, 15);
    const auto gzip = deflated(text, 15 + 16);
    auto truncated = zlib;
    truncated.resize(truncated.size() / 2);
    auto corrupt = zlib;
    corrupt[corrupt.size() / 2] ^= 0x55;
    corrupt[corrupt.size() - 1] ^= 0x55;  // the checksum too, whatever the first flip did
    struct Case {
        const char* name;
        // Refers to the vectors above without copying them, so they must outlive the table.
        const std::vector<unsigned char>& data;
        CompressedFormat format;
        std::size_t bound;
        bool ok;
        const char* reason;
    };
    const std::vector<unsigned char> empty;
    const Case cases[] = {
        {"zlib", zlib, CompressedFormat::Zlib, text.size(), true, ""},
        {"gzip", gzip, CompressedFormat::Gzip, text.size(), true, ""},
        {"either, given zlib", zlib, CompressedFormat::ZlibOrGzip, text.size(), true, ""},
        {"either, given gzip", gzip, CompressedFormat::ZlibOrGzip, text.size(), true, ""},
        {"one byte over the bound", zlib, CompressedFormat::Zlib, text.size() - 1, false, "exceeds 99999 bytes"},
        {"far over the bound", gzip, CompressedFormat::Gzip, 16, false, "exceeds 16 bytes"},
        {"gzip read as zlib", gzip, CompressedFormat::Zlib, text.size(), false, "corrupt"},
        {"truncated", truncated, CompressedFormat::Zlib, text.size(), false, "truncated"},
        {"corrupt", corrupt, CompressedFormat::Zlib, text.size(), false, "corrupt"},
        {"empty", empty, CompressedFormat::ZlibOrGzip, text.size(), false, "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with bytes in it, so the checks show that success replaces them and failure
        // clears them.
        std::vector<unsigned char> out{1, 2, 3};
        std::string error;
        EXPECT_EQ(engine::inflateBounded(c.data.data(), c.data.size(), c.format, c.bound, out, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::string(out.begin(), out.end()), text);
        } else {
            EXPECT_TRUE(out.empty());
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

}  // namespace
