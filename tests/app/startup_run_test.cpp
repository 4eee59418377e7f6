// Runs the vandrel program on the start-up scene, headless, with a save folder of its own.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string program_path() {
    std::array<char, 4096> buf{};
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    std::filesystem::path self(std::string(buf.data(), n > 0 ? static_cast<std::size_t>(n) : 0));
    return (self.parent_path().parent_path() / "app" / "vandrel").string();
}

TEST(StartupRun, PrintsTheTableSizesAndTheTranslatedTitle) {
    auto dir = std::filesystem::temp_directory_path() / ("vandrel_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string cmd = "VANDREL_DATA_DIR=" + dir.string() + " " + program_path() + " --headless --scene startup 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 1024> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    int status = pclose(p);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("tables: guai_shuxing_str 170, donghua_peibiao_str 1, jianzhu_peibiao_str 551, "
                       "guanka_peibiao_str 41, jineng_shanghaishuxing_peibiao_str 707"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("title: Vandrel: the Dungeon\n"), std::string::npos) << out;
    EXPECT_NE(out.find("scene startup: 1 frames"), std::string::npos) << out;
}

}  // namespace
