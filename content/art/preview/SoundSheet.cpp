/*
 * Decodes the Ogg files of a folder one after another and draws each as a row of one picture,
 * sounds.png, with figures on the left and the waveform on the right. decode() hands over the
 * first channel only, so peak and wave say nothing about the others. A file that cannot be
 * decoded, or has no samples, still takes its row and is marked unreadable.
 */
#include "preview/SoundSheet.h"

#include "common/Canvas.h"
#include "common/Shapes.h"
#include "common/Text.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace art {

namespace {

struct Decoded {
    std::vector<float> samples;  // the first channel
    int channels = 0;
    long rate = 0;
};

bool decode(const std::filesystem::path& file, Decoded& out)
{
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    int section = 0;
    for (;;) {
        // The library owns the buffers behind pcm and reuses them on the next read, so the samples
        // are copied out at once.
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero is the end of the stream and a negative value an error; both end the loop and keep
        // what was decoded so far.
        if (n <= 0) break;
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace

void writeSoundSheets(const std::filesystem::path& soundFolder, const std::filesystem::path& folder)
{
    if (!std::filesystem::exists(soundFolder)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(soundFolder))
        if (entry.path().extension() == ".ogg") files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the rows a fixed order.
    std::sort(files.begin(), files.end());
    constexpr int kRow = 60, kLabel = 260, kWave = 700;
    Canvas sheet(kLabel + kWave + 10, static_cast<int>(files.size()) * kRow + 10);
    cairo_t* cr = sheet.cr();
    setColor(cr, Color::hex(0x1d2430));
    cairo_paint(cr);
    TextStyle label;
    label.size = 12;
    label.outlineWidth = 0;
    label.fill = palette::white;
    for (std::size_t row = 0; row < files.size(); ++row) {
        Decoded d;
        const double top = 5 + row * kRow, mid = top + kRow / 2.0;
        if (!decode(files[row], d) || d.samples.empty()) {
            drawTextLeft(cr, files[row].filename().string() + "  unreadable", 6, mid, label);
            continue;
        }
        float peak = 0;
        for (float s : d.samples) peak = std::max(peak, std::abs(s));
        const double seconds = double(d.samples.size()) / d.rate;
        char info[200];
        // The floor of 1e-6 makes silence read -120 dB instead of minus infinity. A text longer
        // than the buffer is cut.
        std::snprintf(info, sizeof info, "%s\n%.2f s  %d ch  %ld Hz  peak %.1f dB", files[row].filename().c_str(),
                      seconds, d.channels, d.rate, 20 * std::log10(std::max(peak, 1e-6f)));
        drawTextLeft(cr, info, 6, mid - 7, label);
        // Seconds on a fixed scale for the effects (2 s across), music squeezed to fit.
        const double span = std::max(2.0, seconds);
        // A 0.5 s effect fills 700 * 0.5 / 2 = 175 pixels, and anything of 2 s or more the full
        // 700.
        const double width = kWave * seconds / span;
        cairo_rectangle(cr, kLabel, top + 2, kWave, kRow - 4);
        fillFlat(cr, Color::hex(0x2c3646));
        for (int x = 0; x < static_cast<int>(width); ++x) {
            // Column x covers samples a up to b. One second at 44100 Hz is 350 columns of 126
            // samples; the extra 1 gives even a very short sound a sample per column, and min
            // keeps b inside the data.
            const std::size_t a = d.samples.size() * x / width,
                              b = std::min(d.samples.size(), std::size_t(d.samples.size() * (x + 1) / width) + 1);
            // Starting from 0 makes each bar touch the middle line, even where all its samples
            // have one sign.
            float lo = 0, hi = 0;
            for (std::size_t i = a; i < b; ++i) {
                lo = std::min(lo, d.samples[i]);
                hi = std::max(hi, d.samples[i]);
            }
            cairo_move_to(cr, kLabel + x + 0.5, mid - hi * (kRow / 2.0 - 4));
            cairo_line_to(cr, kLabel + x + 0.5, mid - lo * (kRow / 2.0 - 4) + 0.5);
        }
        strokeFlat(cr, peak > 0.99f ? Color::hex(0xff5050) : Color::hex(0x7fd0ff), 1);
    }
    sheet.savePng(folder / "sounds.png");
}

}  // namespace art
