#pragma once
#include <string_view>
#include <vector>

namespace engine {

// Decodes standard base64 text. White space anywhere is skipped, padding may only end the text,
// and a final group of two or three digits without padding is accepted. False (and `out` empty)
// on any other character or a dangling single digit.
bool decodeBase64(std::string_view text, std::vector<unsigned char>& out);

}  // namespace engine
