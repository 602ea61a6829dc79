#include "turrets/TD_Turret.h"

#include "battlefield/TD_GameMain.h"
#include "data/TD_Animation.h"
#include "shell/TD_Main.h"

namespace {
const char* const kTipPicture = "ui/level_up_tip.png";
constexpr float kTipBobSeconds = 0.6f;
constexpr float kTipBobHeight = 10.0f;
}  // namespace

TD_Turret::~TD_Turret()
{
    removeLevelUpTip();
}

void TD_Turret::showLevelUpTip(const engine::Vec2& position)
{
    if (!tipWanted) {
        removeLevelUpTip();
        return;
    }
    if (!levelUpTip) {
        TD_GameMain* gameMain = getGameMain();
        engine::Sprite* tip = engine::Sprite::create(kTipPicture);
        if (!gameMain || !tip) return;
        tip->setPosition(position.x, position.y + tip->getContentSize().height);
        gameMain->addChild(tip);
        levelUpTip = engine::RefPtr<engine::Sprite>(tip);
        tipStarting = true;
    }
    if (tipStarting) {
        TD_Animation::moveBy<TD_Turret>(levelUpTip.get(), nullptr, kTipBobSeconds, {0, kTipBobHeight}, nullptr,
                                        nullptr, true, true);
        tipStarting = false;
    }
}

void TD_Turret::removeLevelUpTip()
{
    if (!levelUpTip) return;
    levelUpTip->stopAllActions();
    levelUpTip->removeFromParent(true);
    levelUpTip.reset();
    tipStarting = false;
}
