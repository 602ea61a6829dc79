#pragma once
#include <vector>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// The device keys: every registered delegate hears them, in registration order.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    void dispatchBack();
    void dispatchMenu();

private:
    template <class Call>
    void dispatch(Call call);
    std::vector<KeypadDelegate*> m_delegates;
};

}  // namespace engine
