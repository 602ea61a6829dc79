/*
 * Encodes a generated sine tone with libvorbis: three header packets first, then blocks of samples
 * that pass through analysis and bitrate management into Ogg pages, which are written to the file.
 * The `ok` flag ends the nested loops at the first failed write, and control still runs on to the
 * clean-up and fclose. A failed call can therefore leave a partial file behind.
 */
#include "support/OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace glacis::test {

namespace {
constexpr long kRate = 22050;
constexpr int kBlock = 1024;

// Header and body have to follow each other directly in the file; a short write of the header
// skips the body.
bool writePage(std::FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
               static_cast<std::size_t>(page.body_len);
}
}  // namespace

bool writeOggFile(const std::string& path, double seconds)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    // When the encoder refuses the settings, the analysis and stream states are never initialised,
    // so their set-up and their clean-up both sit inside the block below.
    bool ok = vorbis_encode_init_vbr(&info, 1, kRate, 0.1f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet header, commentHeader, codeHeader;
        // Vorbis needs its three headers in this order ahead of the audio. They are flushed rather
        // than paged out, so that the audio begins on a page of its own.
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        while (ok && ogg_stream_flush(&stream, &page) != 0) ok = writePage(file, page);

        const long total = std::lround(seconds * kRate);
        long written = 0;
        bool ended = false;
        bool flushed = false;
        while (ok && !ended) {
            // The last block may be short: 0.1 s is 2205 samples, which go in as 1024, 1024 and
            // 157. After that the count is 0 and the end is signalled instead; a length of zero
            // gets there at once.
            long count = std::min<long>(kBlock, total - written);
            if (count > 0) {
                float** buffer = vorbis_analysis_buffer(&dsp, kBlock);
                for (long i = 0; i < count; ++i) {
                    // The phase uses the position in the whole file, not in the block, so the tone
                    // runs on without a jump at block borders.
                    buffer[0][i] = 0.1f *
                                   static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * (written + i) / kRate));
                }
                vorbis_analysis_wrote(&dsp, static_cast<int>(count));
                written += count;
            } else if (!flushed) {
                // Writing zero samples tells the encoder that the input is over, which lets it
                // mark the final packet as the end of the stream.
                vorbis_analysis_wrote(&dsp, 0);
                flushed = true;
            } else {
                ok = false;  // the end was signalled but no last page came
            }
            // The encoder holds samples back until it has a full block, so one write may yield no
            // block or several, and all that are ready are drained here.
            while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                    ogg_stream_packetin(&stream, &packet);
                    while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                        ok = writePage(file, page);
                        // The page with the end-of-stream mark is what ends the outer loop
                        // successfully.
                        if (ogg_page_eos(&page)) ended = true;
                    }
                }
            }
        }
        // Cleared in the reverse order of their set-up, the block before the analysis state that
        // it was made from.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // The file is closed even after a failure. A failing close makes the result false too, since
    // buffered data may not have reached the disk.
    return std::fclose(file) == 0 && ok;
}

}  // namespace glacis::test
