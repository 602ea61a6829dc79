#pragma once
// Text drawn with a TrueType font into a texture. The font is a file name (".ttf"/".otf",
// resolved through FileUtils) or a family name such as "arial", resolved through fontconfig, or
// to the resource folder's "fonts/sans.ttf" where there is none.
// The text is rendered white and tinted by the node's colour, so setColor costs no re-render;
// the texture is made again only when text, font, size, dimensions or alignment change.
#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

class Label : public Sprite {
public:
    // Font sizes outside this range are clamped.
    static constexpr float kMinFontSize = 1;
    static constexpr float kMaxFontSize = 512;

    // A font that cannot be opened logs one line and gives an empty label (never null).
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    // With a width, lines wrap at it; with a height too, the text is placed inside the box by the
    // alignments (and cut at its edges). A zero height fits the box to the text.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                         TextAlignment hAlignment, VerticalTextAlignment vAlignment = VerticalTextAlignment::Top);

    bool initWithText(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                      TextAlignment hAlignment, VerticalTextAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }

private:
    void render();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
    Size m_dimensions;
    TextAlignment m_hAlignment = TextAlignment::Left;
    VerticalTextAlignment m_vAlignment = VerticalTextAlignment::Top;
};

}  // namespace engine
