/*
 * Turns a string into a texture that the sprite base draws. Each setter that changes a value calls
 * render, which resolves the font name to a file, takes the open font from a process-wide cache,
 * lets SDL_ttf draw the lines, and copies the result into a box when the requested dimensions
 * differ from the text. Whatever fails on the way leaves the label without a texture instead of
 * making it invalid. The cached fonts are shared between labels, so a setting made on a font must
 * be made again before each use.
 */
#include "engine/nodes/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>
#if GLACIS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#if GLACIS_FONTCONFIG
// Read by the leak checker of sanitizer builds, in every program that draws text: fontconfig keeps
// blocks of its parsed configuration that no pointer reaches any more, once per process, on the
// first font lookup. Nothing of ours is hidden by it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

namespace engine {

namespace {

// Decides whether a name is looked up as a file or as a family. A slash anywhere is enough,
// otherwise the extension decides, ignoring case: "Title.TTF" is a file, while "arial" and
// "Name.bold" are families.
bool namesFontFile(const std::string& name)
{
    if (name.find('/') != std::string::npos) return true;
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

// Where the system has no font configuration (a browser page), family names fall back to the
// sans-serif font shipped in the resource folder.
constexpr const char* kShippedFont = "fonts/sans.ttf";

#if GLACIS_FONTCONFIG
std::string systemFontForFamily(const std::string& family)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    // Both substitutions have to come before FcFontMatch, which expects a completed pattern. The
    // match is the nearest installed font, so an unknown family usually still yields a file, only
    // of another face.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed.
        path = reinterpret_cast<const char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}
#else
std::string systemFontForFamily(const std::string&)
{
    return {};
}
#endif

std::string fontFileForFamily(const std::string& family)
{
    std::string path = systemFontForFamily(family);
    return path.empty() ? FileUtils::instance().fullPathForFilename(kShippedFont) : path;
}

// Open fonts by file and point size. They stay open for the life of the program: labels come
// and go far more often than fonts.
TTF_Font* openFont(const std::string& fontName, int pointSize)
{
    // Allocated and never deleted, so no destructor runs on the maps at exit.
    static auto* resolved = new std::unordered_map<std::string, std::string>;
    static auto* fonts = new std::map<std::pair<std::string, int>, TTF_Font*>;
    // A failed start is not cached: the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("label: cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    // A font that failed stays failed: one log line per name (or size) that fails, not one per
    // label.
    auto known = resolved->find(fontName);
    // An empty path is stored as well, and marks the name as not found.
    if (known == resolved->end()) {
        std::string path = namesFontFile(fontName) ? FileUtils::instance().fullPathForFilename(fontName)
                                                   : fontFileForFamily(fontName);
        if (path.empty()) log("label: cannot find font %s", fontName.c_str());
        known = resolved->emplace(fontName, path).first;
    }
    const std::string& path = known->second;
    if (path.empty()) return nullptr;
    // Keyed by the resolved path, so two names that lead to the same file share one open font.
    auto open = fonts->find({path, pointSize});
    if (open != fonts->end()) return open->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    // A null font is stored too, which is how a failed size is remembered.
    fonts->emplace(std::make_pair(path, pointSize), font);
    if (!font) log("label: cannot open font %s: %s", fontName.c_str(), TTF_GetError());
    return font;
}

int wrappedAlign(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Rounds to whole pixels and limits the result to what a texture may measure. Negative values
// become 0, which render takes as "no limit in this direction": 100.6 gives 101, and -3 gives 0.
int clampDimension(float value)
{
    return static_cast<int>(std::clamp(std::lround(value), 0L, static_cast<long>(Texture2D::kMaxDimension)));
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, {}, TextAlignment::Left, VerticalTextAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     TextAlignment hAlignment, VerticalTextAlignment vAlignment)
{
    auto* label = new Label;
    if (!label->initWithText(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

// Sets the fields directly instead of through the setters, so the text is rendered once and not
// once per property. A missing font does not make it fail; only Sprite::init does.
bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                         TextAlignment hAlignment, VerticalTextAlignment vAlignment)
{
    if (!Sprite::init()) return false;
    m_text = text;
    m_fontName = fontName;
    // clamp would pass a NaN through, so sizes that are not finite are caught first and become the
    // minimum, infinity included.
    m_fontSize = std::isfinite(fontSize) ? std::clamp(fontSize, kMinFontSize, kMaxFontSize) : kMinFontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    render();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == m_text) return;
    m_text = text;
    render();
}

void Label::setFontName(const std::string& fontName)
{
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    render();
}

void Label::setFontSize(float fontSize)
{
    float clamped = std::isfinite(fontSize) ? std::clamp(fontSize, kMinFontSize, kMaxFontSize) : kMinFontSize;
    // Compared after clamping: going from 600 to 700 stays at 512 and renders nothing.
    if (clamped == m_fontSize) return;
    m_fontSize = clamped;
    render();
}

void Label::setDimensions(Size dimensions)
{
    if (dimensions == m_dimensions) return;
    m_dimensions = dimensions;
    render();
}

void Label::setHorizontalAlignment(TextAlignment alignment)
{
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    render();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment)
{
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    render();
}

// Rebuilds the texture from the current fields. Every exit sets both texture and rectangle, so no
// picture of an earlier text remains.
void Label::render()
{
    int boxWidth = clampDimension(m_dimensions.width);
    int boxHeight = clampDimension(m_dimensions.height);
    // The rectangle keeps the requested box even without a picture; a dimension left at 0 stays 0.
    auto showNothing = [&] {
        setTexture(nullptr);
        setTextureRect(Rect(0, 0, static_cast<float>(boxWidth), static_cast<float>(boxHeight)));
    };
    // Fonts open at whole point sizes, so 12.2 and 12.4 both draw at 12, and 12.5 at 13.
    TTF_Font* font = openFont(m_fontName, static_cast<int>(std::lround(m_fontSize)));
    if (!font || m_text.empty()) {
        showNothing();
        return;
    }
    // Set on every render, because another label may have left its own alignment on the shared
    // font.
    TTF_SetFontWrappedAlign(font, wrappedAlign(m_hAlignment));
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(boxWidth));
    if (!text) {
        log("label: cannot render text in %s: %s", m_fontName.c_str(), TTF_GetError());
        showNothing();
        return;
    }
    // Checks the text itself, before the box is applied: text beyond the limit is refused even if
    // a small box would have cut it down.
    if (text->w > Texture2D::kMaxDimension || text->h > Texture2D::kMaxDimension) {
        log("label: text in %s too large to draw", m_fontName.c_str());
        SDL_FreeSurface(text);
        showNothing();
        return;
    }
    // A box larger or smaller than the text: place the text in it by the alignments.
    int width = boxWidth > 0 ? boxWidth : text->w;
    int height = boxHeight > 0 ? boxHeight : text->h;
    SDL_Surface* picture = text;
    // If the sizes agree, the text surface serves as the picture and no copy is made.
    if (width != text->w || height != text->h) {
        picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!picture) {
            SDL_FreeSurface(text);
            showNothing();
            return;
        }
        // A 120 by 30 text in a box 200 wide goes to x = 40 when centred and x = 80 when
        // right-aligned. Offsets turn negative when the text is larger: 50 high in a box of 20,
        // centred, gives y = -15, and the blit cuts both top and bottom.
        SDL_Rect place{0, 0, text->w, text->h};
        if (m_hAlignment == TextAlignment::Center) place.x = (width - text->w) / 2;
        if (m_hAlignment == TextAlignment::Right) place.x = width - text->w;
        if (m_vAlignment == VerticalTextAlignment::Center) place.y = (height - text->h) / 2;
        if (m_vAlignment == VerticalTextAlignment::Bottom) place.y = height - text->h;
        // Copy, not blend: blending onto the transparent box would darken the glyphs' edges.
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(text, nullptr, picture, &place);
        SDL_FreeSurface(text);
    }
    Texture2D* texture = Texture2D::createWithSurface(picture, m_fontName);
    setTexture(texture);
    setTextureRect(texture ? Rect({0, 0}, texture->getContentSize()) : Rect());
}

}  // namespace engine
