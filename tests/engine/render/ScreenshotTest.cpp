/*
 * Draws a small scene through captureScreenshot into a PNG file, reads the file back and compares
 * chosen pixels with the colours the scene should give there. A temporary resource folder holds
 * both the pictures the scene loads and the shot itself. A second test asks for a path in a folder
 * that does not exist and expects failure with one log line.
 */
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/TextureCache.h"
#include "support/SceneFixture.h"

namespace {

using engine::Color4B;
using glacis::test::LogCapture;
using glacis::test::TempResources;
namespace atlas = glacis::test::atlas;

class ScreenshotTest : public glacis::test::SceneFixture {
protected:
    // The frame and texture caches are shared instances that outlive the test, so they are emptied
    // here, before the temporary folder goes with the fixture's members.
    void TearDown() override
    {
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        SceneFixture::TearDown();
    }

    // Pixel of the picture at design point (x, y) on the 800 x 480 frame.
    static Color4B designPixel(SDL_Surface* picture, int x, int y)
    {
        // Design y counts up and picture rows count down, so y = 0 is row 479 and y = 420 is row
        // 59.
        return glacis::test::pixelAt(picture, x, 479 - y);
    }

    TempResources resources;
};

void expectColor(Color4B actual, Color4B expected, int tolerance = 2)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(ScreenshotTest, CapturesLayersAndSpritesOfTheRunningScene)
{
    glacis::test::writeAtlas(resources);
    resources.writeSolidPng("red.png", 32, 32, atlas::kRed);
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.plist"));

    scene->addChild(engine::LayerColor::create({0, 0, 255, 255}));
    // A half-transparent red band over the blue.
    engine::LayerColor* band = engine::LayerColor::create({255, 0, 0, 128}, 800, 40);
    band->setPosition(0, 400);
    scene->addChild(band);
    engine::Sprite* red = engine::Sprite::create("red.png");
    // 32 x 32 around (100, 100) covers 84 to 116 both ways, so the probe at 85 is just inside and
    // the one at 120 just outside.
    red->setPosition(100, 100);
    scene->addChild(red);
    // The rotated frame, four times its size: 48 x 80 around (300, 240).
    engine::Sprite* turned = engine::Sprite::createWithSpriteFrameName("rotated.png");
    turned->setPosition(300, 240);
    turned->setScale(4);
    scene->addChild(turned);
    engine::HeadlessRenderer headless;
    engine::Director::instance().setRenderer(&headless);

    std::string path = resources.path("shot.png").string();
    ASSERT_TRUE(engine::captureScreenshot(path));
    // The capture must leave the Director with the renderer it had. It is unset next because
    // headless is a local of this test.
    EXPECT_EQ(engine::Director::instance().getRenderer(), &headless);
    engine::Director::instance().setRenderer(nullptr);

    std::string error;
    SDL_Surface* picture = engine::PictureCodec::read(path, error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->w, 800);
    EXPECT_EQ(picture->h, 480);
    struct Probe {
        const char* where;
        int x, y;  // design coordinates
        Color4B color;
    };
    // The band is red at 128 of 255 over blue: red 255 * 128 / 255 = 128, blue 255 * 127 / 255 =
    // 127. The turned frame covers x 276 to 324 and y 200 to 280, so its four probes sit in the
    // middle of the quarters and x = 330 lies beside it.
    const Probe probes[] = {
        {"layer", 600, 100, atlas::kBlue},
        {"band", 600, 420, {128, 0, 127, 255}},
        {"sprite centre", 100, 100, atlas::kRed},
        {"inside the sprite's corner", 85, 85, atlas::kRed},
        {"just outside the sprite", 120, 100, atlas::kBlue},
        {"turned frame, top left", 288, 260, atlas::kRed},
        {"turned frame, top right", 312, 260, atlas::kGreen},
        {"turned frame, bottom left", 288, 220, atlas::kBlue},
        {"turned frame, bottom right", 312, 220, atlas::kYellow},
        {"beside the turned frame", 330, 240, atlas::kBlue},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.where);
        expectColor(designPixel(picture, probe.x, probe.y), probe.color);
    }
    SDL_FreeSurface(picture);
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithOneLogLine)
{
    scene->addChild(engine::LayerColor::create({0, 0, 255, 255}));
    std::string path = resources.path("no/such/folder/shot.png").string();
    // Made right before the call, so lines logged while the scene was set up do not count.
    LogCapture log;
    EXPECT_FALSE(engine::captureScreenshot(path));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions(path));
}

}  // namespace
