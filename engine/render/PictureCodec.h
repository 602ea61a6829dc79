#pragma once
// The one reader and writer of picture files: PNG through libpng, JPEG through libjpeg, straight
// into RGBA32 surfaces. A general image library would bring a dozen more decoders, with their
// start-up cost, for two formats.
#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine {

class PictureCodec {
public:
    enum class Format { Png, Jpeg };

    // RGBA32 pixels, rows top to bottom; null with `error` set when the bytes are not a whole
    // picture of that format. A PNG whose pixel data is more or less than its header's size
    // needs is refused: the decoder would otherwise only warn.
    static SDL_Surface* decode(const unsigned char* data, std::size_t size, Format format, std::string& error);
    // Any pixel format; false with `error` set when the file cannot be written.
    static bool writePng(SDL_Surface* surface, const std::string& path, std::string& error);
};

}  // namespace engine
