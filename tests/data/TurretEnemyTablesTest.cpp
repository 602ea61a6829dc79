/*
 * Loads turret and enemy tables and compares the finished records field by field, including short,
 * overlong, repeated and missing cells. Tests on the TypeTables fixture share tables loaded from a
 * fixture folder, while the others write a one-record turret table to a temporary folder. In both
 * cases the ResourceRoot has to exist before loadXml runs. Lookups by id give a pointer to a
 * record or null, so the tests assert on the pointer before they read through it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_TurretXml.h"
#include "data/TD_Util.h"
#include "engine/base/RefPtr.h"

namespace {

using glacis::test::ResourceRoot;

const std::string kIceGbk = "\xB1\xF9";               // one character, GBK
const std::string kIceTowerGbk = "\xB1\xF9\xCB\xFE";  // two characters, GBK

class TypeTables : public ::testing::Test {
protected:
    TypeTables() : root(glacis::test::fixtureFolder("tables"))
    {
        // Loading waits for the constructor body, when the root and both table objects have been
        // built.
        turrets->loadXml();
        enemies->loadXml();
    }

    // Members are built in the order of declaration and destroyed in reverse, so the root is set
    // before the tables are created and outlasts them.
    ResourceRoot root;
    engine::RefPtr<TD_TurretXml> turrets = TD_TurretXml::create();
    engine::RefPtr<TD_EnemyXml> enemies = TD_EnemyXml::create();
};

TEST_F(TypeTables, TurretRecordTakesItsTwelveCellsInOrder)
{
    const TurretData* bottle = turrets->getTurretData(101);
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->id, 101);
    EXPECT_EQ(bottle->name, "Bottle");
    // The float lists are compared exactly, so a parsed 0.6 must be the same float as the literal
    // 0.6f.
    EXPECT_EQ(bottle->damage, (std::array<float, 3>{10, 20, 30}));
    EXPECT_EQ(bottle->secondList, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(bottle->range, (std::array<int, 3>{120, 140, 160}));
    EXPECT_EQ(bottle->effectValue, (std::array<float, 3>{0.5f, 0.6f, 0.7f}));
    EXPECT_EQ(bottle->effectTime, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(bottle->interval, (std::array<float, 3>{0.5f, 0.4f, 0.3f}));
    EXPECT_EQ(bottle->cost, (std::array<int, 3>{100, 180, 260}));
    EXPECT_EQ(bottle->sellPrice, (std::array<int, 3>{80, 224, 432}));
    EXPECT_EQ(bottle->noticeText, "A new turret");
    EXPECT_EQ(bottle->helpText, "Shoots bottles");
}

// Each case carries the cell's text as its label, next to the three values read from it. Fractions
// in whole-number lists are cut towards zero, so -3.9 gives -3 and not -4. A value that is absent
// reads as 0, so "5,6" gives 5, 6, 0.
TEST_F(TypeTables, TurretListCellsGiveThreeValuesWhateverTheyHold)
{
    const TurretData* ice = turrets->getTurretData(103);
    ASSERT_NE(ice, nullptr);
    struct IntCase {
        const char* cell;
        std::array<int, 3> actual;
        std::array<int, 3> expected;
    };
    for (const IntCase& c : std::vector<IntCase>{
             {"second list 1.9,2.9,-3.9 truncates", ice->secondList, {1, 2, -3}},
             {"range 1.9,140.7,160 truncates", ice->range, {1, 140, 160}},
             {"cost 1.9,2,3 truncates", ice->cost, {1, 2, 3}},
             {"sell price 5,6 lacks a value", ice->sellPrice, {5, 6, 0}},
         }) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(c.actual, c.expected);
    }
    struct FloatCase {
        const char* cell;
        std::array<float, 3> actual;
        std::array<float, 3> expected;
    };
    // Surplus input is dropped: a trailing comma adds no value, and the 4 in "1,2,3,4" is ignored.
    for (const FloatCase& c : std::vector<FloatCase>{
             {"damage 10,20,30, with a trailing comma", ice->damage, {10, 20, 30}},
             {"effect value 1,2,3,4 has one too many", ice->effectValue, {1, 2, 3}},
             {"effect time 2.5,3.5,4.5,", ice->effectTime, {2.5f, 3.5f, 4.5f}},
         }) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(c.actual, c.expected);
    }
    // Texts are kept in GBK.
    EXPECT_EQ(ice->name, kIceTowerGbk);
    EXPECT_EQ(ice->noticeText, kIceGbk);
    EXPECT_EQ(ice->helpText, "Freezes");
}

// Id 104 must give the later record's name and cost. Ids that give null were not stored, and 0 is
// among them: the empty id that ends the table must not leave a record behind under 0.
TEST_F(TypeTables, LaterTurretRecordReplacesAndAnEmptyIdEndsTheTable)
{
    ASSERT_NE(turrets->getTurretData(104), nullptr);
    EXPECT_EQ(turrets->getTurretData(104)->name, "Replaced");
    EXPECT_EQ(turrets->getTurretData(104)->cost[0], 2);
    EXPECT_EQ(turrets->getTurretData(105), nullptr);
    EXPECT_EQ(turrets->getTurretData(102), nullptr);
    EXPECT_EQ(turrets->getTurretData(0), nullptr);
}

// Help lines are taken as a set of three or not at all, so the enemies without a full set have
// three empty texts. Their other fields must still be right, and the records after them must still
// be found under their own ids, which would fail if a short set shifted the reading.
TEST_F(TypeTables, EnemyRecordsTakeTheirHelpLinesOnlyInThrees)
{
    struct Case {
        int id;
        std::string name;
        int life;
        float speed;
        int gold;
        std::array<std::string, 3> texts;
    };
    const std::vector<Case> cases = {
        {1, "Bunny", 100, 1.5f, 10, {"Line one", "Line two", "Line three"}},
        {2, "Hopper", 200, 2, 0, {"", "", ""}},
        {3, "Heavy", 300, 0.8f, -5, {"", "", ""}},
        // The name stays UTF-8; the help lines are converted.
        {4, "\xE5\x85\x94", 40, 1, 1, {"\xB5\xDA\xD2\xBB", "\xB6\xFE", "\xC8\xFD"}},
        {5, "Short", 50, 0, 0, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const EnemyData* enemy = enemies->getEnemyData(c.id);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->id, c.id);
        EXPECT_EQ(enemy->name, c.name);
        EXPECT_EQ(enemy->life, c.life);
        EXPECT_FLOAT_EQ(enemy->speed, c.speed);
        EXPECT_EQ(enemy->gold, c.gold);
        // The three separate text fields are gathered into one array so that a single comparison
        // covers them and their order.
        EXPECT_EQ((std::array<std::string, 3>{enemy->text1, enemy->text2, enemy->text3}), c.texts);
    }
    EXPECT_EQ(enemies->getEnemyData(6), nullptr);
}

// The record stops after id, name and damage, so nine of its twelve cells are absent. The lists
// among them must read as zeros and the texts as "", and the record is still stored. Reading on
// past the end must not add another record under id 0.
TEST(TypeTableEnd, ALastRecordWithMissingCellsReadsThemAsZero)
{
    glacis::test::TempFolder folder;
    folder.write("db/paota.xml", "<t><r><c>109</c><c>Short</c><c>1,2,3</c></r></t>");
    ResourceRoot root(folder.path());
    engine::RefPtr<TD_TurretXml> turrets = TD_TurretXml::create();
    turrets->loadXml();
    const TurretData* shortRecord = turrets->getTurretData(109);
    ASSERT_NE(shortRecord, nullptr);
    EXPECT_EQ(shortRecord->damage, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(shortRecord->range, (std::array<int, 3>{}));
    EXPECT_EQ(shortRecord->sellPrice, (std::array<int, 3>{}));
    EXPECT_EQ(shortRecord->helpText, "");
    EXPECT_EQ(turrets->getTurretData(0), nullptr);
}

// Assigning from the looked-up pointer fills a separate record. Changing range[2] to 999 in the
// copy must leave the table's 160 alone, and the same goes for the enemy's life of 100.
TEST_F(TypeTables, RecordCopiesAreIndependentOfTheTable)
{
    TurretData turret;
    turret = turrets->getTurretData(101);
    turret.range[2] = 999;
    EXPECT_EQ(turret.id, 101);
    EXPECT_EQ(turret.sellPrice[2], 432);
    EXPECT_EQ(turret.helpText, "Shoots bottles");
    EXPECT_EQ(turrets->getTurretData(101)->range[2], 160);

    EnemyData enemy;
    enemy = enemies->getEnemyData(1);
    enemy.life = 1;
    EXPECT_EQ(enemy.gold, 10);
    EXPECT_EQ(enemy.text3, "Line three");
    EXPECT_EQ(enemies->getEnemyData(1)->life, 100);
}

// The help pages show the tables' texts converted back from GBK: what the table holds in UTF-8
// is what the player reads.
TEST(TypeTableTexts, TurretTextsAreKeptInGbkAndShowAsWritten)
{
    const std::string name = "\xE5\x86\xB0\xE5\xA1\x94";    // two characters
    const std::string notice = "\xE6\x96\xB0";              // one character
    const std::string help = "\xE5\x86\xB0\xE5\x86\xBB 2";  // two characters, a blank, a digit
    glacis::test::TempFolder folder;
    // Id, name, eight lists, notice and help give twelve cells, so the two texts land in the last
    // two fields.
    folder.write("db/paota.xml", "<t><r><c>103</c><c>" + name +
                                     "</c><c>1,2,3</c><c>1,2,3</c><c>1,2,3</c><c>1,2,3</c><c>1,2,3</c><c>1,2,3</c>"
                                     "<c>1,2,3</c><c>1,2,3</c><c>" +
                                     notice + "</c><c>" + help + "</c></r></t>");
    ResourceRoot root(folder.path());
    engine::RefPtr<TD_TurretXml> turrets = TD_TurretXml::create();
    turrets->loadXml();
    const TurretData* ice = turrets->getTurretData(103);
    ASSERT_NE(ice, nullptr);
    struct Case {
        const char* field;
        std::string kept;
        std::string gbk;
        std::string shown;
    };
    // Each case holds the text as the table keeps it, the GBK bytes expected there and the UTF-8
    // it came from. The name shrinks from six bytes to four, while the blank and digit in the help
    // text are the same bytes in both encodings.
    const Case cases[] = {
        {"name", ice->name, "\xB1\xF9\xCB\xFE", name},
        {"notice", ice->noticeText, "\xD0\xC2", notice},
        {"help", ice->helpText, "\xB1\xF9\xB6\xB3 2", help},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.kept, c.gbk);
        // The conversion works in place, so it gets a copy and the kept GBK text stays as it was.
        // A return value of 0 is expected for these texts.
        std::string shown = c.kept;
        EXPECT_EQ(TD_Util::GBKToUTF8(shown), 0);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
