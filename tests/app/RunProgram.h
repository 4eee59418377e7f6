#pragma once
// Runs one of the built programs (vandrel, tilegen) as a child process for the app tests, which
// live in build/tests/ beside build/app/.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace app_test {

/// The build folder: two levels above this test executable.
inline std::filesystem::path build_dir() {
    std::array<char, 4096> buf{};
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return std::filesystem::path(std::string(buf.data(), n > 0 ? static_cast<std::size_t>(n) : 0))
        .parent_path()
        .parent_path();
}

/// The path of a built program in build/app/.
inline std::string program_path(const char* name) {
    return (build_dir() / "app" / name).string();
}

/// What a run printed and how it ended.
struct Outcome {
    int status = -1; // exit code, -1 when the child did not exit normally
    std::string out; // standard output and standard error together
};

/// Runs a shell command line and collects its output.
inline Outcome run_command(const std::string& command) {
    Outcome r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.out += buf.data();
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace app_test
