/*
 * Checks that engine::createAutoreleased gives null for a TD_Object subclass without its own init,
 * and an object once init is overridden.
 */
#include "battlefield/TD_Object.h"

#include <gtest/gtest.h>

namespace {

class WithoutInit : public TD_Object {};

class WithInit : public TD_Object {
public:
    bool init() override { return engine::Layer::init(); }
};

TEST(TD_ObjectTest, CreationNeedsTheSubclassesOwnInit)
{
    EXPECT_EQ(engine::createAutoreleased<WithoutInit>(), nullptr);
    EXPECT_NE(engine::createAutoreleased<WithInit>(), nullptr);
}

}  // namespace
