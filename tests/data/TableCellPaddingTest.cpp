/*
 * Checks that white space around a table cell's text is dropped while white space inside it stays.
 * One test reads single cells in turn through TD_DBMain; the other writes whole stage and turret
 * tables and looks up finished records through TD_MapXml and TD_TurretXml. Both write their files
 * to a temporary folder first and then set a ResourceRoot on it, because the loaders are given no
 * folder of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/TD_DBMain.h"
#include "data/TD_MapXml.h"
#include "data/TD_TurretXml.h"
#include "engine/base/RefPtr.h"

namespace {

using glacis::test::LogCapture;
using glacis::test::ResourceRoot;
using glacis::test::TempFolder;

TEST(TableCellPadding, CellTextLosesItsSurroundingWhiteSpaceOnly)
{
    struct Case {
        const char* what;
        std::string cell;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"wrapped over lines", "<v>\n  1_1\n</v>", "1_1"},
        {"padded with blanks and tabs", "<v> \t Ice tower \t </v>", "Ice tower"},
        {"Windows line ends", "<v>\r\n450\r\n</v>", "450"},
        {"inner spaces stay", "<v>a  b c</v>", "a  b c"},
        {"inner line breaks stay", "<v>\n line one\n line two\n</v>", "line one\n line two"},
        {"nothing but white space", "<v>\n \t\n</v>", ""},
        {"untouched", "<v>101,103</v>", "101,103"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The second cell shows that reading the first took exactly one cell. A cell of white
        // space alone must give "" and still count, or "next" would come back one read too early.
        folder.write("t.xml", "<t><r>" + c.cell + "<v>next</v></r></t>");
        ResourceRoot root(folder.path());
        TD_DBMain table;
        table.loadFile("t.xml");
        EXPECT_EQ(table.nextValue(), c.value);
        EXPECT_EQ(table.nextValue(), "next");
    }
}

// Tables as an XML editor lays them out: every cell on lines of its own, indented.
TEST(TableCellPadding, TablesFormattedByAnEditorReadAsWritten)
{
    auto cell = [](const std::string& text) { return "\n      <v>\n        " + text + "\n      </v>"; };
    std::string stage = "<t>\n  <r>";
    for (const char* text :
         {"1_1", "0", "0,2", "10,6", "707,364;627,422;667,422;707,422", "1", "450", "0", "1", "101,103", "6", "101"}) {
        stage += cell(text);
    }
    stage += "\n  </r>\n</t>\n";
    std::string turret = "<t>\n  <r>" + cell("101") + cell("Bottle");
    // Eight list cells between id and name in front and the two texts behind make the twelve cells
    // of a turret record. With one fewer, "A new turret" would be read as a list.
    for (int i = 0; i < 8; ++i) turret += cell("1,2,3");
    turret += cell("A new turret") + cell("Shoots bottles") + "\n  </r>\n</t>\n";
    TempFolder folder;
    folder.write("db/guanqia.xml", stage);
    folder.write("db/paota.xml", turret);
    ResourceRoot root(folder.path());
    LogCapture missingWaveScript;

    engine::RefPtr<TD_MapXml> stages = TD_MapXml::create();
    stages->loadXml();
    const MapXml* first = stages->getMapData("1_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gold, 450);
    EXPECT_EQ(first->turretKinds, (std::vector<int>{101, 103}));
    EXPECT_EQ(first->newTurret, 101);

    engine::RefPtr<TD_TurretXml> turrets = TD_TurretXml::create();
    turrets->loadXml();
    const TurretData* bottle = turrets->getTurretData(101);
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->name, "Bottle");
    EXPECT_EQ(bottle->noticeText, "A new turret");
    EXPECT_EQ(bottle->helpText, "Shoots bottles");
}

}  // namespace
