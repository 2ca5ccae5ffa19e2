// The stop signal of the tools: it is recorded and wakes a poll loop, and the handler leaves
// errno as the interrupted code had it, even when its wake-up byte no longer fits the pipe.
#include <poll.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include "tools/common/tool_support.h"

namespace korvalis {
namespace {

TEST(StopSignalTest, RecordedWakesTheLoopAndKeepsErrno) {
    ASSERT_TRUE(install_stop_signals());
    pollfd wake{stop_signal_fd(), POLLIN, 0};
    EXPECT_EQ(poll(&wake, 1, 0), 0) << "nothing to wake for yet";
    // More signals than the pipe holds bytes: once it is full, the handler's write fails with
    // EAGAIN, which must not reach the code the signal interrupted.
    constexpr int signals = 80 * 1024;
    const int marks[] = {EDOM, ERANGE, EILSEQ};
    int changed = 0;
    for (int i = 0; i < signals; ++i) {
        const int mark = marks[i % 3];
        errno = mark;
        ASSERT_EQ(raise(i % 2 ? SIGINT : SIGTERM), 0);
        if (errno != mark) ++changed;
    }
    EXPECT_EQ(changed, 0) << "of " << signals << " signals, these left errno changed";
    EXPECT_EQ(stop_signal.load(), (signals - 1) % 2 ? SIGINT : SIGTERM) << "the last one";
    EXPECT_EQ(poll(&wake, 1, 0), 1) << "the loop wakes";
}

}  // namespace
}  // namespace korvalis
