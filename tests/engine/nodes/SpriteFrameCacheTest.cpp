/*
 * Loads atlas plists from temporary resources through the shared SpriteFrameCache, then checks the
 * frames it gives out, the lines it logs and what stays after a removal. The loading tests first
 * put the plist and its picture in place, then load the plist, and only then ask for frames by
 * name. The frame cache and the texture cache outlive a test, so the fixture empties both before
 * and after each one.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;
using glacis::test::LogCapture;
using glacis::test::TempResources;

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override { clearCaches(); }
    void TearDown() override
    {
        clearCaches();
        engine::AutoreleasePool::instance().drain();
    }
    static void clearCaches()
    {
        SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
    }

    TempResources resources;
    SpriteFrameCache& cache = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, ReadsPlainTrimmedAndRotatedFramesWithTheirTextureBesideThePlist)
{
    // The folder prefix shows that the texture is looked for beside the plist: its cache key is
    // the full ui/atlas.png.
    glacis::test::writeAtlas(resources, "ui/");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("ui/atlas.plist"));
    engine::Texture2D* texture = engine::TextureCache::instance().textureForKey("ui/atlas.png");
    ASSERT_NE(texture, nullptr);

    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // The offset is measured from centre to centre: the trimmed frame is 10 wide in an original of
    // 16, which leaves 3 on each side when centred, and the offset of 2 makes that 5 on the left
    // and 1 on the right. A rotated frame reports its size as it looks upright, 12 x 20.
    const Case cases[] = {
        {"plain.png", Rect(0, 0, 16, 8), false, {0, 0}, {16, 8}},
        {"trimmed.png", Rect(16, 0, 10, 6), false, {2, -1}, {16, 12}},
        {"rotated.png", Rect(0, 16, 12, 20), true, {0, 0}, {12, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpriteFrame* frame = cache.spriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture(), texture);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
    }
}

TEST_F(SpriteFrameCacheTest, ReadsTheNumericKeysOfOlderAtlases)
{
    resources.writePng("legacy.png", 64, 64, glacis::test::atlas::pixel);
    resources.copyFixture("render/legacy.plist", "legacy.plist");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("legacy.plist"));
    engine::SpriteFrame* frame = cache.spriteFrameByName("old_trimmed.png");
    ASSERT_NE(frame, nullptr);
    // The same numbers as trimmed.png in the test above, so both ways of writing a frame end in
    // equal values.
    EXPECT_EQ(frame->getRect(), Rect(16, 0, 10, 6));
    EXPECT_FALSE(frame->isRotated());
    EXPECT_EQ(frame->getOffset(), Vec2(2, -1));
    EXPECT_EQ(frame->getOriginalSize(), Size(16, 12));
}

TEST_F(SpriteFrameCacheTest, ABrokenAtlasAddsNoFrameAndLogsOneLineNamingTheFile)
{
    struct Case {
        const char* fixture;  // copied as "bad.plist"; null: no plist at all
        bool withPicture;
        const char* named;
        int pictureWidth = 64;
    };
    const Case cases[] = {
        {"render/outside.plist", true, "bad.plist"},   // one frame beyond the texture's edge
        {"render/badrect.plist", true, "bad.plist"},   // a frame string with three numbers
        {"render/unclosed.plist", true, "bad.plist"},  // not well-formed XML
        {"render/noframes.plist", true, "bad.plist"},
        {"render/atlas.plist", false, "atlas.png"},  // the picture is missing
        {nullptr, true, "bad.plist"},
        // Every frame fits, but the picture is not the 64 x 64 one the atlas declares.
        {"render/atlas.plist", true, "atlas.png is 96x64, the atlas declares {64,64}", 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : "no plist");
        TempResources folder;
        if (c.withPicture) folder.writePng("atlas.png", c.pictureWidth, 64, glacis::test::atlas::pixel);
        if (c.fixture) folder.copyFixture(c.fixture, "bad.plist");
        LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile("bad.plist"));
        // Counted before the lookups below, because asking for an unknown name logs a line too.
        // The assertion also guards the use of the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.mentions(c.named)) << log.lines[0];
        // The frames of the atlas that were fine are not added either.
        EXPECT_EQ(cache.spriteFrameByName("fits.png"), nullptr);
        EXPECT_EQ(cache.spriteFrameByName("plain.png"), nullptr);
        // A picture cached under atlas.png by this case could otherwise stand in for the next one,
        // which may be missing or of another width.
        clearCaches();
    }
}

TEST_F(SpriteFrameCacheTest, AnUnknownNameLogsOnceAndGivesNull)
{
    LogCapture log;
    EXPECT_EQ(cache.spriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("ghost.png"), nullptr);
    // Three requests, the last by way of Sprite, share one line: a name already reported stays
    // quiet.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("ghost.png"));
}

TEST_F(SpriteFrameCacheTest, RemovingFramesKeepsTheOnesInUseAndLoadingAgainRestoresThem)
{
    glacis::test::writeAtlas(resources);
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlas.plist"));
    // Drops what the load left in the pool, so that the sprite made next decides which frame is in
    // use.
    engine::AutoreleasePool::instance().drain();
    engine::RefPtr<engine::Sprite> user(engine::Sprite::createWithSpriteFrameName("trimmed.png"));

    cache.removeUnusedSpriteFrames();
    LogCapture log;
    EXPECT_NE(cache.spriteFrameByName("trimmed.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("plain.png"), nullptr);

    // The plist was loaded once already and one of its frames is still there, yet loading must
    // bring back the others.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlas.plist"));
    EXPECT_NE(cache.spriteFrameByName("plain.png"), nullptr);

    cache.removeSpriteFramesFromFile("atlas.plist");
    EXPECT_EQ(cache.spriteFrameByName("rotated.png"), nullptr);
    // The sprite keeps its frame's texture alive.
    ASSERT_NE(user->getTexture(), nullptr);
    EXPECT_EQ(user->getTexture()->getPixelsWide(), 64);
}

}  // namespace
