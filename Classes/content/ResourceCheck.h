#pragma once
// Every content check on one resource folder, for the test suite and for stage authors.
#include <string>
#include <vector>

#include "content/ContentTables.h"

namespace content {

struct ResourceReport {
    Problems problems;  // by file, then line
    int stages = 0, turrets = 0, enemies = 0;
    // What a language lacks and shows in English: worth knowing, not wrong.
    std::vector<std::string> notes;
    // One line saying what was checked and that nothing is wrong.
    std::string summary() const;
};

ResourceReport checkResources(const std::string& root);

}  // namespace content
