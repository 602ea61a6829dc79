#pragma once
// Every test binary runs headless with a fixed design resolution of 800 x 480.
#include <gtest/gtest.h>

namespace glacis::test {

class EngineTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace glacis::test
