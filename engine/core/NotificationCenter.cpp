/*
 * Keeps one list of observers and calls those whose name and object filter match a post. Removal
 * only marks an entry; the sweep erases marked entries once no post is running, so positions hold
 * during nested posts.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* object)
{
    // Marked entries do not count as observing, so a target removed during a post can be added
    // again at once.
    if (!target || !callback || isObserving(target, name)) return;
    m_observers.push_back(Observer{target, name, object, std::move(callback)});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    for (Observer& observer : m_observers) {
        if (observer.target == target && observer.name == name) observer.removed = true;
    }
    sweep();
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int count = 0;
    for (Observer& observer : m_observers) {
        if (observer.target == target && !observer.removed) {
            observer.removed = true;
            ++count;
        }
    }
    sweep();
    return count;
}

bool NotificationCenter::isObserving(Ref* target, const std::string& name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const Observer& o) { return !o.removed && o.target == target && o.name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    ++m_posting;
    // Indices up to the count at the start: observers added by a callback wait for the next
    // post, and the list may grow (and move) while a callback runs.
    const std::size_t count = m_observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Observer& observer = m_observers[i];
        if (observer.removed || observer.name != name) continue;
        // The filter rejects only two different non-null objects; a null on either side lets the
        // post through.
        if (observer.object && object && observer.object != object) continue;
        // Copied because the callback may add observers and so move the list; `observer` must not
        // be used after the call.
        Callback callback = observer.callback;
        callback(object);
    }
    --m_posting;
    sweep();
}

void NotificationCenter::sweep()
{
    // m_posting counts nesting: when a callback posts, the inner post ends at 1 and leaves the
    // erasing to the outer one.
    if (m_posting > 0) return;
    m_observers.erase(
        std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.removed; }),
        m_observers.end());
}

}  // namespace engine
