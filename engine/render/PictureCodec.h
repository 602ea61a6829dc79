#pragma once
// The one reader and writer of picture files: PNG through libpng, JPEG through libjpeg, straight
// into RGBA32 surfaces. A general image library would bring a dozen more decoders, with their
// start-up cost, for two formats.
#include <cstddef>
#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

class PictureCodec {
public:
    enum class Format { Png, Jpeg };

    // The format the bytes' signature names; nothing when they begin neither.
    static std::optional<Format> formatOf(const unsigned char* data, std::size_t size);
    // RGBA32 pixels, rows top to bottom; null with `error` set when the bytes are not a whole
    // picture of that format. A PNG whose pixel data is more or less than its header's size
    // needs is refused: the decoder would otherwise only warn.
    static SDL_Surface* decode(const unsigned char* data, std::size_t size, Format format, std::string& error);
    // A PNG or JPEG file, told apart by its signature, decoded as above; `error` names the file.
    static SDL_Surface* read(const std::string& path, std::string& error);
    // Any pixel format; false with `error` set when the file cannot be written.
    static bool writePng(SDL_Surface* surface, const std::string& path, std::string& error);
    // Any pixel format, `quality` 1 to 100. JPEG has no alpha: it is dropped, not blended, so a
    // translucent picture is flattened onto its background first.
    static bool writeJpeg(SDL_Surface* surface, const std::string& path, int quality, std::string& error);
};

}  // namespace engine
