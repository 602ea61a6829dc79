// The turret, enemy, option, chapter and about tables: complete, well-formed and usable by the
// game's rules (prices on three-digit boards, effect times in whole frames, timers of at least a
// tick).
#include <cmath>
#include <cstdlib>
#include <set>

#include "ContentFixture.h"

namespace content {
namespace {

class Tables : public ContentFixture {};

bool isNumber(const std::string& s)
{
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

TEST_F(Tables, TurretTableHoldsTheTenKindsAndTheShovelWithTextsAndThreeLevels)
{
    std::set<int> ids;
    for (const auto& [id, t] : tables->turrets) {
        SCOPED_TRACE("turret " + std::to_string(id));
        ids.insert(id);
        EXPECT_FALSE(t.name.empty());
        EXPECT_FALSE(t.notice.empty());
        EXPECT_FALSE(t.help.empty());
        for (const auto& [list, pieces] : t.lists) {
            ASSERT_EQ(pieces.size(), 3u) << list;
            for (const auto& piece : pieces) EXPECT_TRUE(isNumber(piece)) << list << ": " << piece;
        }
    }
    EXPECT_EQ(ids, (std::set<int>{101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 501}));
}

TEST_F(Tables, TurretPricesFitTheirBoardsAndRefundLessThanWasPaid)
{
    for (const auto& [id, t] : tables->turrets) {
        if (id == 501) continue;
        SCOPED_TRACE("turret " + std::to_string(id));
        double paid = 0;
        for (int level = 1; level <= 3; ++level) {
            const double cost = t.at("cost", level), sell = t.at("sell", level);
            paid += cost;
            EXPECT_GE(cost, 1);
            EXPECT_LE(cost, 999) << "the price board shows three digits";
            EXPECT_GE(sell, 1);
            EXPECT_LT(sell, paid) << "selling at level " << level << " would make a profit";
            EXPECT_GT(t.at("range", level), 0);
            if (level > 1) {
                EXPECT_GE(t.at("range", level), t.at("range", level - 1)) << "an upgrade shrinks the reach";
            }
        }
    }
}

TEST_F(Tables, TurretTimesAreWholeFramesAndEveryFirePeriodLastsATick)
{
    ASSERT_TRUE(tables->options);
    const float factor = 1.0f / static_cast<float>(tables->options->turretSpeed);
    for (const auto& [id, t] : tables->turrets) {
        if (id == 501) continue;
        SCOPED_TRACE("turret " + std::to_string(id));
        for (int level = 1; level <= 3; ++level) {
            // Effects end when their frame count equals duration x 60, compared as floats.
            const float frames = static_cast<float>(t.at("time", level)) * 60.0f;
            EXPECT_EQ(frames, std::floor(frames)) << "level " << level << " effect never ends";
            const float interval = static_cast<float>(t.at("interval", level));
            if (id == 105) {  // its interval counts frames
                EXPECT_EQ(interval, std::floor(interval));
                EXPECT_GE(interval, 1.0f);
            } else {
                EXPECT_GE(static_cast<int>(interval * factor * 60.0f), 1) << "level " << level << " when sped up";
            }
        }
    }
}

TEST_F(Tables, EnemyKindsOneToElevenHaveLifeSpeedGoldAndThreeHelpLines)
{
    std::set<int> ids;
    for (const auto& [id, e] : tables->enemies) {
        SCOPED_TRACE("enemy " + std::to_string(id));
        ids.insert(id);
        EXPECT_GT(e.life, 0);
        EXPECT_GT(e.speed, 0);
        EXPECT_LE(e.speed, 3.0) << "faster than a step can be watched";
        EXPECT_GE(e.gold, 1);
        ASSERT_GE(e.helpLines.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(e.helpLines[i].empty());
    }
    std::set<int> expected;
    for (int k = 1; k <= 11; ++k) expected.insert(k);
    EXPECT_EQ(ids, expected);
}

TEST_F(Tables, OptionTableGivesPositiveTimingAndSpeedUps)
{
    ASSERT_TRUE(tables->options);
    const Options& o = *tables->options;
    EXPECT_GT(o.enemyInterval, 0);
    EXPECT_GT(o.roundInterval, o.enemyInterval);
    EXPECT_GT(o.enemySpeed, 0);
    EXPECT_GT(o.turretSpeed, 0);
}

TEST_F(Tables, ChapterTableNamesExactlyTheStagesOfTheStageTable)
{
    ASSERT_TRUE(tables->chapters);
    std::set<std::string> expected, listed;
    for (std::size_t c = 0; c < tables->chapters->size(); ++c) {
        const int count = (*tables->chapters)[c];
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 12) << "the stage pages show at most 12 stages";
        for (int s = 1; s <= count; ++s) expected.insert(std::to_string(c + 1) + "_" + std::to_string(s));
    }
    for (const auto& s : tables->stages) EXPECT_TRUE(listed.insert(s.stage.key).second) << s.stage.key << " twice";
    EXPECT_EQ(listed, expected);
}

TEST_F(Tables, AboutTextHasItsFourLines)
{
    const auto cells = tableCells(resource("db/aboutInfo.xml"));
    ASSERT_EQ(cells.size(), 4u);
    for (const auto& line : cells) EXPECT_FALSE(line.empty());
}

}  // namespace
}  // namespace content
