/*
 * Assembles the question's layer at the screen's centre: the picture if it loads, then the menu
 * with the buttons that exist.
 */
#include "data/TD_ConfirmBoard.h"

#include "data/TD_CustomBtn.h"
#include "data/TD_Screen.h"
#include "engine/nodes/Sprite.h"

namespace {
// Under the board's text, from the menu at the screen's centre.
constexpr float kOkX = -490;
constexpr float kCancelX = -310;
constexpr float kButtonsY = -320;
}  // namespace

engine::Layer* TD_ConfirmBoard::create(const std::string& board, engine::Menu* buttons, TD_CustomBtn* ok,
                                       TD_CustomBtn* cancel)
{
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(TD_Screen::visibleCentre());
    if (engine::Sprite* picture = engine::Sprite::create(board)) layer->addChild(picture);
    // Each button has a fixed place, so a missing one leaves a gap and the other does not move.
    // `buttons` itself must not be null.
    if (ok) {
        ok->setPosition(kOkX, kButtonsY);
        buttons->addChild(ok);
    }
    if (cancel) {
        cancel->setPosition(kCancelX, kButtonsY);
        buttons->addChild(cancel);
    }
    layer->addChild(buttons);
    return layer;
}
