/*
 * Registers the engine environment, which gtest then owns and deletes, before running the tests.
 */
#include <gtest/gtest.h>

#include "support/EngineTestEnvironment.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new glacis::test::EngineTestEnvironment);
    return RUN_ALL_TESTS();
}
