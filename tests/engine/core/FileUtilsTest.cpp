/*
 * Checks what file loading does when it has to say no: files over the size limit of their kind,
 * paths that lead nowhere, and folders. The first two tests call getFileData directly and look at
 * its result, the buffer and the error text; the last goes through the property list, map and
 * texture readers and counts log lines. The sizes come from FileUtils::sizeLimit, so the tests
 * follow the limits when they change. FileUtils is one shared instance, so the test that points it
 * at a temporary folder puts the old root and search folders back.
 */
#include "engine/core/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/nodes/TMXParser.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::FileKind;
using engine::FileUtils;
using glacis::test::TempFolder;

// Sparse: a file of any size costs no disk, and reading it would cost its whole size in memory.
std::string sparseFile(const TempFolder& folder, const std::string& name, std::uintmax_t size)
{
    folder.write(name, "x");
    // resize_file only works on an existing file, hence the one-byte write before it.
    std::filesystem::resize_file(folder.file(name), size);
    return folder.file(name);
}

TEST(FileUtils, EveryKindRefusesAFileOverItsLimitBeforeReadingIt)
{
    TempFolder folder;
    for (FileKind kind : {FileKind::Table, FileKind::PropertyList, FileKind::Picture, FileKind::Sound, FileKind::Map,
                          FileKind::Figure, FileKind::Settings}) {
        const std::uintmax_t limit = FileUtils::sizeLimit(kind);
        SCOPED_TRACE(limit);
        ASSERT_GT(limit, 0u);
        // Filled beforehand, so the emptiness check below proves that a refusal clears the
        // caller's buffer instead of leaving old bytes in it.
        std::vector<unsigned char> bytes{1, 2, 3};
        std::string error;
        EXPECT_FALSE(FileUtils::instance().getFileData(sparseFile(folder, "big", limit + 1), kind, bytes, error));
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(error, "larger than " + std::to_string(limit) + " bytes");
    }
    // At the limit the file is read whole.
    std::vector<unsigned char> bytes;
    std::string error;
    // The limit is inclusive: a size of exactly the limit loads, one byte more is refused as
    // above.
    const std::uintmax_t limit = FileUtils::sizeLimit(FileKind::Settings);
    EXPECT_TRUE(FileUtils::instance().getFileData(sparseFile(folder, "full", limit), FileKind::Settings, bytes, error));
    EXPECT_EQ(bytes.size(), limit);
}

TEST(FileUtils, MissingFilesAndFoldersAreRefusedWithTheReason)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.file("folder"));
    struct Case {
        std::string path;
        const char* reason;
    };
    // An empty path is turned down before any attempt to open it, while a named but absent file
    // gets as far as the open, so the two give different reasons.
    const Case cases[] = {
        {"", "not found"},
        {folder.file("absent"), "cannot be opened"},
        {folder.file("folder"), "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_FALSE(FileUtils::instance().getFileData(c.path, FileKind::Table, bytes, error));
        EXPECT_EQ(error, c.reason);
    }
}

// The readers of the engine refuse oversized files with one line naming the file and the reason.
TEST(FileUtils, OversizedResourcesCostOneLineNamingThem)
{
    TempFolder folder;
    FileUtils& files = FileUtils::instance();
    const std::string savedRoot = files.getResourceRoot();
    const std::vector<std::string> savedFolders = files.getSearchFolders();
    files.setResourceRoot(folder.path().string());
    // With no search folders the relative names below resolve against the temporary root alone.
    files.setSearchFolders({});
    sparseFile(folder, "ui/font1.plist", FileUtils::sizeLimit(FileKind::PropertyList) + 1);
    sparseFile(folder, "map/1_1.tmx", FileUtils::sizeLimit(FileKind::Map) + 1);
    sparseFile(folder, "ui/title.png", FileUtils::sizeLimit(FileKind::Picture) + 1);
    {
        // Lives only within these braces, so the log holds just what the three loads write.
        glacis::test::LogCapture log;
        EXPECT_FALSE(engine::PropertyList::load("ui/font1.plist"));
        EXPECT_FALSE(engine::TMXParser::load("map/1_1.tmx"));
        EXPECT_EQ(engine::TextureCache::instance().addImage("ui/title.png"), nullptr);
        // Three lines in total and one per name below: a reader that added a complaint of its own
        // to the loader's would break the total.
        ASSERT_EQ(log.lines.size(), 3u);
        for (const char* name : {"ui/font1.plist", "map/1_1.tmx", "ui/title.png"}) {
            EXPECT_EQ(log.count(std::string(name) + ": file larger than "), 1) << name;
        }
    }
    engine::TextureCache::instance().removeAllTextures();
    files.setResourceRoot(savedRoot);
    files.setSearchFolders(savedFolders);
}

}  // namespace
