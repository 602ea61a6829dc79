/*
 * Compares each language's folder with the English resources at the root, in two passes that share
 * the listing from languageFiles. checkLanguageFiles gives problems: files with no English
 * counterpart, XML that does not parse and texts that the GBK conversion changes. languageGaps
 * gives notes: files another language has, and table texts missing or still equal to the English.
 * For the texts it runs the same table loaders on the root and on the language's folder, then
 * pairs the records by a label such as "turret 101 name".
 */
#include "content/LanguageChecks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include <tinyxml2.h>

#include "data/TD_Language.h"
#include "data/TD_Util.h"

namespace fs = std::filesystem;

namespace content {
namespace {

// The files of each language other than English, as paths relative to its folder.
std::map<std::string, std::set<std::string>> languageFiles(const std::string& root)
{
    std::map<std::string, std::set<std::string>> files;
    for (const std::string& language : TD_Language::available(root)) {
        if (language == TD_Language::kFallback) continue;
        const fs::path folder = fs::path(root) / TD_Language::kFolder / language;
        // The entry is made before the walk, so a language whose folder is empty or cannot be
        // opened still counts as a language and has its gaps listed.
        auto& mine = files[language];
        std::error_code error;
        // The error-code forms keep a bad folder from throwing. A failed step ends the walk, and
        // the files found up to then stay listed.
        for (fs::recursive_directory_iterator at(folder, fs::directory_options::follow_directory_symlink, error), end; !error && at != end; at.increment(error)) {
            std::error_code kind;
            // Relative names with forward slashes, as in "iphonehd/db/paota.xml", can be compared
            // between languages and appended to the root to find the English file.
            if (at->is_regular_file(kind)) mine.insert(fs::relative(at->path(), folder, kind).generic_string());
        }
    }
    return files;
}

// The unsigned char matters: isalpha is undefined for the negative values that UTF-8 bytes can
// have as plain char. A text such as "120" gives false.
bool hasLetters(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// A text a player reads in the tables, as the game's loaders give it: what it is ("turret 101
// help"), the text and the place of its record.
struct TableText {
    // `what` is also the key that pairs a text with its translation, so it must come out the same
    // for each language and differ within a table.
    std::string what, text;
    Place place;
};
using TableTexts = std::map<std::string, std::vector<TableText>>;  // by table

// Takes the English root or a language's folder, since both are laid out alike. All three table
// keys exist in the result even when nothing could be loaded, and addTextGaps relies on that.
TableTexts tableTexts(const std::string& root)
{
    TableTexts texts;
    Problems ignored;  // a table the game cannot read is the resource check's problem
    auto& turrets = texts["db/paota.xml"];
    for (const auto& [id, t] : loadTurrets(root, ignored)) {
        const std::string turret = "turret " + std::to_string(id) + " ";
        turrets.push_back({turret + "name", t.name, t.place});
        turrets.push_back({turret + "notice", t.notice, t.place});
        turrets.push_back({turret + "help", t.help, t.place});
    }
    auto& enemies = texts["db/diren.xml"];
    for (const auto& [id, e] : loadEnemies(root, ignored)) {
        const std::string enemy = "enemy " + std::to_string(id) + " ";
        enemies.push_back({enemy + "name", e.name, e.place});
        for (std::size_t i = 0; i < e.helpLines.size(); ++i)
            enemies.push_back({enemy + "help line " + std::to_string(i + 1), e.helpLines[i], e.place});
    }
    auto& about = texts["db/aboutInfo.xml"];
    const std::vector<std::string> lines = loadAbout(root, ignored);
    for (std::size_t i = 0; i < lines.size(); ++i)
        about.push_back({"about line " + std::to_string(i + 1), lines[i], Place{resource(root, "db/aboutInfo.xml")}});
    return texts;
}

std::string relativeTo(const std::string& root, const std::string& file)
{
    // When no relative path can be formed the name comes back as given, so a message still names
    // the file.
    std::error_code error;
    const fs::path relative = fs::relative(file, root, error);
    return error ? file : relative.generic_string();
}

// The texts of `language` that are still the English ones (with letters in them, so not a
// number). A table the language has no copy of is one gap.
void addTextGaps(const std::string& root, const std::string& language, const TableTexts& english,
                 std::set<std::string>& gaps)
{
    const std::string folder = (fs::path(root) / TD_Language::kFolder / language).string();
    const TableTexts mine = tableTexts(folder);
    for (const auto& [table, texts] : english) {
        // An English table that gave no texts leaves nothing to translate, so its absence from the
        // language is no gap here.
        if (texts.empty()) continue;
        std::error_code error;
        if (!fs::is_regular_file(resource(folder, table), error)) {
            // Worded exactly like the missing-file note in languageGaps, so the set merges the two
            // when both find the same table missing.
            gaps.insert("language " + language + " lacks " + relativeTo(root, resource(root, table)) +
                        ": English is shown");
            continue;
        }
        std::map<std::string, std::string> translated;
        for (const TableText& t : mine.at(table)) translated[t.what] = t.text;
        for (const TableText& t : texts) {
            const auto found = translated.find(t.what);
            // A gap is a text with letters whose label is missing or whose text is equal. If
            // "turret 101 name" is "Ice" in English, "Ice" or no record is noted and "Eis" is not.
            if (!hasLetters(t.text) || (found != translated.end() && found->second != t.text)) continue;
            gaps.insert("language " + language + " lacks a translation of the " + t.what + " \"" + t.text + "\" (" +
                        relativeTo(root, t.place.file) + ":" + std::to_string(t.place.line) + "): English is shown");
        }
    }
}

void checkRoundTrip(const std::string& original, const std::string& file, int line, Problems& p)
{
    // Both conversions work on this copy, so the original stays for the comparison. A negative
    // result from the first skips the second and counts as a failure.
    std::string trip = original;
    const bool passes = TD_Util::UTF8ToGBK(trip) >= 0 && TD_Util::GBKToUTF8(trip) >= 0 && trip == original;
    if (!passes) p.push_back({{file, line}, "\"" + original + "\" does not pass the GBK conversion unchanged"});
}

// Every text and attribute value: a table may keep a shown text in either.
void checkTexts(const tinyxml2::XMLNode* node, const std::string& file, Problems& p)
{
    // Recursion starts at the document and goes down through each child. XML comments are neither
    // text nor element, so their own wording is not tested.
    for (const tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const tinyxml2::XMLText* text = child->ToText()) checkRoundTrip(text->Value(), file, child->GetLineNum(), p);
        if (const tinyxml2::XMLElement* element = child->ToElement())
            for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
                checkRoundTrip(a->Value(), file, a->GetLineNum(), p);
        checkTexts(child, file, p);
    }
}

}  // namespace

Problems checkLanguageFiles(const std::string& root)
{
    Problems p;
    for (const auto& [language, files] : languageFiles(root)) {
        const fs::path folder = fs::path(root) / TD_Language::kFolder / language;
        for (const std::string& name : files) {
            const std::string file = (folder / name).string();
            std::error_code error;
            // A language's font is its own: English labels draw with the system's or the page's.
            const bool font = name.find("/fonts/") != std::string::npos;
            // The slash before "fonts" is part of the match: "iphonehd/fonts/a.ttf" is exempt, but
            // a "fonts" folder directly below the language's folder is not.
            if (!font && !fs::is_regular_file(fs::path(root) / name, error))
                p.push_back({{file}, "has no English original " + name + ", so the game never reads it"});
            // Other files need only the English counterpart; the comparison is case-sensitive, so
            // ".XML" is not parsed.
            if (fs::path(name).extension() != ".xml") continue;
            tinyxml2::XMLDocument document;
            if (document.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS)
                p.push_back({{file, document.ErrorLineNum()}, "cannot be read as XML"});
            else
                checkTexts(&document, file, p);
        }
    }
    return p;
}

std::vector<std::string> languageGaps(const std::string& root)
{
    const auto files = languageFiles(root);
    // The union over the languages, not the list of English files: a file that no language has
    // copied is no gap, and with a single language this step finds none.
    std::set<std::string> every;
    for (const auto& [language, mine] : files) every.insert(mine.begin(), mine.end());
    std::set<std::string> gaps;
    for (const auto& [language, mine] : files)
        for (const std::string& name : every)
            if (!mine.count(name)) gaps.insert("language " + language + " lacks " + name + ": English is shown");
    // Without languages there is nothing to compare, so the English tables are not loaded.
    if (files.empty()) return {};
    const TableTexts english = tableTexts(root);
    for (const auto& [language, mine] : files) addTextGaps(root, language, english, gaps);
    return {gaps.begin(), gaps.end()};
}

}  // namespace content
