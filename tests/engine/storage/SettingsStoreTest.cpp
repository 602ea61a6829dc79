/*
 * Tests a settings store that keeps typed values by key in an XML file: round trips, the layout of
 * the file, interrupted flushes, backups, recovery from broken files and refused input. Setting a
 * value changes memory only, so tests call flush() and then open another store on the same folder
 * to see what a restart would find. The fixture collects log lines through a sink, which lets
 * tests count them as well as search them. A subclass overrides beforeReplace() to stop a flush
 * between writing the new document and putting it in place.
 */
#include <gtest/gtest.h>

#include <tinyxml2.h>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempFolder.h"

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no store is opened on an
        // empty path.
        ASSERT_FALSE(folder.path().empty());
        // The sink holds a pointer to this fixture. TearDown() has to take it out again, or a
        // later log line would be added to a destroyed vector.
        engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { engine::Log::setSink({}); }

    // Sorted because directory iteration has no fixed order. Hidden names are listed too, so
    // comparing the whole list also proves that no temporary file is left.
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Searches every line collected since logLines was last cleared. Tests that loop over cases
    // clear it first, so that a line from an earlier case cannot satisfy a later one.
    bool logged(const std::string& text) const
    {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // A store document holding `value` under the key "x".
    static std::string documentWithX(const std::string& value)
    {
        // The value goes in without escaping, so it must already be valid as XML text.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <x>" + value + "</x>\n</settings>\n";
    }

    glacis::test::TempFolder folder;
    std::vector<std::string> logLines;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAFlushIntoANewStore)
{
    // Covers the characters that XML escapes, UTF-8 characters of two and three bytes, and a tab
    // and a newline that whitespace handling could change.
    const std::string text = "a < b && \"c\" > 'd' \xc3\xa9 \xe2\x82\xac, tab\tand\nnewline";
    {
        SettingsStore store(folder.path().string());
        EXPECT_TRUE(store.setIntegerForKey("stage_1_1", 3));
        EXPECT_TRUE(store.setIntegerForKey("low", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store.setIntegerForKey("high", std::numeric_limits<int>::max()));
        EXPECT_TRUE(store.setBoolForKey("teachingFinshed", true));
        EXPECT_TRUE(store.setBoolForKey("off", false));
        // These floats are compared exactly after reloading: 0.1f has no exact binary form, and
        // the other two lie at the ends of the normal range. The text in the file therefore needs
        // enough digits; nine significant ones suffice for any float.
        EXPECT_TRUE(store.setFloatForKey("volume", 0.1f));
        EXPECT_TRUE(store.setFloatForKey("tiny", -1.17549435e-38f));
        EXPECT_TRUE(store.setFloatForKey("huge", 3.4028235e38f));
        EXPECT_TRUE(store.setStringForKey("name", text));
        EXPECT_TRUE(store.setStringForKey("empty", ""));
        ASSERT_TRUE(store.flush());
    }
    SettingsStore again(folder.path().string());
    EXPECT_EQ(again.getFilePath(), folder.file("settings.xml"));
    EXPECT_EQ(again.getIntegerForKey("stage_1_1"), 3);
    EXPECT_EQ(again.getIntegerForKey("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.getIntegerForKey("high"), std::numeric_limits<int>::max());
    EXPECT_TRUE(again.getBoolForKey("teachingFinshed"));
    // The default is the opposite of the stored value, so false can only have come from the file.
    EXPECT_FALSE(again.getBoolForKey("off", true));
    EXPECT_EQ(again.getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(again.getFloatForKey("tiny"), -1.17549435e-38f);
    EXPECT_EQ(again.getFloatForKey("huge"), 3.4028235e38f);
    EXPECT_EQ(again.getStringForKey("name"), text);
    // An empty string is a stored value: the key exists and the default is not used.
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.getStringForKey("empty", "default"), "");
    // Absent keys give the caller's defaults.
    EXPECT_FALSE(again.hasKey("tieQiaoNum"));
    EXPECT_EQ(again.getIntegerForKey("tieQiaoNum", 42), 42);
    EXPECT_TRUE(again.getBoolForKey("loadGame", true));
    EXPECT_EQ(again.getFloatForKey("other", 1.5f), 1.5f);
    EXPECT_EQ(again.getStringForKey("other", "d"), "d");
}

// Values are set as text and read back as each type. Leading blanks, a sign and trailing text are
// accepted, and text without a usable number gives the caller's default.
TEST_F(SettingsStoreTest, TextReadsAsNumbersTheWayAtoiAndStrtodDo)
{
    struct Case {
        const char* text;
        int asInteger;  // default 7
        float asFloat;  // default 9.5
        // Only the texts 0 and false turn the default of true into false.
        bool asBool;    // default true
    };
    // Range is judged for each type separately. 99999999999 does not fit an int and gives the
    // default 7, yet it is a fine float. 1e999 reads as the integer 1, because integer parsing
    // stops at the e, but is too large for a float and gives 9.5. The words nan and -inf count as
    // no number, although strtod itself would take them.
    const Case cases[] = {
        {"42", 42, 42.0f, true},
        {"2.5", 2, 2.5f, true},
        {"  -12abc", -12, -12.0f, true},
        {"+8", 8, 8.0f, true},
        {"0", 0, 0.0f, false},
        {"false", 7, 9.5f, false},
        {"true", 7, 9.5f, true},
        {"abc", 7, 9.5f, true},
        {"", 7, 9.5f, true},
        {"+-3", 7, 9.5f, true},
        {"99999999999", 7, 99999999999.0f, true},
        {"1e999", 1, 9.5f, true},
        {"nan", 7, 9.5f, true},
        {"-inf", 7, 9.5f, true},
        {"1e-3", 1, 0.001f, true},
    };
    SettingsStore store(folder.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(store.setStringForKey("x", c.text));
        EXPECT_EQ(store.getIntegerForKey("x", 7), c.asInteger);
        EXPECT_FLOAT_EQ(store.getFloatForKey("x", 9.5f), c.asFloat);
        EXPECT_EQ(store.getBoolForKey("x", true), c.asBool);
    }
}

TEST_F(SettingsStoreTest, TheFileHasOneChildElementPerKey)
{
    SettingsStore store(folder.path().string());
    store.setIntegerForKey("stage_1_1", 3);
    store.setIntegerForKey("stage_1_2", 0);
    store.setBoolForKey("loadGame", true);
    store.setStringForKey("note", "<&>");
    // The fifth set reuses a key, so the file must still have four elements, with 2 in place of 0.
    store.setIntegerForKey("stage_1_2", 2);
    ASSERT_TRUE(store.flush());

    std::string text = folder.read("settings.xml");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of how the text begins.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <", 0), 0u) << text;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name(), "settings");
    std::map<std::string, std::string> children;
    // The elements are counted separately because the map would fold two children of the same name
    // into one entry.
    int count = 0;
    for (const auto* child = root->FirstChildElement(); child; child = child->NextSiblingElement(), ++count) {
        // GetText() returns null for an element without text, and a string must not be built from
        // null.
        children[child->Name()] = child->GetText() ? child->GetText() : "";
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(children, (std::map<std::string, std::string>{
                            {"loadGame", "true"}, {"note", "<&>"}, {"stage_1_1", "3"}, {"stage_1_2", "2"}}));
}

// Stops every flush after the new document is complete, before it replaces the file.
class InterruptedStore : public SettingsStore {
public:
    using SettingsStore::SettingsStore;
    std::string temporaryPath;
    std::string temporaryText;

protected:
    // The path and text are copied here because the flush removes its temporary file once this
    // returns false.
    bool beforeReplace(const std::string& path) override
    {
        temporaryPath = path;
        temporaryText = glacis::test::TempFolder::readFile(path);
        return false;
    }
};

TEST_F(SettingsStoreTest, AnInterruptedFlushLeavesTheOldValuesReadable)
{
    {
        SettingsStore store(folder.path().string());
        store.setIntegerForKey("stage_1_1", 1);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = folder.read("settings.xml");
    InterruptedStore store(folder.path().string());
    store.setIntegerForKey("stage_1_1", 3);
    store.setIntegerForKey("stage_1_2", 0);
    EXPECT_FALSE(store.flush());

    // The interruption came once the new document was whole, in the same folder.
    EXPECT_EQ(fs::path(store.temporaryPath).parent_path(), folder.path());
    EXPECT_NE(store.temporaryText.find("<stage_1_2>0</stage_1_2>"), std::string::npos);
    EXPECT_TRUE(logged("interrupted"));
    EXPECT_EQ(folder.read("settings.xml"), before);
    // A flush stopped this way cleans up after itself and has not made a backup either.
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"settings.xml"}));

    // A new store knows only the file, so it shows what a restart would find: the old 1, and no
    // trace of the second key.
    SettingsStore after(folder.path().string());
    EXPECT_EQ(after.getIntegerForKey("stage_1_1"), 1);
    EXPECT_FALSE(after.hasKey("stage_1_2"));
}

TEST_F(SettingsStoreTest, TheAfterFlushHookRunsOnlyOnceTheNewFileIsInPlace)
{
    // What the hook would copy to lasting storage: the file as it stands when the hook runs.
    std::vector<std::string> copied;
    auto copyFile = [&] { copied.push_back(folder.read("settings.xml")); };

    SettingsStore store(folder.path().string());
    store.setAfterFlush(copyFile);
    store.setIntegerForKey("stage_1_1", 2);
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(copied.size(), 1u);
    // The hook copied the file's text, so running it before the replacement would show here as a
    // copy without the new value.
    EXPECT_NE(copied[0].find("<stage_1_1>2</stage_1_1>"), std::string::npos);

    InterruptedStore interrupted(folder.path().string());
    interrupted.setAfterFlush(copyFile);
    interrupted.setIntegerForKey("stage_1_1", 3);
    EXPECT_FALSE(interrupted.flush());
    // The count stays at the one call from the first store; a flush that fails must not run the
    // hook.
    EXPECT_EQ(copied.size(), 1u);
}

TEST_F(SettingsStoreTest, ATemporaryFileLeftByACrashIsNotTakenForTheStoreAndIsRemoved)
{
    folder.write("settings.xml", documentWithX("1"));
    // One leftover is a whole document with another value and the next is cut short. Neither may
    // be read in place of settings.xml, and neither counts as a broken store to rescue.
    folder.write(".settings.xml.Ab12Cd", documentWithX("2"));
    folder.write(".settings.xml.Zz99Yy", "<settings><x>3</x");
    SettingsStore store(folder.path().string());
    EXPECT_EQ(store.getIntegerForKey("x"), 1);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"settings.xml"}));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(logged("removed 2 temporary file(s)"));
}

TEST_F(SettingsStoreTest, EachFlushKeepsThePreviousFileAsBackup)
{
    SettingsStore store(folder.path().string());
    store.setIntegerForKey("x", 1);
    ASSERT_TRUE(store.flush());
    // The first flush replaced nothing, so there was no previous file to keep.
    EXPECT_FALSE(fs::exists(folder.file("settings.xml.bak")));
    store.setIntegerForKey("x", 2);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("x", 3);
    ASSERT_TRUE(store.flush());

    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"settings.xml", "settings.xml.bak"}));
    EXPECT_EQ(SettingsStore(folder.path().string()).getIntegerForKey("x"), 3);
    // Putting the backup in the file's place shows which one was kept: it reads 2, from the flush
    // just before the last, and not 1 from the first.
    fs::rename(folder.file("settings.xml.bak"), folder.file("settings.xml"));
    EXPECT_EQ(SettingsStore(folder.path().string()).getIntegerForKey("x"), 2);
}

TEST_F(SettingsStoreTest, ABrokenFileIsMovedAsideAndTheBackupUsed)
{
    // A marker stands for no backup, because an empty string would mean a backup file that exists
    // and is empty.
    const std::string noBackup = "(none)";
    struct Case {
        const char* what;
        std::string file;
        std::string backup;
        int expectedX;  // -1: the store starts empty
        const char* logText;
    };
    // The binary row gives its length of 10, three raw bytes and seven letters, because it begins
    // with a zero byte that would otherwise end the string.
    const Case cases[] = {
        {"truncated file, good backup", "<?xml version=\"1.0\"?>\n<settings>\n  <x>5</x>\n  <y>", documentWithX("4"), 4,
         "using the backup"},
        {"empty file, good backup", "", documentWithX("6"), 6, "using the backup"},
        {"binary garbage, no backup", std::string("\x00\xff\x13garbage", 10), noBackup, -1, "no backup"},
        {"foreign root, no backup", "<other><x>1</x></other>", noBackup, -1, "no backup"},
        {"both unreadable", "<settings><x>1</x>", "<settings>", -1, "cannot be read either"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glacis::test::TempFolder here;
        here.write("settings.xml", c.file);
        if (c.backup != noBackup) here.write("settings.xml.bak", c.backup);
        logLines.clear();

        SettingsStore store(here.path().string());
        // A row expecting -1 must lack the key altogether; the next line alone could not tell that
        // from a stored -1.
        EXPECT_EQ(store.hasKey("x"), c.expectedX >= 0);
        EXPECT_EQ(store.getIntegerForKey("x", -1), c.expectedX);
        EXPECT_TRUE(logged(c.logText));
        EXPECT_TRUE(logged("settings.xml.corrupt"));
        EXPECT_EQ(logLines.size(), 1u) << "one line tells what happened";
        // The rescued copy has to match the broken file byte for byte, including the empty one.
        EXPECT_EQ(here.read("settings.xml.corrupt"), c.file);
        // Recovered values are written back at once, so a restart without any save keeps them.
        EXPECT_EQ(fs::exists(here.file("settings.xml")), c.expectedX >= 0);
        EXPECT_EQ(SettingsStore(here.path().string()).getIntegerForKey("x", -1), c.expectedX);

        // The next flush writes a whole store again.
        store.setIntegerForKey("z", 1);
        ASSERT_TRUE(store.flush());
        SettingsStore after(here.path().string());
        // The flush must add z to the recovered values and not replace them.
        EXPECT_EQ(after.getIntegerForKey("x", -1), c.expectedX);
        EXPECT_EQ(after.getIntegerForKey("z"), 1);
    }
}

TEST_F(SettingsStoreTest, KeysThatAreNoElementNamesAreRefused)
{
    // A key becomes an element name, so it cannot be empty, start with a digit, dash or dot, or
    // contain blanks or markup. The store also refuses colons, names beginning with xml in either
    // case, and letters outside ASCII.
    const char* refused[] = {"", "1st", "two words", "a<b", "a:b", "xmlns", "XMLkey", "caf\xc3\xa9", "-x", ".x"};
    SettingsStore store(folder.path().string());
    for (const char* key : refused) {
        SCOPED_TRACE(key);
        logLines.clear();
        EXPECT_FALSE(store.setIntegerForKey(key, 1));
        EXPECT_FALSE(store.setStringForKey(key, "v"));
        EXPECT_FALSE(store.hasKey(key));
        // Each of the two refused sets logs one line, and asking hasKey() about such a key logs
        // nothing.
        EXPECT_EQ(logLines.size(), 2u);
    }
    for (const char* key : {"stage_4_9", "_private", "a-b.c", "tieQiaoAcive", "x"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.setBoolForKey(key, true));
    }
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(folder.path().string()).getBoolForKey("a-b.c"), true);
}

TEST_F(SettingsStoreTest, ValuesAFileCannotHoldAreRefused)
{
    SettingsStore store(folder.path().string());
    // This value is there to show that a refused set leaves the earlier one alone.
    store.setFloatForKey("f", 1.0f);
    EXPECT_FALSE(store.setFloatForKey("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(store.setFloatForKey("f", std::numeric_limits<float>::infinity()));
    // The explicit length keeps the zero byte inside the string. XML has no way to write that
    // character, not even escaped.
    EXPECT_FALSE(store.setStringForKey("s", std::string("a\0b", 3)));
    EXPECT_EQ(store.getFloatForKey("f"), 1.0f);
    EXPECT_FALSE(store.hasKey("s"));
    EXPECT_EQ(logLines.size(), 3u);
}

TEST_F(SettingsStoreTest, AStoreWithoutFolderKeepsValuesInMemoryOnly)
{
    SettingsStore store;
    EXPECT_EQ(store.getFilePath(), "");
    EXPECT_TRUE(store.setIntegerForKey("x", 2));
    EXPECT_EQ(store.getIntegerForKey("x"), 2);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    // Both flushes fail, but the missing folder is reported only once.
    EXPECT_EQ(logLines.size(), 1u);

    // Pointing it at a folder that does not exist yet: empty, and created by the flush.
    const std::string nested = folder.file("a/b");
    store.setDirectory(nested);
    // Changing the folder drops the values held so far: the 2 set without a folder is not carried
    // over.
    EXPECT_FALSE(store.hasKey("x"));
    store.setIntegerForKey("x", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(nested).getIntegerForKey("x"), 5);
}

TEST_F(SettingsStoreTest, BuffersLoadOnlyWhenTheyAreStoreDocuments)
{
    struct Case {
        std::string text;
        bool accepted;
        int x;
    };
    // A repeated key keeps its first value, 1 in the second row, and an element whose name is not
    // a valid key does not spoil the rest. A root without children is a valid empty store, while
    // empty text is refused.
    const Case cases[] = {
        {documentWithX("9"), true, 9},
        {"<settings><x>1</x><x>2</x><bad:name>3</bad:name></settings>", true, 1},
        {"<settings/>", true, -1},
        {"", false, -1},
        {"<settings><x>1</x>", false, -1},
        {"<list><x>1</x></list>", false, -1},
        {"<settings><x>1</y></settings>", false, -1},
        {"not xml at all", false, -1},
    };
    SettingsStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set before each load to show that loading replaces all values, even when the buffer is
        // refused.
        store.setIntegerForKey("old", 1);
        logLines.clear();
        EXPECT_EQ(store.loadFromBuffer(c.text.data(), c.text.size()), c.accepted);
        EXPECT_EQ(store.getIntegerForKey("x", -1), c.x);
        EXPECT_FALSE(store.hasKey("old"));
        EXPECT_EQ(logLines.size(), c.accepted ? 0u : 1u);
    }
    // A null buffer of length zero is refused like any other text that is no document.
    EXPECT_FALSE(store.loadFromBuffer(nullptr, 0));
}

}  // namespace
