/*
 * Carries the game's host calls to the page's JavaScript object. Each method hands its arguments
 * to an EM_JS function, which turns C strings into JavaScript ones during the call. Only the sound
 * query brings an answer back, passed on to nativeIsOpenSound before querySound returns.
 */
#include "WebHostBridge.h"

#include <emscripten.h>

#include "shell/TD_NativeEntries.h"

// The page answers through Module.glacisPage (page.js); a page without it keeps sound on and
// drops the events.
EM_JS(int, glacis_page_sound_on, (), {
    var page = Module['glacisPage'];
    return page && !page.soundOn() ? 0 : 1;
});

// A null value reaches the page as null, while an empty string has a non-zero address and arrives
// as an empty string.
EM_JS(void, glacis_page_event, (const char* name, const char* value), {
    var page = Module['glacisPage'];
    if (page) page.onEvent(UTF8ToString(name), value ? UTF8ToString(value) : null);
});

void WebHostBridge::querySound()
{
    nativeIsOpenSound(glacis_page_sound_on());
}

void WebHostBridge::sendEvent(const std::string& name)
{
    glacis_page_event(name.c_str(), nullptr);
}

void WebHostBridge::sendEvent(const std::string& name, const std::string& value)
{
    glacis_page_event(name.c_str(), value.c_str());
}

EM_JS(void, glacis_page_chapter_opening, (int chapter), {
    var page = Module['glacisPage'];
    if (page && page.prepareChapter) page.prepareChapter(chapter);
});

void WebHostBridge::chapterOpening(int chapter)
{
    glacis_page_chapter_opening(chapter);
}

EM_JS(void, glacis_page_language_chosen, (const char* language), {
    var page = Module['glacisPage'];
    if (page && page.prepareLanguage) page.prepareLanguage(UTF8ToString(language));
});

void WebHostBridge::languageChosen(const std::string& language)
{
    glacis_page_language_chosen(language.c_str());
}
