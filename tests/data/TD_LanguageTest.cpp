/*
 * Checks how the game picks its language and how that choice decides which copy of a resource file
 * is found. First come the pure steps: a locale name is cut to a code, wishes are matched against
 * the languages at hand, and a language becomes a list of search folders. The fixture then runs
 * them through process-wide state. There apply() prefers the override to the stored choice and
 * that to the system's language, so override and system language are set before it.
 */
#include "data/TD_Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;

TEST(TD_Language, ReadsTheLanguageOfALocaleName)
{
    // The code is the letters before the first separator, in lower case: "ZH" gives "zh" and
    // "en_GB.utf8@euro" gives "en". A digit or a path such as "../x" gives no code, which matters
    // because codes end up in folder names.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zh_CN.UTF-8", "zh"}, {"zh-TW", "zh"}, {"ZH", "zh"},  {"en_GB.utf8@euro", "en"}, {"fil_PH", "fil"},
        {"C", ""},             {"POSIX", ""},   {"C.UTF-8", ""}, {"", ""},                {"zh1", ""},
        {"de2", ""},           {"../x", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(TD_Language::fromLocale(locale), code) << locale;
}

TEST(TD_Language, ChoosesTheFirstAvailableWishElseEnglish)
{
    const Strings available = {"en", "zh"};
    struct Case {
        std::string override, stored, system, chosen;
    };
    // Fields are override, stored, system and the expected pick. A wish that is empty or not
    // available is passed over, so {"de", "", "zh"} skips "de" and takes "zh", while {"", "fr",
    // ""} runs out of wishes and ends at "en".
    const std::vector<Case> cases = {
        {"", "", "zh", "zh"},   {"", "", "de", "en"},   {"", "", "", "en"},    {"en", "", "zh", "en"},
        {"", "en", "zh", "en"}, {"zh", "en", "", "zh"}, {"de", "", "zh", "zh"}, {"", "fr", "", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TD_Language::choose(available, c.override, c.stored, c.system), c.chosen)
            << c.override << "/" << c.stored << "/" << c.system;
}

TEST(TD_Language, SearchesALanguagesCopyBeforeEachBaseFolder)
{
    EXPECT_EQ(TD_Language::searchFolders("en", {"iphonehd"}), Strings{"iphonehd"});
    // Each copy sits directly before its own base folder, so an English file in "iphonehd" still
    // wins over a Chinese one in "iphone".
    EXPECT_EQ(TD_Language::searchFolders("zh", {"iphonehd", "iphone"}),
              (Strings{"lang/zh/iphonehd", "iphonehd", "lang/zh/iphone", "iphone"}));
}

TEST(TD_Language, FindsTheLanguagesAmongTheFoldersOfTheLanguageFolder)
{
    glacis::test::TempFolder root;
    root.write("lang/zh/iphonehd/db/a.xml", "<a/>");
    root.write("lang/fr/iphonehd/db/a.xml", "<a/>");
    root.write("lang/en/iphonehd/db/a.xml", "<a/>");
    root.write("lang/notes.txt", "a file is no language");
    root.write("lang/old_zh/x", "nor is a folder named otherwise");
    EXPECT_EQ(TD_Language::available(root.path().string()), (Strings{"en", "fr", "zh"}));
    glacis::test::TempFolder empty;
    // English needs no folder under "lang": a root with nothing in it still offers it.
    EXPECT_EQ(TD_Language::available(empty.path().string()), Strings{"en"});
}

class TD_LanguageChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language, resource root and settings are shared by the whole process, so a choice left
        // by another test must go before the folders are set.
        glacis::test::resetProcessState();
        root.write("iphonehd/db/about.xml", "english");
        root.write("iphonehd/db/only.xml", "english only");
        root.write("lang/zh/iphonehd/db/about.xml", "chinese");
        engine::FileUtils::instance().setResourceRoot(root.path().string());
        engine::SettingsStore::instance().setDirectory(save.path().string());
    }
    void TearDown() override { glacis::test::resetProcessState(); }

    static std::string about() { return glacis::test::TempFolder::readFile(path("db/about.xml")); }
    static std::string path(const std::string& name)
    {
        return engine::FileUtils::instance().fullPathForFilename(name);
    }

    glacis::test::TempFolder root, save;
};

TEST_F(TD_LanguageChoice, TheSystemsLanguageShowsItsFilesAndEnglishForTheRest)
{
    TD_Language::setSystemLanguage("zh");
    TD_Language::apply({"iphonehd"});
    EXPECT_EQ(TD_Language::current(), "zh");
    EXPECT_EQ(about(), "chinese");
    EXPECT_EQ(glacis::test::TempFolder::readFile(path("db/only.xml")), "english only");
}

TEST_F(TD_LanguageChoice, TheSwitchIsKeptAndOutranksTheSystemButNotAnOverride)
{
    TD_Language::setSystemLanguage("zh");
    TD_Language::apply({"iphonehd"});
    EXPECT_EQ(TD_Language::switchToNext(), "en");
    EXPECT_EQ(about(), "english");

    // The next launch reads the choice from the store's file.
    engine::SettingsStore::instance().setDirectory(save.path().string());
    TD_Language::apply({"iphonehd"});
    EXPECT_EQ(TD_Language::current(), "en");
    TD_Language::setOverride("zh");
    TD_Language::apply({"iphonehd"});
    EXPECT_EQ(about(), "chinese");

    // The switch steps through the sorted list and wraps round, from the override's "zh" to "en"
    // and back; the override does not hold it.
    EXPECT_EQ(TD_Language::switchToNext(), "en");
    EXPECT_EQ(TD_Language::switchToNext(), "zh");
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey(TD_Language::kStoreKey), "zh");
}

TEST_F(TD_LanguageChoice, AFetchableLanguageIsOfferedAndWantedBeforeItsFilesAreThere)
{
    // "en" is there already and "../x" is no code, so the list gains only "fr".
    TD_Language::setFetchable({"fr", "zh", "en", "../x"});
    EXPECT_EQ(TD_Language::offered(root.path().string()), (Strings{"en", "fr", "zh"}));
    TD_Language::setSystemLanguage("fr");
    EXPECT_EQ(TD_Language::wanted(), "fr");
    // A launch without the files plays in English, and the files are searched once they came.
    TD_Language::apply({"iphonehd"});
    EXPECT_EQ(TD_Language::current(), "en");
    EXPECT_EQ(TD_Language::switchToNext(), "fr");
    // Written after the switch and found without another apply(): the folder of "fr" is searched
    // although it did not exist when the language was chosen.
    root.write("lang/fr/iphonehd/db/about.xml", "french");
    EXPECT_EQ(about(), "french");
    EXPECT_EQ(TD_Language::switchToNext(), "zh");
    EXPECT_EQ(TD_Language::switchToNext(), "en");
    // The player's choice outranks the system's in what a fetching host brings first.
    TD_Language::setFetchable({"fr"});
    EXPECT_EQ(TD_Language::switchToNext(), "fr");
    TD_Language::setSystemLanguage("zh");
    EXPECT_EQ(TD_Language::wanted(), "fr");
}

TEST_F(TD_LanguageChoice, AnOverrideWithoutResourcesFallsThroughToEnglish)
{
    TD_Language::setOverride("de");
    TD_Language::apply({"iphonehd"});
    EXPECT_EQ(TD_Language::current(), "en");
    EXPECT_EQ(about(), "english");
}

}  // namespace
