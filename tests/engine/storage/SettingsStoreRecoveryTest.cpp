// What the store does with the files it finds in its folder at start: unreadable ones, broken ones,
// copies rescued before, temporary files of killed flushes, and a folder given relative.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::SettingsStore;
using glacis::test::LogCapture;
using glacis::test::TempFolder;
namespace fs = std::filesystem;

// Builds a whole store document with one integer under x. Tests also compare files with it byte
// for byte, which shows that nobody rewrote them.
std::string documentWithX(int value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <x>" + std::to_string(value) +
           "</x>\n</settings>\n";
}

// Lists the direct entries, sorted because directory iteration has no fixed order. Names with a
// leading dot are included, so a leftover temporary file shows up in the comparisons.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Root reads and writes whatever the modes say.
bool permissionsApply()
{
    return ::geteuid() != 0;
}

// A file of the store's in a state it cannot read, under the name `name`: what a test can make
// as any user, and a file behind a permission the game lacks (root reads it anyway).
struct UnreadableFile {
    const char* what;
    std::function<void(const TempFolder&, const std::string& name)> make;
    std::function<void(const TempFolder&, const std::string& name)> expectIntact;
};

std::vector<UnreadableFile> unreadableFiles()
{
    using Here = const TempFolder&;
    using Name = const std::string&;
    std::vector<UnreadableFile> cases = {
        {"a folder in its place", [](Here here, Name name) { here.write(name + "/inside", "kept"); },
         [](Here here, Name name) { EXPECT_EQ(here.read(name + "/inside"), "kept"); }},
        // Opening it would wait for a writer that never comes.
        {"a fifo", [](Here here, Name name) { ASSERT_EQ(::mkfifo(here.file(name).c_str(), 0600), 0); },
         [](Here here, Name name) { EXPECT_TRUE(fs::is_fifo(here.file(name))); }},
        // Reading /proc/self/mem at offset 0 fails with an I/O error for every user, root included.
        {"a file whose reads fail", [](Here here, Name name) { fs::create_symlink("/proc/self/mem", here.file(name)); },
         [](Here here, Name name) { EXPECT_EQ(fs::read_symlink(here.file(name)), "/proc/self/mem"); }},
        // A link is never followed, to read or to write: the file it names is not the game's.
        {"a link to a store elsewhere",
         [](Here here, Name name) {
             here.write("elsewhere/other.xml", documentWithX(7));
             fs::create_symlink(here.file("elsewhere/other.xml"), here.file(name));
         },
         [](Here here, Name name) {
             EXPECT_EQ(fs::read_symlink(here.file(name)), here.file("elsewhere/other.xml"));
             EXPECT_EQ(here.read("elsewhere/other.xml"), documentWithX(7));
         }},
        {"a link to nowhere",
         [](Here here, Name name) { fs::create_symlink(here.file("missing.xml"), here.file(name)); },
         [](Here here, Name name) {
             EXPECT_EQ(fs::read_symlink(here.file(name)), here.file("missing.xml"));
             EXPECT_FALSE(fs::exists(here.file("missing.xml")));
         }},
    };
    if (permissionsApply()) {
        cases.push_back({"a file without read permission",
                         [](Here here, Name name) {
                             here.write(name, documentWithX(25));
                             fs::permissions(here.file(name), fs::perms::none);
                         },
                         [](Here here, Name name) {
                             fs::permissions(here.file(name), fs::perms::owner_read | fs::perms::owner_write);
                             EXPECT_EQ(here.read(name), documentWithX(25));
                         }});
    }
    return cases;
}

TEST(SettingsStoreRecovery, AFileThatCannotBeReadIsLeftUntouchedAndNeverReplaced)
{
    for (const UnreadableFile& c : unreadableFiles()) {
        SCOPED_TRACE(c.what);
        TempFolder here;
        c.make(here, "settings.xml");
        here.write("settings.xml.bak", documentWithX(4));
        LogCapture log;
        SettingsStore store(here.path().string());
        // The run goes on with no settings rather than with anything older than the player's file.
        EXPECT_FALSE(store.hasKey("x"));
        EXPECT_EQ(store.isKeyInFile("x"), std::nullopt);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.mentions("cannot read " + store.getFilePath()));

        store.setIntegerForKey("x", 1);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(log.lines.size(), 1u) << "the start's line already said that nothing is saved";
        std::vector<std::string> names = namesIn(here.path());
        std::erase(names, "elsewhere");
        EXPECT_EQ(names, (std::vector<std::string>{"settings.xml", "settings.xml.bak"}));
        EXPECT_EQ(here.read("settings.xml.bak"), documentWithX(4));
        c.expectIntact(here, "settings.xml");
    }
}

// The store file broken, its backup unreadable: the backup may hold the player's progress, so
// nothing of this run may replace it, and the next start may still find it.
TEST(SettingsStoreRecovery, ABackupThatCannotBeReadIsNeverDeleted)
{
    for (const UnreadableFile& c : unreadableFiles()) {
        SCOPED_TRACE(c.what);
        TempFolder here;
        here.write("settings.xml", "<settings><x>3");
        c.make(here, "settings.xml.bak");
        LogCapture log;
        SettingsStore store(here.path().string());
        EXPECT_FALSE(store.hasKey("x"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.mentions("cannot be read either"));
        EXPECT_TRUE(log.mentions("saves none"));
        for (int save = 0; save < 3; ++save) {
            store.setIntegerForKey("x", save);
            EXPECT_FALSE(store.flush());
        }
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_FALSE(fs::exists(here.file("settings.xml")));
        EXPECT_EQ(here.read("settings.xml.corrupt"), "<settings><x>3");
        c.expectIntact(here, "settings.xml.bak");
    }
}

// Beside a good store file an unreadable backup is merely left alone: saves go on without one.
TEST(SettingsStoreRecovery, SavesGoOnBesideABackupThatCannotBeRead)
{
    for (const UnreadableFile& c : unreadableFiles()) {
        SCOPED_TRACE(c.what);
        TempFolder here;
        here.write("settings.xml", documentWithX(1));
        c.make(here, "settings.xml.bak");
        LogCapture log;
        SettingsStore store(here.path().string());
        EXPECT_EQ(store.getIntegerForKey("x"), 1);
        for (int save = 2; save < 5; ++save) {
            store.setIntegerForKey("x", save);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_EQ(SettingsStore(here.path().string()).getIntegerForKey("x"), 4);
        ASSERT_EQ(log.lines.size(), 1u) << "once a run";
        EXPECT_TRUE(log.mentions("the backup " + here.file("settings.xml.bak") + " cannot be read"));
        c.expectIntact(here, "settings.xml.bak");
    }
}

// Ten broken files in turn use up the rescue names, from settings.xml.corrupt through
// settings.xml.corrupt.1 to settings.xml.corrupt.9. An eleventh finds none free.
TEST(SettingsStoreRecovery, ABrokenFileNeverReplacesACopyRescuedBefore)
{
    TempFolder here;
    // The closing tags are left out so that the text does not parse, and the number tells the
    // rescued copies apart.
    auto broken = [](int i) { return "<settings><x>" + std::to_string(i); };
    auto rescueName = [](int i) { return "settings.xml.corrupt" + (i == 0 ? std::string() : "." + std::to_string(i)); };
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        here.write("settings.xml", broken(i));
        LogCapture log;
        SettingsStore store(here.path().string());
        // There is no backup during these rounds, so nothing is recovered and no new settings.xml
        // is written.
        EXPECT_FALSE(fs::exists(here.file("settings.xml")));
        EXPECT_EQ(here.read(rescueName(i)), broken(i));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.mentions("moved to " + here.file(rescueName(i))));
    }
    // All copies are compared again at the end, since a later round could have overwritten one
    // after its own check had passed.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(here.read(rescueName(i)), broken(i)) << rescueName(i);

    // Every name taken: the broken file stays where it is, and so it must not be written over.
    here.write("settings.xml", broken(10));
    here.write("settings.xml.bak", documentWithX(4));
    LogCapture log;
    SettingsStore store(here.path().string());
    // The backup still supplies the values for this run, but the flush below is refused: replacing
    // settings.xml would destroy the only copy of the eleventh broken file.
    EXPECT_EQ(store.getIntegerForKey("x"), 4);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("are all taken"));
    store.setIntegerForKey("y", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(here.read("settings.xml"), broken(10));
    EXPECT_EQ(here.read("settings.xml.bak"), documentWithX(4));
}

// Dies the moment its new document is complete, as a player's kill during a save would.
class KilledStore : public SettingsStore {
public:
    using SettingsStore::SettingsStore;

protected:
    // SIGKILL cannot be caught, so no destructor or cleanup runs and the temporary file stays
    // behind. The return value only satisfies the signature.
    bool beforeReplace(const std::string&) override
    {
        ::raise(SIGKILL);
        return true;
    }
};

TEST(SettingsStoreRecovery, TheTemporaryFileOfAKilledFlushIsRemovedAtTheNextStart)
{
    TempFolder here;
    {
        SettingsStore store(here.path().string());
        store.setIntegerForKey("x", 1);
        ASSERT_TRUE(store.flush());
    }
    for (int kill = 0; kill < 3; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KilledStore store(here.path().string());
            store.setIntegerForKey("x", 2);
            store.flush();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that exited normally would mean that its flush never reached beforeReplace(),
        // and no temporary file would have been left to test with.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    // Each killed flush left its file; the next start of each removed the one before.
    ASSERT_EQ(namesIn(here.path()).size(), 2u);

    LogCapture log;
    SettingsStore store(here.path().string());
    // The children's value 2 got no further than their temporary files.
    EXPECT_EQ(store.getIntegerForKey("x"), 1);
    EXPECT_EQ(namesIn(here.path()), std::vector<std::string>{"settings.xml"});
    EXPECT_TRUE(log.mentions("removed 1 temporary file(s)"));
}

TEST(SettingsStoreRecovery, OnlyTheStoresOwnTemporaryFilesAreRemoved)
{
    TempFolder here;
    TempFolder elsewhere;
    here.write("settings.xml", documentWithX(1));
    // A temporary name is a dot, the store's file name, another dot and exactly six letters or
    // digits.
    const std::vector<std::string> removed = {".settings.xml.Ab12Cd", ".settings.xml.ZZZZZZ", ".settings.xml.000000"};
    const std::vector<std::string> kept = {
        ".settings.xml.Ab12C",    // too short
        ".settings.xml.Ab12Cd7",  // too long
        ".settings.xml.Ab-2Cd",   // not mkstemp's letters
        ".settings.xml.Ab12Cd.bak", "settings.xml.Ab12Cd", ".other.xml.Ab12Cd", "notes.txt",
    };
    for (const std::string& name : removed) here.write(name, "x");
    for (const std::string& name : kept) here.write(name, "x");
    // The name fits, but the file lies one folder deeper, where the cleanup must not go.
    here.write("sub/.settings.xml.Ab12Cd", "x");
    // Dir123 and Lnk123 both fit the six-character pattern, so only the kind of entry, a folder or
    // a link, can spare them.
    fs::create_directory(here.file(".settings.xml.Dir123"));
    elsewhere.write("target", "x");
    fs::create_symlink(elsewhere.file("target"), here.file(".settings.xml.Lnk123"));

    LogCapture log;
    SettingsStore store(here.path().string());
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(here.file(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(here.file(name))) << name;
    EXPECT_TRUE(fs::exists(here.file("sub/.settings.xml.Ab12Cd")));
    EXPECT_TRUE(fs::is_directory(here.file(".settings.xml.Dir123")));
    EXPECT_TRUE(fs::is_symlink(here.file(".settings.xml.Lnk123")));
    EXPECT_TRUE(fs::exists(elsewhere.file("target")));
    EXPECT_EQ(store.getIntegerForKey("x"), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    // Three is the number of plain files with a fitting name; the folder and the link are not
    // counted.
    EXPECT_TRUE(log.mentions("removed 3 temporary file(s)"));
}

TEST(SettingsStoreRecovery, ARelativeFolderIsTakenFromTheWorkingDirectoryWhenItIsSet)
{
    TempFolder here;
    const fs::path before = fs::current_path();
    fs::current_path(here.path());
    // One store gets its folder from the constructor and the other from setDirectory(). The
    // leading dot and the trailing slash of the second must not show up in its path.
    SettingsStore store("save");
    SettingsStore other;
    other.setDirectory("./other/");
    // Going back before the checks exposes a path that is resolved only when it is used. The
    // working directory also belongs to the whole process, so later tests must not inherit this
    // one.
    fs::current_path(before);

    EXPECT_EQ(store.getFilePath(), (here.path() / "save" / "settings.xml").string());
    EXPECT_EQ(other.getFilePath(), (here.path() / "other" / "settings.xml").string());
    store.setIntegerForKey("x", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore((here.path() / "save").string()).getIntegerForKey("x"), 3);
}

// Fails its flushes while `interrupted` is set.
class InterruptibleStore : public SettingsStore {
public:
    using SettingsStore::SettingsStore;
    bool interrupted = false;

protected:
    // Returning false stops a flush after its new document is written and before settings.xml is
    // replaced. The same store can flush again once the flag is cleared.
    bool beforeReplace(const std::string&) override { return !interrupted; }
};

// isKeyInFile() tells what the store knows of the file, not what is set in memory. For y it stays
// false through the set and the failed flush, and turns true only when a flush succeeds.
TEST(SettingsStoreRecovery, TheFileIsReadOnceAndItsKeysFollowEveryFlush)
{
    TempFolder here;
    EXPECT_EQ(SettingsStore(here.path().string()).isKeyInFile("x"), std::nullopt) << "no file yet";

    here.write("settings.xml", documentWithX(1));
    InterruptibleStore store(here.path().string());
    EXPECT_EQ(store.isKeyInFile("x"), true);
    EXPECT_EQ(store.isKeyInFile("y"), false);
    store.setIntegerForKey("y", 2);
    EXPECT_EQ(store.isKeyInFile("y"), false) << "set, not written yet";
    store.interrupted = true;
    LogCapture interruption;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.isKeyInFile("y"), false) << "a failed flush leaves the file as it was";
    store.interrupted = false;
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.isKeyInFile("y"), true);

    // Broken under the store's feet: this run already read it and reads it no more.
    here.write("settings.xml", "garbage");
    LogCapture log;
    EXPECT_EQ(store.isKeyInFile("x"), true);
    EXPECT_EQ(store.getIntegerForKey("y"), 2);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
