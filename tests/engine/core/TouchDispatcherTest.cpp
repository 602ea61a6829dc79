// Touch dispatch: priorities, swallowing, claimed touches, and delegates that come and go
// while a touch is being handed out; layers registering as they enter and leave the scene.
#include "engine/core/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "support/SceneFixture.h"

namespace {

using Log = std::vector<std::string>;

// Writes each callback into a log that several recorders share, so one vector shows the order in
// which delegates hear a touch and not just whether they do. The log is borrowed and must outlive
// the recorder.
class Recorder : public engine::TouchDelegate {
public:
    Recorder(std::string name, bool claims, Log* log) : m_name(std::move(name)), m_claims(claims), m_log(log) {}

    // The entry is written before the hook runs, so whatever the hook triggers lands after it in
    // the log. The answer was fixed at construction and is returned even when the hook has just
    // removed this recorder from the dispatcher.
    bool touchBegan(engine::Touch* touch) override
    {
        record("began", touch);
        if (onBegan) onBegan();
        return m_claims;
    }
    void touchMoved(engine::Touch* touch) override
    {
        record("moved", touch);
        if (onMoved) onMoved();
    }
    void touchEnded(engine::Touch* touch) override { record("ended", touch); }
    void touchCancelled(engine::Touch* touch) override { record("cancelled", touch); }

    // These run in the middle of a dispatch, which lets a case change the delegate list at that
    // moment. An unset hook is skipped, since calling an empty std::function throws.
    std::function<void()> onBegan;
    std::function<void()> onMoved;

private:
    void record(const char* what, engine::Touch* touch)
    {
        // Touch id 0 is left out to keep single-touch logs short: id 0 gives "a:began", while id 2
        // gives "low:moved#2".
        m_log->push_back(m_name + ":" + what + (touch->getId() == 0 ? "" : "#" + std::to_string(touch->getId())));
    }
    std::string m_name;
    bool m_claims;
    Log* m_log;
};

// The arguments of one addDelegate call, plus the answer the delegate gives when a touch begins.
struct Registration {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

TEST(TouchDispatcherTest, PrioritiesAndSwallowingDecideWhoHearsATouch)
{
    const struct {
        const char* name;
        std::vector<Registration> registrations;  // in registration order
        Log expected;                             // for began, moved, ended
    } cases[] = {
        {"lower priority first",
         {{"a", 0, false, false}, {"b", -10, false, false}, {"c", 5, false, false}},
         {"b:began", "a:began", "c:began"}},
        {"equal priority: latest registration first",
         {{"a", 0, false, false}, {"b", 0, false, false}},
         {"b:began", "a:began"}},
        {"a swallowing claim hides the touch",
         {{"a", -5, true, true}, {"b", 0, false, true}},
         {"a:began", "a:moved", "a:ended"}},
        {"a claim without swallowing passes it on",
         {{"a", -5, false, true}, {"b", 0, false, true}},
         {"a:began", "b:began", "a:moved", "b:moved", "a:ended", "b:ended"}},
        {"a swallower that declines passes it on",
         {{"a", -5, true, false}, {"b", 0, true, true}},
         {"a:began", "b:began", "b:moved", "b:ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        engine::TouchDispatcher dispatcher;
        // The dispatcher is given raw pointers, so each recorder needs a fixed address. A vector
        // of plain Recorder objects would move them as it grows.
        std::vector<std::unique_ptr<Recorder>> recorders;
        for (const Registration& r : c.registrations) {
            recorders.push_back(std::make_unique<Recorder>(r.name, r.claims, &log));
            dispatcher.addDelegate(recorders.back().get(), r.priority, r.swallows);
        }
        // The three calls share id 0 and so form one touch. In the first case nobody claims it, so
        // the move and the end reach no one and the log stops after the three began entries.
        dispatcher.touchBegan(0, {10, 10});
        dispatcher.touchMoved(0, {12, 10});
        dispatcher.touchEnded(0, {12, 10});
        // Comparing the whole log also catches extra callbacks and a wrong order, which checks on
        // single entries would miss.
        EXPECT_EQ(log, c.expected);
    }
}

// Both touches are offered to high first because -1 sorts before 0. It is registered as swallowing
// but declines, so low still hears them, claims both and receives the rest alone.
TEST(TouchDispatcherTest, EachTouchGoesToItsOwnClaimers)
{
    Log log;
    engine::TouchDispatcher dispatcher;
    Recorder low("low", true, &log);
    Recorder high("high", false, &log);
    dispatcher.addDelegate(&low, 0, true);
    dispatcher.addDelegate(&high, -1, true);
    dispatcher.touchBegan(1, {0, 0});
    dispatcher.touchBegan(2, {5, 5});
    dispatcher.touchMoved(2, {6, 6});
    // Cancelling touch 1 while touch 2 is still down must leave the claim on touch 2 in place,
    // which the later "low:ended#2" shows.
    dispatcher.touchCancelled(1, {0, 0});
    dispatcher.touchEnded(2, {6, 6});
    dispatcher.touchMoved(2, {7, 7});  // already over: nobody hears it
    dispatcher.touchEnded(3, {0, 0});  // never began
    EXPECT_EQ(log, (Log{"high:began#1", "low:began#1", "high:began#2", "low:began#2", "low:moved#2", "low:cancelled#1",
                        "low:ended#2"}));
}

TEST(TouchDispatcherTest, TouchBeganAgainCancelsTheOldOne)
{
    Log log;
    engine::TouchDispatcher dispatcher;
    Recorder owner("owner", true, &log);
    dispatcher.addDelegate(&owner, 0, true);
    dispatcher.touchBegan(4, {0, 0});
    // The same id begins again with no end in between. The owner must first hear a cancel for the
    // old touch, so that each began it claimed is closed by one cancel or end.
    dispatcher.touchBegan(4, {1, 1});
    dispatcher.touchEnded(4, {1, 1});
    EXPECT_EQ(log, (Log{"owner:began#4", "owner:cancelled#4", "owner:began#4", "owner:ended#4"}));
}

TEST(TouchDispatcherTest, DelegatesMayComeAndGoDuringDispatch)
{
    struct ChangeCase {
        const char* name;
        // Wires the change into the recorders: first is heard first, second after it.
        std::function<void(engine::TouchDispatcher&, Recorder& first, Recorder& second, Recorder& extra)> wire;
        Log expected;
    };
    const ChangeCase cases[] = {
        {"a delegate removes the next one while the touch begins",
         [](auto& d, Recorder& first, Recorder& second, Recorder&) {
             // The second delegate was registered when the touch began, but it is gone before its
             // turn comes, so the dispatcher has to skip it within the same round.
             first.onBegan = [&d, &second] { d.removeDelegate(&second); };
         },
         {"first:began", "first:moved", "first:ended"}},
        {"a delegate removes itself while claiming",
         [](auto& d, Recorder& first, Recorder&, Recorder&) {
             // first still returns true after removing itself. That claim must not count, so the
             // move and the end go to second alone.
             first.onBegan = [&d, &first] { d.removeDelegate(&first); };
         },
         {"first:began", "second:began", "second:moved", "second:ended"}},
        {"a claimer removed during a move hears nothing more",
         [](auto& d, Recorder& first, Recorder& second, Recorder&) {
             // second has already claimed the touch and is next in line for this move. Its removal
             // must hold at once, so neither the move nor the end reaches it.
             first.onMoved = [&d, &second] { d.removeDelegate(&second); };
         },
         {"first:began", "second:began", "first:moved", "first:ended"}},
        {"a delegate added while the touch begins hears the next touch",
         [](auto& d, Recorder& first, Recorder&, Recorder& extra) {
             // Priority -100 would put extra ahead of both others, yet it stays out of the touch
             // being handed out. On the next touch "extra:began" comes first.
             first.onBegan = [&d, &extra] { d.addDelegate(&extra, -100, false); };
         },
         {"first:began", "second:began", "first:moved", "second:moved", "first:ended", "second:ended", "extra:began",
          "first:began", "second:began"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        engine::TouchDispatcher dispatcher;
        // Both claim and neither swallows, so any callback absent from the log is due to the
        // change made by the case.
        Recorder first("first", true, &log);
        Recorder second("second", true, &log);
        Recorder extra("extra", false, &log);
        dispatcher.addDelegate(&first, -1, false);
        dispatcher.addDelegate(&second, 0, false);
        c.wire(dispatcher, first, second, extra);
        dispatcher.touchBegan(0, {0, 0});
        dispatcher.touchMoved(0, {1, 0});
        dispatcher.touchEnded(0, {1, 0});
        // Without this the second touch below would run the change again, for example adding extra
        // a second time.
        first.onBegan = nullptr;
        // Just the case that adds extra gets here. The second touch is begun but not ended, so the
        // log gains three began entries and nothing more.
        if (dispatcher.hasDelegate(&extra)) {
            dispatcher.touchBegan(0, {0, 0});
            dispatcher.removeAllDelegates();
        }
        EXPECT_EQ(log, c.expected);
    }
}

// Claims each touch it hears and counts them, so a test can tell whether a layer in front has
// swallowed one.
class TouchLayer : public engine::Layer {
public:
    bool touchBegan(engine::Touch*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

using LayerTouchTest = glacis::test::SceneFixture;

TEST_F(LayerTouchTest, LayerListensOnlyWhileOnScreenAndEnabled)
{
    auto& dispatcher = engine::Director::instance().getTouchDispatcher();
    auto* layer = engine::createAutoreleased<TouchLayer>();
    // The layer spends part of the test outside the scene. This reference keeps it alive after
    // removeFromParent, when the parent no longer holds it.
    engine::RefPtr<engine::Layer> keep(layer);
    layer->setTouchEnabled(true);
    EXPECT_FALSE(dispatcher.hasDelegate(layer));
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher.hasDelegate(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher.hasDelegate(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher.hasDelegate(layer));
    layer->removeFromParent();
    EXPECT_FALSE(dispatcher.hasDelegate(layer));
    // Disabling while off the scene must be remembered: adding the layer again then leaves it
    // unregistered.
    layer->setTouchEnabled(false);
    scene->addChild(layer);
    EXPECT_FALSE(dispatcher.hasDelegate(layer));
}

TEST_F(LayerTouchTest, TouchModeReordersAndSwallows)
{
    auto& dispatcher = engine::Director::instance().getTouchDispatcher();
    auto* below = engine::createAutoreleased<TouchLayer>();
    auto* above = engine::createAutoreleased<TouchLayer>();
    for (TouchLayer* layer : {below, above}) {
        layer->setTouchEnabled(true);
        scene->addChild(layer);
    }
    // Not swallowing by default: both hear it.
    dispatcher.touchBegan(0, {1, 1});
    dispatcher.touchEnded(0, {1, 1});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(above->began, 1);

    // The layer is already registered, so the new mode has to change a live registration. At -10
    // below now hears the touch first, claims it and swallows it: its count goes to 2 while above
    // stays at 1.
    below->setTouchMode(-10, true);
    EXPECT_EQ(below->getTouchPriority(), -10);
    EXPECT_TRUE(below->isSwallowingTouches());
    dispatcher.touchBegan(0, {1, 1});
    dispatcher.touchEnded(0, {1, 1});
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(above->began, 1);
}

}  // namespace
