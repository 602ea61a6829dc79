/*
 * Checks that a sound file is accepted only when it is exactly one complete Ogg stream from first
 * byte to last, and that each refusal gives its reason. Good input is generated on the spot, and
 * the broken cases are made by adding to it or cutting it.
 */
#include "engine/audio/SoundFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "support/OggFile.h"
#include "support/TempFolder.h"

namespace {

using engine::SoundFile;
using glacis::test::TempFolder;

// A page header that looks right but whose checksum is wrong, standing at the very end.
std::string forgedLastPage()
{
    std::string page = "OggS";
    // The zero bytes are built by count because a zero in a plain literal would end the text
    // there. The parts make 4 + 1 + 1 + 20 + 1 = 27 bytes, an Ogg page header without segments,
    // and the 4 is the flag for a stream's last page.
    page += std::string(1, '\0') + std::string(1, '\4') + std::string(20, '\0') + std::string(1, '\0');
    return page;
}

TEST(SoundFile, AcceptsOneWholeStreamAndMeasuresIt)
{
    TempFolder folder;
    ASSERT_TRUE(glacis::test::writeOggFile(folder.file("tone.ogg"), 0.5));
    std::string error;
    auto sound = SoundFile::read(folder.file("tone.ogg"), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_NEAR(sound->duration(), 0.5, 0.01);
    EXPECT_EQ(sound->bytes().size(), std::filesystem::file_size(folder.file("tone.ogg")));
}

TEST(SoundFile, RefusesBrokenStreamsWithTheReason)
{
    TempFolder folder;
    ASSERT_TRUE(glacis::test::writeOggFile(folder.file("tone.ogg"), 0.5));
    const std::string good = folder.read("tone.ogg");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The forged page would fool a check that only looks for a last page at the end of the file.
    const Case cases[] = {
        {"empty", "", "not an Ogg file"},
        {"text", "this is not an ogg stream", "not an Ogg file"},
        {"junk after the stream", good + std::string(3 << 20, '\x5a'), "followed by other data"},
        {"forged page after the stream", good + std::string(1000, '\0') + forgedLastPage(), "followed by other data"},
        {"cut short", good.substr(0, good.size() - 10), "cut short"},
        {"junk before the stream", "xx" + good, "not an Ogg file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SoundFile::fromBytes({c.bytes.begin(), c.bytes.end()}, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SoundFile, RefusesAFileLargerThanSoundsMayBeBeforeReadingIt)
{
    TempFolder folder;
    ASSERT_TRUE(glacis::test::writeOggFile(folder.file("big.ogg"), 0.5));
    // Sparse: the size costs no disk, and reading it would cost the whole limit in memory.
    std::filesystem::resize_file(folder.file("big.ogg"), engine::FileUtils::sizeLimit(engine::FileKind::Sound) + 1);
    std::string error;
    EXPECT_FALSE(SoundFile::read(folder.file("big.ogg"), error));
    // The grown file would also be refused for the data after its stream, so the wording is what
    // proves that the size check came first.
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
