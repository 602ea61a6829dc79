#pragma once
// What the module asks of its host: the sound-preference query and analytics events. The host
// (desktop launcher or JVM glue) installs its implementation before launch; without one, calls do
// nothing, as when the host's classes cannot be found.
#include <string>

class TD_HostBridge {
public:
    virtual ~TD_HostBridge() = default;
    // Asks for the player's sound preference; the host answers through nativeIsOpenSound,
    // at once or later.
    virtual void querySound() = 0;
    virtual void sendEvent(const std::string& name) = 0;
    // `value` is UTF-8.
    virtual void sendEvent(const std::string& name, const std::string& value) = 0;
    // The player opened a chapter: its stage pages read the chapter's maps from the next frames
    // on. A host that fetches content on demand starts here; the others need do nothing.
    virtual void chapterOpening(int /*chapter*/) {}
    // The player switched to `language`: the pages are drawn in it from the next frame on. A host
    // that fetches a language's files only when it is chosen starts here, holding the frames
    // until they are in.
    virtual void languageChosen(const std::string& /*language*/) {}

    static void install(TD_HostBridge* bridge);
    static TD_HostBridge* get();
};

// The sound query of launch.
void isOpenMusic();
