#pragma once
// glacis --check-resources DIR: the content checks on a resource folder, for stage authors.
#include <cstdio>
#include <string>

class ResourceCheckCommand {
public:
    // Prints every problem as "file:line: message" to `out`, or one summary line when there is
    // none; 0 when the folder is sound, 1 when it has problems, 2 when it is no folder.
    static int run(const std::string& root, std::FILE* out, std::FILE* err);
};
