/*
 * A smart pointer that retains on construction from a raw pointer or a copy and releases on
 * destruction, while a move passes the reference on without touching the count.
 */
#pragma once
#include <utility>

namespace engine {

// Holds one reference to a Ref-derived object for as long as it lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object)
    {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~RefPtr() { reset(); }

    // Taking the argument by value covers copy, move, raw pointer and self-assignment; the old
    // object leaves with the parameter.
    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    void reset()
    {
        // The member is nulled before the release, so a destructor that looks back here finds it
        // empty.
        if (T* old = std::exchange(m_object, nullptr)) old->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }

private:
    T* m_object = nullptr;
};

}  // namespace engine
