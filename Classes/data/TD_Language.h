#pragma once
// The language of the game's texts and pictures.
//
// English lives in the resource folders themselves and is the fallback for anything a language
// lacks. Another language is a folder "lang/<code>/" at the resource root that mirrors the
// resource folders with just the files it translates ("lang/zh/iphonehd/db/aboutInfo.xml"): its
// folders are searched first. So a new language is a new folder, and no code names it.
//
// The language played is the first available one of: the host's override (the command line, the
// page's address), the player's choice kept in the settings store, the system's language; else
// English.
#include <string>
#include <vector>

class TD_Language {
public:
    static constexpr const char* kFallback = "en";
    static constexpr const char* kFolder = "lang";
    static constexpr const char* kStoreKey = "language";

    // The language code of a locale name: "zh_CN.UTF-8", "zh-TW", "ZH" give "zh"; "C", "POSIX"
    // and anything without two or three letters first give "".
    static std::string fromLocale(const std::string& locale);
    // English first, then every folder under "<root>/lang" in name order.
    static std::vector<std::string> available(const std::string& root);
    // The first of `override`, `stored`, `system` that is available, else English.
    static std::string choose(const std::vector<std::string>& available, const std::string& override,
                              const std::string& stored, const std::string& system);
    // The search folders of `language`: its own copy of each base folder before the base folder.
    static std::vector<std::string> searchFolders(const std::string& language, const std::vector<std::string>& base);

    // What the host knows, told before the game launches.
    static void setSystemLanguage(const std::string& code);
    static void setOverride(const std::string& code);
    // Forgets what the host said and the language chosen, as at the process's start.
    static void reset();
    // Languages a host fetches only when they are chosen (a page's packages): offered by the
    // switch before their folders are there.
    static void setFetchable(const std::vector<std::string>& codes);
    // What the switch offers below `root`: the available languages and the fetchable ones, English
    // first, the rest in name order.
    static std::vector<std::string> offered(const std::string& root);
    // The language a launch would choose if every fetchable language were there: the one a
    // fetching host brings in before it launches.
    static std::string wanted();

    // Chooses the language for the resource root of the moment and searches its folders before
    // `base`, the platform's folders.
    static void apply(const std::vector<std::string>& base);
    static const std::string& current();
    // The options page's switch: the next offered language after the current one, kept in the
    // store and searched at once (a fetching host brings its files before the next frame). An
    // override no longer holds once the player chose.
    static const std::string& switchToNext();
};
