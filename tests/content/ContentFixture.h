#pragma once
// Every table of the built resources, read once for all content checks.
#include <gtest/gtest.h>

#include "content/LoadedContent.h"

namespace content {

class ContentFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static LoadedContent* tables;

    // Fails the test once for each problem, at its file and line.
    static void expectNone(const Problems& problems);
    static const LoadedStage* stage(const std::string& key) { return tables->stage(key); }
};

}  // namespace content
