/*
 * Checks picture writing and reading by round trip: a computed surface goes out to a PNG or JPEG
 * file in a temporary folder, comes back through PictureCodec::read, and is compared with its
 * source by the largest channel difference. PNG must come back exact, while JPEG gets a tolerance
 * and must come back opaque. The failing cases look at the error text and, for writing, at whether
 * a file was left behind. Surfaces are plain SDL pointers that the tests free themselves.
 */
#include "engine/render/PictureCodec.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderTestSupport.h"

namespace {

using engine::Color4B;
using engine::PictureCodec;
using glacis::test::pixelAt;
using glacis::test::TempResources;

// Smooth ramps, so that the encoder's quality shows in the bytes and in the pixels.
SDL_Surface* ramps(int width, int height, Uint8 alpha)
{
    // The caller owns the surface and frees it. RGBA32 puts the bytes in the order r, g, b, a on
    // any machine, which the writes below depend on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            Uint8* p = row + x * 4;
            // Dividing by the size less one makes the ramps reach 255 at the far edge: at width
            // 40, x = 20 gives 130 and x = 39 gives 255. Width and height must be at least 2, or
            // this divides by zero.
            p[0] = static_cast<Uint8>(x * 255 / (width - 1)), p[1] = static_cast<Uint8>(y * 255 / (height - 1));
            p[2] = static_cast<Uint8>((x + y) % 256), p[3] = alpha;
        }
    }
    return surface;
}

// The largest channel difference between two pictures of one size.
int largestDifference(SDL_Surface* a, SDL_Surface* b)
{
    int largest = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Color4B p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            // Alpha is left out of the comparison, so tests that care about it look at a pixel
            // themselves. The 8-bit channels become int before the subtraction, so a negative
            // difference reaches abs() intact.
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

class PictureCodecTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return resources.path(name).string(); }
    TempResources resources;
    std::string error;
};

// Alpha 77 is neither clear nor opaque, so losing it or multiplying it into the colours would
// show.
TEST_F(PictureCodecTest, PngKeepsEveryPixelAndItsAlpha)
{
    SDL_Surface* picture = ramps(40, 30, 77);
    ASSERT_TRUE(PictureCodec::writePng(picture, path("ramps.png"), error)) << error;
    SDL_Surface* back = PictureCodec::read(path("ramps.png"), error);
    ASSERT_NE(back, nullptr) << error;
    ASSERT_EQ(back->format->format, SDL_PIXELFORMAT_RGBA32);
    // The size is checked first because largestDifference walks the first picture's size and would
    // read past a smaller second one.
    ASSERT_EQ(back->w, 40);
    ASSERT_EQ(back->h, 30);
    EXPECT_EQ(largestDifference(back, picture), 0);
    EXPECT_EQ(pixelAt(back, 39, 29).a, 77);
    SDL_FreeSurface(back);
    SDL_FreeSurface(picture);
}

TEST_F(PictureCodecTest, JpegQualityTradesBytesForLikeness)
{
    SDL_Surface* picture = ramps(96, 64, 255);
    struct Written {
        int quality;
        std::uintmax_t bytes;
        int difference;
    };
    Written written[] = {{10, 0, 0}, {95, 0, 0}};
    for (Written& w : written) {
        SCOPED_TRACE(w.quality);
        const std::string file = path("q" + std::to_string(w.quality) + ".jpg");
        ASSERT_TRUE(PictureCodec::writeJpeg(picture, file, w.quality, error)) << error;
        SDL_Surface* back = PictureCodec::read(file, error);
        ASSERT_NE(back, nullptr) << error;
        ASSERT_EQ(back->w, 96);
        ASSERT_EQ(back->h, 64);
        w.bytes = std::filesystem::file_size(file);
        w.difference = largestDifference(back, picture);
        EXPECT_EQ(pixelAt(back, 50, 30).a, 255);
        SDL_FreeSurface(back);
    }
    EXPECT_LT(written[0].bytes, written[1].bytes);
    EXPECT_GT(written[0].difference, written[1].difference);
    EXPECT_LE(written[1].difference, 12);
    SDL_FreeSurface(picture);
}

// Alpha 0 is the hardest case: blended onto white, pixel (0, 0) would turn from 0 to 255, far
// beyond the 16 allowed for JPEG loss.
TEST_F(PictureCodecTest, JpegDropsAlphaInsteadOfBlendingIt)
{
    // Blending a clear picture onto any background would lose its colour altogether.
    SDL_Surface* picture = ramps(16, 16, 0);
    ASSERT_TRUE(PictureCodec::writeJpeg(picture, path("clear.jpg"), 95, error)) << error;
    SDL_Surface* back = PictureCodec::read(path("clear.jpg"), error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_LE(largestDifference(back, picture), 16);
    EXPECT_EQ(pixelAt(back, 8, 8).a, 255);
    SDL_FreeSurface(back);
    SDL_FreeSurface(picture);
}

TEST_F(PictureCodecTest, ReadingTellsTheFormatBySignatureNotByName)
{
    SDL_Surface* picture = ramps(8, 8, 255);
    ASSERT_TRUE(PictureCodec::writePng(picture, path("png-really.jpg"), error)) << error;
    ASSERT_TRUE(PictureCodec::writeJpeg(picture, path("jpeg-really.png"), 90, error)) << error;
    for (const char* name : {"png-really.jpg", "jpeg-really.png"}) {
        SCOPED_TRACE(name);
        SDL_Surface* back = PictureCodec::read(path(name), error);
        ASSERT_NE(back, nullptr) << error;
        EXPECT_LE(largestDifference(back, picture), 24);
        SDL_FreeSurface(back);
    }
    SDL_FreeSurface(picture);
}

TEST_F(PictureCodecTest, ReadingFailsWithAnErrorNamingTheFileAndTheCause)
{
    SDL_Surface* picture = ramps(8, 8, 255);
    ASSERT_TRUE(PictureCodec::writePng(picture, path("whole.png"), error)) << error;
    SDL_FreeSurface(picture);
    const auto whole = std::filesystem::file_size(path("whole.png"));
    std::filesystem::copy_file(path("whole.png"), path("cut.png"));
    // A PNG ends in a 12-byte end chunk, so cutting 20 bytes also damages what stands before it.
    // The signature at the front stays whole, so the failure has to come from decoding, not from
    // the format check.
    std::filesystem::resize_file(path("cut.png"), whole - 20);
    resources.writeBytes("notes.png", "not a picture at all");
    resources.writeBytes("empty.jpg", "");
    struct Case {
        const char* name;
        const char* cause;
    };
    const Case cases[] = {
        {"missing.png", "cannot open"},
        {"notes.png", "not a PNG or JPEG picture"},
        {"empty.jpg", "not a PNG or JPEG picture"},
        {"cut.png", ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that text left from the case before cannot meet the checks.
        error.clear();
        EXPECT_EQ(PictureCodec::read(path(c.name), error), nullptr);
        EXPECT_NE(error.find(path(c.name)), std::string::npos) << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
        // The decoder's own words follow the name.
        EXPECT_GT(error.size(), path(c.name).size() + 2) << error;
    }
}

TEST_F(PictureCodecTest, JpegWritingFailsClearlyAndLeavesNoFile)
{
    SDL_Surface* small = ramps(8, 8, 255);
    // Wider than a JPEG frame can say: libjpeg refuses it after the file is opened.
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 70000, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(wide, nullptr);
    struct Case {
        const char* what;
        SDL_Surface* surface;
        std::string file;
        int quality;
        const char* cause;
    };
    const Case cases[] = {
        {"quality 0", small, path("q0.jpg"), 0, "quality 0"},
        {"quality 101", small, path("q101.jpg"), 101, "quality 101"},
        {"no such folder", small, path("nowhere/a.jpg"), 90, "cannot open"},
        {"too wide", wide, path("wide.jpg"), 90, "65500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(PictureCodec::writeJpeg(c.surface, c.file, c.quality, error));
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
        // The cases fail at different points: a bad quality is refused by its value, the missing
        // folder stops the open, and the wide picture fails with the file already open, so there
        // writeJpeg has to remove what it began.
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
    SDL_FreeSurface(wide);
    SDL_FreeSurface(small);
}

}  // namespace
