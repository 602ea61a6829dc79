#pragma once
// A stage opened from the page's address. An address can name any stage; one the stage table
// lacks leaves the player on the title page with a notice rather than a page that never starts.
#include <functional>
#include <string>

#include "StageApplication.h"

class WebStageApplication : public StageApplication {
public:
    WebStageApplication(int chapterNumber, int stageNumber, std::function<void(const std::string&)> notice)
        : StageApplication(chapterNumber, stageNumber, false), onNotice(std::move(notice))
    {
    }
    bool applicationDidFinishLaunching() override;

private:
    std::function<void(const std::string&)> onNotice;
};
