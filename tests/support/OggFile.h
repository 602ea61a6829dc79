#pragma once
#include <string>

namespace glacis::test {

// Encodes `seconds` of a quiet tone as an Ogg Vorbis file (mono, 22050 Hz); false on failure.
bool writeOggFile(const std::string& path, double seconds);

}  // namespace glacis::test
