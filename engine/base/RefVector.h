/*
 * Wraps a vector of raw pointers and keeps one retain for every slot, so each path that adds a
 * slot retains and each path that drops one releases. Removal takes the pointer out of the array
 * before releasing it, since a release may destroy the object and run code that uses this array.
 * Accessors and iterators give borrowed pointers.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A growable array that holds one reference to each element it stores (an element may appear
// more than once, with one reference per appearance).
template <class T>
class RefVector {
public:
    RefVector() = default;
    // Declaring the copy operations leaves the class without move operations, so moving one copies
    // and retains as well.
    RefVector(const RefVector& other) : m_items(other.m_items) { retainAll(); }
    RefVector& operator=(const RefVector& other)
    {
        if (this != &other) {
            // The copy retains the new elements before the swap; the old ones are released when it
            // goes out of scope, so elements in both arrays survive.
            RefVector copy(other);
            std::swap(m_items, copy.m_items);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item)
    {
        item->retain();
        m_items.push_back(item);
    }
    // The index may run from 0 to size(), where size() appends. The item must not be null.
    void insert(std::size_t index, T* item)
    {
        item->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // Removes the first appearance; false when the item is not held.
    bool eraseObject(T* item)
    {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        // If this was the last reference, the caller's pointer is dangling afterwards.
        item->release();
        return true;
    }
    void erase(std::size_t index)
    {
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear()
    {
        std::vector<T*> old;
        old.swap(m_items);
        for (T* item : old) item->release();
    }

    bool contains(const T* item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    std::ptrdiff_t indexOf(const T* item) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : it - m_items.begin();
    }
    // at throws std::out_of_range on a bad index; operator[], front and back require a valid
    // element.
    T* at(std::size_t index) const { return m_items.at(index); }
    T* operator[](std::size_t index) const { return m_items[index]; }
    T* front() const { return m_items.front(); }
    T* back() const { return m_items.back(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    const std::vector<T*>& items() const { return m_items; }

private:
    void retainAll()
    {
        for (T* item : m_items) item->retain();
    }
    std::vector<T*> m_items;
};

}  // namespace engine
