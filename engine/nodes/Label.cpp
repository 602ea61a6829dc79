#include "engine/nodes/Label.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/nodes/FontLibrary.h"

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
// The file of the system font that best matches the pattern, which it takes over.
std::string matchedFontFile(const FontLibrary& library, FcPattern* pattern)
{
    library.FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    library.FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = library.FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && library.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        path = reinterpret_cast<const char*>(file);
    }
    if (match) library.FcPatternDestroy(match);
    library.FcPatternDestroy(pattern);
    return path;
}

std::string systemFontForFamily(const FontLibrary& library, const std::string& family)
{
    FcPattern* pattern = library.FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    return matchedFontFile(library, pattern);
}
#else
std::string systemFontForFamily(const FontLibrary&, const std::string&)
{
    return {};
}
#endif

std::string fontFileForFamily(const FontLibrary& library, const std::string& family)
{
    std::string path = systemFontForFamily(library, family);
    return path.empty() ? FileUtils::instance().fullPathForFilename(kShippedFont) : path;
}

// The characters of a UTF-8 text; a broken sequence counts as U+FFFD.
std::vector<Uint32> codepoints(const std::string& text)
{
    std::vector<Uint32> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        Uint32 code = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

#if GLACIS_FONTCONFIG
// A font of the family's kind that has every one of `characters`: the charset outranks the
// family in fontconfig's matching.
std::string systemFontCovering(const FontLibrary& library, const std::string& family, const std::vector<Uint32>& characters)
{
    FcPattern* pattern = library.FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    FcCharSet* set = library.FcCharSetCreate();
    for (Uint32 c : characters) library.FcCharSetAddChar(set, c);
    library.FcPatternAddCharSet(pattern, FC_CHARSET, set);
    library.FcCharSetDestroy(set);
    return matchedFontFile(library, pattern);
}
#else
// The shipped font of the language in use holds every character of its texts.
std::string systemFontCovering(const FontLibrary&, const std::string&, const std::vector<Uint32>&)
{
    return FileUtils::instance().fullPathForFilename(kShippedFont);
}
#endif

// The text libraries, started; null (said once) when they cannot be loaded or started, and
// labels then show nothing.
const FontLibrary* startFonts()
{
    std::string error;
    const FontLibrary* text = FontLibrary::load(error);
    if (!text) {
        if (!error.empty()) log("label: %s: labels show no text", error.c_str());
        return nullptr;
    }
    if (!text->TTF_WasInit() && text->TTF_Init() != 0) {
        log("label: cannot start the font renderer: %s", SDL_GetError());
        return nullptr;
    }
    return text;
}

// Open fonts by file and point size. They stay open for the life of the program: labels come
// and go far more often than fonts.
TTF_Font* openPath(const FontLibrary& library, const std::string& path, int pointSize, const std::string& fontName)
{
    static auto* fonts = new std::map<std::pair<std::string, int>, TTF_Font*>;
    if (path.empty()) return nullptr;
    auto open = fonts->find({path, pointSize});
    if (open != fonts->end()) return open->second;
    TTF_Font* font = library.TTF_OpenFont(path.c_str(), pointSize);
    fonts->emplace(std::make_pair(path, pointSize), font);
    if (!font) log("label: cannot open font %s: %s", fontName.c_str(), SDL_GetError());
    return font;
}

TTF_Font* openFont(const FontLibrary& library, const std::string& fontName, int pointSize)
{
    static auto* resolved = new std::unordered_map<std::string, std::string>;
    // A font that failed stays failed: one log line per name (or size) that fails, not one per
    // label.
    auto known = resolved->find(fontName);
    if (known == resolved->end()) {
        std::string path = namesFontFile(fontName) ? FileUtils::instance().fullPathForFilename(fontName)
                                                   : fontFileForFamily(library, fontName);
        if (path.empty()) log("label: cannot find font %s", fontName.c_str());
        known = resolved->emplace(fontName, path).first;
    }
    return openPath(library, known->second, pointSize, fontName);
}

// `font` when it has every character of the text, else a font of the same family that has them
// (a text in another script than the family's), else `font` with its boxes.
TTF_Font* fontForText(const FontLibrary& library, TTF_Font* font, const std::string& fontName, const std::string& text, int pointSize)
{
    std::vector<Uint32> missing;
    for (Uint32 c : codepoints(text))
        if (c > ' ' && !library.TTF_GlyphIsProvided32(font, c) && std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    if (missing.empty()) return font;
    static auto* covering = new std::map<std::pair<std::string, std::vector<Uint32>>, std::string>;
    std::sort(missing.begin(), missing.end());
    auto known = covering->find({fontName, missing});
    if (known == covering->end())
        known = covering->emplace(std::make_pair(fontName, missing), systemFontCovering(library, fontName, missing)).first;
    TTF_Font* wider = openPath(library, known->second, pointSize, fontName);
    return wider ? wider : font;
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

void Label::render()
{
    int boxWidth = clampDimension(m_dimensions.width);
    int boxHeight = clampDimension(m_dimensions.height);
    auto showNothing = [&] {
        setTexture(nullptr);
        setTextureRect(Rect(0, 0, static_cast<float>(boxWidth), static_cast<float>(boxHeight)));
    };
    const int pointSize = static_cast<int>(std::lround(m_fontSize));
    const FontLibrary* fonts = startFonts();
    TTF_Font* font = fonts ? openFont(*fonts, m_fontName, pointSize) : nullptr;
    if (!font || m_text.empty()) {
        showNothing();
        return;
    }
    font = fontForText(*fonts, font, m_fontName, m_text, pointSize);
    fonts->TTF_SetFontWrappedAlign(font, wrappedAlign(m_hAlignment));
    SDL_Surface* text = fonts->TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(boxWidth));
    if (!text) {
        log("label: cannot render text in %s: %s", m_fontName.c_str(), SDL_GetError());
        showNothing();
        return;
    }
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
    if (width != text->w || height != text->h) {
        picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!picture) {
            SDL_FreeSurface(text);
            showNothing();
            return;
        }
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
