// The loop every bridge runs beside its source (simlink/module_loop.h), over the real stand-in
// transport in a namespace of this test's own: the class is announced while the source is alive
// and withdrawn when it is gone; a class held by another module is refused, said once, and tried
// again each second; and what is said is the same for every tool.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simlink/ipc_services.h"
#include "simlink/module_loop.h"

namespace korvalis {
namespace {

// Gives each ModuleStep a readable name, so that a failing EXPECT_STREQ prints names rather than
// enum values; "?" is returned only for a value outside the four enumerators.
const char* step_name(ModuleStep step) {
    switch (step) {
        case ModuleStep::unchanged:
            return "unchanged";
        case ModuleStep::announced:
            return "announced";
        case ModuleStep::refused:
            return "refused";
        case ModuleStep::withdrawn:
            return "withdrawn";
    }
    return "?";
}

// Reads back what the loop wrote to a temporary file. It flushes the FILE buffer and rewinds to
// the start, then strips one trailing newline per line so lines compare equal to the expected
// strings. Each fgets takes at most 511 characters, so a longer line would come back as several
// entries.
std::vector<std::string> lines_of(FILE* file) {
    std::vector<std::string> lines;
    std::fflush(file);
    std::rewind(file);
    char line[512];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        lines.push_back(text);
    }
    return lines;
}

class ModuleLoopTest : public ::testing::Test {
protected:
    // Every ModuleLoopTest runs in a namespace named after this process id, so the KVLOOP class
    // announced here is kept apart from other test processes. If the namespace is refused, the
    // test stops before any turn.
    void SetUp() override {
        ASSERT_TRUE(set_ipc_namespace(("loop" + std::to_string(getpid())).c_str()));
    }
    void TearDown() override { set_ipc_namespace(""); }
};

// One call of module_loop_follow: the source's liveness, the time, and whether a rival server
// holds KVLOOP, with the step the loop must report.
struct Turn {
    bool alive;       // the source, as the owner sees it
    int64_t now_ms;   // the owner's clock
    bool held;        // another module holds the class during this turn
    ModuleStep step;  // what the loop does
};

// Each case gets a fresh loop and fresh files. A second server opened on KVLOOP with
// open_module_server plays the other module that holds the class.
TEST_F(ModuleLoopTest, FollowsTheSourceAndSaysEachChangeOnce) {
    const std::string serving = "tool: serving KVLOOP";
    const std::string refusal =
        "tool: cannot serve class KVLOOP (another module serves it?); trying again every second";
    struct Case {
        const char* name;
        // Passed to ModuleLoop as its retry flag. The last case shows that without it the refusal
        // line carries no "trying again" clause.
        bool retry;
        std::vector<Turn> turns;
        std::vector<std::string> news;        // "serving" and "withdrawn"
        std::vector<std::string> complaints;  // refusals
    };
    // Worked example, second case: a refusal at 0 is followed by unchanged at 500 and 999 and a
    // retry at 1000, so a retry is due once 1000 ms have passed. The class is freed at 2500 but
    // not tried until 3000. Three refusals give one complaint line.
    const Case cases[] = {
        {"announced while alive, withdrawn when gone, announced again",
         true,
         {{false, 0, false, ModuleStep::unchanged},
          {true, 10, false, ModuleStep::announced},
          {true, 20, false, ModuleStep::unchanged},
          {false, 30, false, ModuleStep::withdrawn},
          {false, 40, false, ModuleStep::unchanged},
          {true, 50, false, ModuleStep::announced}},
         {serving, "tool: withdrawn: the source is gone", serving},
         {}},
        {"a refusal is said once and tried again each second until the class is free",
         true,
         {{true, 0, true, ModuleStep::refused},
          {true, 500, true, ModuleStep::unchanged},
          {true, 999, true, ModuleStep::unchanged},
          {true, 1000, true, ModuleStep::refused},
          {true, 2000, true, ModuleStep::refused},
          {true, 2500, false, ModuleStep::unchanged},
          {true, 3000, false, ModuleStep::announced}},
         {serving},
         {refusal}},
        {"once served, a new refusal is said again",
         true,
         {{true, 0, true, ModuleStep::refused},
          {true, 1000, false, ModuleStep::announced},
          {false, 1100, false, ModuleStep::withdrawn},
          {true, 1200, true, ModuleStep::refused},
          {true, 2200, true, ModuleStep::refused}},
         {serving, "tool: withdrawn: the source is gone"},
         {refusal, refusal}},
        {"a source gone while refused leaves nothing to withdraw",
         true,
         {{true, 0, true, ModuleStep::refused},
          {false, 100, true, ModuleStep::unchanged},
          {false, 1500, false, ModuleStep::unchanged},
          {true, 1600, false, ModuleStep::announced}},
         {serving},
         {refusal}},
        {"without retries a refusal is final and says so",
         false,
         {{true, 0, true, ModuleStep::refused}},
         {},
         {"tool: cannot serve class KVLOOP (another module serves it?)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* news = std::tmpfile();
        FILE* complaints = std::tmpfile();
        ASSERT_NE(news, nullptr);
        ASSERT_NE(complaints, nullptr);
        // Arguments in order: the tool name that prefixes each line, the class, the file for news,
        // the file for complaints, and the retry flag.
        ModuleLoop loop{"tool", "KVLOOP", news, complaints, c.retry};
        ModuleServer* other = nullptr;
        bool served = false;
        for (const Turn& turn : c.turns) {
            SCOPED_TRACE(turn.now_ms);
            // The rival server is opened on the first held turn and kept across consecutive held
            // turns. It is closed on the first free turn, so the class becomes free exactly at
            // that turn's time.
            if (turn.held && other == nullptr) {
                other = open_module_server("KVLOOP");
                ASSERT_NE(other, nullptr) << "the other module could not take the class";
            } else if (!turn.held && other != nullptr) {
                close_module_server(other);
                other = nullptr;
            }
            const ModuleStep step =
                module_loop_follow(loop, turn.alive, turn.now_ms, "the source is gone");
            EXPECT_STREQ(step_name(step), step_name(turn.step));
            // The loop's server must be non-null exactly between an announcement and a withdrawal.
            // So a refusal never leaves a server behind, as the fourth case checks while the
            // source goes away.
            if (step == ModuleStep::announced) served = true;
            if (step == ModuleStep::withdrawn) served = false;
            EXPECT_EQ(loop.server != nullptr, served) << "the class is served exactly then";
        }
        close_module_server(other);
        // The loop is ended before the files are read back. The first case ends while serving and
        // still expects exactly three news lines, so ending the loop adds no line.
        module_loop_end(loop);
        EXPECT_EQ(lines_of(news), c.news);
        EXPECT_EQ(lines_of(complaints), c.complaints);
        std::fclose(news);
        std::fclose(complaints);
    }
}

// How long the owner may wait: until the source may be gone while serving, until the next try
// while refused, at most the owner's longest, at least 1 ms.
TEST_F(ModuleLoopTest, WaitsNoLongerThanTheNextChangeCanBe) {
    FILE* said = std::tmpfile();
    ASSERT_NE(said, nullptr);
    // Both loops share one file for news and complaints. The first loop takes KVLOOPWAIT at time
    // 0, so the second loop, asking while the first holds it, is refused.
    ModuleLoop serving{"tool", "KVLOOPWAIT", said, said};
    ASSERT_EQ(module_loop_follow(serving, true, 0, ""), ModuleStep::announced);
    ModuleLoop refused{"tool", "KVLOOPWAIT", said, said};
    ASSERT_EQ(module_loop_follow(refused, true, 0, ""), ModuleStep::refused);  // next try at 1000
    // Never followed, so it holds no server and has no retry time, standing for a loop whose
    // source is gone.
    const ModuleLoop withdrawn{"tool", "KVLOOPWAIT"};
    struct Case {
        const char* name;
        const ModuleLoop* loop;
        bool alive;
        int64_t ms_left, now_ms, longest_ms;
        int wait;
    };
    // Worked cases: the refused loop at 400 with its next try at 1000 waits 600. At 1500 that try
    // is overdue, so the wait is the 1 ms floor. A serving loop with 5000 ms left is capped at the
    // longest, 1000. When refused with the source gone, there is no retry deadline and the wait is
    // the longest.
    const Case cases[] = {
        {"serving, the source may go in 300 ms", &serving, true, 300, 0, 1000, 300},
        {"serving, longer than the longest wait", &serving, true, 5000, 0, 1000, 1000},
        {"serving, the source is due to go now", &serving, true, 0, 0, 1000, 1},
        {"refused, the next try in 600 ms", &refused, true, 2000, 400, 1000, 600},
        {"refused, the next try is due", &refused, true, 2000, 1500, 20, 1},
        {"refused, the next try beyond the longest wait", &refused, true, 2000, 400, 20, 20},
        {"refused while the source is gone", &refused, false, 0, 400, 1000, 1000},
        {"withdrawn, the source gone", &withdrawn, false, 0, 0, 20, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(module_loop_wait_ms(*c.loop, c.alive, c.ms_left, c.now_ms, c.longest_ms), c.wait)
            << c.name;
    }
    // Only the serving loop took a server, so only it is ended before the shared file closes.
    module_loop_end(serving);
    std::fclose(said);
}

}  // namespace
}  // namespace korvalis
