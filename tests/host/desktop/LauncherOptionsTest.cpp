// The launcher's command line: what --input @FILE accepts as a script file, what --language takes.
#include "LauncherOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

TEST(LauncherOptionsTest, AnInputFileIsReadAsAScript)
{
    glacis::test::TempFolder folder;
    // Each event ends in a semicolon and a line break, and the text ends with one too. The count
    // of two events below therefore also checks that neither the break nor the closing separator
    // is taken for an event.
    folder.write("session.txt", "10:down:100,100;\n11:up:100,100;\n");
    std::string error;
    auto options = LauncherOptions::parse({"--input", "@" + folder.file("session.txt")}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->run.input.events().size(), 2u);
}

TEST(LauncherOptionsTest, AnInputFileThatIsNoRegularFileOrTooLargeIsRefusedByName)
{
    glacis::test::TempFolder folder;
    const std::string huge = folder.file("huge.txt");
    // The file has to exist before resize_file can lengthen it. One byte past kMaxInputFileBytes
    // is the smallest size that must be refused, so the limit itself is what gets tested.
    folder.write("huge.txt", "1:back\n");
    // Sparse: the size is there without the bytes.
    std::filesystem::resize_file(huge, LauncherOptions::kMaxInputFileBytes + 1);
    struct Case {
        std::string file;
        const char* reason;
    };
    // The device could be read without end and the folder has no text to read, so both must be
    // told from a file by their kind, while the missing path fails as unreadable.
    const Case cases[] = {
        {"/dev/zero", "is no regular file"},
        {folder.path().string(), "is no regular file"},
        {folder.file("missing.txt"), "cannot read"},
        {huge, "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(LauncherOptions::parse({"--input", "@" + c.file}, error).has_value());
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LauncherOptionsTest, ALanguageIsALanguageCode)
{
    std::string error;
    auto options = LauncherOptions::parse({"--language", "zh"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->language, "zh");
    // One value for each way to miss the form: a region suffix, a whole word, a path and a capital
    // letter.
    for (const char* bad : {"zh_CN", "chinese", "../lang", "Zh"}) {
        EXPECT_FALSE(LauncherOptions::parse({"--language", bad}, error).has_value()) << bad;
        EXPECT_NE(error.find("--language needs a language code"), std::string::npos) << error;
    }
}

}  // namespace
