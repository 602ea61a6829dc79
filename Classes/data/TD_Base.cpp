/*
 * Switches touch for the button menu and the layer together.
 */
#include "data/TD_Base.h"

void TD_Base::setUserInteractive(bool on)
{
    if (menu) menu->setEnabled(on);
    setTouchEnabled(on);
}
