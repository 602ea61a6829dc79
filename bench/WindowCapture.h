#pragma once
// The frames a window drew, as a file that a plain SDL program can replay: each texture once (its
// RGBA pixels), then each frame's draw calls (texture, blend mode, vertices in output pixels,
// four a quad) in order. Shared by bench_window, which writes it, and window_floor, which reads it.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace window_capture {

constexpr std::uint32_t kNoTexture = 0xffffffffu;

enum Record : std::uint8_t { kTexture = 'T', kDraw = 'D', kFrameEnd = 'F' };

struct Draw {
    std::uint32_t texture = kNoTexture;  // index into the textures, in the order they were written
    bool additive = false;
    std::vector<SDL_Vertex> vertices;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

inline void writeTexture(std::FILE* file, int width, int height, const void* rgba, int pitch)
{
    std::fputc(kTexture, file);
    std::fwrite(&width, sizeof width, 1, file);
    std::fwrite(&height, sizeof height, 1, file);
    for (int row = 0; row < height; ++row) {
        std::fwrite(static_cast<const std::uint8_t*>(rgba) + row * pitch, 4, static_cast<std::size_t>(width), file);
    }
}

inline void writeDraw(std::FILE* file, std::uint32_t texture, bool additive, const SDL_Vertex* vertices,
                      std::uint32_t count)
{
    std::fputc(kDraw, file);
    std::uint8_t blend = additive ? 1 : 0;
    std::fwrite(&texture, sizeof texture, 1, file);
    std::fwrite(&blend, 1, 1, file);
    std::fwrite(&count, sizeof count, 1, file);
    std::fwrite(vertices, sizeof(SDL_Vertex), count, file);
}

inline void writeFrameEnd(std::FILE* file) { std::fputc(kFrameEnd, file); }

// The next record's pictures go to `textures`; its draw calls, up to the end of a frame, to
// `frame`. False at the end of the file, or on one that ends inside a record or holds an unknown one
// (then `broken` is set).
inline bool readFrame(std::FILE* file, std::vector<Picture>& textures, std::vector<Draw>& frame, bool& broken)
{
    frame.clear();
    broken = true;
    for (int kind; (kind = std::fgetc(file)) != EOF;) {
        if (kind == kTexture) {
            Picture picture;
            if (std::fread(&picture.width, sizeof picture.width, 1, file) != 1 ||
                std::fread(&picture.height, sizeof picture.height, 1, file) != 1 || picture.width <= 0 ||
                picture.height <= 0 || picture.width > 8192 || picture.height > 8192) {
                return false;
            }
            picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
            if (std::fread(picture.rgba.data(), 1, picture.rgba.size(), file) != picture.rgba.size()) return false;
            textures.push_back(std::move(picture));
        } else if (kind == kDraw) {
            Draw draw;
            std::uint8_t blend = 0;
            std::uint32_t count = 0;
            if (std::fread(&draw.texture, sizeof draw.texture, 1, file) != 1 || std::fread(&blend, 1, 1, file) != 1 ||
                std::fread(&count, sizeof count, 1, file) != 1 || count % 4 != 0 || count > (1u << 22)) {
                return false;
            }
            if (draw.texture != kNoTexture && draw.texture >= textures.size()) return false;
            draw.additive = blend != 0;
            draw.vertices.resize(count);
            if (std::fread(draw.vertices.data(), sizeof(SDL_Vertex), count, file) != count) return false;
            frame.push_back(std::move(draw));
        } else if (kind == kFrameEnd) {
            broken = false;
            return true;
        } else {
            return false;
        }
    }
    broken = !frame.empty();
    return false;
}

}  // namespace window_capture
