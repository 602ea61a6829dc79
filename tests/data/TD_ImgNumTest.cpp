/*
 * Checks how TD_ImgNum turns a value into digit sprites, reading the result back from the node
 * tree and not from pixels. The fixture builds a temporary resource root with a digit sheet and
 * its atlas; each test makes a number in the scene, sets a value and compares the digits and their
 * positions as text. Picture, width and places are set before the value, because changing the
 * picture or the places later drops what was drawn.
 */
#include "data/TD_ImgNum.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::Sprite;
using engine::SpriteBatchNode;

// A resource root holding the digit sheet "ui/font1.png" with its atlas: frame "1_<d>.png" is
// the 10 x 16 rectangle at x = 10 d. The picture is any picture written at run time.
class ImgNumTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        auto& files = engine::FileUtils::instance();
        // The file utilities are shared by the whole process, so their settings are kept here for
        // TearDown to put back.
        previousRoot = files.getResourceRoot();
        previousFolders = files.getSearchFolders();
        files.setResourceRoot(folder.path().string());
        files.setSearchFolders({});
        std::filesystem::create_directories(folder.path() / "ui");
        // The ui folder must exist before this writes into it. What the picture shows does not
        // matter, as the tests look only at frame rectangles.
        ASSERT_TRUE(engine::captureScreenshot(folder.file("ui/font1.png")));
        std::filesystem::copy_file(std::string(GLACIS_FIXTURES) + "/data/font1.plist", folder.file("ui/font1.plist"));
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ui/font1.plist"));
    }
    void TearDown() override
    {
        // Undoes SetUp from the users down: the scene and autoreleased objects go first, then the
        // frames and textures they used, and the old resource root comes back last, before the
        // base class cleans up.
        engine::Director::instance().purge();
        engine::AutoreleasePool::instance().drain();
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile("ui/font1.plist");
        engine::TextureCache::instance().removeAllTextures();
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(previousRoot);
        files.setSearchFolders(previousFolders);
        SceneFixture::TearDown();
    }

    // A picture at `name` in the resource root, standing in for a sheet of another name.
    void writePicture(const std::string& name) const
    {
        // SetUp has already written ui/font1.png, and copy_file throws when its target exists.
        if (std::filesystem::exists(folder.file(name))) return;
        std::filesystem::create_directories((folder.path() / name).parent_path());
        std::filesystem::copy_file(folder.file("ui/font1.png"), folder.file(name));
    }

    // Returns a number that belongs to the scene, so callers must not release it. Nothing is drawn
    // yet, since no value has been set.
    TD_ImgNum* makeNumber(int places, int width = 10, const std::string& image = "ui/font1.png")
    {
        TD_ImgNum* number = TD_ImgNum::create();
        EXPECT_NE(number, nullptr);
        number->setNumImage(image);
        number->setNumWidth(width);
        number->setBits(places);
        scene->addChild(number);
        return number;
    }

    // The size of the result tells the tests how the picture fared: one batch for a picture that
    // loaded, none for one that did not.
    static std::vector<SpriteBatchNode*> batches(const TD_ImgNum* number)
    {
        std::vector<SpriteBatchNode*> found;
        for (engine::Node* child : number->getChildren()) {
            if (auto* batch = dynamic_cast<SpriteBatchNode*>(child)) found.push_back(batch);
        }
        return found;
    }

    // The digits drawn, as "<digit>@<x>" in drawing order; each must be a sprite of the batch's
    // sheet anchored at its left end and vertical centre on the layer's x axis.
    static std::string shown(const TD_ImgNum* number)
    {
        std::vector<SpriteBatchNode*> all = batches(number);
        EXPECT_EQ(all.size(), 1u) << "one batch per number";
        // EXPECT does not leave the function, so this return keeps all[0] from being read when
        // there is no batch. The text "?" equals none of the expected strings.
        if (all.size() != 1) return "?";
        std::string text;
        for (engine::Node* child : all[0]->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            EXPECT_NE(sprite, nullptr);
            if (!sprite) continue;
            EXPECT_EQ(sprite->getTexture(), all[0]->getTexture());
            EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 0.5f));
            EXPECT_EQ(sprite->getPositionY(), 0);
            // The digit is worked out from the frame's place in the sheet: a rectangle that starts
            // at x = 70 is the digit 7.
            const int digit = static_cast<int>(sprite->getTextureRect().origin.x) / 10;
            if (!text.empty()) text += ' ';
            text += std::to_string(digit) + "@" + std::to_string(static_cast<int>(sprite->getPositionX()));
        }
        return text;
    }

    glacis::test::TempFolder folder;
    std::string previousRoot;
    std::vector<std::string> previousFolders;
};

struct ShowCase {
    int places, width, value;
    const char* expected;
};

TEST_F(ImgNumTest, DrawsRightAlignedWithoutLeadingZeros)
{
    // Place i, counted from the left, lies at i times the width, and the last digit takes the last
    // place. With 5 places of width 20 the value 7 therefore stands at 4 * 20 = 80.
    const ShowCase cases[] = {
        {3, 10, 5, "5@20"},
        {3, 10, 40, "4@10 0@20"},
        {3, 10, 120, "1@0 2@10 0@20"},
        {3, 10, 100, "1@0 0@10 0@20"},
        {3, 10, 0, "0@20"},
        {1, 10, 0, "0@0"},
        {5, 20, 7, "7@80"},
        {5, 20, 30405, "3@0 0@20 4@40 0@60 5@80"},
        {3, 10, 999, "9@0 9@10 9@20"},
        // Too many digits for the places: the largest number that fits, not a cut-off one.
        {3, 10, 1000, "9@0 9@10 9@20"},
        {2, 10, 123456, "9@0 9@10"},
        {10, 10, INT_MAX, "2@0 1@10 4@20 7@30 4@40 8@50 3@60 6@70 4@80 7@90"},
        {0, 10, 5, ""},
        {3, 10, -5, ""},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.places) + " places, value " + std::to_string(c.value));
        TD_ImgNum* number = makeNumber(c.places, c.width);
        number->setValue(c.value);
        // The value is kept as it was given even where something else is drawn: 1000 in three
        // places shows 999 but still reads 1000.
        EXPECT_EQ(number->getValue(), c.value);
        EXPECT_EQ(shown(number), c.expected);
        // The array holds exactly the drawn places.
        int drawn = 0;
        // Digit sprites are indexed by place, with null for a blank one. For 40 in three places
        // index 0 is null, and indexes 1 and 2 stand at 10 and 20.
        for (int i = 0; i < number->getBits(); ++i) {
            if (Sprite* sprite = number->getDigitSprite(i)) {
                ++drawn;
                EXPECT_EQ(sprite->getPositionX(), i * c.width);
            }
        }
        // Equal counts rule out sprites in the batch that the array does not know about.
        EXPECT_EQ(drawn, static_cast<int>(batches(number)[0]->getChildrenCount()));
    }
}

TEST_F(ImgNumTest, ZeroRightAfterCreationIsDrawnOnceAndKept)
{
    TD_ImgNum* number = makeNumber(3);
    // Starting at -1 makes the first setValue(0) a change. With a start at 0 it would count as the
    // same value and draw nothing.
    EXPECT_EQ(number->getValue(), -1);
    EXPECT_EQ(shown(number), "");
    number->setValue(0);
    ASSERT_EQ(shown(number), "0@20");
    // Holding a reference keeps the sprite's address from being reused, so equal pointers below
    // really mean the same sprite.
    engine::RefPtr<Sprite> zero(number->getDigitSprite(2));
    number->setValue(0);
    EXPECT_EQ(number->getDigitSprite(2), zero.get());
    EXPECT_EQ(zero->getParent(), batches(number)[0]) << "the same value keeps its sprites";
}

TEST_F(ImgNumTest, RedrawsOnlyWhenTheValueChanges)
{
    TD_ImgNum* number = makeNumber(3);
    number->setValue(120);
    // The reference keeps this sprite alive after it has been taken out of the batch, so its
    // parent can still be asked for below.
    engine::RefPtr<Sprite> first(number->getDigitSprite(0));
    ASSERT_NE(first.get(), nullptr);
    number->setValue(120);
    EXPECT_EQ(first->getParent(), batches(number)[0]);

    number->setValue(7);
    EXPECT_EQ(shown(number), "7@20") << "the two leading digits go";
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(number->getDigitSprite(0), nullptr);
    EXPECT_EQ(number->getDigitSprite(1), nullptr);

    number->setValue(-1);
    EXPECT_EQ(shown(number), "") << "a negative value clears the number";
    number->setValue(7);
    EXPECT_EQ(shown(number), "7@20");
}

TEST_F(ImgNumTest, ChangedPlacesOrPictureDrawTheNextValueAfresh)
{
    TD_ImgNum* number = makeNumber(3);
    number->setValue(120);
    // Changing the places clears the digits and also forgets the drawn value; otherwise the same
    // 120 would be skipped as unchanged. With a fourth place each digit moves one width to the
    // right, the 1 from 0 to 10.
    number->setBits(4);
    EXPECT_EQ(shown(number), "");
    number->setValue(120);
    EXPECT_EQ(shown(number), "1@10 2@20 0@30");

    // Even the path already in use builds a new batch, so the value has to be set again
    // afterwards.
    number->setNumImage("ui/font1.png");
    EXPECT_EQ(batches(number).size(), 1u) << "the old batch is replaced, not kept beside the new one";
    number->setValue(120);
    EXPECT_EQ(shown(number), "1@10 2@20 0@30");
}

TEST_F(ImgNumTest, PlacesOutsideWhatAnIntCanHoldAreClampedWithALogLine)
{
    // Starts before makeNumber, because the places of -2 are already clamped and logged in there.
    glacis::test::LogCapture log;
    TD_ImgNum* number = makeNumber(-2);
    EXPECT_EQ(number->getBits(), 0);
    number->setValue(0);
    EXPECT_EQ(shown(number), "");
    number->setBits(1000000000);
    EXPECT_EQ(number->getBits(), TD_ImgNum::kMaxBits);
    number->setValue(42);
    // The last digit at 90 shows that the limit is ten places, as many as the digits of INT_MAX.
    EXPECT_EQ(shown(number), "4@80 2@90");
    // One line for -2 and one for 1000000000; setting the values adds none.
    EXPECT_EQ(log.count("TD_ImgNum"), 2);
}

TEST_F(ImgNumTest, SheetNumberComesOnlyFromTheExactSheetPaths)
{
    const std::pair<const char*, int> cases[] = {
        {"ui/font1.png", 1}, {"ui/font3.png", 3},  {"ui/font10.png", 10},        {"ui/font11.png", 0},
        {"ui/font0.png", 0}, {"ui/font01.png", 0}, {"ui/font-1.png", 0},         {"font1.png", 0},
        {"ui/Font2.png", 0}, {"ui/font2.jpg", 0},  {"iphonehd/ui/font2.png", 0}, {"ui/font2.png.png", 0},
    };
    for (const auto& [path, sheet] : cases) {
        SCOPED_TRACE(path);
        // Each path gets a loadable picture, so a sheet number of 0 comes from the path alone and
        // the batch is made all the same.
        writePicture(path);
        TD_ImgNum* number = makeNumber(3, 10, path);
        EXPECT_EQ(number->getSheet(), sheet);
        EXPECT_EQ(batches(number).size(), 1u);
    }
}

TEST_F(ImgNumTest, UnusablePicturesCostLogLinesAndDrawNothing)
{
    writePicture("ui/other.png");
    glacis::test::LogCapture log;
    TD_ImgNum* other = makeNumber(3, 10, "ui/other.png");
    other->setValue(5);
    EXPECT_EQ(shown(other), "");
    EXPECT_TRUE(log.mentions("0_5.png")) << "frames of a path that names no sheet carry sheet 0";

    TD_ImgNum* missing = makeNumber(3, 10, "ui/missing.png");
    EXPECT_TRUE(batches(missing).empty());
    EXPECT_TRUE(log.mentions("ui/missing.png"));
    missing->setValue(5);
    // Without a batch the value is still stored, and no digit is hung on the number itself.
    EXPECT_EQ(missing->getValue(), 5);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    // Steps the scene with both numbers still in it, so that one without a batch takes part as
    // well.
    advance(1);
}

}  // namespace
