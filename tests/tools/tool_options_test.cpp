// The tools' command lines: a namespace word or a window class that cannot be used ends every
// tool that takes it with exit code 2 and one line that says why, before it serves or reads
// anything. Taken silently, a bad word would have put a tool meant to keep to itself into the
// user's own namespace, and a bad class kept a bridge retrying for ever.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace korvalis {
namespace {

// Where a tool that wrongly ran on would go: a class, a port and a broker no user has.
const std::string own_class = "KVOPTS" + std::to_string(getpid());
const std::string own_word = "opts" + std::to_string(getpid());
const std::string no_broker = "/nonexistent/korvalis-test-broker";

std::vector<std::string> sim(std::vector<std::string> options) {
    options.insert(options.begin(), {KORVALIS_SIM_PATH, "--quiet"});
    return options;
}
std::vector<std::string> fgbridge(std::vector<std::string> options) {
    options.insert(options.begin(), {KORVALIS_FGBRIDGE_PATH, "--quiet", "--port", "0"});
    return options;
}
std::vector<std::string> mqtt(const char* role, std::vector<std::string> options) {
    options.insert(options.begin(), {KORVALIS_MQTT_PATH, role, "--quiet", "--unix", no_broker});
    return options;
}

TEST(ToolOptionsTest, UnusableNamespaceOrClassEndsTheToolSayingWhy) {
    const std::string long_word(33, 'n');
    const std::string long_class(65, 'C');
    // The two make one name: a class of 62 is too long beside a word of 32 (93 less 32 is 61).
    const std::string longest_word(32, 'w');
    const std::string class_62(62, 'C');
    struct Case {
        const char* name;
        std::vector<std::string> command;
        const char* said;  // the line begins with this
    };
    const Case cases[] = {
        {"sim, empty namespace", sim({"--class", own_class, "--namespace", ""}),
         "korvalis-sim: --namespace: "},
        {"sim, namespace with a slash", sim({"--class", own_class, "--namespace", "a/b"}),
         "korvalis-sim: --namespace: "},
        {"sim, namespace with a blank", sim({"--class", own_class, "--namespace", "two words"}),
         "korvalis-sim: --namespace: "},
        {"sim, namespace too long", sim({"--class", own_class, "--namespace", long_word}),
         "korvalis-sim: --namespace: "},
        {"sim, namespace not ASCII",
         sim({"--class", own_class, "--namespace", "\xC3\xA9t\xC3\xA9"}),
         "korvalis-sim: --namespace: "},
        {"sim, empty class", sim({"--namespace", own_word, "--class", ""}),
         "korvalis-sim: --class: "},
        {"sim, class with a slash", sim({"--namespace", own_word, "--class", "UIPC/MAIN"}),
         "korvalis-sim: --class: "},
        {"sim, class with a tab", sim({"--namespace", own_word, "--class", "UIPC\tMAIN"}),
         "korvalis-sim: --class: "},
        {"sim, class too long", sim({"--namespace", own_word, "--class", long_class}),
         "korvalis-sim: --class: "},
        {"fgbridge, empty namespace", fgbridge({"--class", own_class, "--namespace", ""}),
         "korvalis-fgbridge: --namespace: "},
        {"fgbridge, namespace with a slash", fgbridge({"--class", own_class, "--namespace", "a/b"}),
         "korvalis-fgbridge: --namespace: "},
        {"fgbridge, class with a slash", fgbridge({"--namespace", own_word, "--class", "a/b"}),
         "korvalis-fgbridge: --class: "},
        {"fgbridge, class too long", fgbridge({"--namespace", own_word, "--class", long_class}),
         "korvalis-fgbridge: --class: "},
        {"mqtt serve, namespace with a slash",
         mqtt("serve", {"--class", own_class, "--namespace", "a/b"}),
         "korvalis-mqtt: --namespace: "},
        {"mqtt serve, empty namespace", mqtt("serve", {"--class", own_class, "--namespace", ""}),
         "korvalis-mqtt: --namespace: "},
        {"mqtt serve, class with a slash",
         mqtt("serve", {"--namespace", own_word, "--class", "a/b"}), "korvalis-mqtt: --class: "},
        {"mqtt serve, class too long",
         mqtt("serve", {"--namespace", own_word, "--class", long_class}),
         "korvalis-mqtt: --class: "},
        {"sim, class too long beside the longest namespace",
         sim({"--namespace", longest_word, "--class", class_62}), "korvalis-sim: --class: "},
        {"fgbridge, class too long beside the longest namespace",
         fgbridge({"--class", class_62, "--namespace", longest_word}),
         "korvalis-fgbridge: --class: "},
        {"mqtt serve, class too long beside the longest namespace",
         mqtt("serve", {"--namespace", longest_word, "--class", class_62}),
         "korvalis-mqtt: --class: "},
        {"mqtt publish, namespace with a slash", mqtt("publish", {"--namespace", "a/b"}),
         "korvalis-mqtt: --namespace: "},
        {"mqtt publish, namespace too long", mqtt("publish", {"--namespace", long_word}),
         "korvalis-mqtt: --namespace: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ChildProcess tool;
        ASSERT_TRUE(tool.start(c.command, testing::ChildInput::inherited,
                               testing::ChildOutput::with_errors));
        // Generous: a tool that ends at once ends well within this on a loaded machine; one that
        // took the value runs on and is ended by the ChildProcess.
        const int status = tool.wait_exit(10000);
        if (status == -1) {
            ADD_FAILURE() << "it ran on instead of refusing the value";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "wait status " << status;
        const std::string line = tool.read_line(1000);
        EXPECT_EQ(line.rfind(c.said, 0), 0u)
            << "expected a line beginning \"" << c.said << "\", got \"" << line << "\"";
        EXPECT_EQ(tool.read_line(1000), "") << "one line, no more";
    }
}

// The control beside the refusals above: the longest class that fits beside the longest word is
// announced under exactly that name.
TEST(ToolOptionsTest, TheLongestClassThatFitsTheLongestNamespaceIsAnnounced) {
    const std::string word = "w" + std::to_string(getpid()) + std::string(31, 'w');
    const std::string longest_word = word.substr(0, 32);
    const std::string class_61(61, 'C');
    const std::string announced = "@korvalis-ipc/" + longest_word + "/" + class_61;
    auto listed = [&] {
        std::ifstream sockets("/proc/net/unix");
        std::string line;
        while (std::getline(sockets, line)) {
            if (line.size() >= announced.size() &&
                line.compare(line.size() - announced.size(), announced.size(), announced) == 0) {
                return true;
            }
        }
        return false;
    };
    testing::ChildProcess sim_process;
    ASSERT_TRUE(sim_process.start(sim({"--namespace", longest_word, "--class", class_61}),
                                  testing::ChildInput::inherited,
                                  testing::ChildOutput::with_errors));
    bool seen = false;
    for (int i = 0; i < 200 && !seen; ++i) {
        seen = listed();
        if (!seen) usleep(50 * 1000);
    }
    EXPECT_TRUE(seen) << announced << " never appeared in /proc/net/unix";
    EXPECT_EQ(sim_process.wait_exit(100), -1) << "it ended: " << sim_process.read_line(1000);
}

}  // namespace
}  // namespace korvalis
