#include "content/LanguageChecks.h"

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
        auto& mine = files[language];
        std::error_code error;
        for (fs::recursive_directory_iterator at(folder, fs::directory_options::follow_directory_symlink, error), end; !error && at != end; at.increment(error)) {
            std::error_code kind;
            if (at->is_regular_file(kind)) mine.insert(fs::relative(at->path(), folder, kind).generic_string());
        }
    }
    return files;
}

void checkTexts(const tinyxml2::XMLNode* node, const std::string& file, Problems& p)
{
    for (const tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const tinyxml2::XMLText* text = child->ToText()) {
            const std::string original = text->Value();
            std::string trip = original;
            const bool passes = TD_Util::UTF8ToGBK(trip) >= 0 && TD_Util::GBKToUTF8(trip) >= 0 && trip == original;
            if (!passes)
                p.push_back({{file, child->GetLineNum()}, "\"" + original + "\" does not pass the GBK conversion unchanged"});
        }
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
            if (!font && !fs::is_regular_file(fs::path(root) / name, error))
                p.push_back({{file}, "has no English original " + name + ", so the game never reads it"});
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
    std::set<std::string> every;
    for (const auto& [language, mine] : files) every.insert(mine.begin(), mine.end());
    std::vector<std::string> gaps;
    for (const auto& [language, mine] : files)
        for (const std::string& name : every)
            if (!mine.count(name)) gaps.push_back("language " + language + " lacks " + name + ": English is shown");
    return gaps;
}

}  // namespace content
