#pragma once
// Instant steps that call back: CallFunc with no argument, CallFuncN with the node the action
// runs on, CallFuncO with an object given at creation. The member forms take a member function
// of any Ref-derived class. The callee and the object are retained while the action lives, so a
// step that outlives its caller never calls into a destroyed object, except when the callee or
// the object is the node the action runs on: that node outlives its actions, and holding it would
// keep a node removed without cleanup alive for ever. A callback may remove the node it runs on:
// the sequence it belongs to then ends without touching the node again.
#include <functional>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A member function of a Ref-derived class taking an object, with its class erased, for code that
// passes callbacks along without knowing their class (null means no callback).
using ObjectCallback = void (Ref::*)(Ref*);

template <class T>
ObjectCallback objectCallback(void (T::*member)(Ref*))
{
    return static_cast<ObjectCallback>(member);
}

class CallFunc : public ActionInstant {
public:
    using Call = std::function<void(Node* target)>;

    // Null when the callee or the member is null.
    template <class T>
    static CallFunc* create(T* callee, void (T::*member)())
    {
        if (!callee || !member) return nullptr;
        return createAutoreleased<CallFunc>([callee, member](Node*) { (callee->*member)(); }, callee, nullptr);
    }
    static CallFunc* create(std::function<void()> function);

    CallFunc(Call call, Ref* callee, Ref* object)
        : m_call(std::move(call)), m_callee(callee), m_object(object), m_calleeHold(callee), m_objectHold(object)
    {
    }
    bool init() override { return static_cast<bool>(m_call); }

    CallFunc* clone() const override;
    void releaseHoldOn(const Node* target) override;

protected:
    void execute() override;

    Call m_call;
    Ref* m_callee;
    Ref* m_object;

private:
    RefPtr<Ref> m_calleeHold;
    RefPtr<Ref> m_objectHold;
};

class CallFuncN : public CallFunc {
public:
    template <class T>
    static CallFuncN* create(T* callee, void (T::*member)(Node*))
    {
        if (!callee || !member) return nullptr;
        return createAutoreleased<CallFuncN>([callee, member](Node* node) { (callee->*member)(node); }, callee,
                                             nullptr);
    }
    static CallFuncN* create(std::function<void(Node*)> function);

    using CallFunc::CallFunc;
    CallFuncN* clone() const override;
};

class CallFuncO : public CallFunc {
public:
    // The object may be null; the member then receives null.
    template <class T>
    static CallFuncO* create(T* callee, void (T::*member)(Ref*), Ref* object)
    {
        if (!callee || !member) return nullptr;
        return createAutoreleased<CallFuncO>([callee, member, object](Node*) { (callee->*member)(object); }, callee,
                                             object);
    }
    static CallFuncO* create(std::function<void(Ref*)> function, Ref* object);

    using CallFunc::CallFunc;
    CallFuncO* clone() const override;
    Ref* getObject() const { return m_object; }
};

}  // namespace engine
