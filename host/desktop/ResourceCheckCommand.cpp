/*
 * Checks a resource folder and splits the report over two streams: notes, problems or the closing
 * summary go to out, while the folder error and the problem count go to err.
 */
#include "ResourceCheckCommand.h"

#include <filesystem>

#include "content/ResourceCheck.h"

int ResourceCheckCommand::run(const std::string& root, std::FILE* out, std::FILE* err)
{
    std::error_code error;
    // With an error code, a path that cannot be examined gives false here instead of an exception.
    if (!std::filesystem::is_directory(root, error)) {
        std::fprintf(err, "glacis: --check-resources: %s is not a folder\n", root.c_str());
        return 2;
    }
    const content::ResourceReport report = content::checkResources(root);
    for (const std::string& note : report.notes) std::fprintf(out, "%s\n", note.c_str());
    for (const content::Problem& p : report.problems) std::fprintf(out, "%s\n", p.text().c_str());
    // Notes alone do not fail the check; only problems do.
    if (!report.problems.empty()) {
        std::fprintf(err, "glacis: %zu problem%s in %s\n", report.problems.size(),
                     report.problems.size() == 1 ? "" : "s", root.c_str());
        return 1;
    }
    std::fprintf(out, "%s: %s\n", root.c_str(), report.summary().c_str());
    return 0;
}
