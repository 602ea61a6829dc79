#pragma once
// Named notifications from anywhere to whoever observes the name, on the engine's thread.
// Observers are not retained: an observer removes itself before it goes. Adding or removing
// observers while a notification is being posted is safe; an observer added during a post hears
// the next one, one removed during a post hears nothing more.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    // The callback receives the object of each post of `name`. An observer with an object hears
    // only posts of that object or of none; without one it hears every post of the name. The
    // same target observes a name once: adding it again is ignored.
    template <class T>
    void addObserver(T* target, void (T::*callback)(Ref*), const std::string& name, Ref* object = nullptr)
    {
        if (!target || !callback) return;
        addObserver(target, Callback([target, callback](Ref* posted) { (target->*callback)(posted); }), name, object);
    }
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* object = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observations of the target ended.
    int removeAllObservers(Ref* target);
    bool isObserving(Ref* target, const std::string& name) const;

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        Ref* target;
        std::string name;
        Ref* object;  // a filter only, never dereferenced
        Callback callback;
        bool removed = false;
    };
    void sweep();

    std::vector<Observer> m_observers;
    int m_posting = 0;
};

}  // namespace engine
