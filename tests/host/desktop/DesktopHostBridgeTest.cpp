// Where the desktop host's analytics events go: appended to a regular file of the save folder,
// and to nothing else that may stand under its name.
#include "DesktopHostBridge.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using glacis::test::LogCapture;
using glacis::test::TempFolder;
namespace fs = std::filesystem;

TEST(DesktopHostBridge, EventsAreAppendedToTheFileAsJsonLines)
{
    TempFolder save;
    // An earlier line is put in place so that a bridge which truncated the file would be noticed.
    save.write("analytics.jsonl", "{\"event\":\"earlier\"}\n");
    DesktopHostBridge bridge(save.path().string(), true);
    LogCapture log;
    bridge.sendEvent("loadGame");
    // The value holds quotes and a line break. Both must be escaped, since a raw line break would
    // split the event over two lines of the file.
    bridge.sendEvent("stageWin", "1_2 \"x\"\n");
    EXPECT_EQ(save.read("analytics.jsonl"),
              "{\"event\":\"earlier\"}\n{\"event\":\"loadGame\"}\n"
              "{\"event\":\"stageWin\",\"value\":\"1_2 \\\"x\\\"\\n\"}\n");
    EXPECT_EQ(log.count("analytics: {"), 2);
}

// Each case puts something else under the file's name, sends two events and then checks that the
// thing found there is unchanged.
TEST(DesktopHostBridge, AnythingButARegularFileIsRefusedWithOneLineAndNeverWaitedFor)
{
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> make;
        std::function<void(const TempFolder&)> expectUntouched;
    };
    // Shared by the two functions of the fifo case: one opens it, the other reads from it and
    // closes it.
    int reader = -1;
    const Case cases[] = {
        // Opening a fifo for writing waits for a reader unless it is told not to.
        {"a fifo nobody reads",
         [](const TempFolder& save) { ASSERT_EQ(::mkfifo(save.file("analytics.jsonl").c_str(), 0600), 0); },
         [](const TempFolder& save) { EXPECT_TRUE(fs::is_fifo(save.file("analytics.jsonl"))); }},
        {"a fifo with a reader",
         [&reader](const TempFolder& save) {
             ASSERT_EQ(::mkfifo(save.file("analytics.jsonl").c_str(), 0600), 0);
             // O_NONBLOCK lets the reading end open before there is a writer, and keeps the read
             // below from waiting.
             reader = ::open(save.file("analytics.jsonl").c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         },
         [&reader](const TempFolder&) {
             char byte = 0;
             // read() gives 0 when no writer has the fifo open and -1 when one has but sent
             // nothing. A byte that got through would give 1.
             EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the reader";
             ::close(reader);
         }},
        {"a link to a file elsewhere",
         [](const TempFolder& save) {
             save.write("elsewhere/target", "theirs\n");
             fs::create_symlink(save.file("elsewhere/target"), save.file("analytics.jsonl"));
         },
         [](const TempFolder& save) {
             // The link must be neither followed nor replaced by a regular file.
             EXPECT_EQ(save.read("elsewhere/target"), "theirs\n");
             EXPECT_TRUE(fs::is_symlink(save.file("analytics.jsonl")));
         }},
        {"a link to nowhere",
         [](const TempFolder& save) { fs::create_symlink(save.file("missing"), save.file("analytics.jsonl")); },
         [](const TempFolder& save) { EXPECT_FALSE(fs::exists(save.file("missing"))); }},
        {"a folder", [](const TempFolder& save) { save.write("analytics.jsonl/inside", "kept"); },
         [](const TempFolder& save) { EXPECT_EQ(save.read("analytics.jsonl/inside"), "kept"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, filled before the bridge is made, so the obstacle is there
        // from the start.
        TempFolder save;
        c.make(save);
        DesktopHostBridge bridge(save.path().string(), true);
        LogCapture log;
        bridge.sendEvent("loadGame");
        bridge.sendEvent("stageWin", "1_1");
        EXPECT_EQ(log.count("analytics: {"), 2) << "each event is still logged";
        // Two events, yet the path is logged once: the refusal is not repeated for the second
        // event.
        EXPECT_EQ(log.count(bridge.getAnalyticsPath()), 1);
        c.expectUntouched(save);
    }
}

}  // namespace
