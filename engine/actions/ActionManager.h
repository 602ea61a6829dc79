#pragma once
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every action of every target once per frame (with the scheduler's scaled dt). Targets are
// not retained; a node removes its actions when it is cleaned up or destroyed.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // retained; null marks a removed slot during update
        bool paused = false;
    };
    Entry* find(Node* target);
    const Entry* find(Node* target) const;
    void purge();

    std::vector<Entry> m_entries;
    bool m_updating = false;
};

}  // namespace engine
