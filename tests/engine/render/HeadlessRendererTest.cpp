/*
 * Checks how consecutive quads are gathered into runs, each of which counts as one draw call.
 * Tests describe a scene as a string of letters, build turns it into nodes, and drawScene sends
 * them through the headless renderer that the fixture has installed in the director. The batch and
 * the frame statistics are then read back from the renderer.
 */
#include "engine/render/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/SceneFixture.h"

namespace {

using engine::BlendMode;

// A 4 x 4 texture whose pixels are never filled in, since these tests only tell textures apart by
// pointer.
engine::RefPtr<engine::Texture2D> solidTexture(const char* name)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    return engine::RefPtr<engine::Texture2D>(engine::Texture2D::createWithSurface(surface, name));
}

class HeadlessRendererTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        engine::Director::instance().setRenderer(&renderer);
    }
    void TearDown() override
    {
        // The director outlives the fixture and must not keep a pointer to its renderer member.
        engine::Director::instance().setRenderer(nullptr);
        SceneFixture::TearDown();
    }

    // One node per letter, drawn in order: 'A' and 'B' sprites of two textures, 'a' an additive
    // sprite of A's texture, '.' a flat colour layer, '_' an invisible A sprite.
    void build(const std::string& nodes)
    {
        for (char kind : nodes) {
            engine::Node* node = nullptr;
            if (kind == '.') {
                node = engine::LayerColor::create({1, 2, 3, 4}, 10, 10);
            } else {
                // Every letter except 'B' gets A's texture, so 'a' and '_' differ from 'A' only by
                // blend mode or visibility.
                engine::Sprite* sprite = engine::Sprite::createWithTexture(kind == 'B' ? textureB.get()
                                                                                       : textureA.get());
                if (kind == 'a') sprite->setBlendMode(BlendMode::Additive);
                if (kind == '_') sprite->setVisible(false);
                node = sprite;
            }
            scene->addChild(node);
        }
    }

    engine::HeadlessRenderer renderer;
    engine::RefPtr<engine::Texture2D> textureA = solidTexture("a");
    engine::RefPtr<engine::Texture2D> textureB = solidTexture("b");
};

TEST_F(HeadlessRendererTest, RunsSplitWhereTextureOrBlendModeChanges)
{
    struct Case {
        const char* nodes;
        std::size_t runs;
        std::size_t quads;
    };
    // Only neighbours are joined: "ABAB" stays at 4 runs because sorting by texture would change
    // what covers what. A colour layer has no texture, so it splits "A.A" into 3, while two layers
    // together share a run. The invisible sprite in "A_A" adds no quad and so does not part the
    // sprites around it.
    const Case cases[] = {
        {"", 0, 0},    {"AAAA", 1, 4}, {"ABAB", 4, 4}, {"AABB", 2, 4}, {"AAaa", 2, 4},
        {"AaA", 3, 3}, {"A.A", 3, 3},  {"..", 1, 2},   {"A_A", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        scene->removeAllChildren();
        build(c.nodes);
        engine::Director::instance().drawScene();
        engine::FrameStats stats = renderer.lastFrameStats();
        EXPECT_EQ(stats.drawCalls, c.runs);
        EXPECT_EQ(stats.quads, c.quads);
        EXPECT_EQ(renderer.batch().vertices().size(), c.quads * 4);
    }
}

TEST_F(HeadlessRendererTest, RunsRecordTextureBlendAndQuadRangeInDrawingOrder)
{
    // After the move the drawing order is B, A, A, a, so the runs begin at quads 0, 1 and 3.
    build("AAaB");
    // Z order decides the drawing order, not insertion: move the B sprite to the front.
    scene->reorderChild(scene->getChildren().back(), -1);
    engine::Director::instance().drawScene();
    const auto& runs = renderer.batch().runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].texture, textureB.get());
    EXPECT_EQ(runs[1].texture, textureA.get());
    EXPECT_EQ(runs[1].blend, BlendMode::Alpha);
    EXPECT_EQ(runs[1].firstQuad, 1u);
    EXPECT_EQ(runs[1].quadCount, 2u);
    EXPECT_EQ(runs[2].texture, textureA.get());
    EXPECT_EQ(runs[2].blend, BlendMode::Additive);
    EXPECT_EQ(runs[2].firstQuad, 3u);
    // Each frame starts afresh.
    engine::Director::instance().drawScene();
    // Still 4, not 8: the counts cover the last frame only.
    EXPECT_EQ(renderer.lastFrameStats().quads, 4u);
}

}  // namespace
