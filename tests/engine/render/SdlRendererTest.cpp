#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Color4B;
using engine::Vertex;
namespace atlas = glacis::test::atlas;

// Software rendering into a 400 x 240 picture of an 800 x 480 design (exact fit, half scale).
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::instance().setFrameSize({400, 240});
        surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 240, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = engine::SdlRenderer::createForSurface(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override
    {
        // The renderer draws into the surface, so it has to go before the surface is freed.
        renderer.reset();
        SDL_FreeSurface(surface);
        // The director is shared with other tests, so the frame size goes back to the full 800 x
        // 480.
        engine::Director::instance().setFrameSize({800, 480});
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
    }

    // An untextured quad with its corners in the order drawQuad takes: bottom-left, bottom-right,
    // top-left, top-right.
    static void flatQuad(engine::Renderer& r, engine::Rect area, Color4B color, engine::BlendMode blend)
    {
        const Vertex quad[4] = {{{area.minX(), area.minY()}, color},
                                {{area.maxX(), area.minY()}, color},
                                {{area.minX(), area.maxY()}, color},
                                {{area.maxX(), area.maxY()}, color}};
        r.drawQuad(nullptr, blend, quad);
    }

    // Pixel at design point (x, y).
    Color4B at(float x, float y) const
    {
        // Halves the coordinates and turns y around: (100, 100) reads pixel (50, 190). A y of 0
        // would give row 240, one past the last, so points need y above 0 and x below 800.
        return glacis::test::pixelAt(surface, static_cast<int>(x / 2), static_cast<int>((480 - y) / 2));
    }

    SDL_Surface* surface = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, MapsDesignCoordinatesToPixelsAndBlendsPerRun)
{
    renderer->beginFrame({0, 0, 0, 255});
    flatQuad(*renderer, {0, 0, 400, 240}, {200, 0, 0, 255}, engine::BlendMode::Alpha);  // bottom-left quarter
    flatQuad(*renderer, {0, 0, 400, 240}, {0, 100, 0, 255}, engine::BlendMode::Additive);
    flatQuad(*renderer, {400, 240, 400, 240}, {0, 0, 255, 128}, engine::BlendMode::Alpha);  // top-right, half
    renderer->endFrame();

    // No quad has a texture, so the blend mode alone separates the runs. The first and third are
    // both Alpha but cannot be joined across the additive one between them.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 3u);
    EXPECT_EQ(renderer->lastFrameStats().quads, 3u);
    struct Probe {
        float x, y;
        Color4B color;
    };
    // Adding green to red keeps both, (200, 100, 0), where alpha blending of the opaque green
    // would have replaced the red. The two black probes lie in the other quarters, where the quads
    // would land if y were upside down.
    const Probe probes[] = {
        {100, 100, {200, 100, 0, 255}},  // red, plus green added
        {600, 400, {0, 0, 128, 255}},    // half blue over black
        {600, 100, {0, 0, 0, 255}},      // untouched
        {100, 400, {0, 0, 0, 255}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        Color4B c = at(p.x, p.y);
        EXPECT_NEAR(c.r, p.color.r, 2);
        EXPECT_NEAR(c.g, p.color.g, 2);
        EXPECT_NEAR(c.b, p.color.b, 2);
    }
}

TEST_F(SdlRendererTest, FlippedAndTurnedFramesComeOutUpright)
{
    glacis::test::TempResources resources;
    glacis::test::writeAtlas(resources);
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.plist"));
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // Flips apply to the upright picture, not to the stored, turned region: flipX swaps left and
    // right quarters, flipY top and bottom. Mixing up the two axes would show in the rows with a
    // single flip.
    const Case cases[] = {
        {false, false, atlas::kRed, atlas::kGreen, atlas::kBlue, atlas::kYellow},
        {true, false, atlas::kGreen, atlas::kRed, atlas::kYellow, atlas::kBlue},
        {false, true, atlas::kBlue, atlas::kYellow, atlas::kRed, atlas::kGreen},
        {true, true, atlas::kYellow, atlas::kBlue, atlas::kGreen, atlas::kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        // 120 x 200 design points around (400, 240).
        engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrameName("rotated.png"));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->setPosition(400, 240);
        sprite->setScale(10);
        renderer->beginFrame({0, 0, 0, 255});
        sprite->visit(*renderer, engine::AffineTransform::identity());
        renderer->endFrame();
        // The sprite covers x 340 to 460 and y 140 to 340, so these points are the centres of its
        // quarters. That far from any edge no colours mix, and the comparison can be exact.
        EXPECT_EQ(at(370, 290), c.topLeft);
        EXPECT_EQ(at(430, 290), c.topRight);
        EXPECT_EQ(at(370, 190), c.bottomLeft);
        EXPECT_EQ(at(430, 190), c.bottomRight);
    }
}

// An SDL texture belongs to the renderer that created it and is destroyed with it. The engine's
// texture must therefore still draw correctly after the renderer that first used it has been
// replaced.
TEST_F(SdlRendererTest, TexturesOutliveTheRendererTheyWereDrawnWith)
{
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithSurface(picture, "green"));
    ASSERT_TRUE(texture);
    // Round 0 draws the texture for the first time; round 1 draws the same object with a new
    // renderer.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The new renderer is created before the assignment destroys the old one, so both exist
        // for a moment on the same surface.
        renderer = engine::SdlRenderer::createForSurface(surface);
        ASSERT_NE(renderer, nullptr);
        // Covers the whole design area, with v = 0 along the top edge. White vertices leave the
        // texture's green unchanged.
        const Vertex quad[4] = {{{0, 0}, {255, 255, 255, 255}, 0, 1},
                                {{800, 0}, {255, 255, 255, 255}, 1, 1},
                                {{0, 480}, {255, 255, 255, 255}, 0, 0},
                                {{800, 480}, {255, 255, 255, 255}, 1, 0}};
        renderer->beginFrame({0, 0, 0, 255});
        renderer->drawQuad(texture.get(), engine::BlendMode::Alpha, quad);
        renderer->endFrame();
        EXPECT_EQ(at(400, 240), (Color4B{0, 255, 0, 255}));
    }
}

// Text is drawn texel for pixel, often at half a pixel (a label of odd height centred on a whole
// point). There a pixel's centre falls on the border between two texel rows, and the two
// triangles of the quad may round it apart: a thin stroke, such as the bar of an "e", went
// missing from one side of the diagonal. Such a quad must land on whole pixels.
TEST_F(SdlRendererTest, TexelForPixelQuadsAtHalfPixelsKeepEveryRowAndColumn)
{
    constexpr int kSide = 12;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    // Every texel its own colour: red counts columns, green counts rows.
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            SDL_Rect texel{column, row, 1, 1};
            SDL_FillRect(picture, &texel, SDL_MapRGBA(picture->format, 20 * column, 20 * row, 255, 255));
        }
    }
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithSurface(picture, "texels"));
    ASSERT_TRUE(texture);
    engine::Director::instance().setFrameSize({800, 480});
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
    auto whole = engine::SdlRenderer::createForSurface(frame);
    ASSERT_NE(whole, nullptr);
    const Color4B white{255, 255, 255, 255};
    const float offsets[] = {0.5f, 0.25f, 0.75f};
    for (float offset : offsets) {
        SCOPED_TRACE(offset);
        const float x = 100 + offset, y = 200 + offset;
        const Vertex quad[4] = {{{x, y}, white, 0, 1},
                                {{x + kSide, y}, white, 1, 1},
                                {{x, y + kSide}, white, 0, 0},
                                {{x + kSide, y + kSide}, white, 1, 0}};
        whole->beginFrame({0, 0, 0, 255});
        whole->drawQuad(texture.get(), engine::BlendMode::Alpha, quad);
        whole->endFrame();
        // The picture stands where its corner rounds to in the frame's pixels (rows counted down),
        // each texel on one pixel of its own.
        const int left = static_cast<int>(std::lround(x));
        const int top = static_cast<int>(std::lround(480 - (y + kSide)));
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                const Color4B c = glacis::test::pixelAt(frame, left + column, top + row);
                ASSERT_EQ(c.r, 20 * column) << "column " << column << " row " << row;
                ASSERT_EQ(c.g, 20 * row) << "column " << column << " row " << row;
            }
        }
    }
    whole.reset();
    SDL_FreeSurface(frame);
}

}  // namespace

namespace {

// The automatic renderer choice hangs on telling Mesa's CPU rasterisers from GPU drivers by the
// names OpenGL gives them.
TEST(SdlRendererChoiceTest, CpuRasterisersAreToldFromGpuDriversByName)
{
    const struct {
        const char* driver;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SdlRenderer::isCpuRasteriser(c.driver), c.cpu) << c.driver;
    }
}

}  // namespace
