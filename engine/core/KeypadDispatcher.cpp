/*
 * Keeps a list of delegates and passes each key press to them through one shared walk, which
 * tolerates changes to the list made by the handlers.
 */
#include "engine/core/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

// Null and repeated delegates are ignored, so one delegate hears a key press once.
void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (delegate && !hasDelegate(delegate)) m_delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const
{
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

template <class Call>
void KeypadDispatcher::dispatch(Call call)
{
    // A handler may add or remove delegates: walk a copy and skip those that left.
    std::vector<KeypadDelegate*> snapshot = m_delegates;
    for (KeypadDelegate* delegate : snapshot) {
        // The check compares pointers only, so a delegate that left and was destroyed is not
        // dereferenced.
        if (hasDelegate(delegate)) call(delegate);
    }
}

void KeypadDispatcher::dispatchBack()
{
    dispatch([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenu()
{
    dispatch([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

}  // namespace engine
