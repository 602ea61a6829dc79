// Reference counts through the retaining containers, the autorelease pool and create().
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Node.h"

namespace {

using engine::AutoreleasePool;

// Counts destructions into a counter the test owns, so it can look after the object is gone.
class Counted : public engine::Ref {
public:
    // A new object starts with one reference, owned by whoever called new; initSucceeds decides
    // what init() reports to createAutoreleased.
    explicit Counted(int* destroyed, bool initSucceeds = true) : m_destroyed(destroyed), m_initSucceeds(initSucceeds) {}
    ~Counted() override { ++*m_destroyed; }
    bool init() { return m_initSucceeds; }

private:
    int* m_destroyed;
    bool m_initSucceeds;
};

class CountedNode : public engine::Node {
public:
    CountedNode(int* destroyed, bool initSucceeds) : m_destroyed(destroyed), m_initSucceeds(initSucceeds) {}
    ~CountedNode() override { ++*m_destroyed; }
    bool init() override { return Node::init() && m_initSucceeds; }

private:
    int* m_destroyed;
    bool m_initSucceeds;
};

class RefTest : public ::testing::Test {
protected:
    // The pool is shared between tests, so leftovers of earlier ones go first. Counters are locals
    // of the tests, so a Counted must be gone before its test returns; the drain in TearDown comes
    // too late for it.
    void SetUp() override { AutoreleasePool::instance().drain(); }
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(RefTest, RefVectorHoldsOneReferencePerAppearance)
{
    int destroyed = 0;
    auto* a = new Counted(&destroyed);
    auto* b = new Counted(&destroyed);
    {
        engine::RefVector<Counted> items;
        items.pushBack(a);
        items.pushBack(b);
        items.insert(0, a);
        // The list is now a, a, b, so a has the test's own reference and two from the list.
        EXPECT_EQ(a->referenceCount(), 3u);
        EXPECT_EQ(b->referenceCount(), 2u);

        engine::RefVector<Counted> copy(items);
        EXPECT_EQ(a->referenceCount(), 5u);
        copy = engine::RefVector<Counted>();
        EXPECT_EQ(a->referenceCount(), 3u);

        // Takes out the first appearance only, leaving a, b; that is why b is at index 1 below.
        EXPECT_TRUE(items.eraseObject(a));
        EXPECT_EQ(items.indexOf(a), 0);  // the other appearance stays
        EXPECT_EQ(a->referenceCount(), 2u);
        items.erase(1);
        EXPECT_EQ(b->referenceCount(), 1u);
        EXPECT_FALSE(items.eraseObject(b));
    }
    EXPECT_EQ(a->referenceCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, RefMapReleasesWhatItReplacesErasesAndClears)
{
    int destroyed = 0;
    engine::IntRefMap<Counted> byId;
    engine::StringRefMap<Counted> byName;
    auto* first = new Counted(&destroyed);
    byId.insert(1, first);
    byName.insert("one", first);
    EXPECT_EQ(first->referenceCount(), 3u);
    first->release();

    auto* third = new Counted(&destroyed);
    byId.insert(1, third);  // replaces first under the key
    third->release();
    // The test gave up its own reference and byId let go on replacing, so byName holds the last
    // one.
    EXPECT_EQ(first->referenceCount(), 1u);
    EXPECT_EQ(byId.find(1), third);
    EXPECT_EQ(byId.find(2), nullptr);

    EXPECT_TRUE(byName.erase("one"));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(byName.erase("one"));
    byId.clear();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, DrainReleasesOnceForEachAutorelease)
{
    int destroyed = 0;
    auto* kept = new Counted(&destroyed);
    // autorelease() does not add a reference; it hands an existing one to the pool, which releases
    // it at the drain. So kept goes from 2 to 1, dropped from 1 to 0, and twice, queued once for
    // each of its two references, from 2 to 0.
    kept->autorelease();
    kept->retain();
    auto* dropped = new Counted(&destroyed);
    dropped->autorelease();
    auto* twice = new Counted(&destroyed);
    twice->retain();
    twice->autorelease();
    twice->autorelease();
    EXPECT_TRUE(AutoreleasePool::instance().contains(dropped));

    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::instance().contains(kept));
    kept->release();
    EXPECT_EQ(destroyed, 3);
}

// Autoreleases another object when it goes, as a destructor dropping a child would.
class AutoreleasesOnDestruction : public engine::Ref {
public:
    // Takes no reference of its own: the destructor hands on the one that the creator of the other
    // object held.
    explicit AutoreleasesOnDestruction(engine::Ref* other) : m_other(other) {}
    ~AutoreleasesOnDestruction() override { m_other->autorelease(); }

private:
    engine::Ref* m_other;
};

TEST_F(RefTest, ObjectAutoreleasedDuringADrainWaitsForTheNextDrain)
{
    int destroyed = 0;
    auto* late = new Counted(&destroyed);
    (new AutoreleasesOnDestruction(late))->autorelease();
    // The destructor adds to the pool while the pool is being emptied. The late object's one
    // reference must outlast this pass and be released by the second drain.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(AutoreleasePool::instance().contains(late));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, CreateAllocatesInitsAndAutoreleasesOrDestroys)
{
    const struct {
        const char* name;
        bool initSucceeds;
        bool node;
    } cases[] = {
        {"object whose init succeeds", true, false},
        {"object whose init fails", false, false},
        {"node whose init succeeds", true, true},
        {"node whose init fails", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        // The two pointer types do not convert to each other, so one branch is cast to their
        // shared base to give the conditional a type.
        engine::Ref* made = c.node ? static_cast<engine::Ref*>(
                                         engine::createAutoreleased<CountedNode>(&destroyed, c.initSucceeds))
                                   : engine::createAutoreleased<Counted>(&destroyed, c.initSucceeds);
        if (!c.initSucceeds) {
            EXPECT_EQ(made, nullptr);
            // On failure the object is destroyed at once, without waiting for a drain.
            EXPECT_EQ(destroyed, 1);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(destroyed, 0);
        // The one reference is the pool's, so a caller that wants to keep the object must retain
        // it before the next drain.
        EXPECT_EQ(made->referenceCount(), 1u);
        EXPECT_TRUE(AutoreleasePool::instance().contains(made));
        AutoreleasePool::instance().drain();
        EXPECT_EQ(destroyed, 1);
    }
}

}  // namespace
