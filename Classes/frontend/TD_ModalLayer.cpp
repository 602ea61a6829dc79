/*
 * Takes touches at a priority one step ahead of ordinary menus and claims each in touchBegan.
 */
#include "frontend/TD_ModalLayer.h"

TD_ModalLayer* TD_ModalLayer::create()
{
    return engine::createAutoreleased<TD_ModalLayer>();
}

bool TD_ModalLayer::init()
{
    if (!engine::Layer::init()) return false;
    setTouchMode(kPriority, true);
    setTouchEnabled(true);
    return true;
}

bool TD_ModalLayer::touchBegan(engine::Touch*)
{
    return true;
}
