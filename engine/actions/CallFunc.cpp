/*
 * Each create wraps its function in one callable that takes the node, and execute runs it with the
 * current target. Clones hand the stored callable, callee and object to a new action, which takes
 * its own holds.
 */
#include "engine/actions/CallFunc.h"

#include "engine/nodes/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    if (!function) return nullptr;
    return createAutoreleased<CallFunc>([function = std::move(function)](Node*) { function(); }, nullptr, nullptr);
}

CallFunc* CallFunc::clone() const
{
    return createAutoreleased<CallFunc>(m_call, m_callee, m_object);
}

// Only the holds go: the raw pointers stay, so a later clone holds both objects again.
void CallFunc::releaseHoldOn(const Node* target)
{
    if (m_calleeHold.get() == target) m_calleeHold.reset();
    if (m_objectHold.get() == target) m_objectHold.reset();
}

void CallFunc::execute()
{
    m_call(getTarget());
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    if (!function) return nullptr;
    return createAutoreleased<CallFuncN>(std::move(function), nullptr, nullptr);
}

CallFuncN* CallFuncN::clone() const
{
    return createAutoreleased<CallFuncN>(m_call, m_callee, m_object);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> function, Ref* object)
{
    if (!function) return nullptr;
    // The lambda captures a bare pointer; passing the object on as well is what retains it.
    return createAutoreleased<CallFuncO>([function = std::move(function), object](Node*) { function(object); }, nullptr,
                                         object);
}

CallFuncO* CallFuncO::clone() const
{
    return createAutoreleased<CallFuncO>(m_call, m_callee, m_object);
}

}  // namespace engine
