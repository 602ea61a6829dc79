// The pictures the window's two renderers drew of one frame (WindowRenderersTest.sh takes them
// under Xvfb and names their folder in GLACIS_WINDOW_SHOTS) match the off-screen one within the
// stated tolerance: OpenGL and SDL's software rasteriser round and blend a little differently.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/PictureCodec.h"

namespace {

// Per channel, out of 255: the mean difference over the picture, and the share of pixels whose
// largest channel difference passes kFar.
constexpr double kMeanTolerance = 2.0;
constexpr int kFar = 48;
constexpr double kFarShareTolerance = 0.01;

struct Difference {
    double mean = 0;
    double farShare = 0;
};

Difference compare(SDL_Surface* a, SDL_Surface* b)
{
    Difference difference;
    const long pixels = static_cast<long>(a->w) * a->h;
    long far = 0;
    double total = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int largest = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(rowA[x + c] - rowB[x + c]);
                total += d;
                largest = std::max(largest, d);
            }
            far += largest > kFar;
        }
    }
    difference.mean = total / (3.0 * static_cast<double>(pixels));
    difference.farShare = static_cast<double>(far) / static_cast<double>(pixels);
    return difference;
}

TEST(WindowScreenshotsTest, BothRenderersDrawTheOffScreenPictureWithinTolerance)
{
    const char* folder = std::getenv("GLACIS_WINDOW_SHOTS");
    if (!folder) GTEST_SKIP() << "needs the pictures of WindowRenderersTest.sh";
    std::string error;
    SDL_Surface* reference = engine::PictureCodec::read(std::string(folder) + "/headless.png", error);
    ASSERT_NE(reference, nullptr) << error;
    for (const char* renderer : {"gl", "software"}) {
        SCOPED_TRACE(renderer);
        SDL_Surface* shown = engine::PictureCodec::read(std::string(folder) + "/" + renderer + ".png", error);
        ASSERT_NE(shown, nullptr) << error;
        ASSERT_EQ(shown->w, reference->w);
        ASSERT_EQ(shown->h, reference->h);
        const Difference difference = compare(shown, reference);
        std::printf("%s against the off-screen picture: mean difference %.3f, %.3f %% of pixels past %d\n", renderer,
                    difference.mean, difference.farShare * 100, kFar);
        EXPECT_LE(difference.mean, kMeanTolerance);
        EXPECT_LE(difference.farShare, kFarShareTolerance);
        SDL_FreeSurface(shown);
    }
    SDL_FreeSurface(reference);
}

}  // namespace
