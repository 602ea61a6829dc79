/*
 * Collects references to drop later, swapping two vectors so that draining one list leaves another
 * ready for additions made meanwhile.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    m_objects.push_back(object);
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> draining;
    draining.swap(m_spare);
    // A destructor run by the loop may call add(); without this swap it would grow the vector
    // being iterated.
    draining.swap(m_objects);
    for (Ref* object : draining) {
        object->release();
    }
    draining.clear();
    m_spare.swap(draining);
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
