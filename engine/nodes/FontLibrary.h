#pragma once
// The text libraries' functions, from SDL_ttf and fontconfig loaded by their Debian sonames at the
// first label: with freetype, harfbuzz and glib they are some 1.3 MB whose loading a start-up that
// draws no text should not pay for. The browser build links SDL_ttf, and takes the same table.
#include <SDL_ttf.h>
#if GLACIS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <string>

namespace engine {

#define GLACIS_TTF_FUNCTIONS(F)                                                                                      \
    F(TTF_WasInit) F(TTF_Init) F(TTF_OpenFont) F(TTF_GlyphIsProvided32) F(TTF_SetFontWrappedAlign)                   \
    F(TTF_RenderUTF8_Blended_Wrapped)

#if GLACIS_FONTCONFIG
#define GLACIS_FONTCONFIG_FUNCTIONS(F)                                                                               \
    F(FcConfigSubstitute) F(FcDefaultSubstitute) F(FcFontMatch) F(FcPatternGetString) F(FcPatternDestroy)            \
    F(FcNameParse) F(FcCharSetCreate) F(FcCharSetAddChar) F(FcPatternAddCharSet) F(FcCharSetDestroy)
#else
#define GLACIS_FONTCONFIG_FUNCTIONS(F)
#endif

struct FontLibrary {
    // The libraries the desktop loads; never names from outside the program.
    static constexpr const char* kTtfSoname = "libSDL2_ttf-2.0.so.0";
    static constexpr const char* kFontconfigSoname = "libfontconfig.so.1";

    // The functions, loaded on the first call and kept for the process. When a library or one of
    // its functions is missing: null, with `error` naming it on the first such call only, so that
    // a run without them says so once and draws no text.
    static const FontLibrary* load(std::string& error);
    // For tests: the sonames the next loads try, as libraries that are not installed would be.
    // Null restores the real one.
    static void setSonamesForTests(const char* ttf, const char* fontconfig);

#define GLACIS_FONT_MEMBER(name) decltype(&::name) name = nullptr;
    GLACIS_TTF_FUNCTIONS(GLACIS_FONT_MEMBER)
    GLACIS_FONTCONFIG_FUNCTIONS(GLACIS_FONT_MEMBER)
#undef GLACIS_FONT_MEMBER
};

}  // namespace engine
