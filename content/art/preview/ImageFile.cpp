/*
 * Decodes a picture file through the engine's codec and copies it into a Cairo canvas, converting
 * straight alpha to premultiplied on the way. A failed read or conversion gives an empty result.
 */
#include "preview/ImageFile.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>

#include "engine/render/PictureCodec.h"

namespace art {

std::optional<Canvas> loadImage(const std::filesystem::path& file)
{
    std::string error;
    SDL_Surface* loaded = engine::PictureCodec::read(file.string(), error);
    if (!loaded) {
        // A picture missing from a sheet should not go unnoticed.
        std::fprintf(stderr, "art preview: %s\n", error.c_str());
        return std::nullopt;
    }
    // One fixed 32-bit layout lets the loop below ignore the file's own pixel format. The source
    // is freed before the check, so it is released on failure too.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    Canvas canvas(argb->w, argb->h);
    // Cairo requires a flush before its pixels are written directly and a dirty mark afterwards.
    cairo_surface_flush(canvas.surface());
    unsigned char* target = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch and stride, since either surface may pad them.
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                                y * argb->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(target + y * stride);
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t p = in[x];
            const std::uint32_t a = p >> 24;
            // Cairo wants premultiplied colour.
            const std::uint32_t r = ((p >> 16) & 0xff) * a / 255, g = ((p >> 8) & 0xff) * a / 255,
                                b = (p & 0xff) * a / 255;
            // Half-transparent red 200 with alpha 128 is stored as 200 * 128 / 255 = 100.
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
    SDL_FreeSurface(argb);
    return canvas;
}

}  // namespace art
