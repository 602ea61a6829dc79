#pragma once
#include <vector>

namespace engine {

class Ref;

// Holds one reference of every object autoreleased since the last drain; the director drains it
// once per frame, after the frame's callbacks and drawing.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every held reference. Objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    // The storage of the last drained list, handed back to m_objects by the next drain: a frame's
    // drain allocates nothing.
    std::vector<Ref*> m_spare;
};

}  // namespace engine
