/*
 * Decides which language is played and turns the choice into the ordered folder list given to
 * FileUtils. apply remembers the base folders, chooses among the languages present on disk and
 * starts the search. switchToNext steps through the offered list, stores the result and reuses the
 * remembered base folders, so apply has to run before it. Fetchable codes widen offered, wanted
 * and the switch, but not apply. All of this shares one State object.
 */
#include "data/TD_Language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {
// current starts as English, so it can be asked for before apply has run; base is kept because the
// switch is not given the folders again.
struct State {
    std::string system;
    std::string override;
    std::string current = TD_Language::kFallback;
    std::vector<std::string> base;
    std::vector<std::string> fetchable;
};

State& state()
{
    static State s;
    return s;
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

void search(const std::string& language)
{
    engine::log("language: %s", language.c_str());
    // The current language and the search folders change together here, so the two agree after
    // apply and after a switch.
    state().current = language;
    engine::FileUtils::instance().setSearchFolders(TD_Language::searchFolders(language, state().base));
}
}  // namespace

std::string TD_Language::fromLocale(const std::string& locale)
{
    // Counts the leading letters. The casts to unsigned char are needed because isalpha is
    // undefined for negative char values.
    std::size_t letters = 0;
    while (letters < locale.size() && std::isalpha(static_cast<unsigned char>(locale[letters]))) ++letters;
    if (letters < 2 || letters > 3) return {};
    // A code must be the whole string or be followed by one of these separators, so "zh1" gives an
    // empty result.
    if (letters < locale.size() && locale[letters] != '_' && locale[letters] != '-' && locale[letters] != '.' &&
        locale[letters] != '@')
        return {};
    std::string code = locale.substr(0, letters);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::vector<std::string> TD_Language::available(const std::string& root)
{
    std::vector<std::string> found;
    std::error_code error;
    // With the error code given, a missing language folder yields an empty range instead of an
    // exception, and the result is English alone.
    for (const auto& entry : fs::directory_iterator(fs::path(root) / kFolder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        // Comparing the name with its own code accepts just two or three lower-case letters: "ZH"
        // and "zh_CN" are passed over. English is left out because it is put in front below.
        if (entry.is_directory(kind) && fromLocale(name) == name && name != kFallback) found.push_back(name);
    }
    // Sorting comes before the insertion, otherwise a code such as "de" would end up ahead of
    // English.
    std::sort(found.begin(), found.end());
    found.insert(found.begin(), kFallback);
    return found;
}

std::string TD_Language::choose(const std::vector<std::string>& available, const std::string& override,
                                const std::string& stored, const std::string& system)
{
    for (const std::string* wish : {&override, &stored, &system})
        if (!wish->empty() && contains(available, *wish)) return *wish;
    return kFallback;
}

std::vector<std::string> TD_Language::searchFolders(const std::string& language, const std::vector<std::string>& base)
{
    std::vector<std::string> folders;
    for (const std::string& folder : base) {
        // The base folders "a" and "b" with "zh" give "lang/zh/a", "a", "lang/zh/b", "b". Pairing
        // them this way keeps the precedence of the base folders: a translation under "b" does not
        // hide a file in "a".
        if (language != kFallback) folders.push_back(std::string(kFolder) + "/" + language + "/" + folder);
        folders.push_back(folder);
    }
    return folders;
}

void TD_Language::setSystemLanguage(const std::string& code)
{
    state().system = code;
}

void TD_Language::setOverride(const std::string& code)
{
    state().override = code;
}

void TD_Language::reset()
{
    // Clears the base folders and fetchable codes too, but touches neither the settings store nor
    // the folders FileUtils is searching.
    state() = State{};
}

void TD_Language::setFetchable(const std::vector<std::string>& codes)
{
    state().fetchable.clear();
    for (const std::string& code : codes)
        if (fromLocale(code) == code && code != kFallback) state().fetchable.push_back(code);
}

std::vector<std::string> TD_Language::offered(const std::string& root)
{
    std::vector<std::string> languages = available(root);
    // The check also drops codes given twice.
    for (const std::string& code : state().fetchable)
        if (!contains(languages, code)) languages.push_back(code);
    // Skipping the first element is valid because available puts English there even when nothing
    // else is found.
    std::sort(languages.begin() + 1, languages.end());
    return languages;
}

std::string TD_Language::wanted()
{
    const State& s = state();
    return choose(offered(engine::FileUtils::instance().getResourceRoot()), s.override,
                  engine::SettingsStore::instance().getStringForKey(kStoreKey), s.system);
}

void TD_Language::apply(const std::vector<std::string>& base)
{
    State& s = state();
    // Has to be set before search, which builds its folder list from it.
    s.base = base;
    const auto languages = available(engine::FileUtils::instance().getResourceRoot());
    const std::string stored = engine::SettingsStore::instance().getStringForKey(kStoreKey);
    if (!s.override.empty() && !contains(languages, s.override))
        engine::log("language %s has no resources; the choice falls through", s.override.c_str());
    search(choose(languages, s.override, stored, s.system));
}

const std::string& TD_Language::current()
{
    return state().current;
}

const std::string& TD_Language::switchToNext()
{
    const auto languages = offered(engine::FileUtils::instance().getResourceRoot());
    auto at = std::find(languages.begin(), languages.end(), state().current);
    // Wraps from the last language to the first, and a current language that is not offered also
    // leads to the first. The reference points into the local list, so the function returns
    // current() instead.
    const std::string& next = (at == languages.end() || at + 1 == languages.end()) ? languages.front() : *(at + 1);
    // An override left in place would win over the stored choice at the next apply.
    state().override.clear();
    auto& store = engine::SettingsStore::instance();
    store.setStringForKey(kStoreKey, next);
    store.flush();
    search(next);
    return current();
}
