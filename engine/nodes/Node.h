#pragma once
// The scene-graph node. Position, anchor, content size, scale, rotation and skew compose into
// one affine transform to the parent:
//   parent <- translate(position) * rotate(-rotation) * scale * skew * translate(-anchor in points)
// A node that ignores its anchor for position (layers, scenes) puts its lower-left corner at its
// position and still scales and turns about the anchor:
//   parent <- translate(position + anchor in points) * rotate * scale * skew * translate(-anchor)
// Rotation and skew are in degrees; positive rotation turns clockwise (y points up).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // Initialisation hook of the create() pattern; subclasses call their base's init first.
    virtual bool init() { return true; }

    // Hierarchy. Children are ordered by z, then by insertion order (stable).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // With cleanup, the child's actions and timers (and its subtree's) are removed too.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // Sorted by z and insertion order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // Geometry.
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const { return m_anchorInPoints; }
    void setIgnoreAnchorForPosition(bool ignore);
    bool isIgnoringAnchorForPosition() const { return m_ignoreAnchorForPosition; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }
    void setScale(float scale);
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    // Identity and payload.
    void setZOrder(int zOrder);
    int getZOrder() const { return m_zOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject.get(); }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getName() const { return m_name; }

    // Appearance. Opacity and colour apply to this node only (a menu passes them on to its items,
    // and an item to its pictures); fading any other tree means fading its nodes.
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(Color3B color) { m_color = color; }
    Color3B getColor() const { return m_color; }

    // Transforms and coordinate conversion.
    const AffineTransform& nodeToParentTransform() const
    {
        if (m_transformDirty) rebuildTransform();
        return m_transform;
    }
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // Life in a running scene. onEnter resumes the node's timers and actions, onExit pauses them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Removes the node's and its subtree's actions and timers.
    virtual void cleanup();

    // Actions, run by the director's action manager.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // Timers, run by the director's scheduler.
    template <class T>
    void schedule(void (T::*callback)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0)
    {
        scheduleTimer(timerCallback(callback), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*callback)(float), float delay)
    {
        scheduleTimer(timerCallback(callback), 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*callback)(float))
    {
        unscheduleTimer(timerCallback(callback));
    }
    template <class T>
    bool isScheduled(void (T::*callback)(float)) const
    {
        return isTimerScheduled(timerCallback(callback));
    }
    void scheduleTimer(TimerCallback callback, float interval, unsigned repeat, float delay);
    void unscheduleTimer(TimerCallback callback);
    bool isTimerScheduled(TimerCallback callback) const;
    // update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    virtual void update(float dt);
    // Freezes or resumes this node's timers and actions where they are.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing: visit walks the subtree in z order, children with negative z before this node. It
    // is not virtual, so that the walk costs no call per node beyond draw: nodes draw themselves
    // through draw.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; `nodeToWorld` is its full transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    Node();

protected:
    // Called when a child is added or removed, after the child list changed.
    virtual void childrenChanged() {}
    void sortChildrenIfNeeded() const;
    void markTransformDirty() { m_transformDirty = true; }

private:
    void rebuildTransform() const;
    void visitUnder(Renderer& renderer, const AffineTransform& parentToWorld, bool parentIsIdentity);
    RefVector<Node> childrenSnapshot() const;
    void insertChild(Node* child, int zOrder, int tag);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    // What the walk and the setters of moving nodes touch every frame comes first, packed, so a
    // node costs the frame as few cache lines as can be.
    mutable AffineTransform m_transform;
    float m_rotationCos = 1, m_rotationSin = 0;  // of the rotation, as the transform uses them
    mutable bool m_transformDirty = true;
    bool m_visible = true;
    mutable bool m_childrenSorted = true;
    bool m_running = false;
    bool m_skewed = false;  // either skew is not zero
    bool m_ignoreAnchorForPosition = false;
    float m_rotation = 0;
    int m_zOrder = 0;
    mutable std::vector<Node*> m_children;  // retained
    Vec2 m_position;
    Vec2 m_anchorInPoints;
    float m_scaleX = 1, m_scaleY = 1;

    float m_skewX = 0, m_skewY = 0;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    std::uint64_t m_orderOfArrival = 0;
    int m_tag = -1;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;
    std::string m_name;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    Node* m_parent = nullptr;
};

}  // namespace engine
