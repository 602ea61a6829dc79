/*
 * Checks an XML reader that walks a document through a cursor, and a table loader that hands out
 * cell texts one by one. Inputs are fixture files or small documents written to a temporary
 * folder, found through a ResourceRoot that must exist before a relative path is opened. The
 * reader tests open a file, call getRoot, then search from the cursor and read attributes off the
 * element found. Failures are judged by return value, by what is left untouched and by the
 * captured log.
 */
#include "xml/XmlReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/TD_DBMain.h"

namespace {

using glacis::test::LogCapture;
using glacis::test::readerLine;
using glacis::test::ResourceRoot;
using glacis::test::TempFolder;

class XmlReaderFixture : public ::testing::Test {
protected:
    // The root is declared before the log, so it is set up first and capturing starts only
    // afterwards. GoogleTest builds a new fixture for each test, so no log entries carry over.
    XmlReaderFixture() : root(glacis::test::fixtureFolder("xml")) {}

    ResourceRoot root;
    LogCapture log;
};

TEST_F(XmlReaderFixture, OpensAFileBelowTheResourceRootWithoutLogging)
{
    XmlReader reader;
    EXPECT_EQ(reader.open("cursor.xml"), 1);
    ASSERT_NE(reader.getRoot(), nullptr);
    EXPECT_STREQ(reader.getRoot()->Name(), "root");
    EXPECT_TRUE(log.lines.empty());
}

TEST(XmlReader, EveryFailedOpenLogsOneLineNamingTheFileAndLeavesNoDocument)
{
    TempFolder folder;
    folder.write("db/bad.xml", "<table><row><v>1</v></row>");
    folder.write("db/empty.xml", "");
    // Sparse, so the oversized file costs no disk.
    folder.write("db/huge.xml", "<t/>");
    // One byte over the limit is the smallest size that must be refused. Asking FileUtils for the
    // limit keeps the case valid if the limit changes.
    std::filesystem::resize_file(folder.file("db/huge.xml"), engine::FileUtils::sizeLimit(engine::FileKind::Table) + 1);
    // A directory with an .xml name must fail the same way as a missing file.
    std::filesystem::create_directories(folder.file("db/folder.xml"));
    ResourceRoot root(folder.path());

    struct Case {
        const char* path;
        // Compared as a prefix, since the two parse failures are spelled out only up to the file
        // name and whatever follows is left open.
        std::string expectedStart;
    };
    const std::vector<Case> cases = {
        {"db/missing.xml", readerLine("open", 19, "#fullpathdb/missing.xml#")},
        {"db/folder.xml", readerLine("open", 19, "#fullpathdb/folder.xml#")},
        {"db/huge.xml", readerLine("open", 23, "#pBufferdb/huge.xml#")},
        {"db/bad.xml", "\x1b[0;31m[ERROR] xmlreader open 25 #parsedb/bad.xml#"},
        {"db/empty.xml", "\x1b[0;31m[ERROR] xmlreader open 25 #parsedb/empty.xml#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so the count of one below covers this open alone.
        LogCapture log;
        XmlReader reader;
        EXPECT_EQ(reader.open(c.path), 0);
        EXPECT_EQ(reader.getRoot(), nullptr);
        // Must stop here on a mismatch, because the next statement indexes the first entry.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].substr(0, c.expectedStart.size()), c.expectedStart);
    }
}

TEST_F(XmlReaderFixture, ReopeningAfterAFailureDropsTheOldDocumentAndCursor)
{
    XmlReader reader;
    ASSERT_EQ(reader.open("cursor.xml"), 1);
    reader.getRoot();
    // Puts the cursor on an element of the first document, which would dangle if a failed open
    // released the document but kept the cursor.
    ASSERT_NE(reader.FirstChildElement("b"), nullptr);
    EXPECT_EQ(reader.open("missing.xml"), 0);
    // Checked before getRoot is called again, so that call cannot influence the cursor being
    // tested.
    EXPECT_EQ(reader.getCurNode(), nullptr);
    EXPECT_EQ(reader.getRoot(), nullptr);
}

TEST_F(XmlReaderFixture, CursorFollowsFoundElementsAndFallsBackToTheRoot)
{
    XmlReader reader;
    ASSERT_EQ(reader.open("cursor.xml"), 1);
    tinyxml2::XMLElement* top = reader.getRoot();

    tinyxml2::XMLElement* first = reader.FirstChildElement("a");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Attribute("name"), "first");
    EXPECT_EQ(reader.getCurNode(), first);

    // "a" has no child "b", the root has: that one is taken.
    tinyxml2::XMLElement* second = reader.FirstChildElement("b");
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->Attribute("name"), "second");
    EXPECT_EQ(reader.getCurNode(), second);

    tinyxml2::XMLElement* third = reader.NextSiblingElement("a");
    ASSERT_NE(third, nullptr);
    EXPECT_STREQ(third->Attribute("name"), "third");
    // A failed sibling search leaves the cursor where it was, unlike a failed child search, which
    // moves it to the root.
    EXPECT_EQ(reader.NextSiblingElement("a"), nullptr);
    EXPECT_EQ(reader.getCurNode(), third);

    // Found nowhere: the cursor is left on the root.
    EXPECT_EQ(reader.FirstChildElement("inner"), nullptr);
    EXPECT_EQ(reader.getCurNode(), top);

    // With the cursor back on the first "a", the search that just failed succeeds, so "inner" is a
    // child of that element and not of the root.
    reader.setCurNode(first);
    EXPECT_NE(reader.FirstChildElement("inner"), nullptr);
    EXPECT_TRUE(log.lines.empty());

    // Null is refused with one log entry, and the cursor stays on "inner" from the previous
    // search.
    reader.setCurNode(nullptr);
    EXPECT_STREQ(reader.getCurNode()->Name(), "inner");
    EXPECT_EQ(log.lines, std::vector<std::string>{readerLine("setCurNode", 44, "#NULL != cur#")});
}

TEST_F(XmlReaderFixture, AttributeGettersRefuseTheirFirstFailedCheckWithItsLine)
{
    XmlReader reader;
    ASSERT_EQ(reader.open("cursor.xml"), 1);
    reader.getRoot();
    tinyxml2::XMLElement* a = reader.FirstChildElement("a");
    ASSERT_NE(a, nullptr);

    char text[8];
    int number = -1;
    float real = -1;
    struct Case {
        const char* name;
        // Deferred, so each getter runs inside the loop, after the outputs and the log have been
        // reset. The lambdas capture by reference and therefore see the reset values.
        std::function<int()> call;
        int result;
        std::string logged;  // "" for no line
    };
    // Each refused case breaks a single precondition and expects that check's entry. A missing
    // attribute is an ordinary outcome: it returns 0 but logs nothing.
    const std::vector<Case> cases = {
        {"string null element", [&] { return reader.getString(nullptr, "name", text, 8); }, 0,
         readerLine("getString", 79, "#NULL != e#")},
        {"string null name", [&] { return reader.getString(a, nullptr, text, 8); }, 0,
         readerLine("getString", 80, "#NULL != name#")},
        {"string null buffer", [&] { return reader.getString(a, "name", nullptr, 8); }, 0,
         readerLine("getString", 81, "#NULL != v#")},
        {"string zero size", [&] { return reader.getString(a, "name", text, 0); }, 0,
         readerLine("getString", 82, "#size > 0#")},
        {"string missing", [&] { return reader.getString(a, "none", text, 8); }, 0, ""},
        {"int null element", [&] { return reader.getInt(nullptr, "n", number); }, 0,
         readerLine("getInt", 98, "#NULL != e#")},
        {"int null name", [&] { return reader.getInt(a, nullptr, number); }, 0,
         readerLine("getInt", 99, "#NULL != name#")},
        {"int missing", [&] { return reader.getInt(a, "none", number); }, 0, ""},
        {"float null element", [&] { return reader.getFloat(nullptr, "f", real); }, 0,
         readerLine("getFloat", 113, "#NULL != e#")},
        {"float null name", [&] { return reader.getFloat(a, nullptr, real); }, 0,
         readerLine("getFloat", 114, "#NULL != name#")},
        {"float missing", [&] { return reader.getFloat(a, "none", real); }, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Known values in all three outputs show that a getter returning 0 writes to none of them.
        std::strcpy(text, "keep");
        number = -1;
        real = -1;
        log.lines.clear();
        EXPECT_EQ(c.call(), c.result);
        EXPECT_STREQ(text, "keep");
        EXPECT_EQ(number, -1);
        EXPECT_FLOAT_EQ(real, -1);
        EXPECT_EQ(log.lines, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
    }
}

TEST_F(XmlReaderFixture, AttributeGettersReadTextTruncatedAndNumbersTheAtoiWay)
{
    XmlReader reader;
    ASSERT_EQ(reader.open("cursor.xml"), 1);
    reader.getRoot();
    tinyxml2::XMLElement* a = reader.FirstChildElement("a");
    ASSERT_NE(a, nullptr);

    // Room for three characters and the terminator, so "first" is cut to "fir" and the call still
    // returns 1.
    char text[4];
    EXPECT_EQ(reader.getString(a, "name", text, sizeof text), 1);
    EXPECT_STREQ(text, "fir");
    struct IntCase {
        const char* attribute;
        int expected;
    };
    // The attribute "name" holds "first", which has no digits: the getter returns 1 and stores 0.
    // The result therefore reports that the attribute exists, not that it is a number.
    for (IntCase c : {IntCase{"n", 42}, IntCase{"neg", -7}, IntCase{"big", 2147483647}, IntCase{"name", 0}}) {
        SCOPED_TRACE(c.attribute);
        // Starts at -1 so that the expected 0 can only come from the getter.
        int value = -1;
        EXPECT_EQ(reader.getInt(a, c.attribute, value), 1);
        EXPECT_EQ(value, c.expected);
    }
    float real = 0;
    EXPECT_EQ(reader.getFloat(a, "f", real), 1);
    EXPECT_FLOAT_EQ(real, 2.5f);
    EXPECT_TRUE(log.lines.empty());
}

TEST(XmlReader, WithoutACursorEveryCursorOperationIsRefused)
{
    LogCapture log;
    XmlReader reader;
    char text[8] = "keep";
    int number = 0;
    float real = 0;
    EXPECT_EQ(reader.FirstChildElement("a"), nullptr);
    EXPECT_EQ(reader.NextSiblingElement("a"), nullptr);
    // The element is null too, yet the entry expected below is the cursor's, which shows that the
    // cursor is checked first.
    EXPECT_EQ(reader.getString(nullptr, "a", text, 8), 0);
    EXPECT_EQ(reader.getInt(nullptr, "a", number), 0);
    EXPECT_EQ(reader.getFloat(nullptr, "a", real), 0);
    const std::string noCursor = "#NULL != cur_node#";
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             readerLine("FirstChildElement", 50, noCursor),
                             readerLine("NextSiblingElement", 69, noCursor),
                             readerLine("getString", 78, noCursor),
                             readerLine("getInt", 97, noCursor),
                             readerLine("getFloat", 112, noCursor),
                         }));
}

TEST(TD_DBMain, StreamsCellTextsAcrossRowsInDocumentOrder)
{
    TempFolder folder;
    folder.write("blank.xml", "<t><r><c/><c>x</c></r><r><c><!--note--></c></r></t>");
    folder.write("norows.xml", "<t/>");
    folder.write("emptyrow.xml", "<t><r><c>1</c></r><r/><r><c>2</c></r></t>");
    ResourceRoot root(folder.path());
    // This table lies outside the temporary root, so its path carries the fixture folder.
    const std::string table = glacis::test::fixtureFolder("xml") + "/table.xml";

    struct Case {
        std::string path;
        // Also sets how many times nextValue is called, so the trailing empty strings are reads at
        // or past the end.
        std::vector<std::string> values;
        bool endsNull;
    };
    // In blank.xml the first row gives "" and "x", the comment-only cell gives "", and the fourth
    // read finds no more cells, which turns isNull true. An empty string alone thus does not mark
    // the end.
    const std::vector<Case> cases = {
        {table, {"1", "2", "3", "", ""}, true},
        {"blank.xml", {"", "x", "", ""}, true},
        {"norows.xml", {""}, true},
        {"missing.xml", {"", ""}, true},
        // A row without cells reads as "" from then on: every loader ends its table there.
        {"emptyrow.xml", {"1", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        TD_DBMain db;
        db.loadFile(c.path.c_str());
        // Holds even for a missing file or a table without rows: the end shows only after reading.
        EXPECT_FALSE(db.isNull());
        std::vector<std::string> values;
        for (std::size_t i = 0; i < c.values.size(); ++i) values.push_back(db.nextValue());
        EXPECT_EQ(values, c.values);
        // In emptyrow.xml the reads stay at the empty row, so "2" is never returned and isNull
        // remains false.
        EXPECT_EQ(db.isNull(), c.endsNull);
    }
}

}  // namespace
