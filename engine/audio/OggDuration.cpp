/*
 * Asks vorbisfile for an Ogg file's total playing time, giving no value when opening fails or the
 * total is negative or not finite.
 */
#include "engine/audio/OggDuration.h"

#include <vorbis/vorbisfile.h>

#include <cmath>

namespace engine {

std::optional<double> readOggDuration(const std::string& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
    double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
    return seconds;
}

}  // namespace engine
