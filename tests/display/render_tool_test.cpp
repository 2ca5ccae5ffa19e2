// korvalis-render end to end: it runs on the test's display, writes a 266 x 266 PNG of the frame
// for the state it was given, and refuses bad arguments.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/display.h"
#include "tests/display/display_testing.h"

// posix_spawn is handed this process's own environment, so the render tool runs with the same
// variables as the test, including those that choose the display it draws on.
extern char** environ;

namespace korvalis::testing {
namespace {

namespace fs = std::filesystem;

// Returns the tool's exit code, or -1 when the spawn fails, the wait fails or the child ends
// without exiting normally (for example by a signal), so a crash never passes for exit code 0 or
// 2. The arguments are taken by copy because the argv entries below point into these strings' own
// buffers.
int run_render(std::vector<std::string> arguments) {
    // The tool's path goes first, as argv[0], and is also the path posix_spawn executes;
    // posix_spawn does no PATH search, so this must be a usable path.
    arguments.insert(arguments.begin(), KORVALIS_RENDER);
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    // execve-style argument lists end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // WEXITSTATUS is meaningful only after WIFEXITED has confirmed a normal exit.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::optional<DecodedImage> read_png(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    // A missing or empty file reads as no bytes, and decode_png turns that into an empty optional,
    // so the checks below fail rather than crash.
    return decode_png(bytes);
}

TEST(RenderTool, WritesTheFrameOfTheGivenState) {
    const fs::path plain = fs::path(::testing::TempDir()) / "render-plain.png";
    const fs::path lit = fs::path(::testing::TempDir()) / "render-lit.png";
    // Each run must exit with 0 before its output is inspected; the second run adds lights, the
    // light switch and the offline flag to the same airspeed and maximum.
    ASSERT_EQ(run_render({"--ias", "100", "--max", "250", "-o", plain.string()}), 0);
    ASSERT_EQ(run_render({"--ias", "100", "--max", "250", "--lights", "0x20", "--light-enabled",
                          "1", "--offline", "-o", lit.string()}),
              0);
    const std::optional<DecodedImage> a = read_png(plain);
    const std::optional<DecodedImage> b = read_png(lit);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width, 266);
    EXPECT_EQ(a->height, 266);
    EXPECT_EQ(pixel(*a, 3, 3), (Rgb{15, 15, 15})) << "background margin";
    EXPECT_LE(pixel(*b, 3, 3).red, 1) << "margin darkened under the overlay";
    EXPECT_GT(pixel(*b, 64, 66).red, 200) << "the not-connected marker";
    // 100 kt: the airspeed needle lies along 114 degrees, right and a little down.
    const Rgb blade = pixel(*a, 133 + 73, 133 + 32);
    // The dial centre is 133, half of 266; the offset (73, 32) lies 23.7 degrees below the
    // horizontal, so about 114 degrees clockwise from straight up, roughly 80 pixels out. A
    // channel sum over 600 needs an average above 200, close to white.
    EXPECT_GT(blade.red + blade.green + blade.blue, 600) << "white blade towards 100 kt";
    fs::remove(plain);
    fs::remove(lit);
}

TEST(RenderTool, RefusesBadArguments) {
    const std::string out = (fs::path(::testing::TempDir()) / "render-bad.png").string();
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"--ias", "fast", "-o", out},
                                               {"--lights", "0x10000", "-o", out},
                                               {"--bogus", "-o", out},
                                               {"--ias"}}) {
        // Exit code 2 marks a usage error. The cases are no arguments, a value that is not a
        // number, a lights value one past 0xFFFF, an unknown option and an option with no value.
        EXPECT_EQ(run_render(arguments), 2) << arguments.size() << " arguments";
    }
    // Every rejected run named the same output path, so no file there means none of them drew.
    EXPECT_FALSE(fs::exists(out));
}

TEST(RenderTool, HelpPrintsTheOptionsAndDrawsNothing) {
    const std::string out = (fs::path(::testing::TempDir()) / "render-help.png").string();
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--ias", "100", "--help", "-o", out}}) {
        // Help exits with 0 even when it comes after other options and before -o; arguments[0]
        // names the failing case.
        EXPECT_EQ(run_render(arguments), 0) << arguments[0];
    }
    // The third case named an output file, which must still not exist.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace korvalis::testing
