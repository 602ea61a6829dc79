/*
 * Loads the tables once per test suite into a shared static pointer, frees them afterwards, and
 * reports each load problem as a failure.
 */
#include "ContentFixture.h"

namespace content {

LoadedContent* ContentFixture::tables = nullptr;

void ContentFixture::SetUpTestSuite()
{
    tables = new LoadedContent(LoadedContent::load(GLACIS_RESOURCES));
    expectNone(tables->unreadable);
}

void ContentFixture::TearDownTestSuite()
{
    delete tables;
    tables = nullptr;
}

void ContentFixture::expectNone(const Problems& problems)
{
    for (const auto& problem : problems) ADD_FAILURE() << problem.text();
}

}  // namespace content
