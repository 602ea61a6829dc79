// Start-up of the launcher as a player meets it, headless: from starting the process to its
// first drawn frame of the title page, which here also holds loading every table and atlas. The
// launcher is run for one frame and timed to its exit, so the figure is an upper bound that
// includes the teardown. One warm-up run fills the file cache; the median of the rest is shown.
//
//   bench_startup [path/to/glacis]   (default: the launcher of this build tree)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 9;
constexpr double kTargetMs = 400;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Milliseconds from spawn to exit, or a negative number when the run failed.
double timeOneRun(const std::string& launcher, const std::string& saveDir)
{
    std::vector<std::string> words{launcher, "--headless", "--fixed-step", "--frames",
                                   "1",      "--mute",     "--save-dir",   saveDir};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Clock::time_point start = Clock::now();
    pid_t child = 0;
    int spawned = posix_spawn(&child, launcher.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    std::string launcher = argc > 1 ? argv[1] : (self.parent_path() / ".." / "host" / "desktop" / "glacis").string();
    if (!fs::exists(launcher)) {
        std::fprintf(stderr, "bench_startup: no launcher at %s\n", launcher.c_str());
        return 1;
    }
    std::string pattern = (fs::temp_directory_path() / "glacis-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench_startup: cannot make a save folder\n");
        return 1;
    }
    // Headless needs no display; an unset variable keeps a stray one from being probed.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> times;
    for (int run = 0; run <= kRuns; ++run) {
        double ms = timeOneRun(launcher, pattern);
        if (ms < 0) {
            std::fprintf(stderr, "bench_startup: %s failed\n", launcher.c_str());
            fs::remove_all(pattern, error);
            return 1;
        }
        if (run > 0) times.push_back(ms);
    }
    fs::remove_all(pattern, error);
    std::sort(times.begin(), times.end());
    std::printf(
        "bench: startup_ms %.1f ms (process start to the first title frame and exit, headless, median of %d; "
        "fastest %.1f; target <= %.0f)\n",
        times[times.size() / 2], kRuns, times.front(), kTargetMs);
    return 0;
}
