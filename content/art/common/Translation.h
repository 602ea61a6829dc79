#pragma once
// The language a generator draws its texts in. Without one every text is drawn as written; with
// one (a language's texts file, content/lang/<code>.xml) each text it translates is drawn
// translated, in the language's font, and the pictures that drew none are not written again.
#include <map>
#include <set>
#include <string>

namespace art {

class Translation {
public:
    static Translation& instance();

    // Reads `<texts font="FAMILY"><t en="English">translation</t>...</texts>`; throws
    // std::runtime_error when the file is not one.
    void load(const std::string& file);
    bool active() const { return m_active; }

    // The translation of `english`, or `english` itself; a text translated marks the picture in
    // the making.
    std::string text(const std::string& english);
    // The family to draw `text` in: the language's font for a text beyond ASCII.
    std::string family(const std::string& text) const;
    // Whether a text was translated since the last call.
    bool takeTranslated();

private:
    std::map<std::string, std::string> m_texts;
    std::set<std::string> m_untranslated;
    std::string m_font;
    bool m_active = false;
    bool m_translated = false;
};

}  // namespace art
