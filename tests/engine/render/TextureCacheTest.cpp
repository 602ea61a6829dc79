#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/PictureCodec.h"

namespace {

using engine::TextureCache;
using glacis::test::LogCapture;
using glacis::test::TempResources;

class TextureCacheTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The cache outlives the fixture, so a texture left here could answer a later test that
        // uses the same path.
        cache.removeAllTextures();
        engine::AutoreleasePool::instance().drain();
    }

    TempResources resources;
    TextureCache& cache = TextureCache::instance();
};

// A PNG signature and header chunk declaring the given size, and nothing after it.
std::string pngHeader(unsigned width, unsigned height)
{
    // The length is given because the literal contains zero bytes, where a plain string
    // constructor would stop. The 16 bytes are 8 of signature, 4 of chunk length (13) and 4 of
    // chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned value : {width, height}) {
        // PNG stores numbers with the high byte first: 100000 is 0x000186a0 and goes out as 00 01
        // 86 a0.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    }
    // Bit depth 8 and colour type 6 (RGBA), then zero for compression, filter and interlacing.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

TEST_F(TextureCacheTest, SharesOneTexturePerFullPath)
{
    resources.writeSolidPng("ui/button.png", 6, 4, {1, 2, 3, 255});
    // With ui as a search folder, the short name button.png also leads to ui/button.png.
    engine::FileUtils::instance().setSearchFolders({"ui"});
    engine::Texture2D* first = cache.addImage("ui/button.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 6);
    EXPECT_EQ(first->getPixelsHigh(), 4);
    // Another name of the same file is the same texture.
    EXPECT_EQ(cache.addImage("button.png"), first);
    EXPECT_EQ(cache.textureForKey("button.png"), first);

    // This reference keeps the first texture alive after its removal. The address comparison below
    // depends on it too, since a freed texture's address could be given to the reloaded one.
    engine::RefPtr<engine::Texture2D> kept(first);
    cache.removeTextureForKey("button.png");
    EXPECT_EQ(cache.textureForKey("ui/button.png"), nullptr);
    engine::Texture2D* reloaded = cache.addImage("button.png");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(kept->getPixelsWide(), 6);  // still usable by whoever holds it
}

TEST_F(TextureCacheTest, ReadsJpegPictures)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 10, 7, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 40, 40));
    std::string error;
    ASSERT_TRUE(engine::PictureCodec::writeJpeg(surface, resources.path("photo.jpg").string(), 90, error)) << error;
    SDL_FreeSurface(surface);
    engine::Texture2D* texture = cache.addImage("photo.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 10);
    EXPECT_EQ(texture->getPixelsHigh(), 7);
    engine::Color4B centre = glacis::test::pixelAt(texture->getSurface(), 5, 3);
    EXPECT_NEAR(centre.r, 200, 8);
    EXPECT_NEAR(centre.g, 40, 8);
}

TEST_F(TextureCacheTest, BadPicturesGiveNoPixelsAndOneLogLineNamingThem)
{
    std::string validPng;
    {
        resources.writeSolidPng("valid.png", 4, 4, {9, 9, 9, 255});
        FILE* file = std::fopen(resources.path("valid.png").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char buffer[4096];
        std::size_t read = std::fread(buffer, 1, sizeof buffer, file);
        std::fclose(file);
        validPng.assign(buffer, read);
    }
    // A small photo whose frame header claims the largest side allowed, in both directions.
    std::string hugeJpeg;
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(surface, nullptr);
        std::string error;
    ASSERT_TRUE(engine::PictureCodec::writeJpeg(surface, resources.path("photo.jpg").string(), 90, error)) << error;
        SDL_FreeSurface(surface);
        FILE* file = std::fopen(resources.path("photo.jpg").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char buffer[8192];
        hugeJpeg.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
        const std::size_t frame = hugeJpeg.find("\xff\xc0");
        ASSERT_NE(frame, std::string::npos);
        const char side[] = {static_cast<char>(engine::Texture2D::kMaxDimension >> 8), 0};
        hugeJpeg.replace(frame + 5, 4, std::string(side, 2) + std::string(side, 2));
    }
    // The header says 1 x 1, with a good checksum; the pixel data is that of the 4 x 4 picture.
    std::string shrunkPng = validPng;
    shrunkPng.replace(16, 8, std::string("\0\0\0\x01\0\0\0\x01", 8));
    const uLong headerSum = crc32(0, reinterpret_cast<const Bytef*>(shrunkPng.data() + 12), 17);
    for (int i = 0; i < 4; ++i) shrunkPng[29 + i] = static_cast<char>((headerSum >> (24 - 8 * i)) & 0xff);
    // What the header shows is refused when the picture is loaded; what only decoding shows, when
    // its pixels are first wanted (a draw): a launch reads every picture's header but decodes none.
    struct Case {
        const char* name;
        std::string bytes;  // empty: the file does not exist
        bool refusedAtLoad;
        const char* reason = "";
    };
    const Case cases[] = {
        {"missing.png", "", true},
        {"text.png", "this is not a picture at all", true},
        {"gif.png", "GIF89a\x01\0\x01\0\0\0\0;", true},
        {"truncated.png", validPng.substr(0, validPng.size() / 2), false},
        {"header-only.png", pngHeader(4, 4), false},
        {"enormous.png", pngHeader(100000, 100000), true},
        {"zero.png", pngHeader(0, 16), true},
        {"many-pixels.png", pngHeader(engine::Texture2D::kMaxDimension, engine::Texture2D::kMaxDimension), true,
         "out of range"},
        {"huge.jpg", hugeJpeg, true, "size 4096x4096 out of range"},
        {"shrunk.png", shrunkPng, false, "Too much image data"},
        {"nosof.jpg", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20), true},
        {"truncated.jpg", std::string("\xff\xd8\xff", 3), true},
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) resources.writeBytes(c.name, c.bytes);
        LogCapture log;
        engine::Texture2D* texture = cache.addImage(c.name);
        EXPECT_EQ(texture == nullptr, c.refusedAtLoad);
        EXPECT_EQ(cache.addImage(c.name), texture);  // the second try stays quiet
        if (texture) {
            EXPECT_EQ(texture->getSurface(), nullptr);
            EXPECT_EQ(texture->sdlTexture(renderer), nullptr);  // drawn again: still quiet
            EXPECT_EQ(texture->getSurface(), nullptr);
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.mentions(c.name)) << log.lines[0];
        EXPECT_TRUE(log.mentions(c.reason)) << log.lines[0];
        if (c.bytes.empty()) continue;
        // Bytes decoded at once are refused at once, whatever shows the fault.
        LogCapture eager;
        EXPECT_EQ(engine::Texture2D::createWithImageData(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                         c.bytes.size(), c.name),
                  nullptr);
        ASSERT_EQ(eager.lines.size(), 1u);
        EXPECT_TRUE(eager.mentions(c.name)) << eager.lines[0];
        EXPECT_TRUE(eager.mentions(c.reason)) << eager.lines[0];
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesStillHeld)
{
    resources.writeSolidPng("a.png", 2, 2, {1, 1, 1, 255});
    resources.writeSolidPng("b.png", 2, 2, {2, 2, 2, 255});
    engine::RefPtr<engine::Texture2D> held(cache.addImage("a.png"));
    ASSERT_NE(cache.addImage("b.png"), nullptr);
    // Draining comes before the purge, so that a reference waiting in the pool cannot make b.png
    // count as still in use.
    engine::AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("a.png"), held.get());
    EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
}

}  // namespace

namespace {

// Pixels of the renderer's target after copying `texture` over all of it.
engine::Color4B drawnBy(SDL_Renderer* renderer, SDL_Surface* target, engine::Texture2D* texture)
{
    SDL_Texture* upload = texture->sdlTexture(renderer);
    EXPECT_NE(upload, nullptr);
    if (!upload) return {};
    SDL_RenderCopy(renderer, upload, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    return glacis::test::pixelAt(target, 1, 1);
}

// A picture read from a file is not kept in memory beside its upload: a second renderer (a
// screenshot's) reads it from the file again. A picture made in memory keeps its pixels.
TEST_F(TextureCacheTest, APictureReadFromAFileLetsItsPixelsGoOnceUploaded)
{
    resources.writeSolidPng("tile.png", 4, 4, {10, 200, 30, 255});
    engine::Texture2D* fromFile = cache.addImage("tile.png");
    ASSERT_NE(fromFile, nullptr);
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(made, nullptr);
    SDL_FillRect(made, nullptr, SDL_MapRGBA(made->format, 200, 10, 30, 255));
    engine::Texture2D* inMemory = engine::Texture2D::createWithSurface(made, "label");
    ASSERT_NE(inMemory, nullptr);

    SDL_Surface* first = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* second = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* window = SDL_CreateSoftwareRenderer(first);
    SDL_Renderer* screenshot = SDL_CreateSoftwareRenderer(second);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(screenshot, nullptr);
    EXPECT_EQ(drawnBy(window, first, fromFile), (engine::Color4B{10, 200, 30, 255}));
    EXPECT_EQ(drawnBy(window, first, inMemory), (engine::Color4B{200, 10, 30, 255}));
    EXPECT_EQ(drawnBy(screenshot, second, fromFile), (engine::Color4B{10, 200, 30, 255}));

    // With the file gone, only the picture made in memory still has pixels to give.
    engine::Texture2D::forgetRenderer(screenshot);
    std::filesystem::remove(resources.path("tile.png"));
    LogCapture log;
    EXPECT_EQ(fromFile->getSurface(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("tile.png"), std::string::npos) << log.lines[0];
    EXPECT_NE(inMemory->getSurface(), nullptr);
    // The window's upload is still drawn.
    EXPECT_EQ(drawnBy(window, first, fromFile), (engine::Color4B{10, 200, 30, 255}));

    engine::Texture2D::forgetRenderer(window);
    SDL_DestroyRenderer(screenshot);
    SDL_DestroyRenderer(window);
    SDL_FreeSurface(second);
    SDL_FreeSurface(first);
}

}  // namespace
