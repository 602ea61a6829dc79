#pragma once
// Runs every action of every target once per frame, with the scheduler's scaled dt, targets in
// the order they got their first action and each target's actions in the order they were run.
// Targets are not owned: a node removes its actions when it is cleaned up or destroyed; during
// its own actions' steps a target is held, so a callback that drops its last reference is safe.
// An action added during an update waits for the next one (its frame's time was spent before it
// existed).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/SpareNodes.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Retains and starts the action on the target. `paused` applies when the target has no
    // actions yet; otherwise the target keeps its state. An action that is already running
    // (here or inside another action) is refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;

    // A paused target's actions keep their progress and do not advance.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        Action* action;         // retained; null once removed (compacted after the update)
        std::uint64_t addedIn;  // the update pass during which it was added, 0 outside one
    };
    struct Entry {
        Node* target = nullptr;  // null once every action of the target was removed
        std::vector<Slot> slots;
        bool paused = false;
    };
    Entry* find(Node* target) const;
    void purge();

    std::vector<std::unique_ptr<Entry>> m_entries;  // stable addresses while callbacks add targets
    std::unordered_map<Node*, Entry*> m_byTarget;
    // Entries and look-up nodes of targets whose actions all ended, reused by the next target: a
    // projectile's flight or a pop-up's rise must not allocate its bookkeeping each time.
    std::vector<std::unique_ptr<Entry>> m_spareEntries;
    SpareNodes<std::unordered_map<Node*, Entry*>> m_spareLookups;
    std::uint64_t m_pass = 0;
    bool m_updating = false;
    bool m_dirty = false;
};

}  // namespace engine
