/*
 * Keeps one process-wide table from English texts to another language, filled by load and
 * consulted whenever a text is measured or drawn. A successful lookup raises a flag that
 * takeTranslated reads and lowers, which tells the caller whether the work since its last call
 * used a translation.
 */
#include "common/Translation.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include <tinyxml2.h>

namespace art {

namespace {
constexpr const char* kHouseFont = "Liberation Sans";
}

Translation& Translation::instance()
{
    static Translation translation;
    return translation;
}

void Translation::load(const std::string& file)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS)
        throw std::runtime_error(file + ": " + document.ErrorStr());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || !root->Attribute("font")) throw std::runtime_error(file + ": the texts name no font");
    m_font = root->Attribute("font");
    for (const tinyxml2::XMLElement* t = root->FirstChildElement("t"); t; t = t->NextSiblingElement("t")) {
        if (!t->Attribute("en") || !t->GetText())
            throw std::runtime_error(file + ":" + std::to_string(t->GetLineNum()) + ": an entry needs both texts");
        // The strings are copied because the parsed document is gone when load returns. If an
        // English text is repeated, its last entry wins.
        m_texts[t->Attribute("en")] = t->GetText();
    }
    m_active = true;
}

std::string Translation::text(const std::string& english)
{
    const auto found = m_texts.find(english);
    if (found == m_texts.end()) {
        // Translations come back through here when their width is measured: only English is news.
        const bool words = std::any_of(english.begin(), english.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        const bool ascii = std::all_of(english.begin(), english.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // insert succeeds once per text, so a missing one is reported a single time however often
        // it is measured.
        if (m_active && words && ascii && m_untranslated.insert(english).second)
            std::fprintf(stderr, "no translation of \"%s\": drawn in English\n", english.c_str());
        return english;
    }
    m_translated = true;
    return found->second;
}

std::string Translation::family(const std::string& text) const
{
    // In UTF-8 every byte of a non-ASCII character is 0x80 or above; one such byte puts the whole
    // text in the language's font.
    for (unsigned char c : text)
        if (c >= 0x80 && !m_font.empty()) return m_font;
    return kHouseFont;
}

bool Translation::takeTranslated()
{
    const bool was = m_translated;
    m_translated = false;
    return was;
}

}  // namespace art
