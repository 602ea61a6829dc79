/*
 * Keeps one entry per node with its retained actions and steps them once per update. addAction
 * files an action in the target's entry, found through m_byTarget, and update walks the entries in
 * order. A step can run callbacks that add or remove actions, so a removal during the walk leaves
 * its entry in place and sets m_dirty. purge then compacts the vectors after the walk and keeps
 * ended entries for reuse.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(Node* target) const
{
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    if (action->isRunning()) {
        log("ActionManager: an action that is already running was run again; ignored");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        if (m_spareEntries.empty()) {
            m_entries.push_back(std::make_unique<Entry>());
        } else {
            m_entries.push_back(std::move(m_spareEntries.back()));
            m_spareEntries.pop_back();
        }
        entry = m_entries.back().get();
        entry->target = target;
        entry->paused = paused;
        m_spareLookups.insert(m_byTarget, target) = entry;
    }
    action->releaseHoldOn(target);
    action->retain();
    // m_pass is at least 1 during an update, so 0 marks an action that may step in the next one.
    // An action added in pass 7 is skipped for the rest of pass 7 and first steps in pass 8.
    entry->slots.push_back(Slot{action, m_updating ? m_pass : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->isRunning()) return;
    Entry* entry = find(action->getTarget());
    if (!entry) return;
    // The inner action of a RepeatForever is running too but has no slot here, so the loop finds
    // nothing and leaves it alone.
    for (Slot& slot : entry->slots) {
        if (slot.action != action) continue;
        // Emptied before stop and release, so a call that comes back from either cannot release
        // the action a second time.
        slot.action = nullptr;
        m_dirty = true;
        action->stop();
        action->release();
        break;
    }
    if (!m_updating) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    // With the lookup gone and the slots moved to a local vector, a callback that runs a new
    // action on this node gets another entry and cannot disturb the loop below.
    m_spareLookups.erase(m_byTarget, target);
    entry->target = nullptr;
    std::vector<Slot> slots;
    slots.swap(entry->slots);
    m_dirty = true;
    // Releasing may destroy callbacks' objects, whose destructors may come back here.
    for (Slot& slot : slots) {
        if (!slot.action) continue;
        slot.action->stop();
        slot.action->release();
    }
    if (!m_updating) purge();
}

void ActionManager::removeAllActions()
{
    while (!m_byTarget.empty()) removeAllActionsFromTarget(m_byTarget.begin()->first);
    if (!m_updating) purge();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    const Entry* entry = find(target);
    // Untagged actions carry kInvalidTag, so searching for it would return an arbitrary one of
    // them.
    if (!entry || tag == Action::kInvalidTag) return nullptr;
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return s.action != nullptr; }));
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
    ++m_pass;
    // Indices, not iterators: callbacks may add targets and actions while we walk. Targets added
    // now have only actions of this pass, so the walk stops at the count it started with.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = m_entries[i].get();
        Node* target = entry->target;
        if (!target || entry->paused) continue;
        target->retain();
        // Size, target and pause are read again each round, because the previous step may have
        // added slots, removed them all or paused the node.
        for (std::size_t j = 0; j < entry->slots.size() && entry->target && !entry->paused; ++j) {
            Action* action = entry->slots[j].action;
            if (!action || entry->slots[j].addedIn == m_pass) continue;
            // Held over the step so that isDone can still be read if the step removed the action.
            action->retain();
            action->step(dt);
            // The step may have removed the action (its slot is null then) or every action.
            if (action->isDone() && j < entry->slots.size() && entry->slots[j].action == action) {
                entry->slots[j].action = nullptr;
                m_dirty = true;
                action->stop();
                action->release();
            }
            action->release();
        }
        target->release();
    }
    m_updating = false;
    purge();
}

void ActionManager::purge()
{
    if (!m_dirty) return;
    m_dirty = false;
    for (auto& entry : m_entries) {
        auto& slots = entry->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }), slots.end());
        if (entry->target && slots.empty()) {
            m_spareLookups.erase(m_byTarget, entry->target);
            entry->target = nullptr;
        }
    }
    // The living entries keep their order; the ended ones go to the spares.
    std::size_t kept = 0;
    for (auto& entry : m_entries) {
        // With A, an ended B and C, A stays at 0, B goes to the spares, C moves to 1 and the
        // resize leaves 2.
        if (entry->target) {
            m_entries[kept++] = std::move(entry);
        } else {
            entry->slots.clear();
            entry->paused = false;
            m_spareEntries.push_back(std::move(entry));
        }
    }
    m_entries.resize(kept);
}

}  // namespace engine
