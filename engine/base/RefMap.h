/*
 * Keeps a sorted map of raw pointers and pairs each stored pointer with one retain, given back
 * when the entry is replaced, erased or cleared. Changes to the map are finished before the old
 * value is released, because a release can run a destructor that reaches back into this map.
 * Lookups hand out borrowed pointers without adding a reference.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

// A dictionary holding one reference to each stored value; used with int and string keys.
template <class Key, class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    // Stores the value under the key, releasing a value it replaces.
    void insert(const Key& key, T* value)
    {
        // Retaining first protects re-insertion of the same object: a count of 1 goes to 2 and
        // back to 1 instead of reaching 0. The value must not be null.
        value->retain();
        auto [it, inserted] = m_items.try_emplace(key, value);
        if (!inserted) {
            T* old = it->second;
            it->second = value;
            old->release();
        }
    }
    T* find(const Key& key) const
    {
        auto it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second;
    }
    bool erase(const Key& key)
    {
        auto it = m_items.find(key);
        if (it == m_items.end()) return false;
        T* old = it->second;
        m_items.erase(it);
        old->release();
        return true;
    }
    void clear()
    {
        std::map<Key, T*> old;
        old.swap(m_items);
        for (auto& entry : old) entry.second->release();
    }
    // A snapshot in ascending key order, so a caller can erase entries while walking it.
    std::vector<Key> keys() const
    {
        std::vector<Key> result;
        for (auto& entry : m_items) result.push_back(entry.first);
        return result;
    }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::map<Key, T*> m_items;
};

template <class T>
using IntRefMap = RefMap<int, T>;
template <class T>
using StringRefMap = RefMap<std::string, T>;

}  // namespace engine
