#include "engine/nodes/SpriteBatchNode.h"

#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/TextureCache.h"

namespace {

using glacis::test::LogCapture;

class SpriteBatchNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        glacis::test::writeAtlas(resources);
        resources.writeSolidPng("other.png", 4, 4, {1, 2, 3, 255});
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.plist"));
        batch = engine::RefPtr<engine::SpriteBatchNode>(engine::SpriteBatchNode::create("atlas.png"));
        ASSERT_TRUE(batch);
    }
    void TearDown() override
    {
        batch.reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::AutoreleasePool::instance().drain();
    }

    engine::Sprite* frame(const char* name, int tag)
    {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        sprite->setTag(tag);
        return sprite;
    }

    // The tags of the sprites drawn, in drawing order, and the number of runs.
    std::pair<std::vector<float>, std::size_t> draw()
    {
        engine::HeadlessRenderer renderer;
        renderer.beginFrame({});
        batch->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        std::vector<float> xs;
        const auto& vertices = renderer.batch().vertices();
        for (std::size_t i = 0; i < vertices.size(); i += 4) xs.push_back(vertices[i].position.x);
        return {xs, renderer.lastFrameStats().drawCalls};
    }

    glacis::test::TempResources resources;
    engine::RefPtr<engine::SpriteBatchNode> batch;
};

TEST_F(SpriteBatchNodeTest, DrawsItsSubtreeInOneRunKeepingZOrderAndVisibility)
{
    EXPECT_EQ(batch->getTexture(), engine::TextureCache::instance().textureForKey("atlas.png"));
    // Sprites are told apart by their x position in the drawn quads.
    auto place = [](engine::Sprite* sprite, float x) {
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, 0);
        return sprite;
    };
    batch->addChild(place(frame("plain.png", 1), 10), 2);
    batch->addChild(place(frame("rotated.png", 2), 20), -1);
    // A figure: a container node holding bone sprites, itself in the batch.
    engine::Node* figure = engine::Node::create();
    figure->setPosition(100, 0);
    figure->addChild(place(frame("trimmed.png", 3), 30), 1);
    figure->addChild(place(frame("plain.png", 4), 40), 0);
    batch->addChild(figure, 0);
    engine::Sprite* hidden = place(frame("plain.png", 5), 50);
    hidden->setVisible(false);
    batch->addChild(hidden, 1);

    auto [xs, runs] = draw();
    EXPECT_EQ(runs, 1u);
    // z -1 first, then the figure (its own children by z), then z 2; the hidden one not at all.
    // The trimmed frame's quad starts 3 points into its 16-point content.
    const std::vector<float> expected = {20, 140, 135, 10};
    EXPECT_EQ(xs, expected);

    batch->reorderChild(batch->getChildByTag(1), -5);
    EXPECT_EQ(draw().first.front(), 10);
}

TEST_F(SpriteBatchNodeTest, ASpriteOfAnotherTextureIsKeptButLoggedOnce)
{
    LogCapture log;
    batch->addChild(frame("plain.png", 1));
    EXPECT_TRUE(log.lines.empty());
    engine::Node* holder = engine::Node::create();
    holder->addChild(engine::Sprite::create("other.png"));
    batch->addChild(holder);
    batch->addChild(engine::Sprite::create("other.png"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("atlas.png"));
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    // Drawn right, in two runs: the atlas sprite, then the two others.
    EXPECT_EQ(draw().second, 2u);
}

TEST_F(SpriteBatchNodeTest, AMissingPictureGivesNull)
{
    LogCapture log;
    EXPECT_EQ(engine::SpriteBatchNode::create("missing.png"), nullptr);
    EXPECT_EQ(engine::SpriteBatchNode::createWithTexture(nullptr), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("missing.png"));
}

}  // namespace
