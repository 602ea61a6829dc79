#include <gtest/gtest.h>

#include "support/EngineTestEnvironment.h"

// Read by the leak checker of the sanitizer build. fontconfig keeps blocks of its parsed
// configuration that no pointer reaches any more, once per process, on the first font lookup.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new glacis::test::EngineTestEnvironment);
    return RUN_ALL_TESTS();
}
