/*
 * Encodes one or two channels of float samples into an Ogg Vorbis file. Samples go in chunks to
 * the Vorbis analysis, which yields blocks; blocks become packets, and packets are gathered into
 * Ogg pages that are written out. The header packets must come first, and an empty chunk at the
 * end tells the encoder to finish.
 */
#include "sound/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace art {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Without flush, pages are written only once libogg considers them full; with it, whatever is
// waiting goes out too. A page points into memory owned by the stream, so it is written before the
// next one is requested.
void writePages(ogg_stream_state& stream, std::FILE* out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out);
    }
}

}  // namespace

void writeOgg(const std::filesystem::path& file, const std::vector<float>& left, const std::vector<float>* right,
              int rate, float quality)
{
    // Checked before the file is opened, so a mismatch leaves an existing file untouched.
    if (right && right->size() != left.size()) throw std::invalid_argument("channels of different lengths");
    const int channels = right ? 2 : 1;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) throw std::runtime_error("cannot write " + file.string());

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("cannot set up the encoder for " + file.string());
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "glacis content generator");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x676c6163);

    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    // Vorbis requires audio to begin on a fresh page, so the headers are flushed instead of
    // sharing a page with the first audio packets.
    writePages(stream, out.get(), true);

    constexpr std::size_t kChunk = 4096;
    std::size_t done = 0;
    bool finished = false;
    while (!finished) {
        const std::size_t n = std::min(kChunk, left.size() - done);
        if (n == 0) {
            // Zero samples signals the end of the stream. Empty input gets here on the first pass
            // and still gives a properly ended stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                // Mixed or processed sound can go beyond full scale, so it is limited here.
                buffer[0][i] = std::clamp(left[done + i], -1.0f, 1.0f);
                if (right) buffer[1][i] = std::clamp((*right)[done + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                writePages(stream, out.get(), false);
            }
        }
        // After the end was signalled the last blocks have been drained above.
        finished = n == 0;
    }
    // Writes the last page even if it is only partly filled.
    writePages(stream, out.get(), true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // The stream's error flag stays set, so this one test also catches a write that failed
    // earlier.
    if (std::ferror(out.get())) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace art
