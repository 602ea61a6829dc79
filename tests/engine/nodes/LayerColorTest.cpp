/*
 * Draws colour layers through a recording renderer and compares the single quad each one emits
 * with a table of expected colours and sizes. Layers made without a size are expected to fill the
 * 800 x 480 screen.
 */
#include "engine/nodes/LayerColor.h"

#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using engine::Color4B;
using engine::Vec2;

TEST(LayerColor, DrawsOneFlatQuadOfItsColourOpacityAndSize)
{
    struct Case {
        const char* name;
        engine::LayerColor* layer;
        Color4B color;
        engine::Size size;
    };
    // The later calls replace every channel given here: setColor sets red, green and blue, and
    // setOpacity turns the alpha of 4 into 125.
    engine::LayerColor* tinted = engine::LayerColor::create({1, 2, 3, 4}, 30, 20);
    tinted->setColor({50, 60, 70});
    tinted->setOpacity(125);
    const Case cases[] = {
        {"dimmer", engine::LayerColor::create({0, 0, 0, 125}), {0, 0, 0, 125}, {800, 480}},
        {"sized", engine::LayerColor::create({10, 20, 30, 255}, 100, 50), {10, 20, 30, 255}, {100, 50}},
        {"recoloured", tinted, {50, 60, 70, 125}, {30, 20}},
        {"plain", engine::LayerColor::create(), {0, 0, 0, 0}, {800, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.layer, nullptr);
        EXPECT_EQ(c.layer->getContentSize(), c.size);
        c.layer->setPosition(5, 7);
        glacis::test::RecordingRenderer renderer;
        c.layer->visit(renderer, engine::AffineTransform::identity());
        ASSERT_EQ(renderer.quads.size(), 1u);
        const auto& quad = renderer.quads[0];
        EXPECT_EQ(quad.texture, nullptr);
        // Corners run lower left, lower right, upper left, upper right. The 100 x 50 layer gives
        // (5, 7), (105, 7), (5, 57) and (105, 57).
        const Vec2 corners[4] = {
            {5, 7}, {5 + c.size.width, 7}, {5, 7 + c.size.height}, {5 + c.size.width, 7 + c.size.height}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(quad.corners[i].position, corners[i]);
            EXPECT_EQ(quad.corners[i].color, c.color);
        }
    }
    engine::AutoreleasePool::instance().drain();
}

}  // namespace
