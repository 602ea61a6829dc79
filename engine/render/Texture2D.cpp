/*
 * Turns PNG and JPEG bytes into textures, checking the header before any pixel is decoded. Bytes
 * from a caller are decoded at once, while a picture from a file keeps just its name, size and
 * path until getSurface reads and decodes it. The first draw on a renderer uploads the pixels,
 * remembers the upload and frees the pixels if a file can supply them again. Constructor and
 * destructor keep the shared set of live textures current; forgetRenderer walks it and has to run
 * while the renderer still exists.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/PictureCodec.h"

namespace engine {

namespace {

// Every live texture, so that a renderer going away can take its uploads with it. Never
// destroyed: textures held by other singletons die after it at exit.
std::unordered_set<Texture2D*>& liveTextures()
{
    static auto* textures = new std::unordered_set<Texture2D*>;
    return *textures;
}

// Most significant byte first, so the bytes 01 02 give 1 * 256 + 2 = 258. The caller makes sure
// that `bytes` of them are readable; more than four would push the first ones out of a 32-bit
// value.
unsigned readBigEndian(const unsigned char* p, int bytes)
{
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// The picture's size from its header, read before any decoding so that a huge declared size
// never reaches the decoder's allocation. False when the header is not where it must be.
bool declaredSize(PictureCodec::Format format, const unsigned char* data, std::size_t size, unsigned& width, unsigned& height)
{
    if (format == PictureCodec::Format::Png) {
        // Signature, then the IHDR chunk: length, "IHDR", width, height.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        width = readBigEndian(data + 16, 4);
        height = readBigEndian(data + 20, 4);
        return true;
    }
    // JPEG: walk the marker segments to the first start-of-frame.
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xff) return false;
        unsigned char marker = data[pos + 1];
        if (marker == 0xff) {  // fill byte
            ++pos;
            continue;
        }
        std::size_t length = readBigEndian(data + pos + 2, 2);
        if (length < 2) return false;
        // The codes c4, c8 and cc lie inside the range but start no frame, so a size read from
        // them would be nonsense.
        bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // Marker 2, length 2, sample precision 1, height 2 and width 2 make the nine bytes
            // needed here; JPEG stores the height first.
            if (pos + 9 > size) return false;
            height = readBigEndian(data + pos + 5, 2);
            width = readBigEndian(data + pos + 7, 2);
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 2 + 2 + 16 = 20.
        pos += 2 + length;
    }
    return false;
}

}  // namespace

bool Texture2D::check(const unsigned char* data, std::size_t size, const std::string& name, bool& png, int& width,
                      int& height)
{
    const std::optional<PictureCodec::Format> format =
        data ? PictureCodec::formatOf(data, size) : std::nullopt;
    if (!format) {
        log("texture: cannot load %s: not a PNG or JPEG picture", name.c_str());
        return false;
    }
    unsigned w = 0, h = 0;
    if (!declaredSize(*format, data, size, w, h)) {
        log("texture: cannot load %s: broken picture header", name.c_str());
        return false;
    }
    // The sides are tested first, which keeps the product at 4096 * 4096 = 16777216 at most,
    // within even a 32-bit long. The area limit is 4194304, so 2048x2048 passes and 4096x1025,
    // with 4198400 pixels, is refused.
    if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension || static_cast<long>(w) * h > kMaxPixels) {
        log("texture: cannot load %s: size %ux%u out of range (at most %d on a side, %ld pixels)", name.c_str(), w, h,
            kMaxDimension, kMaxPixels);
        return false;
    }
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        log("texture: cannot load %s: file too large", name.c_str());
        return false;
    }
    png = *format == PictureCodec::Format::Png;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

SDL_Surface* Texture2D::decodeChecked(const unsigned char* data, std::size_t size, bool png, const std::string& name)
{
    std::string error;
    SDL_Surface* surface =
        PictureCodec::decode(data, size, png ? PictureCodec::Format::Png : PictureCodec::Format::Jpeg, error);
    if (!surface) log("texture: cannot load %s: %s", name.c_str(), error.c_str());
    return surface;
}

Texture2D* Texture2D::createWithImageData(const unsigned char* data, std::size_t size, const std::string& name)
{
    bool png = false;
    int width = 0, height = 0;
    if (!check(data, size, name, png, width, height)) return nullptr;
    return createWithSurface(decodeChecked(data, size, png, name), name);
}

Texture2D* Texture2D::createFromFile(const unsigned char* data, std::size_t size, const std::string& name,
                                     const std::string& fullPath)
{
    bool png = false;
    int width = 0, height = 0;
    if (!check(data, size, name, png, width, height)) return nullptr;
    // Decoding waits for a draw: a page of stage thumbnails is many photos, few of them shown.
    auto* texture = new Texture2D(nullptr, name, width, height);
    texture->autorelease();
    texture->setSourceFile(fullPath);
    return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& name)
{
    if (!surface) return nullptr;
    // The surface is owned from here on: it is freed after the conversion even when that fails.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            log("texture: cannot convert %s: %s", name.c_str(), SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    auto* texture = new Texture2D(surface, name, surface->w, surface->h);
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(SDL_Surface* surface, std::string name, int width, int height)
    : m_surface(surface), m_name(std::move(name)), m_width(width), m_height(height)
{
    liveTextures().insert(this);
}

Texture2D::~Texture2D()
{
    liveTextures().erase(this);
    // Uploads of a renderer destroyed earlier must have left the list through forgetRenderer by
    // now, or they would be freed twice.
    for (auto& [renderer, upload] : m_uploads) SDL_DestroyTexture(upload);
    SDL_FreeSurface(m_surface);
}

void Texture2D::setSourceFile(std::string fullPath)
{
    m_sourceFile = std::move(fullPath);
}

SDL_Surface* Texture2D::getSurface() const
{
    if (m_surface || m_sourceFile.empty() || m_unreadable) return m_surface;
    // Whatever goes wrong is logged once: a picture drawn every frame would say it every frame.
    m_unreadable = true;
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!FileUtils::instance().getFileData(m_sourceFile, FileKind::Picture, bytes, reason)) {
        log("texture: cannot read %s: file %s", m_name.c_str(), reason.c_str());
        return nullptr;
    }
    bool png = false;
    int width = 0, height = 0;
    if (!check(bytes.data(), bytes.size(), m_name, png, width, height)) return nullptr;
    // Callers have been given m_width and m_height since creation, so a file that now holds a
    // picture of another size is refused rather than drawn.
    if (width != m_width || height != m_height) {
        log("texture: %s is no longer the picture it was", m_name.c_str());
        return nullptr;
    }
    m_surface = decodeChecked(bytes.data(), bytes.size(), png, m_name);
    // The flag raised before reading is lowered only here, so each early return above leaves it
    // set and later calls stop at the first line.
    m_unreadable = m_surface == nullptr;
    return m_surface;
}

SDL_Texture* Texture2D::sdlTexture(SDL_Renderer* renderer)
{
    for (auto& [owner, upload] : m_uploads) {
        if (owner == renderer) return upload;
    }
    SDL_Surface* pixels = getSurface();
    if (!pixels) return nullptr;
    SDL_Texture* upload = SDL_CreateTextureFromSurface(renderer, pixels);
    if (!upload) {
        log("texture: cannot upload %s: %s", m_name.c_str(), SDL_GetError());
        return nullptr;
    }
    m_uploads.emplace_back(renderer, upload);
    // The renderer holds the pixels now; a picture that can be read again need not be kept twice.
    releasePixels();
    return upload;
}

void Texture2D::releasePixels()
{
    if (m_sourceFile.empty()) return;
    SDL_FreeSurface(m_surface);
    // Null tells getSurface to read the file again, and keeps the destructor from freeing the
    // surface twice.
    m_surface = nullptr;
}

void Texture2D::forgetRenderer(SDL_Renderer* renderer)
{
    for (Texture2D* texture : liveTextures()) {
        auto& uploads = texture->m_uploads;
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->first == renderer) {
                SDL_DestroyTexture(it->second);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
