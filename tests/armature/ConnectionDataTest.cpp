/*
 * Checks how a figure's XML becomes bone, texture and animation records in the shared registry,
 * and how bad input is handled. A test writes XML into its temporary folder or takes the fixture
 * figure, hands the path to addData, then reads the records back through the registry's getters
 * and onlyList. Files made by movementFile hold one animation "A" with one movement "m" for one
 * bone "bone". A known animation name is not loaded again, so a test that loads several such files
 * has to clear the registry between them. Tests of bad input also capture the log and compare what
 * it counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArmatureTestSupport.h"
#include "armature/ConnectionData.h"
#include "engine/core/FileUtils.h"
#include "support/TempFolder.h"

namespace glacis::test {
namespace {

// The registry is process-wide: every test starts and ends with it empty.
class ConnectionDataTest : public ::testing::Test {
protected:
    void SetUp() override { registry->removeAll(true); }
    void TearDown() override { registry->removeAll(true); }

    // Writes `text` as a file and loads it.
    void load(const std::string& text, const std::string& name = "figure.xml")
    {
        // Tests that look for the file name in a log message pass their own name. Loops reuse one
        // name, and each write replaces the file of the case before.
        folder.write(name, text);
        registry->addData(folder.file(name).c_str());
    }
    // The one key-frame list of a file with one movement "m" driving bone "bone".
    FrameNodeList* onlyList(const std::string& animation = "A") const
    {
        // An unknown name gives null, which is passed on so that the caller's ASSERT_NE fails
        // instead of the lookup crashing.
        ArmatureAniData* data = registry->getAnimationData(animation);
        BoneAniData* movement = data ? data->getAnimation("m") : nullptr;
        return movement ? movement->getAnimation("bone") : nullptr;
    }

    // Borrowed: the same registry serves each test, while the folder is new each time because the
    // framework builds a fresh fixture object per test.
    ConnectionData* registry = ConnectionData::sharedConnectionData();
    TempFolder folder;
};

std::string movementFile(const std::string& movementAttributes, const std::string& boneBody,
                         const std::string& boneAttributes = "")
{
    return "<skeleton><animations><animation name=\"A\"><mov name=\"m\" " + movementAttributes + "><b name=\"bone\" " +
           boneAttributes + ">" + boneBody + "</b></mov></animation></animations></skeleton>";
}

// The file's y and kY come out negated, alpha goes from 0..1 to 0..255, and hide turns into its
// opposite, visible.
TEST_F(ConnectionDataTest, KeyFrameAttributesAreStoredInEngineAxes)
{
    struct Case {
        const char* attributes;
        float x, y, rotation, scaleX, scaleY, skewX, skewY, alpha;
        bool visible;
        int duration;
        const char* img;
    };
    // An absent attribute takes its default: scale 1, alpha 255, visible, one frame long, and zero
    // or empty for the rest. In the second row alpha 0.5 becomes 0.5 * 255 = 127.5 and y 10
    // becomes -10.
    const Case cases[] = {
        {"", 0, 0, 0, 1, 1, 0, 0, 255, true, 1, ""},
        {"y=\"10\" kY=\"5\" alpha=\"0.5\" hide=\"1\"", 0, -10, 0, 1, 1, 0, -5, 127.5f, false, 1, ""},
        {"x=\"3.5\" rotation=\"45\" cX=\"2\" cY=\"0.5\" kX=\"7\" dr=\"4\" img=\"arm\" hide=\"0\"", 3.5f, -0.0f, 45, 2,
         0.5f, 7, 0, 255, true, 4, "arm"},
        {"alpha=\"0\" y=\"-2.25\"", 0, 2.25f, 0, 1, 1, 0, 0, 0, true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Without this the second case would still read the first case's list, with y 0 instead of
        // -10.
        registry->removeAll(true);
        // The movement's own dr of 2 must not reach the key frame: rows without dr still expect a
        // duration of 1.
        load(movementFile("dr=\"2\"", std::string("<f ") + c.attributes + "/>"));
        FrameNodeList* list = onlyList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->getLength(), 1);
        const FrameNode* f = list->getFrame(0);
        EXPECT_FLOAT_EQ(f->getX(), c.x);
        // A y of 0 may come out as negative zero after the negation, which this comparison counts
        // as equal to 0.
        EXPECT_FLOAT_EQ(f->getY(), c.y);
        EXPECT_FLOAT_EQ(f->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(f->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(f->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(f->getSkewX(), c.skewX);
        EXPECT_FLOAT_EQ(f->getSkewY(), c.skewY);
        EXPECT_FLOAT_EQ(f->getAlpha(), c.alpha);
        EXPECT_EQ(f->getVisible(), c.visible);
        EXPECT_EQ(f->getDuration(), c.duration);
        EXPECT_EQ(f->getImg(), c.img);
    }
}

// getFrame without an argument is the list's total duration in frames, with an index it is one key
// frame, and getLength counts the key frames.
TEST_F(ConnectionDataTest, KeyFrameListCountsFramesAndKeyFrames)
{
    struct Case {
        const char* body;
        const char* boneAttributes;
        int frame, length;
        float scale, delay;
    };
    // First row: durations 3, 1 by default and 4 add up to 8 frames in 3 key frames. A bone
    // without key frames still yields a list, with nothing in it, rather than null.
    const Case cases[] = {
        {"<f dr=\"3\"/><f/><f dr=\"4\"/>", "", 8, 3, 1, 0},
        {"<f dr=\"2\"/>", "sc=\"1.5\" dl=\"0.25\"", 2, 1, 1.5f, 0.25f},
        {"", "sc=\"0.5\"", 0, 0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        registry->removeAll(true);
        load(movementFile("", c.body, c.boneAttributes));
        FrameNodeList* list = onlyList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getFrame(), c.frame);
        EXPECT_EQ(list->getLength(), c.length);
        EXPECT_FLOAT_EQ(list->getScale(), c.scale);
        EXPECT_FLOAT_EQ(list->getDelay(), c.delay);
        // Both neighbours of the valid range 0 to length - 1 give null; for the empty list index 0
        // is already past the end.
        EXPECT_EQ(list->getFrame(c.length), nullptr);
        EXPECT_EQ(list->getFrame(-1), nullptr);
    }
}

TEST_F(ConnectionDataTest, MovementAttributesAndLoopFlag)
{
    struct Case {
        const char* attributes;
        bool loop;
        int duration, durationTo, durationTween;
    };
    // The lp values 1 and 2 both set the loop flag, while 0 or no lp leaves it off. Missing
    // durations read as 0, unlike a key frame's dr, which defaults to 1.
    const Case cases[] = {
        {"lp=\"2\" dr=\"30\" to=\"6\" drTW=\"40\" twE=\"2\"", true, 30, 6, 40},
        {"lp=\"1\"", true, 0, 0, 0},
        {"lp=\"0\" dr=\"5\"", false, 5, 0, 0},
        {"dr=\"5\"", false, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        registry->removeAll(true);
        load(movementFile(c.attributes, "<f/>"));
        ArmatureAniData* data = registry->getAnimationData("A");
        ASSERT_NE(data, nullptr);
        BoneAniData* movement = data->getAnimation("m");
        ASSERT_NE(movement, nullptr);
        EXPECT_EQ(movement->getLoop(), c.loop);
        EXPECT_EQ(movement->getDuration(), c.duration);
        EXPECT_EQ(movement->getDurationTo(), c.durationTo);
        EXPECT_EQ(movement->getDurationTween(), c.durationTween);
    }
    // The last case's file is still loaded, so this asks a known animation for a movement it
    // lacks.
    EXPECT_EQ(registry->getAnimationData("A")->getAnimation("other"), nullptr);
}

TEST_F(ConnectionDataTest, FixtureBonesTexturesAndMovements)
{
    registry->addData(armatureFixture("figure.xml").c_str());

    const ConnectionData::BoneDefinitions* bones = registry->getArmatureData("hero");
    ASSERT_NE(bones, nullptr);
    std::vector<std::string> names;
    for (const ArmatureData* bone : *bones) names.push_back(bone->getName());
    // The index lookups below rely on this order: 0 is body, 1 is arm, 3 is marker.
    EXPECT_EQ(names, (std::vector<std::string>{"body", "arm", "cape", "marker"}));

    const ArmatureData& body = *bones->at(0);
    EXPECT_EQ(body.getParent(), "");
    EXPECT_EQ(body.getTexName(), "body");
    EXPECT_FLOAT_EQ(body.getX(), 10);
    EXPECT_FLOAT_EQ(body.getY(), -20);
    EXPECT_FLOAT_EQ(body.getZ(), 1);
    // The picture's pivot and size come from its atlas entry.
    EXPECT_FLOAT_EQ(body.getPX(), 10);
    EXPECT_FLOAT_EQ(body.getPY(), 30);
    EXPECT_FLOAT_EQ(body.getWidth(), 40);
    EXPECT_FLOAT_EQ(body.getHeight(), 40);
    EXPECT_EQ(bones->at(1)->getParent(), "body");
    EXPECT_FLOAT_EQ(bones->at(3)->getZ(), -2);

    const TextureData* arm = registry->getTextureDatas().find("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->getPY(), 4);
    EXPECT_FLOAT_EQ(arm->getWidth(), 16);

    ArmatureAniData* animation = registry->getAnimationData("hero");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getAnimationNames(), (std::vector<std::string>{"loop", "once", "single", "hidden"}));
    // Names the file does not define give null rather than an empty record.
    EXPECT_EQ(registry->getArmatureData("nobody"), nullptr);
    EXPECT_EQ(registry->getAnimationData("nobody"), nullptr);
}

// A second load treats the two kinds of record differently: the animation object stays the same,
// while bones and textures become new objects with equal values.
TEST_F(ConnectionDataTest, LoadingAFileTwiceKeepsItsAnimationsAndReplacesEqualRecords)
{
    const std::string path = armatureFixture("figure.xml");
    registry->addData(path.c_str());
    ArmatureAniData* animation = registry->getAnimationData("hero");
    ArmatureData* firstBody = registry->getArmatureData("hero")->at(0);
    TextureData* firstTexture = registry->getTextureDatas().find("body");
    // Held, so that the replaced records can still be compared with.
    engine::RefPtr<ArmatureData> keepBody(firstBody);
    engine::RefPtr<TextureData> keepTexture(firstTexture);

    registry->addData(path.c_str());
    EXPECT_EQ(registry->getAnimationData("hero"), animation);
    EXPECT_EQ(registry->getAnimationDatas().size(), 1u);
    // Still four: each new bone took the place of its namesake instead of being appended.
    ASSERT_EQ(registry->getArmatureData("hero")->size(), 4u);
    const ArmatureData* body = registry->getArmatureData("hero")->at(0);
    // Meaningful only because the old record is still held. Once freed, its address could be given
    // to the new one and the two would look the same.
    EXPECT_NE(body, firstBody);
    EXPECT_EQ(body->getName(), firstBody->getName());
    EXPECT_FLOAT_EQ(body->getY(), firstBody->getY());
    EXPECT_FLOAT_EQ(body->getPX(), firstBody->getPX());
    const TextureData* texture = registry->getTextureDatas().find("body");
    EXPECT_NE(texture, firstTexture);
    EXPECT_FLOAT_EQ(texture->getPY(), firstTexture->getPY());
}

// Each case must log one assert and one matching message and leave all three collections empty, so
// the loop needs no removeAll between cases.
TEST_F(ConnectionDataTest, UnreadableFilesAreReportedAndAddNothing)
{
    struct Case {
        const char* text;  // null: no such file
        const char* logged;
        bool oversized = false;  // grown past what a figure file may be, without writing it
    };
    const Case cases[] = {
        {nullptr, "armature: cannot read "},
        {"<skeleton><armatures>", " is not valid XML"},
        {"", " is not valid XML"},
        {"<skeleton/>", "huge.xml: file larger than ", true},
    };
    for (const Case& c : cases) {
        // The text is null for the missing file, and a null pointer must not reach the trace
        // message.
        SCOPED_TRACE(c.text ? c.text : "missing");
        ArmatureLog log;
        if (c.oversized) {
            folder.write("huge.xml", c.text);
            // One byte over the limit is enough to be refused. The limit is asked from FileUtils,
            // so the test follows when its value changes.
            std::filesystem::resize_file(folder.file("huge.xml"),
                                         engine::FileUtils::sizeLimit(engine::FileKind::Figure) + 1);
            registry->addData(folder.file("huge.xml").c_str());
        } else if (c.text) {
            load(c.text, "broken.xml");
        } else {
            registry->addData(folder.file("absent.xml").c_str());
        }
        EXPECT_EQ(log.asserts("addData"), 1);
        EXPECT_EQ(log.count(c.logged), 1);
        EXPECT_TRUE(registry->getArmarureDatas().empty());
        EXPECT_TRUE(registry->getAnimationDatas().empty());
        EXPECT_TRUE(registry->getTextureDatas().empty());
    }
}

// A missing picture costs the bone its pivot and size, which stay 0, but not its place in the
// list, and the bone after it still gets its picture's values.
TEST_F(ConnectionDataTest, BoneWithoutItsTextureIsReportedAndKeepsNoPivot)
{
    ArmatureLog log;
    load(
        "<skeleton><TextureAtlas><SubTexture name=\"known\" pX=\"3\" pY=\"4\" width=\"5\" height=\"6\"/></TextureAtlas>"
        "<armatures><armature name=\"a\"><b name=\"one\" bi=\"unknown\"/><b name=\"two\" bi=\"known\"/>"
        "</armature></armatures></skeleton>");
    EXPECT_EQ(log.asserts("decodeArmatures"), 1);
    const ConnectionData::BoneDefinitions* bones = registry->getArmatureData("a");
    ASSERT_NE(bones, nullptr);
    ASSERT_EQ(bones->size(), 2u);
    EXPECT_FLOAT_EQ(bones->at(0)->getPX(), 0);
    EXPECT_FLOAT_EQ(bones->at(0)->getWidth(), 0);
    EXPECT_FLOAT_EQ(bones->at(1)->getPX(), 3);
    EXPECT_FLOAT_EQ(bones->at(1)->getHeight(), 6);
}

// All replacements in a file are summed into one message that quotes the first. Here there are 3
// on the movement, 2 on the bone, 3 on the first key frame, 3 on the second and 1 on the last, 12
// together.
TEST_F(ConnectionDataTest, OutOfRangeValuesAreReplacedWithOneLogLine)
{
    ArmatureLog log;
    load(movementFile("dr=\"-5\" to=\"1e12\" drTW=\"nan\"",
                      "<f dr=\"-3\" alpha=\"7\" x=\"inf\"/><f dr=\"0\" alpha=\"-1\" y=\"1e300\"/><f dr=\"abc\"/>",
                      "sc=\"-2\" dl=\"2\""),
         "bad.xml");
    EXPECT_EQ(log.count("bad.xml: 12 bad attribute value(s) replaced, first mov \"dr\" = \"-5\" at line 1"), 1)
        << (log.lines.empty() ? "" : log.lines.back());
    BoneAniData* movement = registry->getAnimationData("A")->getAnimation("m");
    // A negative duration rises to 0, a huge one drops to the limit, and one that is not a number
    // becomes 0.
    EXPECT_EQ(movement->getDuration(), 0);
    EXPECT_EQ(movement->getDurationTo(), ConnectionData::kMaxListFrames);
    EXPECT_EQ(movement->getDurationTween(), 0);
    FrameNodeList* list = onlyList();
    ASSERT_NE(list, nullptr);
    // The sc of -2 rises to 0 and the dl of 2 drops to 1.
    EXPECT_FLOAT_EQ(list->getScale(), 0);
    EXPECT_FLOAT_EQ(list->getDelay(), 1);
    ASSERT_EQ(list->getLength(), 3);
    // Every key frame lasts at least one frame, so the list can always be stepped through.
    EXPECT_EQ(list->getFrame(), 3);
    // Alpha is limited to 0..1 before it is scaled: 7 gives 1 * 255 and -1 gives 0. An infinite x
    // is replaced by 0 instead of being limited.
    EXPECT_FLOAT_EQ(list->getFrame(0)->getAlpha(), 255);
    EXPECT_FLOAT_EQ(list->getFrame(0)->getX(), 0);
    EXPECT_FLOAT_EQ(list->getFrame(1)->getAlpha(), 0);
    // 1e300 does not fit a float. It stays a huge y instead of falling back to 0, and the axis
    // flip makes it negative.
    EXPECT_LT(list->getFrame(1)->getY(), -1e38f);
}

// The limit applies to the sum of the durations: 999999 + 1 fills it, so the last two key frames
// are dropped. That is reported as one replaced value, not as one per key frame.
TEST_F(ConnectionDataTest, ListsLongerThanTheLimitAreCut)
{
    ArmatureLog log;
    load(movementFile("", "<f dr=\"999999\"/><f dr=\"1\"/><f dr=\"1\"/><f dr=\"5\"/>"), "long.xml");
    FrameNodeList* list = onlyList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getLength(), 2);
    EXPECT_EQ(list->getFrame(), ConnectionData::kMaxListFrames);
    EXPECT_EQ(log.count("long.xml: 1 bad attribute value(s) replaced"), 1);
}

TEST_F(ConnectionDataTest, FirstListOfABoneAndFirstFileOfAnAnimationWin)
{
    load(
        "<skeleton><animations>"
        "<animation name=\"A\"><mov name=\"m\"><b name=\"bone\"><f x=\"1\"/></b><b name=\"bone\"><f x=\"2\"/></b></mov>"
        "</animation></animations></skeleton>",
        "first.xml");
    // A second file naming a known animation first adds none of its animations.
    load(
        "<skeleton><animations><animation name=\"A\"><mov name=\"n\"/></animation>"
        "<animation name=\"B\"><mov name=\"m\"/></animation></animations></skeleton>",
        "second.xml");
    ASSERT_NE(onlyList(), nullptr);
    EXPECT_FLOAT_EQ(onlyList()->getFrame(0)->getX(), 1);
    EXPECT_EQ(registry->getAnimationData("A")->getAnimation("n"), nullptr);
    EXPECT_EQ(registry->getAnimationData("B"), nullptr);
}

TEST_F(ConnectionDataTest, RemoveAllReleasesRecordsFiguresStillHold)
{
    registry->addData(armatureFixture("figure.xml").c_str());
    // The reference has to be taken before removeAll, while the registry still keeps the record
    // alive.
    engine::RefPtr<ArmatureAniData> held(registry->getAnimationData("hero"));
    registry->removeAll(false);
    EXPECT_TRUE(registry->getArmarureDatas().empty());
    EXPECT_TRUE(registry->getAnimationDatas().empty());
    EXPECT_TRUE(registry->getTextureDatas().empty());
    // The registry only lets go of its records; one that is referenced elsewhere survives with its
    // contents, so its movements can still be found.
    EXPECT_NE(held->getAnimation("loop"), nullptr);
}

}  // namespace
}  // namespace glacis::test
