/*
 * Sends a tap as two touch events, pressing in tap and releasing in lift at the remembered point.
 * A tap while the finger is down is dropped and not counted.
 */
#include "autoplay/BotFinger.h"

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"

namespace {
constexpr int kFinger = 0;
}  // namespace

void BotFinger::tap(engine::Vec2 point)
{
    if (down) return;
    engine::Director::instance().getTouchDispatcher().touchBegan(kFinger, point);
    down = point;
    ++taps;
}

bool BotFinger::lift()
{
    if (!down) return false;
    engine::Director::instance().getTouchDispatcher().touchEnded(kFinger, *down);
    down.reset();
    return true;
}
