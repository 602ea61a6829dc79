#pragma once
// The nodes of a node-based map (std::map, std::unordered_map) whose entries come and go, kept
// for the next entries, so that a steady coming and going allocates nothing. A reused node keeps
// its old value's storage: whoever takes one assigns the whole value.
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <class Map>
class SpareNodes {
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    // Erases the key's entry, when there is one, and keeps its node.
    void erase(Map& map, const Key& key)
    {
        if (auto node = map.extract(key)) m_nodes.push_back(std::move(node));
    }
    // Erases the entry and keeps its node; the entry after it.
    typename Map::iterator erase(Map& map, typename Map::iterator entry)
    {
        auto next = std::next(entry);
        m_nodes.push_back(map.extract(entry));
        return next;
    }
    // The key's value: the entry's there is one, else a new entry's, on a spare node when there
    // is one (its value then still holds the old one's contents).
    Value& insert(Map& map, const Key& key)
    {
        if (auto found = map.find(key); found != map.end()) return found->second;
        if (m_nodes.empty()) return map[key];
        auto node = std::move(m_nodes.back());
        m_nodes.pop_back();
        node.key() = key;
        return map.insert(std::move(node)).position->second;
    }
    void clear() { m_nodes.clear(); }

private:
    std::vector<typename Map::node_type> m_nodes;
};

}  // namespace engine
