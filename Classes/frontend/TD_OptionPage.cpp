#include "frontend/TD_OptionPage.h"

#include <string>

#include "data/GameClickAgent.h"
#include "data/TD_Animation.h"
#include "data/TD_CustomBtn.h"
#include "data/TD_HostBridge.h"
#include "data/TD_Language.h"
#include "data/TD_Screen.h"
#include "frontend/OptionMenu.h"
#include "frontend/TD_MainMenu.h"

namespace {
constexpr float kFade = 0.3f;
// The page's buttons shrink this far when pressed.
constexpr float kPressed = 0.8f;
// The options page is 440 points wide inside a frame of about 20, its buttons 124: clear of the
// frame and of OK.
constexpr float kLanguageButtonX = 134;
}  // namespace

TD_OptionPage* TD_OptionPage::create(TD_MainMenu* frontEnd)
{
    return engine::createAutoreleased<TD_OptionPage>(frontEnd);
}

void TD_OptionPage::optionGameEvent(engine::Ref*)
{
    if (optionLayer) return;
    frontEnd->setTitleInteractive(false);
    optionLayer = TD_Screen::createOverlay();
    optionLayer->setName("optionLayer");
    TD_CustomBtn* ok = TD_CustomBtn::create("ui/o_ok.png", "", this, &TD_OptionPage::optionOkEvent);
    if (ok) ok->setName("optionOk");
    const OptionMenu::Page page = OptionMenu::createPage(frontEnd, ok);
    // In the corner on OK's left.
    if (TD_CustomBtn* language = TD_CustomBtn::create("ui/o_language.png", "", this, &TD_OptionPage::languageEvent)) {
        language->setName("optionLanguage");
        language->setPosition(-kLanguageButtonX, page.buttonsY);
        page.buttons->addChild(language);
    }
    optionLayer->addChild(page.content);
    TD_Animation::fadeIn(page.content, this, kFade, nullptr, nullptr);
    frontEnd->addChild(optionLayer);
}

void TD_OptionPage::optionOkEvent(engine::Ref* sender)
{
    TD_Animation::press(dynamic_cast<engine::Node*>(sender), this, kPressed, &TD_OptionPage::closeOptionOK, sender);
}

void TD_OptionPage::closeOptionOK(engine::Ref*)
{
    if (optionLayer) optionLayer->removeFromParent(true);
    optionLayer = nullptr;
    frontEnd->setTitleInteractive(true);
}

void TD_OptionPage::languageEvent(engine::Ref* sender)
{
    TD_Animation::press(dynamic_cast<engine::Node*>(sender), this, kPressed, &TD_OptionPage::switchLanguage, sender);
}

void TD_OptionPage::switchLanguage(engine::Ref*)
{
    const std::string& language = TD_Language::switchToNext();
    GameClickAgent::onEvent("language", language.c_str());
    if (TD_HostBridge* host = TD_HostBridge::get()) host->languageChosen(language);
    // Every page is drawn again from the new language's files.
    frontEnd->redrawNextFrame();
}
