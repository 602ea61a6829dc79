#pragma once
// The browser host: analytics events go to the page (its console and the list it keeps for
// whoever reads the page), and the sound preference is the page's.
#include <string>

#include "data/TD_HostBridge.h"

class WebHostBridge : public TD_HostBridge {
public:
    void querySound() override;
    void sendEvent(const std::string& name) override;
    void sendEvent(const std::string& name, const std::string& value) override;
    // The page fetches the chapter's maps, holding the frames until they are in.
    void chapterOpening(int chapter) override;
};
