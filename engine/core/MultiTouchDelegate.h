#pragma once
// Receives all the touches of an event at once: those that began, moved or ended together. It
// hears every touch that no swallowing one-touch delegate claimed, after the one-touch delegates
// had their turn; it claims and swallows nothing, so every one of these delegates hears them all.
// A delegate that must tell one finger from two keeps its own count from began and ended.
#include <vector>

#include "engine/core/Touch.h"

namespace engine {

class MultiTouchDelegate {
public:
    virtual ~MultiTouchDelegate() = default;
    virtual void touchesBegan(const std::vector<Touch*>& touches) = 0;
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    virtual void touchesCancelled(const std::vector<Touch*>& touches) { touchesEnded(touches); }
};

}  // namespace engine
