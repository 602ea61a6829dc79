#pragma once
// Encodes float samples (-1..1) as Ogg Vorbis with libvorbisenc, variable bit rate.
#include <filesystem>
#include <vector>

namespace art {

// Mono when `right` is null. Throws std::runtime_error when encoding or writing fails. The
// stream serial number is fixed so the same samples always give the same file.
void writeOgg(const std::filesystem::path& file, const std::vector<float>& left, const std::vector<float>* right,
              int rate, float quality);

}  // namespace art
