#pragma once
// Waveforms of every Ogg file in a folder, labelled with length, channels, rate and peak, so
// clipping, silence and wrong lengths show at a glance.
#include <filesystem>

namespace art {

void writeSoundSheets(const std::filesystem::path& soundFolder, const std::filesystem::path& folder);

}  // namespace art
