// translate_tables ENGLISH_DB TEXTS OUT_DB: writes to OUT_DB a copy of every English table that
// has a cell TEXTS translates, with those cells translated and everything else as it stands.
// English cells without a translation are listed on the standard error: they show in English.
#include <tinyxml2.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tells words from cells such as numbers and lists, which need no translation and would only
// clutter the report. The unsigned char matters because std::isalpha is undefined for negative
// values other than EOF.
bool hasLetters(const std::string& text)
{
    for (unsigned char c : text)
        if (std::isalpha(c)) return true;
    return false;
}

// Returns whether any text below `node` was translated.
bool translate(tinyxml2::XMLNode* node, const std::map<std::string, std::string>& texts,
               std::set<std::string>& missing)
{
    bool changed = false;
    for (tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (tinyxml2::XMLText* text = child->ToText()) {
            const std::string english = text->Value();
            // The whole text has to match, including case and spaces; a cell that merely contains
            // a known text counts as missing.
            const auto found = texts.find(english);
            if (found != texts.end()) {
                text->SetValue(found->second.c_str());
                changed = true;
            } else if (hasLetters(english)) {
                // A set reports a text once, however many cells hold it, and in sorted order.
                missing.insert(english);
            }
        }
        // The recursive call stands before the "or" on purpose: the other way round, one
        // translated cell would stop the search of everything after it.
        changed = translate(child, texts, missing) || changed;
    }
    return changed;
}

}  // namespace

// Returns 2 for wrong usage and 1 when a file cannot be read, written or accepted. Missing
// translations are just reported and still give 0.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: translate_tables ENGLISH_DB TEXTS OUT_DB\n");
        return 2;
    }
    const fs::path english = argv[1], out = argv[3];
    tinyxml2::XMLDocument textsDocument;
    if (textsDocument.LoadFile(argv[2]) != tinyxml2::XML_SUCCESS) {
        std::fprintf(stderr, "translate_tables: %s: %s\n", argv[2], textsDocument.ErrorStr());
        return 1;
    }
    std::map<std::string, std::string> texts;
    const tinyxml2::XMLElement* root = textsDocument.RootElement();
    // A document without a root element yields no entries instead of dereferencing null.
    for (const tinyxml2::XMLElement* t = root ? root->FirstChildElement("t") : nullptr; t;
         t = t->NextSiblingElement("t")) {
        const char* from = t->Attribute("en");
        if (!from || !t->GetText()) {
            std::fprintf(stderr, "%s:%d: an entry needs an en text and a translation\n", argv[2], t->GetLineNum());
            return 1;
        }
        // emplace refuses a key that is already there, so a second entry for the same English text
        // stops the run rather than being silently ignored.
        if (!texts.emplace(from, t->GetText()).second) {
            std::fprintf(stderr, "%s:%d: \"%s\" is translated twice\n", argv[2], t->GetLineNum(), from);
            return 1;
        }
    }
    // The list is complete before anything is written, so no folder is being walked while its
    // files change.
    std::vector<fs::path> tables;
    for (const auto& entry : fs::directory_iterator(english))
        if (entry.path().extension() == ".xml") tables.push_back(entry.path());
    fs::create_directories(out);
    std::set<std::string> missing;
    for (const fs::path& table : tables) {
        tinyxml2::XMLDocument document;
        if (document.LoadFile(table.c_str()) != tinyxml2::XML_SUCCESS) {
            std::fprintf(stderr, "translate_tables: %s: %s\n", table.c_str(), document.ErrorStr());
            return 1;
        }
        const fs::path target = out / table.filename();
        if (!translate(&document, texts, missing)) {
            // A table without any translated cell gets no copy, and one left by an earlier run is
            // removed so that it does not linger. Removing a file that does not exist is no error.
            fs::remove(target);
            continue;
        }
        if (document.SaveFile(target.c_str()) != tinyxml2::XML_SUCCESS) {
            std::fprintf(stderr, "translate_tables: cannot write %s\n", target.c_str());
            return 1;
        }
    }
    for (const std::string& text : missing) std::fprintf(stderr, "%s: no translation of \"%s\"\n", argv[2], text.c_str());
    return 0;
}
