#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"

namespace engine {

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(Node* target)
{
    for (Entry& entry : m_entries) {
        if (entry.target == target) return &entry;
    }
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(Node* target) const
{
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        m_entries.push_back(Entry{target, {}, paused});
        entry = &m_entries.back();
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    for (Entry& entry : m_entries) {
        for (Action*& slot : entry.actions) {
            if (slot == action) {
                slot = nullptr;
                action->stop();
                action->release();
                if (!m_updating) purge();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<Action*> actions;
    actions.swap(entry->actions);
    entry->target = nullptr;
    for (Action* action : actions) {
        if (!action) continue;
        action->stop();
        action->release();
    }
    if (!m_updating) purge();
}

void ActionManager::removeAllActions()
{
    while (!m_entries.empty()) {
        Node* target = nullptr;
        for (Entry& entry : m_entries) {
            if (entry.target) {
                target = entry.target;
                break;
            }
        }
        if (!target) break;
        removeAllActionsFromTarget(target);
    }
    purge();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    const Entry* entry = find(target);
    if (!entry || tag == Action::kInvalidTag) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt)
{
    m_updating = true;
    // Indices, not iterators: callbacks may add targets and actions while we walk.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].paused || !m_entries[i].target) continue;
        for (std::size_t j = 0; j < m_entries[i].actions.size(); ++j) {
            Action* action = m_entries[i].actions[j];
            if (!action) continue;
            action->retain();
            action->step(dt);
            bool stillHere = j < m_entries[i].actions.size() && m_entries[i].actions[j] == action;
            if (stillHere && action->isDone()) {
                m_entries[i].actions[j] = nullptr;
                action->stop();
                action->release();
            }
            action->release();
            if (!m_entries[i].target) break;
        }
    }
    m_updating = false;
    purge();
}

void ActionManager::purge()
{
    for (Entry& entry : m_entries) {
        entry.actions.erase(std::remove(entry.actions.begin(), entry.actions.end(), nullptr), entry.actions.end());
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& e) { return !e.target || e.actions.empty(); }),
                    m_entries.end());
}

}  // namespace engine
