// All-at-once touch delegates: the set of touches of each event, beside the one-touch delegates
// and their swallowing; a layer in that mode telling one finger from two.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "support/SceneFixture.h"

namespace {

using engine::TouchPoint;
using Log = std::vector<std::string>;
using Touches = std::vector<engine::Touch*>;

// Gives a set of touches as text, sorted by id so that the order within the set does not matter:
// touches 1 and 0 become "[0,1]", an empty set "[]".
std::string ids(const Touches& touches)
{
    std::vector<int> sorted;
    for (const engine::Touch* touch : touches) sorted.push_back(touch->getId());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (int id : sorted) text += (text.empty() ? "" : ",") + std::to_string(id);
    return "[" + text + "]";
}

// An all-at-once delegate that writes one line per event, such as "all:began[0,1]". Recorders of
// one test share a log, which is how the order between delegates shows.
class AllRecorder : public engine::MultiTouchDelegate {
public:
    AllRecorder(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}
    void touchesBegan(const Touches& touches) override
    {
        // Logged before the hook runs, so events the hook sets off stand after the began that
        // caused them.
        record("began", touches);
        if (onBegan) onBegan(touches);
    }
    void touchesMoved(const Touches& touches) override { record("moved", touches); }
    void touchesEnded(const Touches& touches) override { record("ended", touches); }
    void touchesCancelled(const Touches& touches) override { record("cancelled", touches); }
    std::function<void(const Touches&)> onBegan;

private:
    void record(const char* what, const Touches& touches)
    {
        std::string where;
        for (const engine::Touch* touch : touches) {
            // Reading every touch proves it is alive while the event is handed out.
            where += std::to_string(static_cast<int>(touch->getLocation().x));
        }
        // `where` stays out of the line; it is built only for the reads above.
        m_log->push_back(m_name + ":" + what + ids(touches));
    }
    std::string m_name;
    Log* m_log;
};

// A one-touch delegate that logs every finger offered to it but can claim only finger 0. Finger 1
// therefore shows up in its began lines and in no later ones.
class OneRecorder : public engine::TouchDelegate {
public:
    OneRecorder(std::string name, bool claims, Log* log) : m_name(std::move(name)), m_claims(claims), m_log(log) {}
    bool touchBegan(engine::Touch* touch) override
    {
        m_log->push_back(m_name + ":began#" + std::to_string(touch->getId()));
        // The return value is the claim: false means that the moves and the end of this touch go
        // elsewhere.
        return m_claims && touch->getId() == 0;
    }
    void touchMoved(engine::Touch* touch) override
    {
        m_log->push_back(m_name + ":moved#" + std::to_string(touch->getId()));
    }
    void touchEnded(engine::Touch* touch) override
    {
        m_log->push_back(m_name + ":ended#" + std::to_string(touch->getId()));
    }

private:
    std::string m_name;
    bool m_claims;
    Log* m_log;
};

const std::vector<TouchPoint> kBoth{{0, {10, 10}}, {1, {20, 20}}};
// Same ids as kBoth, each finger one unit further right.
const std::vector<TouchPoint> kBothMoved{{0, {11, 10}}, {1, {21, 20}}};

TEST(MultiTouchDispatchTest, AllAtOnceDelegatesHearEachEventsTouchesTogether)
{
    struct EventCase {
        const char* name;
        // The one-touch delegate "one" (priority -10) claims finger 0 when `claims`.
        bool withOne;
        bool claims;
        bool swallows;
        std::function<void(engine::TouchDispatcher&)> play;
        // Compared as a whole, so an extra or misplaced call fails as surely as a missing one.
        Log expected;
    };
    const EventCase cases[] = {
        {"two fingers together",
         false,
         false,
         false,
         [](engine::TouchDispatcher& d) {
             d.touchesBegan(kBoth);
             d.touchesMoved(kBothMoved);
             d.touchesEnded(kBothMoved);
         },
         {"all:began[0,1]", "all:moved[0,1]", "all:ended[0,1]"}},
        {"fingers one after the other",
         false,
         false,
         false,
         [](engine::TouchDispatcher& d) {
             // The calls for a single finger reach all-at-once delegates too, as sets of one.
             d.touchBegan(0, {10, 10});
             d.touchBegan(1, {20, 20});
             d.touchMoved(1, {21, 20});
             d.touchEnded(0, {10, 10});
             d.touchCancelled(1, {21, 20});
         },
         {"all:began[0]", "all:began[1]", "all:moved[1]", "all:ended[0]", "all:cancelled[1]"}},
        {"a finger that begins again is cancelled first",
         false,
         false,
         false,
         [](engine::TouchDispatcher& d) {
             // Finger 0 goes down twice with no end between. The old touch has to be closed by a
             // cancel first, or delegates would count two fingers where there is one.
             d.touchBegan(0, {10, 10});
             d.touchBegan(0, {30, 30});
         },
         {"all:began[0]", "all:cancelled[0]", "all:began[0]"}},
        {"moves and ends of fingers that are not down are ignored",
         false,
         false,
         false,
         [](engine::TouchDispatcher& d) {
             // No finger went down, so there is no touch to move or end and the log stays empty.
             d.touchesMoved(kBoth);
             d.touchesEnded(kBoth);
         },
         {}},
        {"one-touch delegates first; a swallowed finger is hidden",
         true,
         true,
         true,
         [](engine::TouchDispatcher& d) {
             // "one" at -10 is asked before "all" at 0. It claims and swallows finger 0, so "all"
             // gets the rest of each set: [1] in the began, the move and the end.
             d.touchesBegan(kBoth);
             d.touchesMoved(kBothMoved);
             d.touchesEnded(kBothMoved);
         },
         {"one:began#0", "one:began#1", "all:began[1]", "one:moved#0", "all:moved[1]", "one:ended#0", "all:ended[1]"}},
        {"a claim that does not swallow hides nothing",
         true,
         true,
         false,
         [](engine::TouchDispatcher& d) {
             // Claimed without swallowing, finger 0 goes to both delegates; finger 1, unclaimed,
             // goes to "all" only.
             d.touchesBegan(kBoth);
             d.touchesEnded(kBoth);
         },
         {"one:began#0", "one:began#1", "all:began[0,1]", "one:ended#0", "all:ended[0,1]"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        // A dispatcher of its own for each case, so no finger or delegate carries over.
        engine::TouchDispatcher dispatcher;
        AllRecorder all("all", &log);
        OneRecorder one("one", c.claims, &log);
        dispatcher.addMultiTouchDelegate(&all, 0);
        if (c.withOne) dispatcher.addDelegate(&one, -10, c.swallows);
        c.play(dispatcher);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(MultiTouchDispatchTest, AllAtOnceDelegatesGoByPriorityAndMayComeAndGo)
{
    Log log;
    engine::TouchDispatcher dispatcher;
    AllRecorder low("low", &log), equalFirst("equalFirst", &log), equalLast("equalLast", &log), high("high", &log);
    dispatcher.addMultiTouchDelegate(&high, 5);
    dispatcher.addMultiTouchDelegate(&equalFirst, 0);
    dispatcher.addMultiTouchDelegate(&equalLast, 0);
    dispatcher.addMultiTouchDelegate(&low, -5);
    dispatcher.addMultiTouchDelegate(&low, -5);  // once only
    dispatcher.touchesBegan(kBoth);
    // Lower numbers go first, and of two equal priorities the one added later: equalLast before
    // equalFirst. low was added twice and still hears the event once.
    EXPECT_EQ(log, (Log{"low:began[0,1]", "equalLast:began[0,1]", "equalFirst:began[0,1]", "high:began[0,1]"}));

    // The first one takes the next one away and ends both fingers: the end is handed out within
    // the began it interrupts, and the began goes on to the others with the touches still alive.
    dispatcher.touchesEnded(kBoth);
    log.clear();
    // Runs inside low's began, while the dispatcher is still going through its delegates.
    low.onBegan = [&](const Touches&) {
        dispatcher.removeMultiTouchDelegate(&equalLast);
        dispatcher.touchesEnded(kBoth);
    };
    dispatcher.touchesBegan(kBoth);
    // low hears began, then its hook removes equalLast and ends both fingers. The end runs to
    // completion first, so equalFirst and high hear ended before the began that was held up.
    // equalLast hears neither, though it was next in line when the began started.
    EXPECT_EQ(log, (Log{"low:began[0,1]", "low:ended[0,1]", "equalFirst:ended[0,1]", "high:ended[0,1]",
                        "equalFirst:began[0,1]", "high:began[0,1]"}));
    EXPECT_FALSE(dispatcher.hasMultiTouchDelegate(&equalLast));
    dispatcher.removeAllDelegates();
    EXPECT_FALSE(dispatcher.hasMultiTouchDelegate(&low));
}

// A strip dragged sideways by exactly one finger; a second finger stops the drag.
class Strip : public engine::Layer {
public:
    // The set holds only the fingers of this event, so the number of fingers down has to be added
    // up over events.
    void touchesBegan(const Touches& touches) override { fingers += static_cast<int>(touches.size()); }
    void touchesMoved(const Touches& touches) override
    {
        // Asks how many fingers are down, not how many moved: with two down, a move of one of them
        // still arrives as a set of one.
        if (fingers != 1) return;
        engine::Touch* touch = touches.front();
        // Adds the step since the touch's previous position, so the strip keeps its offset from
        // the finger instead of jumping to it.
        setPositionX(getPositionX() + touch->getLocation().x - touch->getPreviousLocation().x);
    }
    void touchesEnded(const Touches& touches) override { fingers -= static_cast<int>(touches.size()); }
    int fingers = 0;
};

using MultiTouchLayerTest = glacis::test::SceneFixture;

TEST_F(MultiTouchLayerTest, LayerInAllAtOnceModeDragsWithOneFingerOnly)
{
    // This is the Director's own dispatcher, shared with other tests, so both fingers are lifted
    // again below.
    auto& dispatcher = engine::Director::instance().getTouchDispatcher();
    auto* strip = engine::createAutoreleased<Strip>();
    strip->setTouchAllAtOnce(true);
    strip->setTouchEnabled(true);
    scene->addChild(strip);
    // The mode picks the list: in this one the strip stands among the all-at-once delegates and
    // not also among the one-touch ones, or it would hear each finger twice.
    EXPECT_TRUE(dispatcher.hasMultiTouchDelegate(strip));
    EXPECT_FALSE(dispatcher.hasDelegate(strip));

    dispatcher.touchBegan(0, {100, 100});
    dispatcher.touchMoved(0, {130, 100});
    // 130 - 100 = 30.
    EXPECT_FLOAT_EQ(strip->getPositionX(), 30);

    dispatcher.touchBegan(1, {300, 100});
    // Two fingers are down from here on, so neither this joint move nor the single one after it
    // shifts the strip.
    dispatcher.touchesMoved({{0, {160, 100}}, {1, {330, 100}}});
    dispatcher.touchMoved(0, {190, 100});
    EXPECT_FLOAT_EQ(strip->getPositionX(), 30);

    dispatcher.touchEnded(1, {330, 100});
    dispatcher.touchMoved(0, {200, 100});
    // The step counts from 190, where finger 0 was last seen, and not from 130, where the drag
    // stopped: 30 + (200 - 190) = 40. The movement made with two fingers down is not caught up.
    EXPECT_FLOAT_EQ(strip->getPositionX(), 40);
    dispatcher.touchEnded(0, {200, 100});

    // Back to one touch at a time, and off the screen nothing at all.
    strip->setTouchAllAtOnce(false);
    // Changing the mode of a layer that is already on the scene moves it from one list to the
    // other at once.
    EXPECT_TRUE(dispatcher.hasDelegate(strip));
    EXPECT_FALSE(dispatcher.hasMultiTouchDelegate(strip));
    strip->setTouchAllAtOnce(true);
    strip->removeFromParent();
    EXPECT_FALSE(dispatcher.hasMultiTouchDelegate(strip));
}

}  // namespace
