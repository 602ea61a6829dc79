/*
 * Checks the helper functions for text, angles, distances and hit tests, mostly with tables of
 * inputs and expected results. The values pin down the behaviour at the edges: separators at the
 * end, sequences cut short, sums beyond the int range and shapes that only touch. Results that
 * look odd, such as 360 degrees instead of 0 or a square where a circle is asked for, are
 * deliberate expectations here. The functions are static and the cases independent, and only the
 * splitting tests have to clean up, since their pieces are pooled objects.
 */
#include "data/TD_Util.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"

namespace {

// Copies the pieces into plain strings, so that a case can be compared with a whole list at once.
std::vector<std::string> split(const std::string& text, const std::string& separators)
{
    engine::RefVector<engine::RefString> pieces;
    TD_Util::splitString(text, separators, &pieces);
    std::vector<std::string> result;
    for (engine::RefString* piece : pieces) result.push_back(piece->getString());
    return result;
}

class TD_UtilSplit : public ::testing::Test {
protected:
    // No main loop runs here to empty the autorelease pool, so the string objects made by a test
    // are released by hand.
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

TEST_F(TD_UtilSplit, CutsAtAnySeparatorDroppingEmptyPiecesExceptTheLast)
{
    struct Case {
        std::string text;
        std::string separators;
        std::vector<std::string> pieces;
    };
    // Separators are a set of characters, not one string: ",;" cuts "a,b;c" twice, while ","
    // leaves the "4;4" in "3,4;4,4" whole. Leading and doubled separators add no piece, but
    // whatever follows the last separator is kept, even if nothing does.
    const std::vector<Case> cases = {
        {"1,2,3", ",", {"1", "2", "3"}},
        {",,1,,2", ",", {"1", "2"}},
        {"1,2,", ",", {"1", "2", ""}},
        {"1,,", ",", {"1", ""}},
        {",", ",", {""}},
        {"", ",", {""}},
        {"a,b;c", ",;", {"a", "b", "c"}},
        {"3,4;4,4", ",", {"3", "4;4", "4"}},
        {"a,b", "", {"a,b"}},
        {"word", ",", {"word"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" at \"" + c.separators + "\"");
        EXPECT_EQ(split(c.text, c.separators), c.pieces);
    }
}

TEST_F(TD_UtilSplit, AppendsToWhatTheVectorHoldsAndIgnoresANullVector)
{
    engine::RefVector<engine::RefString> pieces;
    pieces.pushBack(engine::RefString::create("old"));
    TD_Util::splitString("x,y", ",", &pieces);
    // One old piece plus "x" and "y": the vector is extended and not cleared first.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->getString(), "old");
    EXPECT_EQ(pieces[2]->getString(), "y");
    // There is nothing to compare here; the call just has to return without touching the null
    // pointer.
    TD_Util::splitString("x,y", ",", nullptr);
}

TEST(TD_Util, IsTextUtf8TellsAsciiFromUtf8FromNeither)
{
    struct Case {
        const char* name;
        std::string bytes;
        unsigned long length;
        // 2 means plain ASCII, 1 means UTF-8 with at least one longer character, and 0 means
        // neither.
        int expected;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: written
    // in one piece, "\xAD" and "b" would be read as a single escape. The lead bytes 0xF8 and 0xFC
    // are accepted with four and five followers, so the check is wider than today's UTF-8, which
    // ends at four bytes.
    const std::vector<Case> cases = {
        {"empty", "", 0, 2},
        {"letters", "abc", 3, 2},
        {"two-byte character", "\xC3\xA9", 2, 1},
        {"mixed text",
         "a\xE4\xB8\xAD"
         "b",
         5, 1},
        {"lone continuation byte", "\x80", 1, 0},
        {"three-byte sequence cut after two", "\xE4\xB8", 2, 0},
        {"length cuts a valid character", "\xC3\xA9", 1, 0},
        {"lead byte followed by ASCII",
         "\xC3"
         "A",
         2, 0},
        {"0xFC opens five more", "\xFC\x80\x80\x80\x80\x80", 6, 1},
        {"0xF8 opens four more", "\xF8\x80\x80\x80\x80", 5, 1},
        {"0xFE opens four more, too few follow", "\xFE\x80\x80\x80", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length is passed apart from the data and is what counts: two valid bytes with length
        // 1 are a cut character and give 0.
        EXPECT_EQ(TD_Util::IsTextUTF8(c.bytes.data(), c.length), c.expected);
    }
}

TEST(TD_Util, ConvertsBetweenUtf8AndGbkInPlace)
{
    // Three bytes for each character here and two in GBK, so the conversion must also change the
    // length of the string, from 6 to 4 and back.
    const std::string utf8 = "\xE5\x86\xB0\xE5\xA1\x94";  // two CJK characters
    const std::string gbk = "\xB1\xF9\xCB\xFE";
    std::string text = utf8;
    EXPECT_EQ(TD_Util::UTF8ToGBK(text), 0);
    EXPECT_EQ(text, gbk);
    EXPECT_EQ(TD_Util::GBKToUTF8(text), 0);
    EXPECT_EQ(text, utf8);
}

TEST(TD_Util, ConversionsThatCannotOrNeedNotConvertKeepTheText)
{
    struct Case {
        const char* name;
        std::string text;
        // A plain function pointer, so the lambdas below may capture nothing. They give functions
        // with different parameters one common form.
        int (*convert)(std::string&);
        int expected;
    };
    auto toGbk = [](std::string& t) { return TD_Util::UTF8ToGBK(t); };
    auto toUtf8 = [](std::string& t) { return TD_Util::GBKToUTF8(t); };
    auto unknownEncoding = [](std::string& t) { return TD_Util::code_convert(t, "utf-8", "no-such-encoding"); };
    // Calls code_convert directly, because the two wrappers answer plain ASCII text with 2 before
    // a blank could be refused.
    auto blank = [](std::string& t) { return TD_Util::code_convert(t, "utf-8", "gb2312"); };
    // 2 says that ASCII needs no conversion and -1 that it failed. Neither may leave a
    // half-converted text behind.
    const std::vector<Case> cases = {
        {"ASCII to GBK", "Bottle turret", toGbk, 2},
        {"ASCII to UTF-8", "Bottle turret", toUtf8, 2},
        {"a single blank", " ", blank, -1},
        {"the empty text", "", blank, -1},
        {"unknown encoding", "\xC3\xA9", unknownEncoding, -1},
        {"character outside GB2312", "\xF0\x9F\x98\x80", toGbk, -1},
        {"bytes that are not GBK", "\xFF\xFF\xFF", toUtf8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the conversion works in place and the original is needed for the
        // comparison afterwards.
        std::string text = c.text;
        EXPECT_EQ(c.convert(text), c.expected);
        EXPECT_EQ(text, c.text);
    }
}

TEST(TD_Util, GetAngleGrowsClockwiseFromTheRightAndNeverGivesZero)
{
    struct Case {
        int x2, y2;
        float degrees;
    };
    // With y growing upwards, (0, -10) lies straight below and gives 90. The direction to the
    // right is 360 and not 0, and so is the result for two equal points, which have no direction.
    const std::vector<Case> cases = {
        {10, 0, 360},   {10, -10, 45}, {0, -10, 90},  {-10, -10, 135}, {-10, 0, 180},
        {-10, 10, 225}, {0, 10, 270},  {10, 10, 315}, {0, 0, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2));
        EXPECT_NEAR(TD_Util::GetAngle(0, 0, c.x2, c.y2), c.degrees, 1e-4);
    }
    // Only the difference of the points counts: (10, 0) gives 360 wherever the first point lies.
    EXPECT_NEAR(TD_Util::GetAngle(100, 100, 110, 100), 360, 1e-4);
}

TEST(TD_Util, DistancesAreTruncatedAndSaturate)
{
    struct Case {
        int x1, y1, x2, y2;
        int distance;
        int manhattan;
    };
    // From (0, 0) to (2, 3) the distance is 3.6, cut to 3, while the sum of the sides is 5. In the
    // last row each side is 4294967295, beyond the int range, so both results stop at INT_MAX
    // instead of wrapping.
    const std::vector<Case> cases = {
        {0, 0, 3, 4, 5, 7},
        {0, 0, 1, 1, 1, 2},
        {5, 5, 2, 1, 5, 7},
        {0, 0, 2, 3, 3, 5},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2));
        EXPECT_EQ(TD_Util::GetDistance(c.x1, c.y1, c.x2, c.y2), c.distance);
        EXPECT_EQ(TD_Util::getGValue(c.x1, c.y1, c.x2, c.y2), c.manhattan);
    }
}

TEST(TD_Util, CirclePointsUseTheTunedDegreeFactor)
{
    // With an exact degree factor the first x would be 0 and the 30 degree point (273.205, -50).
    EXPECT_NEAR(TD_Util::GetAngleX(0, 1000, 90), 0.29631f, 1e-3);
    // The y value is the centre minus radius times sine, so 90 degrees gives about -1000. The
    // results fit a factor of 0.01745 a degree: 90 times that is 1.5705, about 0.0003 short of a
    // right angle, which with radius 1000 makes the x above 0.296.
    EXPECT_NEAR(TD_Util::GetAngleY(0, 1000, 90), -999.99996f, 1e-3);
    EXPECT_NEAR(TD_Util::GetAngleX(100, 200, 30), 273.21495f, 1e-3);
    EXPECT_NEAR(TD_Util::GetAngleY(50, 200, 30), -49.98290f, 1e-3);
    EXPECT_NEAR(TD_Util::GetAngleX(5, 10, 180), -4.99999f, 1e-4);
    // At 0 degrees the factor plays no part, so the centre's y comes back unchanged.
    EXPECT_FLOAT_EQ(TD_Util::GetAngleY(100, 10, 0), 100);
}

TEST(TD_Util, BoxesThatShareAnEdgeOrCornerIntersect)
{
    struct Case {
        const char* name;
        int x2, y2, w2, h2;
        bool intersects;
    };
    // Against the box (0, 0, 10, 10).
    const std::vector<Case> cases = {
        {"corners touch", 10, 10, 5, 5, true}, {"edges touch", 0, 10, 10, 10, true},
        {"overlap", 5, 5, 10, 10, true},       {"contained", 2, 2, 1, 1, true},
        {"right of it", 11, 0, 5, 5, false},   {"left of it", -5, -5, 4, 4, false},
        {"above it", 0, 11, 1, 1, false},      {"below it", 0, -3, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Borders count as inside. The box at x 10 touches the right border at 0 + 10 and hits,
        // the one at 11 misses, and the one from -5 with width 4 ends at -1, short of 0.
        EXPECT_EQ(TD_Util::intersectRect(0, 0, 10, 10, c.x2, c.y2, c.w2, c.h2), c.intersects);
    }
    // Sums past the int limit must not wrap around.
    EXPECT_TRUE(TD_Util::intersectRect(0, 0, INT_MAX, 10, INT_MAX - 5, 0, 10, 10));
    EXPECT_TRUE(TD_Util::intersectPoint(0, 0, 10, 10, 10, 0));
    // x 11 is one past the right border at 10, while the point (10, 0) above lies on a corner and
    // still hits.
    EXPECT_FALSE(TD_Util::intersectPoint(0, 0, 10, 10, 11, 5));
}

TEST(TD_Util, CircleTestIsASquare)
{
    // The point (5, 5) is about 7.07 away from the centre, more than the radius 5, yet it hits
    // because each coordinate is compared on its own.
    EXPECT_TRUE(TD_Util::intersectCircle(0, 0, 5, 5, 5));
    EXPECT_TRUE(TD_Util::intersectCircle(0, 0, -5, 0, 5));
    EXPECT_FALSE(TD_Util::intersectCircle(0, 0, 6, 0, 5));
    // One coordinate beyond the radius is enough for a miss, here y with 6 against 5, on the
    // negative side as well.
    EXPECT_FALSE(TD_Util::intersectCircle(0, 0, 0, -6, 5));
}

}  // namespace
