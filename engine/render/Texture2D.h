#pragma once
// A picture in memory and, once drawn, on the SDL renderers that drew it; each renderer gets its
// own upload on first use. The pixels stay in memory so that a texture survives a renderer being
// replaced (a window recreated, the off-screen renderer of a screenshot), except for a picture read
// from a file: its pixels go once uploaded, and are read from the file again when wanted.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture2D : public Ref {
public:
    // Pictures wider or taller than this, or with more pixels in all, are refused before they are
    // decoded: the game's largest picture has under a million pixels.
    static constexpr int kMaxDimension = 4096;
    static constexpr long kMaxPixels = 1L << 22;

    // Decodes PNG or JPEG bytes, told apart by their signature; anything else, a broken picture,
    // one too large or a PNG whose pixel data does not fill exactly the size its header claims
    // gives null after one log line naming `name`. The result is autoreleased.
    static Texture2D* createWithImageData(const unsigned char* data, std::size_t size, const std::string& name);
    // The header's checks for the bytes of the file at `fullPath`; the picture is decoded only when
    // its pixels are first wanted (most pictures of a launch are not drawn for a while, if at all),
    // so a picture whose data is broken past its header is found then: getSurface gives null.
    static Texture2D* createFromFile(const unsigned char* data, std::size_t size, const std::string& name,
                                     const std::string& fullPath);
    // Takes over `surface` (any pixel format; converted to RGBA). Autoreleased; null on failure.
    static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& name);
    ~Texture2D() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    // The name the texture was made from, as log lines give it.
    const std::string& getName() const { return m_name; }
    // RGBA32 pixels, rows top to bottom; read from the source file when they are not in memory.
    // Null when that fails, after one log line; later calls give null without trying again.
    SDL_Surface* getSurface() const;
    // The file the picture was read from (a full path), which it can be read from again.
    void setSourceFile(std::string fullPath);
    // Lets the pixels go when they can be read from the source file again; else keeps them.
    void releasePixels();

    // The upload of this texture on `renderer`, made on first use; null when SDL refuses it.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);
    // Drops every upload made on `renderer`. Call before destroying that renderer: SDL frees its
    // textures with it.
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    Texture2D(SDL_Surface* surface, std::string name, int width, int height);
    // What the header shows to be refused, with one log line: false then. Else the kind and size.
    static bool check(const unsigned char* data, std::size_t size, const std::string& name, bool& png, int& width,
                      int& height);
    // Checked bytes to RGBA32 pixels; null after one log line.
    static SDL_Surface* decodeChecked(const unsigned char* data, std::size_t size, bool png, const std::string& name);

    mutable SDL_Surface* m_surface;
    mutable bool m_unreadable = false;
    std::string m_sourceFile;
    std::string m_name;
    int m_width;
    int m_height;
    std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> m_uploads;
};

}  // namespace engine
