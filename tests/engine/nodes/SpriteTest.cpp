/*
 * Draws sprites into a renderer that only records, then checks the recorded corners, texture
 * coordinates, colour and blend mode against numbers worked out by hand or by the node's own
 * coordinate conversion. The fixture writes the atlas picture and its frame list to a temporary
 * resource folder and loads the frames into the shared cache, so tests can ask for frames by name.
 * Quads are read back through drawOne, which also checks that exactly one was drawn. The caches
 * and the autorelease pool are singletons that outlive a test, so each test ends by emptying them.
 */
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Vec2;
using glacis::test::LogCapture;
using glacis::test::RecordingRenderer;
using glacis::test::TempResources;

// Rotations and skews go through float trigonometry, so corners land near the expected numbers
// rather than exactly on them.
constexpr float kTolerance = 1e-4f;

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The files must exist before the next line, which finds "atlas.plist" by its bare name
        // because the resources member has already made its folder the resource root.
        glacis::test::writeAtlas(resources);
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.plist"));
    }
    void TearDown() override
    {
        // This runs while the resources member is still alive, so the temporary folder is removed
        // only after frames, textures and pooled objects have been dealt with.
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::AutoreleasePool::instance().drain();
    }

    // Visits the node as if it were the root, so the identity transform makes its parent space the
    // world space. The count check is non-fatal because a function returning a value cannot use
    // ASSERT; with no quad at all, an empty one is returned so that reading quads[0] stays in
    // range.
    glacis::test::RecordedQuad drawOne(engine::Node& node)
    {
        RecordingRenderer renderer;
        node.visit(renderer, engine::AffineTransform::identity());
        EXPECT_EQ(renderer.quads.size(), 1u);
        return renderer.quads.empty() ? glacis::test::RecordedQuad{} : renderer.quads[0];
    }

    TempResources resources;
};

// Content size and quad size differ for a trimmed frame. The content is centred on the position,
// and the quad's centre is the content's centre plus the offset: (100 + 2, 50 - 1) = (102, 49), so
// a 10 x 6 quad spans 97 to 107 and 46 to 52. Flipping negates the x offset, giving a centre at 98
// and a span of 93 to 103.
TEST_F(SpriteTest, FramesGiveTheirQuadPlaceAndTextureCoordinates)
{
    // Texture coordinates are in 64ths of the atlas.
    struct Case {
        const char* frame;
        bool flipX;
        engine::Size contentSize;
        Vec2 corners[4];  // bottom-left, bottom-right, top-left, top-right, sprite at (100, 50)
        Vec2 uv[4];
    };
    const Case cases[] = {
        {"plain.png", false, {16, 8}, {{92, 46}, {108, 46}, {92, 54}, {108, 54}}, {{0, 8}, {16, 8}, {0, 0}, {16, 0}}},
        // Trimmed: the 10 x 6 quad sits inside the 16 x 12 content, moved by the offset (2, -1).
        {"trimmed.png",
         false,
         {16, 12},
         {{97, 46}, {107, 46}, {97, 52}, {107, 52}},
         {{16, 6}, {26, 6}, {16, 0}, {26, 0}}},
        // Flipped, the trimmed quad's place mirrors too.
        {"trimmed.png",
         true,
         {16, 12},
         {{93, 46}, {103, 46}, {93, 52}, {103, 52}},
         {{26, 6}, {16, 6}, {26, 0}, {16, 0}}},
        // Rotated: stored turned clockwise as 20 x 12 at (0, 16); the picture's top-left corner is
        // the stored region's top-right one.
        {"rotated.png",
         false,
         {12, 20},
         {{94, 40}, {106, 40}, {94, 60}, {106, 60}},
         {{0, 16}, {0, 28}, {20, 16}, {20, 28}}},
        {"rotated.png",
         true,
         {12, 20},
         {{94, 40}, {106, 40}, {94, 60}, {106, 60}},
         {{0, 28}, {0, 16}, {20, 28}, {20, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipped" : ""));
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        sprite->setFlipX(c.flipX);
        sprite->setPosition(100, 50);
        EXPECT_EQ(sprite->getContentSize(), c.contentSize);
        glacis::test::RecordedQuad quad = drawOne(*sprite);
        EXPECT_EQ(quad.texture, sprite->getTexture());
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            expectNear(quad.corners[i].position, c.corners[i]);
            // The quad carries coordinates as fractions of the 64 x 64 texture, so 16 / 64 = 0.25
            // is multiplied back to 16. They count down from the top row, which is why the bottom
            // corners of "plain.png" have v = 8 and the top ones v = 0.
            expectNear({quad.corners[i].u * 64, quad.corners[i].v * 64}, c.uv[i]);
        }
    }
}

// Compares two routes to the same point: the transform handed down by visit, and
// convertToWorldSpace called on the sprite. Agreement alone would not reveal a mistake common to
// both, so the last part uses corners worked out without either.
TEST_F(SpriteTest, TheQuadFollowsTheWorldTransformOfEveryAncestor)
{
    struct Case {
        const char* name;
        float parentRotation, parentScale, skewX, scaleY;
    };
    // The sprite itself is rotated by 15 degrees in every row, so each listed change is tested in
    // combination with a rotation. The last row also mirrors the sprite with a negative scaleY.
    const Case cases[] = {
        {"rotated parent", 30, 1, 0, 1},
        {"scaled parent", 0, 2.5f, 0, 1},
        {"skewed sprite", 0, 1, 20, 1},
        {"everything", -75, 0.5f, 10, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> parent(engine::Node::create());
        parent->setPosition(300, 200);
        parent->setRotation(c.parentRotation);
        parent->setScale(c.parentScale);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("trimmed.png");
        sprite->setPosition(40, -10);
        sprite->setSkewX(c.skewX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(15);
        parent->addChild(sprite);
        glacis::test::RecordedQuad quad = drawOne(*parent);
        // The trimmed quad spans (5, 2) to (15, 8) in the sprite's own coordinates.
        const Vec2 local[4] = {{5, 2}, {15, 2}, {5, 8}, {15, 8}};
        for (int i = 0; i < 4; ++i) expectNear(quad.corners[i].position, sprite->convertToWorldSpace(local[i]));
    }
    // A hand-worked case: turned 90 degrees clockwise, the picture's right edge points down.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("plain.png");
    // With the anchor at the bottom-left corner that corner stays at the origin, and a clockwise
    // quarter turn takes (x, y) to (y, -x): (16, 0) goes to (0, -16) and (0, 8) to (8, 0).
    sprite->setAnchorPoint({0, 0});
    sprite->setRotation(90);
    glacis::test::RecordedQuad quad = drawOne(*sprite);
    expectNear(quad.corners[0].position, {0, 0});
    expectNear(quad.corners[1].position, {0, -16});
    expectNear(quad.corners[2].position, {8, 0});
}

// Opacity becomes the vertex alpha and leaves the colour channels alone: 10, 20, 30 arrive
// unscaled beside 128, not halved to about 5, 10, 15.
TEST_F(SpriteTest, TintOpacityAndBlendModeReachTheQuad)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("plain.png");
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);
    sprite->setBlendMode(engine::BlendMode::Additive);
    glacis::test::RecordedQuad quad = drawOne(*sprite);
    for (const engine::Vertex& v : quad.corners) EXPECT_EQ(v.color, (engine::Color4B{10, 20, 30, 128}));
    EXPECT_EQ(quad.blend, engine::BlendMode::Additive);
}

TEST_F(SpriteTest, CreatorsAndDisplayFrames)
{
    // Loaded first so that the sprite created from the same file name can be shown to share this
    // very texture object.
    engine::Texture2D* texture = engine::TextureCache::instance().addImage("atlas.png");
    ASSERT_NE(texture, nullptr);
    engine::Sprite* whole = engine::Sprite::create("atlas.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getTexture(), texture);
    EXPECT_EQ(whole->getContentSize(), engine::Size(64, 64));
    engine::Sprite* part = engine::Sprite::create("atlas.png", engine::Rect(16, 0, 10, 6));
    EXPECT_EQ(part->getContentSize(), engine::Size(10, 6));
    EXPECT_EQ(part->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto& frames = engine::SpriteFrameCache::instance();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("plain.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.spriteFrameByName("plain.png")));
    sprite->setDisplayFrame(frames.spriteFrameByName("rotated.png"));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.spriteFrameByName("rotated.png")));
    EXPECT_FALSE(sprite->isFrameDisplayed(frames.spriteFrameByName("plain.png")));
    // After setDisplayFrame the sprite hands back the frame it was given. After setTextureRect
    // below, the result is compared by what it shows instead.
    EXPECT_EQ(sprite->displayFrame(), frames.spriteFrameByName("rotated.png"));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(12, 20));
    // A rectangle set by hand is described by a new frame showing the same thing.
    sprite->setTextureRect(engine::Rect(0, 0, 16, 8));
    // "plain.png" occupies (0, 0), 16 x 8 in the atlas, so the hand-set rectangle matches it. The
    // rotation left by "rotated.png" must be dropped too, or the same rectangle would be read
    // sideways.
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.spriteFrameByName("plain.png")));
    EXPECT_FALSE(sprite->isTextureRectRotated());
    EXPECT_TRUE(sprite->displayFrame()->showsSameAs(*frames.spriteFrameByName("plain.png")));

    // An empty sprite draws nothing until it has a texture, then shows all of it.
    engine::Sprite* empty = engine::Sprite::create();
    RecordingRenderer renderer;
    // Visited directly because drawOne would report the missing quad as a failure.
    empty->visit(renderer, engine::AffineTransform::identity());
    EXPECT_TRUE(renderer.quads.empty());
    empty->setTexture(texture);
    EXPECT_EQ(empty->getTextureRect(), engine::Rect(0, 0, 64, 64));
    // The returned quad is not needed; the check inside drawOne is the test.
    drawOne(*empty);
}

// The same missing path is asked for twice, yet one line is expected in total. The null texture
// and null frame must give null without adding a line.
TEST_F(SpriteTest, AMissingPictureGivesNullAfterOneLogLine)
{
    LogCapture log;
    EXPECT_EQ(engine::Sprite::create("missing/tower.png"), nullptr);
    EXPECT_EQ(engine::Sprite::create("missing/tower.png", engine::Rect(0, 0, 4, 4)), nullptr);
    EXPECT_EQ(engine::Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrame(nullptr), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("missing/tower.png"));
}

}  // namespace
