#pragma once
// The browser host: analytics events go to the page (its console and the list it keeps for
// whoever reads the page), the sound preference is the page's, and the page fetches content as
// it is needed.
#include <string>

#include "data/TD_HostBridge.h"

class WebHostBridge : public TD_HostBridge {
public:
    void querySound() override;
    void sendEvent(const std::string& name) override;
    void sendEvent(const std::string& name, const std::string& value) override;
    // The page fetches the chapter's maps, holding the frames until they are in.
    void chapterOpening(int chapter) override;
    // The page fetches a language's package when it is first chosen, holding the frames likewise.
    void languageChosen(const std::string& language) override;
};
