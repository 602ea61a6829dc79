/*
 * Implements the scene tree: ownership of children, transforms, the running state, and drawing. A
 * parent holds one reference to each child, taken in insertChild and given back in detachChild or
 * the destructor. Setters only mark the transform dirty and list changes only mark the order
 * unsorted; the work is done when the result is next needed. Entering and leaving a running scene
 * passes down the tree and resumes or pauses each node's timers and actions, while cleanup removes
 * them for good.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/RefVector.h"
#include "engine/core/Director.h"

namespace engine {

namespace {
// Shared by all nodes and only ever increased, so it settles ties between siblings of equal z
// order.
std::uint64_t g_nextOrderOfArrival = 1;

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

Scheduler& scheduler()
{
    return Director::instance().getScheduler();
}

ActionManager& actionManager()
{
    return Director::instance().getActionManager();
}
}  // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node()
{
    // A child that goes may take another child of this node off it (a figure removing its
    // particle): by then no child finds this node as its parent, and the list is no longer ours.
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) child->m_parent = nullptr;
    for (Node* child : children) child->release();
    actionManager().removeAllActionsFromTarget(this);
    // The callback made by scheduleUpdate holds a bare pointer to this node, so the scheduler must
    // forget it before the memory goes.
    scheduler().unscheduleAllForTarget(this);
}

void Node::addChild(Node* child)
{
    // Keeps the z order and tag the child already has. The null tests are needed here because the
    // child is read before the full overload can reject it.
    addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : -1);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->m_tag : -1);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    // A child that already has a parent is ignored, not moved; take it off the old parent first.
    if (!child || child == this || child->m_parent) return;
    insertChild(child, zOrder, tag);
    childrenChanged();
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder, int tag)
{
    child->retain();
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_children.push_back(child);
    m_childrenSorted = false;
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - m_children.begin()), cleanup);
    childrenChanged();
}

// Leaves childrenChanged to the caller, so that removing many children reports once. The exit and
// cleanup hooks run while the child still has its parent, and the release comes last because it
// may destroy the child.
void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    if (m_running) child->onExit();
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // Takes from the back so that no remaining pointers shift, and tests the list again on each
    // pass because the hooks may change it.
    while (!m_children.empty()) {
        detachChild(m_children.back(), m_children.size() - 1, cleanup);
    }
    childrenChanged();
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// A fresh arrival number puts the child last among its equals: with A and B both at 0, reordering
// A to 0 draws it after B.
void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_childrenSorted = false;
}

void Node::setZOrder(int zOrder)
{
    if (m_parent) {
        m_parent->reorderChild(this, zOrder);
    } else {
        // Without a parent there is nothing to sort; addChild(child) picks the value up later.
        m_zOrder = zOrder;
    }
}

// Looks at direct children only. If several share a tag, the first in the list's present order is
// returned, and that order may change when the list is next sorted.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

// Returns the live list, so adding or removing children while looping over it invalidates the
// loop.
const std::vector<Node*>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return m_children;
}

void Node::sortChildrenIfNeeded() const
{
    if (m_childrenSorted) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenSorted = true;
}

void Node::setPosition(Vec2 position)
{
    m_position = position;
    m_transformDirty = true;
}

void Node::setAnchorPoint(Vec2 anchor)
{
    m_anchorPoint = anchor;
    // The anchor in points must always equal size times anchor, so setContentSize recomputes it
    // too. A 200 by 100 node anchored at (0.5, 0.5) gets (100, 50).
    m_anchorInPoints = {m_contentSize.width * anchor.x, m_contentSize.height * anchor.y};
    m_transformDirty = true;
}

void Node::setIgnoreAnchorForPosition(bool ignore)
{
    m_ignoreAnchorForPosition = ignore;
    m_transformDirty = true;
}

void Node::setContentSize(Size size)
{
    m_contentSize = size;
    m_anchorInPoints = {size.width * m_anchorPoint.x, size.height * m_anchorPoint.y};
    m_transformDirty = true;
}

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScaleX(float scale)
{
    m_scaleX = scale;
    m_transformDirty = true;
}

void Node::setScaleY(float scale)
{
    m_scaleY = scale;
    m_transformDirty = true;
}

void Node::setRotation(float degrees)
{
    if (degrees == m_rotation) return;
    m_rotation = degrees;
    // Clockwise rotation in a y-up frame is a mathematical rotation by -angle. Worked out once per
    // change, here, not on every rebuild of the transform: a node that moves pays no
    // trigonometry, and a loop of setters overlaps its calls better than the walk would.
    float radians = -degrees * kRadiansPerDegree;
    // At 90 degrees the cosine is about 0 and the sine -1, so the node's x axis points down, a
    // clockwise quarter turn.
    m_rotationCos = std::cos(radians);
    m_rotationSin = std::sin(radians);
    m_transformDirty = true;
}

void Node::setSkewX(float degrees)
{
    m_skewX = degrees;
    m_skewed = m_skewX != 0 || m_skewY != 0;
    m_transformDirty = true;
}

void Node::setSkewY(float degrees)
{
    m_skewY = degrees;
    m_skewed = m_skewX != 0 || m_skewY != 0;
    m_transformDirty = true;
}

void Node::setUserObject(Ref* object)
{
    m_userObject = RefPtr<Ref>(object);
}

void Node::rebuildTransform() const
{
    // The product rotate-scale * skew * translate(-anchor) is written out: this runs for every
    // moving node every frame.
    float cosR = m_rotationCos, sinR = m_rotationSin;
    float a = cosR * m_scaleX, b = sinR * m_scaleX, c = -sinR * m_scaleY, d = cosR * m_scaleY;
    if (m_skewed) {
        float tanX = std::tan(m_skewX * kRadiansPerDegree), tanY = std::tan(m_skewY * kRadiansPerDegree);
        // The new a and b wait in temporaries because c and d below still need the unskewed
        // values. A skew X of 45 on a plain node makes c 1, so the point (0, 1) moves to (1, 1).
        float skewedA = a + c * tanY, skewedB = b + d * tanY;
        c += a * tanX;
        d += b * tanX;
        a = skewedA;
        b = skewedB;
    }
    // The pivot is where the anchor lands in the parent. Take position (200, 100), anchor in
    // points (50, 20) and scale 2: the translation is (100, 60), which maps (50, 20) back to (200,
    // 100). When the anchor is ignored the pivot becomes (250, 120), so at scale 1 the lower-left
    // corner sits on the position.
    Vec2 pivot = m_ignoreAnchorForPosition ? m_position + m_anchorInPoints : m_position;
    m_transform = {a,
                   b,
                   c,
                   d,
                   pivot.x - a * m_anchorInPoints.x - c * m_anchorInPoints.y,
                   pivot.y - b * m_anchorInPoints.x - d * m_anchorInPoints.y};
    m_transformDirty = false;
}

AffineTransform Node::parentToNodeTransform() const
{
    return nodeToParentTransform().inverse();
}

// Composes from this node up to the root on every call; nothing is cached, so the cost grows with
// depth.
AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform transform = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        transform = p->nodeToParentTransform().after(transform);
    }
    return transform;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor instead of the lower-left corner: a world point exactly on the anchor
// gives (0, 0).
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const
{
    return convertToNodeSpace(worldPoint) - m_anchorInPoints;
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const
{
    return convertToWorldSpace(nodePoint + m_anchorInPoints);
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

void Node::onEnter()
{
    // Set before the copy is taken, so a child added by a hook is entered by addChild and, not
    // being in the copy, is not entered twice.
    m_running = true;
    // A child's hook may remove its siblings: walk a retained copy and skip those that left.
    RefVector<Node> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->m_parent == this) child->onEnter();
    }
    resumeSchedulerAndActions();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child added by a hook during it is not entered.
    m_running = false;
    RefVector<Node> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->m_parent == this) child->onExit();
    }
}

// Goes further than onExit, which only pauses. A child removed with cleanup false, and kept alive
// by another reference, resumes its timers and actions when it enters again.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    RefVector<Node> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->m_parent == this) child->cleanup();
    }
}

RefVector<Node> Node::childrenSnapshot() const
{
    RefVector<Node> children;
    for (Node* child : m_children) children.pushBack(child);
    return children;
}

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // An action given to a node that is off stage or paused starts paused, and waits for the
    // resume that onEnter brings.
    actionManager().addAction(action, this, !m_running || scheduler().isTargetPaused(this));
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, const_cast<Node*>(this));
}

std::size_t Node::numberOfRunningActions() const
{
    return actionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::scheduleTimer(TimerCallback callback, float interval, unsigned repeat, float delay)
{
    scheduler().schedule(this, callback, interval, repeat, delay, !m_running);
}

void Node::unscheduleTimer(TimerCallback callback)
{
    scheduler().unschedule(this, callback);
}

bool Node::isTimerScheduled(TimerCallback callback) const
{
    return scheduler().isScheduled(const_cast<Node*>(this), callback);
}

void Node::scheduleUpdate(int priority)
{
    scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !m_running);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllSelectors()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::update(float) {}

void Node::pauseSchedulerAndActions()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    visitUnder(renderer, parentToWorld, parentToWorld == AffineTransform::identity());
}

void Node::visitUnder(Renderer& renderer, const AffineTransform& parentToWorld, bool parentIsIdentity)
{
    // Hides the whole subtree, since the children are visited only from here.
    if (!m_visible) return;
    // Children of an untransformed root (scenes, full-screen layers) skip the composition; the
    // parent tests for that once, not each of its children.
    const AffineTransform& toParent = nodeToParentTransform();
    AffineTransform toWorld = parentIsIdentity ? toParent : parentToWorld.after(toParent);
    if (m_children.empty()) {
        draw(renderer, toWorld);
        return;
    }
    // The split below relies on sorted order: children at -2 and -1 are drawn first, then this
    // node, then those at 0 and above.
    sortChildrenIfNeeded();
    bool identity = toWorld == AffineTransform::identity();
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visitUnder(renderer, toWorld, identity);
    }
    draw(renderer, toWorld);
    for (; i < m_children.size(); ++i) m_children[i]->visitUnder(renderer, toWorld, identity);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
