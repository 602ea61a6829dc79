// Notifications: who hears a post, and observers that change the list while being notified.
#include "engine/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Boxed.h"
#include "engine/nodes/Layer.h"

namespace {

using engine::NotificationCenter;
using engine::Ref;

// A layer, so the member callback goes through a class with several bases.
class Listener : public engine::Layer {
public:
    void heard(Ref* object)
    {
        // Recorded before the hook, so a listener that removes itself there still counts the call.
        // A post without an object is recorded too, as a null entry.
        received.push_back(object);
        if (onHeard) onHeard(this);
    }
    std::vector<Ref*> received;
    std::function<void(Listener*)> onHeard;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // The RefPtr holds the new listener for as long as the test needs it; the autorelease pool
    // alone would not promise that.
    engine::RefPtr<Listener> make() { return engine::RefPtr<Listener>(engine::createAutoreleased<Listener>()); }
    // A center of its own for each test, so observers registered elsewhere cannot hear these
    // posts.
    NotificationCenter center;
};

TEST_F(NotificationCenterTest, ObserversHearTheirNameAndObject)
{
    // Two distinct objects: filters are tried with the very object they name and with another of
    // the same type.
    auto* a = engine::RefInteger::create(1);
    auto* b = engine::RefInteger::create(2);
    const struct {
        const char* name;
        std::string observedName;
        Ref* observedObject;
        std::string postedName;
        Ref* postedObject;
        bool hears;
    } cases[] = {
        {"same name, no objects", "come", nullptr, "come", nullptr, true},
        {"other name", "come", nullptr, "go", nullptr, false},
        {"no filter hears any object", "come", nullptr, "come", a, true},
        {"filter hears its object", "come", a, "come", a, true},
        {"filter ignores other objects", "come", a, "come", b, false},
        {"filter hears posts without object", "come", a, "come", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto listener = make();
        center.addObserver(listener.get(), &Listener::heard, c.observedName, c.observedObject);
        center.postNotification(c.postedName, c.postedObject);
        // A heard post without an object gives a list with one null in it, an unheard one an empty
        // list, so the two cannot be mixed up.
        EXPECT_EQ(listener->received, c.hears ? std::vector<Ref*>{c.postedObject} : std::vector<Ref*>{});
        // The listener goes at the end of this round while the center lives on, so it must be
        // taken off first.
        center.removeAllObservers(listener.get());
    }
}

TEST_F(NotificationCenterTest, RemovalStopsOnlyWhatItNames)
{
    auto listener = make();
    auto other = make();
    center.addObserver(listener.get(), &Listener::heard, "come");
    center.addObserver(listener.get(), &Listener::heard, "come");  // once per name
    center.addObserver(listener.get(), &Listener::heard, "go");
    center.addObserver(other.get(), &Listener::heard, "come");
    center.postNotification("come");
    // Added twice under one name, called once.
    EXPECT_EQ(listener->received.size(), 1u);

    center.removeObserver(listener.get(), "come");
    center.postNotification("come");
    center.postNotification("go");
    // One "come" from before the removal and one "go" after it; the second "come" passed it by.
    EXPECT_EQ(listener->received.size(), 2u);
    EXPECT_EQ(other->received.size(), 2u);
    // Returns how many registrations went: "come" was removed above, so only "go" is left to
    // count.
    EXPECT_EQ(center.removeAllObservers(listener.get()), 1);
    EXPECT_FALSE(center.isObserving(listener.get(), "go"));
    EXPECT_TRUE(center.isObserving(other.get(), "come"));
}

// The first listener changes the list, or posts again, in the middle of a post. Removals take
// effect at once, even for an observer whose turn has not come yet; additions count from the next
// post.
TEST_F(NotificationCenterTest, ObserversMayChangeTheListWhileNotified)
{
    const struct {
        const char* name;
        // A plain function pointer, so the case lambdas cannot capture and get the center and the
        // listeners handed in.
        void (*onFirst)(NotificationCenter&, Listener* first, Listener* second, Listener* third);
        std::size_t firstHears, secondHears, thirdHears;  // over two posts
    } cases[] = {
        {"first removes itself",
         [](NotificationCenter& c, Listener* first, Listener*, Listener*) { c.removeObserver(first, "tick"); }, 1, 2,
         0},
        {"first removes the second before it is called",
         [](NotificationCenter& c, Listener*, Listener* second, Listener*) { c.removeAllObservers(second); }, 2, 0, 0},
        {"first adds a third, which hears the next post",
         [](NotificationCenter& c, Listener*, Listener*, Listener* third) {
             // The third is added during the first post, which no longer reaches it, so it hears
             // only the second: 1.
             c.addObserver(third, &Listener::heard, "tick");
         },
         2, 2, 1},
        {"first posts again from inside",
         [](NotificationCenter& c, Listener* first, Listener*, Listener*) {
             // Cleared before posting, or the inner post would run this hook again without end.
             // Two outer posts and one inner make 3 for both listeners.
             first->onHeard = nullptr;
             c.postNotification("tick");
         },
         3, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = make();
        auto second = make();
        auto third = make();
        first->onHeard = [&](Listener* self) { c.onFirst(center, self, second.get(), third.get()); };
        center.addObserver(first.get(), &Listener::heard, "tick");
        center.addObserver(second.get(), &Listener::heard, "tick");
        center.postNotification("tick");
        // The change is made in the first post only; the second just shows who is still listening.
        // The condition leaves a hook that was already cleared alone.
        if (first->onHeard) first->onHeard = [](Listener*) {};
        center.postNotification("tick");
        EXPECT_EQ(first->received.size(), c.firstHears);
        EXPECT_EQ(second->received.size(), c.secondHears);
        EXPECT_EQ(third->received.size(), c.thirdHears);
        // All three die with this round, and the center must not keep them.
        for (Listener* l : {first.get(), second.get(), third.get()}) center.removeAllObservers(l);
    }
}

}  // namespace
