#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    if (!function) return nullptr;
    return createAutoreleased<CallFunc>([function = std::move(function)](Node*) { function(); }, nullptr, nullptr);
}

CallFunc* CallFunc::clone() const
{
    return createAutoreleased<CallFunc>(m_call, m_callee.get(), m_object.get());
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
    return createAutoreleased<CallFuncN>(m_call, m_callee.get(), m_object.get());
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> function, Ref* object)
{
    if (!function) return nullptr;
    return createAutoreleased<CallFuncO>([function = std::move(function), object](Node*) { function(object); }, nullptr,
                                         object);
}

CallFuncO* CallFuncO::clone() const
{
    return createAutoreleased<CallFuncO>(m_call, m_callee.get(), m_object.get());
}

}  // namespace engine
