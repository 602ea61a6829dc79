// The whole check of a resource folder, as a stage author runs it: silent on the generated
// resources, and on folders with planted mistakes each mistake found at its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/LanguageChecks.h"
#include "content/ResourceCheck.h"
#include "support/PlantedResources.h"
#include "support/TempFolder.h"

namespace content {
namespace {

using glacis::test::PlantedResources;
using Plant = PlantedResources::Plant;

// Runs the check of a whole resource folder on the generated resources and on copies with planted
// mistakes. Each case in the tables gives the changes to plant and the file, line and message to
// expect; expectFoundAtItsFileAndLine makes the folder, runs the check and looks for one problem
// that fits all three. The generated resources themselves have to pass with no problem at all. The
// language tests build small folders instead and compare the notes on missing translations, which
// are kept apart from the problems.
std::string all(const Problems& p)
{
    std::string out;
    for (const auto& line : p) out += line.text() + "\n";
    return out;
}

// One planted mistake and the report it must bring. The file is relative to the resource root,
// with the same spelling as in the plants.
struct Planted {
    const char* mistake;
    std::vector<Plant> plants;
    std::string file;
    // The line: that of the first occurrence of this text in the planted file, or 1 when empty.
    std::string lineOf;
    // A piece of the expected message, not the whole of it, so a case can leave out wording or
    // numbers that it does not test.
    std::string message;
};

// Plants the changes in a folder of its own and passes when one problem matches the file, the line
// and the message together. Further problems are allowed, as one mistake may break several rules.
void expectFoundAtItsFileAndLine(const Planted& c)
{
    // Adds the name of the mistake to each failure below, since all cases fail at the same lines
    // of this function.
    SCOPED_TRACE(c.mistake);
    const PlantedResources folder(GLACIS_RESOURCES, c.plants);
    const Problems found = checkResources(folder.root()).problems;
    // The line is looked up after planting, so a case may search for text that only the change put
    // there, such as sPos="0,2". It also keeps the expected lines right when the generated tables
    // grow.
    const int line = c.lineOf.empty() ? 1 : folder.lineOf(c.file, c.lineOf);
    // Without this, a text that is not found would show up as a problem the check failed to
    // report. ASSERT leaves only this function, so the cases after it still run.
    ASSERT_GT(line, 0) << "the case names a text its file lacks";
    const bool reported = std::any_of(found.begin(), found.end(), [&](const Problem& p) {
        // The problem carries the full path in the planted folder, so the case's relative name is
        // turned into the same form before comparing.
        return p.place.file == folder.path(c.file) && p.place.line == line &&
               p.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(reported) << "expected " << c.file << ":" << line << ": " << c.message << "\nfound:\n" << all(found);
}

TEST(ResourceCheck, GeneratedResourcesPassWithASummary)
{
    const ResourceReport report = checkResources(GLACIS_RESOURCES);
    EXPECT_EQ(all(report.problems), "");
    // The totals are fixed here on purpose: a table that is read only in part could still give no
    // problems, but not these counts. Adding a stage, turret kind or enemy kind means changing
    // this line too.
    EXPECT_EQ(report.summary(), "45 stages, 11 turret kinds and 13 enemy kinds checked: no problems found");
}

// Many cases rest on a message with numbers. A carrot written as 707,900 is reported at 724,-398:
// 707 + 17 across, and 480 - (900 - 22) up from the bottom of the screen.
TEST(ResourceCheck, EachPlantedMistakeIsFoundAtItsFileAndLine)
{
    const std::string map11 = "iphonehd/map/map_1_1.tmx", stages = "iphonehd/db/guanqia.xml";
    // Read in binary mode, so that the bytes stay as they are on every platform; the case with cut
    // pixel data plants the first half of them.
    std::ifstream button(std::string(GLACIS_RESOURCES) + "/iphonehd/ui/next_btn.png", std::ios::binary);
    const std::string buttonBytes{std::istreambuf_iterator<char>(button), std::istreambuf_iterator<char>()};
    // A missing button file would leave no bytes, and its half would plant an empty file instead
    // of a picture with a whole header and cut pixels.
    ASSERT_GT(buttonBytes.size(), 100u);
    const Planted cases[] = {
        {"a missing table",
         {PlantedResources::remove("iphonehd/db/aboutInfo.xml")},
         "iphonehd/db/aboutInfo.xml",
         "",
         "is missing"},
        {"a translation under a name the game never reads",
         {PlantedResources::write("lang/zh/iphonehd/db/abuotInfo.xml", "<a/>")},
         "lang/zh/iphonehd/db/abuotInfo.xml",
         "",
         "has no English original iphonehd/db/abuotInfo.xml"},
        {"a translated text outside GB2312",
         {PlantedResources::write("lang/ko/iphonehd/db/aboutInfo.xml",
                                  "<about>\n  <line>\xe4\xbd\xa0\xe5\xa5\xbd</line>\n"
                                  "  <line>\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4</line>\n</about>\n")},
         "lang/ko/iphonehd/db/aboutInfo.xml",
         "\xed\x95\x9c",
         "does not pass the GBK conversion unchanged"},
        {"a translated attribute outside GB2312",
         {PlantedResources::write("lang/ko/iphonehd/db/chapter.xml",
                                  "<chapter>\n  <name text=\"\xe4\xbd\xa0\"/>\n"
                                  "  <name text=\"\xed\x95\x9c\xea\xb5\xad\"/>\n</chapter>\n")},
         "lang/ko/iphonehd/db/chapter.xml",
         "\xed\x95\x9c",
         "does not pass the GBK conversion unchanged"},
        {"a broken translated table",
         {PlantedResources::write("lang/zh/iphonehd/db/chapter.xml", "<chapter>\n<name>\n")},
         "lang/zh/iphonehd/db/chapter.xml",
         "<name>",
         "cannot be read as XML"},
        {"an empty table",
         {PlantedResources::write("iphonehd/db/diren.xml", "")},
         "iphonehd/db/diren.xml",
         "",
         "is empty"},
        {"binary junk",
         {PlantedResources::write("iphonehd/db/paota.xml", std::string("\x89PNG\r\n\x1a\n\0\x01", 10))},
         "iphonehd/db/paota.xml",
         "",
         "is not well-formed XML"},
        {"a truncated wave script",
         {PlantedResources::write("iphonehd/db/map1_enemy.xml",
                                  "<waves>\n  <enemyID eID=\"1,1\" eHP=\"0.75\"/>\n  <enemyID eHP=\"1\" eID=")},
         "iphonehd/db/map1_enemy.xml",
         "<enemyID eHP",
         "is not well-formed XML"},
        {"a negative price",
         {PlantedResources::replace("iphonehd/db/paota.xml", "<cost>100,", "<cost>-100,")},
         "iphonehd/db/paota.xml",
         "<id>101</id>",
         "turret 101 level 1 costs -100"},
        {"a zero enemy interval",
         {PlantedResources::replace("iphonehd/db/option.xml", "enemyInterval=\"1\"", "enemyInterval=\"0\"")},
         "iphonehd/db/option.xml",
         "<info",
         "enemyInterval must be above 0"},
        {"a turret speed of 0",
         {PlantedResources::replace("iphonehd/db/option.xml", "turretSpeed=\"2.0\"", "turretSpeed=\"0\"")},
         "iphonehd/db/option.xml",
         "<info",
         "turretSpeed must be above 0"},
        {"an enemy without life",
         {PlantedResources::replace("iphonehd/db/diren.xml", "<life>90</life>", "<life>0</life>")},
         "iphonehd/db/diren.xml",
         "<id>1</id>",
         "enemy 1 has no life"},
        {"a healer that reaches no one",
         {PlantedResources::replace("iphonehd/db/diren.xml", "heal=\"20\" reach=\"100\"", "heal=\"20\" reach=\"0\"")},
         "iphonehd/db/diren.xml",
         "<id>13</id>",
         "enemy 13 heals but reaches no one"},
        {"a wave of an unknown kind",
         {PlantedResources::replace("iphonehd/db/map1_enemy.xml", "eID=\"1,1,1,1,1\"", "eID=\"1,99,1,1,1\"")},
         "iphonehd/db/map1_enemy.xml",
         "eID=\"1,99",
         "wave 1 names rabbit kind 99"},
        {"a wave that cannot enter in its interval",
         {PlantedResources::replace(
             "iphonehd/db/map1_enemy.xml", "eID=\"1,1,1,1,1\"",
             "eID=\"" +
                 [] {
                     std::string kinds = "1";
                     // Starting from "1" and adding 9,999 times ",1" gives 10,000 kinds with no
                     // empty piece at either end. The message must count all of them and still
                     // name 18 as the most that enter.
                     for (int i = 1; i < 10000; ++i) kinds += ",1";
                     return kinds;
                 }() +
                 "\"")},
         "iphonehd/db/map1_enemy.xml",
         "<enemyID",
         "wave 1 has 10000 rabbits; only 18 enter"},
        {"a road with a gap",
         {PlantedResources::replace(map11, "0,0,0,0,0,0,0,0,113,0,0,0,", "0,0,0,0,0,0,0,0,0,0,0,0,")},
         map11,
         "113,113,113,113,113,113,113,113,113,0,0,0,",
         "no walkable way leads from the spawn to the goal"},
        {"a map of 10,000 x 10,000 tiles",
         {PlantedResources::replace(map11, "width=\"12\" height=\"8\" tilewidth",
                                    "width=\"10000\" height=\"10000\" tilewidth")},
         map11,
         "<map",
         "has no usable size"},
        {"an obstacle off the build tiles",
         {PlantedResources::replace("iphonehd/db/map1_sprite.xml", "sPos=\"3,5\"", "sPos=\"0,2\"")},
         "iphonehd/db/map1_sprite.xml",
         "sPos=\"0,2\"",
         "obstacle 3 at (0,2) covers (0,2), which is no build tile"},
        {"a carrot off the screen",
         {PlantedResources::replace(stages, "<carrots>707,364;", "<carrots>707,900;")},
         stages,
         "<key>1_1</key>",
         "carrot 1 at 724,-398 is not by the goal"},
        {"a kind on offer that does not exist",
         {PlantedResources::replace(stages, "<turrets>101,104</turrets>", "<turrets>101,999</turrets>")},
         stages,
         "<key>1_2</key>",
         "offers turret kind 999, which does not exist"},
        {"a start without gold for any turret",
         {PlantedResources::replace(stages, "<gold>475</gold>", "<gold>-5</gold>")},
         stages,
         "<key>1_2</key>",
         "the starting gold of -5 buys no turret"},
        {"a life factor past any float",
         {PlantedResources::replace("iphonehd/db/map1_enemy.xml", "eHP=\"", "eHP=\"1e39\" tuned=\"")},
         "iphonehd/db/map1_enemy.xml",
         "eHP=\"1e39\"",
         "wave 1 has a life factor of"},
        {"an enemy life past the int range",
         {PlantedResources::replace("iphonehd/db/diren.xml", "<life>90</life>", "<life>3000000000</life>")},
         "iphonehd/db/diren.xml",
         "<id>1</id>",
         "enemy 1 has a life of"},
        // The binary files, each through the loader the game uses for it.
        {"a zero-byte figure file",
         {PlantedResources::write("iphonehd/ani/pt.xml", "")},
         "iphonehd/ani/pt.xml",
         "",
         "the game cannot load it: armature: iphonehd/ani/pt.xml"},
        {"an atlas frame outside its picture",
         {PlantedResources::replace("iphonehd/ui/font1.plist", "<string>{{", "<string>{{99999")},
         "iphonehd/ui/font1.plist",
         "",
         "the game cannot load it: atlas:"},
        {"a cut picture",
         {PlantedResources::write("iphonehd/ui/next_btn.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))},
         "iphonehd/ui/next_btn.png",
         "",
         "the game cannot load it: texture:"},
        // Its header is whole: only decoding shows it, which a launch leaves to the first draw.
        {"a picture cut in its pixel data",
         {PlantedResources::write("iphonehd/ui/next_btn.png", buttonBytes.substr(0, buttonBytes.size() / 2))},
         "iphonehd/ui/next_btn.png",
         "",
         "the game cannot load it: texture:"},
        {"a thumbnail that is no picture",
         {PlantedResources::write("iphonehd/map/map_1_1.jpg", "not a picture")},
         "iphonehd/map/map_1_1.jpg",
         "",
         "is missing or no picture the game can load"},
        {"a particle file that is no property list",
         {PlantedResources::write("iphonehd/lizi/dj1.plist", "junk")},
         "iphonehd/lizi/dj1.plist",
         "",
         "the game cannot load it: plist:"},
        {"a cut sound",
         {PlantedResources::write("iphonehd/sound/win.ogg", "OggS")},
         "iphonehd/sound/win.ogg",
         "",
         "the game cannot load it:"},
    };
    // Each case gets a new folder and a full run of the check, so the mistakes cannot mix and a
    // failure in one does not stop the rest.
    for (const auto& c : cases) expectFoundAtItsFileAndLine(c);
}

TEST(ResourceCheck, NotesWhatEachLanguageLacksThatAnotherHas)
{
    // Language xb has both tables and xa only one of them. The English originals have to exist as
    // well, since a translation without one is reported as a problem.
    glacis::test::TempFolder root;
    root.write("iphonehd/db/aboutInfo.xml", "<a>x</a>");
    root.write("iphonehd/db/chapter.xml", "<a>x</a>");
    root.write("lang/xa/iphonehd/db/aboutInfo.xml", "<a>x</a>");
    root.write("lang/xb/iphonehd/db/chapter.xml", "<a>y</a>");
    root.write("lang/xb/iphonehd/db/aboutInfo.xml", "<a>y</a>");
    // Comparing the whole list also shows that xb, which lacks nothing, gets no note.
    EXPECT_EQ(languageGaps(root.path().string()),
              std::vector<std::string>{"language xa lacks iphonehd/db/chapter.xml: English is shown"});
    // A gap is no mistake: the game falls back to English, so the same folder must pass the
    // language check without a problem.
    EXPECT_EQ(all(checkLanguageFiles(root.path().string())), "");
}

TEST(ResourceCheck, NotesEachTextALanguageLeftInEnglishAndEachTextTableItLacks)
{
    // A small language that left one help line of its one rabbit in English.
    const std::string fixture = std::string(GLACIS_FIXTURES) + "/content/language";
    const std::string leftInEnglish = "language xa lacks a translation of the enemy 1 help line 2 \"Speed: steady  "
                                      "Toughness: low\" (iphonehd/db/diren.xml:4): English is shown";
    EXPECT_EQ(languageGaps(fixture), std::vector<std::string>{leftInEnglish});
    EXPECT_EQ(all(checkLanguageFiles(fixture)), "");

    // Without a copy of its own, a table's texts all show in English: one note for the table.
    glacis::test::TempFolder root;
    // The removal below works on a copy, so the fixture in the source tree stays whole for other
    // runs. The target folder already exists, and the contents of the fixture land directly in it.
    std::filesystem::copy(fixture, root.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(root.path() / "lang/xa/iphonehd/db/aboutInfo.xml");
    // The help line's note stays and the one for the missing table follows it; the order counts in
    // this comparison. The extra parentheses keep the comma in the list from splitting the macro's
    // arguments.
    EXPECT_EQ(languageGaps(root.path().string()),
              (std::vector<std::string>{leftInEnglish, "language xa lacks iphonehd/db/aboutInfo.xml: English is shown"}));
}

// Texts the game reads otherwise than they look: the check judges what the game reads.
TEST(ResourceCheck, JudgesTablesAsTheGameReadsThem)
{
    // Both values look usable to a reader of the file. A range of 0.5 loses its fraction and
    // becomes 0, and a decimal reading of 0x4 stops at the x and gives 0, so the messages have to
    // speak of the value as read, not as written.
    const Planted cases[] = {
        {"a reach of half a point, which the game cuts to none",
         {PlantedResources::replace("iphonehd/db/paota.xml", "<range>110,", "<range>0.5,")},
         "iphonehd/db/paota.xml",
         "<id>101</id>",
         "turret 101 level 1 reaches nowhere"},
        {"a chapter count in hexadecimal, which the game reads as no chapters",
         {PlantedResources::replace("iphonehd/db/chapter.xml", "count=\"4\"", "count=\"0x4\"")},
         "iphonehd/db/chapter.xml",
         "<chapterCount",
         "counts 0 chapters but lists 4"},
    };
    for (const auto& c : cases) expectFoundAtItsFileAndLine(c);
}

}  // namespace
}  // namespace content
