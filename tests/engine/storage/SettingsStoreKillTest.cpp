// Saves must survive the process dying at any moment: a child stores progress in a loop through
// the real store and is killed without warning, many times over.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::SettingsStore;
using glacis::test::LogCapture;
using glacis::test::TempFolder;

// Stores "progress" = 1, 2, 3, ... and reports each value on `report` once its flush returned.
[[noreturn]] void storeForever(const std::string& folder, int report)
{
    SettingsStore store(folder);
    for (int progress = store.getIntegerForKey("progress", 0) + 1;; ++progress) {
        store.setIntegerForKey("progress", progress);
        store.setStringForKey("note", std::string(static_cast<std::size_t>(progress % 97), 'n'));
        if (!store.flush()) ::_exit(2);
        if (::write(report, &progress, sizeof progress) != sizeof progress) ::_exit(3);
    }
}

TEST(SettingsStoreKill, AKilledSaveNeverLosesAFlushedValueNorLeavesAnUnreadableStore)
{
    TempFolder folder;
    std::mt19937 random(20240517);
    int flushed = 0;
    for (int run = 0; run < 1000; ++run) {
        SCOPED_TRACE(run);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            storeForever(folder.path().string(), pipe[1]);
        }
        ::close(pipe[1]);
        // The kill lands wherever the child happens to be after a random number of its saves.
        const int saves = std::uniform_int_distribution<int>(0, 2)(random);
        for (int seen = 0, value = 0; seen < saves && ::read(pipe[0], &value, sizeof value) == sizeof value; ++seen) {
            flushed = value;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        for (int value = 0; ::read(pipe[0], &value, sizeof value) == sizeof value;) flushed = value;
        ::close(pipe[0]);

        LogCapture log;
        SettingsStore store(folder.path().string());
        for (const std::string& line : log.lines) {
            EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
        }
        // The flush the kill interrupted may or may not have landed; none before it is lost.
        const int stored = store.getIntegerForKey("progress", 0);
        ASSERT_GE(stored, flushed);
        ASSERT_LE(stored, flushed + 1);
        EXPECT_EQ(store.getStringForKey("note").size(), static_cast<std::size_t>(stored % 97));
        flushed = stored;
    }
}

// A disk that fills up: every write past a few bytes fails in the child, as on a full disk.
TEST(SettingsStoreKill, AFullDiskCostsOneLineAndKeepsTheValuesInMemoryAndTheFileIntact)
{
    TempFolder folder;
    {
        SettingsStore store(folder.path().string());
        store.setIntegerForKey("progress", 5);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = folder.read("settings.xml");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        LogCapture log;
        SettingsStore store(folder.path().string());
        store.setIntegerForKey("progress", 6);
        const bool saved = store.flush();
        const bool oneLine = log.lines.size() == 1 && log.mentions("cannot write");
        ::_exit(saved ? 11 : !oneLine ? 12 : store.getIntegerForKey("progress", 0) != 6 ? 13 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: saved, 12: not one line, 13: value lost";
    EXPECT_EQ(folder.read("settings.xml"), before);
    EXPECT_EQ(SettingsStore(folder.path().string()).getIntegerForKey("progress", 0), 5);
}

}  // namespace
