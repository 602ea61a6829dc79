#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/base/Inflate.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

enum class ImageKind { Unknown, Png, Jpeg };

// Every live texture, so that a renderer going away can take its uploads with it. Never
// destroyed: textures held by other singletons die after it at exit.
std::unordered_set<Texture2D*>& liveTextures()
{
    static auto* textures = new std::unordered_set<Texture2D*>;
    return *textures;
}

ImageKind imageKind(const unsigned char* data, std::size_t size)
{
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= sizeof png && std::memcmp(data, png, sizeof png) == 0) return ImageKind::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

unsigned readBigEndian(const unsigned char* p, int bytes)
{
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// The picture's size from its header, read before any decoding so that a huge declared size
// never reaches the decoder's allocation. False when the header is not where it must be.
bool declaredSize(ImageKind kind, const unsigned char* data, std::size_t size, unsigned& width, unsigned& height)
{
    if (kind == ImageKind::Png) {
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
        bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (pos + 9 > size) return false;
            height = readBigEndian(data + pos + 5, 2);
            width = readBigEndian(data + pos + 7, 2);
            return true;
        }
        pos += 2 + length;
    }
    return false;
}

// The bytes of a PNG's filtered rows for its header's size, depth, colour type and interlacing;
// 0 for a header the format does not allow.
std::size_t pngRowBytes(unsigned width, unsigned height, unsigned depth, unsigned colour, unsigned interlace)
{
    unsigned channels = 0;
    switch (colour) {
    case 0:
    case 3: channels = 1; break;
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return 0;
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return 0;
    auto rows = [&](std::size_t w, std::size_t h) { return w && h ? h * (1 + (w * channels * depth + 7) / 8) : 0; };
    if (interlace == 0) return rows(width, height);
    if (interlace != 1) return 0;
    // The seven passes: first column and row, then the steps between them.
    static const unsigned passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::size_t total = 0;
    for (const auto& pass : passes) {
        const std::size_t w = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const std::size_t h = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += rows(w, h);
    }
    return total;
}

// Whether the PNG's compressed pixel data inflates to exactly what its header's size needs. A
// header that claims less than its data holds would otherwise be decoded as a smaller picture
// (with a warning from the decoder that names no file).
bool pngDataMatchesHeader(const unsigned char* data, std::size_t size, unsigned width, unsigned height)
{
    if (size < 29) return false;
    const std::size_t expected = pngRowBytes(width, height, data[24], data[25], data[28]);
    if (expected == 0) return false;
    std::vector<unsigned char> compressed;
    for (std::size_t pos = 8; pos + 12 <= size;) {
        const std::size_t length = readBigEndian(data + pos, 4);
        if (length > size - pos - 12) return false;
        const unsigned char* type = data + pos + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) compressed.insert(compressed.end(), type + 4, type + 4 + length);
        if (std::memcmp(type, "IEND", 4) == 0) break;
        pos += 12 + length;
    }
    std::vector<unsigned char> pixels;
    std::string error;
    return inflateBounded(compressed.data(), compressed.size(), CompressedFormat::Zlib, expected, pixels, error) &&
           pixels.size() == expected;
}

void ensureImageLoaders()
{
    static const bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)initialised;
}

}  // namespace

bool Texture2D::check(const unsigned char* data, std::size_t size, const std::string& name, bool& png, int& width,
                      int& height)
{
    ImageKind kind = data ? imageKind(data, size) : ImageKind::Unknown;
    if (kind == ImageKind::Unknown) {
        log("texture: cannot load %s: not a PNG or JPEG picture", name.c_str());
        return false;
    }
    unsigned w = 0, h = 0;
    if (!declaredSize(kind, data, size, w, h)) {
        log("texture: cannot load %s: broken picture header", name.c_str());
        return false;
    }
    if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension || static_cast<long>(w) * h > kMaxPixels) {
        log("texture: cannot load %s: size %ux%u out of range (at most %d on a side, %ld pixels)", name.c_str(), w, h,
            kMaxDimension, kMaxPixels);
        return false;
    }
    if (kind == ImageKind::Png && !pngDataMatchesHeader(data, size, w, h)) {
        log("texture: cannot load %s: its pixel data does not match its header's size %ux%u", name.c_str(), w, h);
        return false;
    }
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        log("texture: cannot load %s: file too large", name.c_str());
        return false;
    }
    png = kind == ImageKind::Png;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

SDL_Surface* Texture2D::decodeChecked(const unsigned char* data, std::size_t size, bool png, const std::string& name)
{
    ensureImageLoaders();
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, png ? "PNG" : "JPG") : nullptr;
    if (!surface) {
        log("texture: cannot load %s: %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) log("texture: cannot convert %s: %s", name.c_str(), SDL_GetError());
        surface = converted;
    }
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
    for (auto& [renderer, upload] : m_uploads) SDL_DestroyTexture(upload);
    SDL_FreeSurface(m_surface);
}

void Texture2D::setSourceFile(std::string fullPath)
{
    m_sourceFile = std::move(fullPath);
}

SDL_Surface* Texture2D::getSurface() const
{
    if (m_surface || m_sourceFile.empty()) return m_surface;
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!FileUtils::instance().getFileData(m_sourceFile, FileKind::Picture, bytes, reason)) {
        log("texture: cannot read %s again: file %s", m_name.c_str(), reason.c_str());
        return nullptr;
    }
    bool png = false;
    int width = 0, height = 0;
    SDL_Surface* surface =
        check(bytes.data(), bytes.size(), m_name, png, width, height) && width == m_width && height == m_height
            ? decodeChecked(bytes.data(), bytes.size(), png, m_name)
            : nullptr;
    if (!surface) log("texture: %s is no longer the picture it was", m_name.c_str());
    m_surface = surface;
    return m_surface;
}

SDL_Texture* Texture2D::sdlTexture(SDL_Renderer* renderer)
{
    for (auto& [owner, upload] : m_uploads) {
        if (owner == renderer) return upload;
    }
    SDL_Surface* pixels = getSurface();
    SDL_Texture* upload = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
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
