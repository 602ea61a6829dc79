#include "frontend/TD_MainMenu.h"

TD_MainMenu* TD_MainMenu::create()
{
    return engine::createAutoreleased<TD_MainMenu>();
}

bool TD_MainMenu::init()
{
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}
