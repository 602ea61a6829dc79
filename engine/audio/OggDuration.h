#pragma once
#include <optional>
#include <string>

namespace engine {

// The playing time in seconds of an Ogg Vorbis file; none when the file is not one.
std::optional<double> readOggDuration(const std::string& path);

}  // namespace engine
