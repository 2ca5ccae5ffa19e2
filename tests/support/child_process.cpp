// Running a tool as a child process; see child_process.h.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

// The parent's environment is handed to posix_spawn, so each child sees the same variables as the
// test.
extern char** environ;

namespace korvalis::testing {

namespace {

// CLOCK_MONOTONIC does not jump when the wall clock is set. For example, 3 s and 250,000,000 ns
// give 3250 ms.
int64_t now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

bool ChildProcess::start(const std::vector<std::string>& args, ChildInput input,
                         ChildOutput output) {
    // Any earlier child is ended, its pipes are closed and its unread bytes are dropped before the
    // new one starts.
    stop();
    if (args.empty()) return false;
    // With inherited input these stay -1, so the later checks skip them and stdin_fd_ ends up -1.
    int in_pipe[2] = {-1, -1};
    int out_pipe[2];
    if (input == ChildInput::piped && pipe2(in_pipe, O_CLOEXEC) != 0) return false;
    if (pipe2(out_pipe, O_CLOEXEC) != 0) {
        if (in_pipe[0] >= 0) close(in_pipe[0]);
        if (in_pipe[1] >= 0) close(in_pipe[1]);
        return false;
    }
    // argv needs mutable char pointers, and words must outlive the posix_spawn call that reads
    // them.
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // The pipes are close-on-exec: the child keeps only the ends dup2 gives it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in_pipe[0] >= 0) posix_spawn_file_actions_adddup2(&actions, in_pipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    if (output == ChildOutput::with_errors) {
        posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDERR_FILENO);
    }
    // argv[0] is taken as a path and is not looked up on PATH.
    const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's pipe ends are closed here. Once the child exits, no writer is left and read()
    // sees end of file.
    if (in_pipe[0] >= 0) close(in_pipe[0]);
    close(out_pipe[1]);
    stdin_fd_ = in_pipe[1];
    stdout_fd_ = out_pipe[0];
    pending_.clear();
    // stop() then closes the parent's ends that were just stored.
    if (error != 0) {
        pid_ = -1;
        stop();
        return false;
    }
    return true;
}

std::string ChildProcess::read_line(int timeout_ms) {
    // One deadline covers every chunk. After 400 ms of a 1000 ms wait, poll gets the remaining
    // 600.
    const int64_t deadline = now_ms() + timeout_ms;
    for (;;) {
        const size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        const int64_t remaining = deadline - now_ms();
        if (remaining <= 0 || stdout_fd_ < 0) return "";
        pollfd p{stdout_fd_, POLLIN, 0};
        // A time-out or an interrupted poll loops back, and the remaining-time check then ends the
        // wait.
        if (poll(&p, 1, static_cast<int>(remaining)) <= 0) continue;
        char chunk[256];
        const ssize_t got = read(stdout_fd_, chunk, sizeof chunk);
        // At end of file or a read error, a partial line left in pending_ is not returned.
        if (got <= 0) return "";
        pending_.append(chunk, static_cast<size_t>(got));
    }
}

bool ChildProcess::send(std::string_view bytes) {
    // There is a single write, and a short write counts as failure.
    return stdin_fd_ >= 0 &&
           write(stdin_fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool ChildProcess::send_line(const std::string& line) {
    return send(line + "\n");
}

int ChildProcess::wait_exit(int timeout_ms) {
    if (pid_ <= 0) return -1;
    const int status = wait_for_child(pid_, timeout_ms);
    if (status != -1) pid_ = -1;  // reaped: nothing left for stop() to end
    return status;
}

// After SIGKILL the wait is bounded at 5 s. stop() then only closes the pipes, because pid_ is
// already -1.
void ChildProcess::kill_hard() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    wait_for_child(pid_, 5000);
    pid_ = -1;
    stop();
}

int ChildProcess::stop() {
    int status = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        status = wait_for_child(pid_, 5000);
        if (status == -1) {
            kill(pid_, SIGKILL);
            status = wait_for_child(pid_, 5000);
        }
        pid_ = -1;
    }
    if (stdin_fd_ >= 0) close(stdin_fd_);
    if (stdout_fd_ >= 0) close(stdout_fd_);
    stdin_fd_ = stdout_fd_ = -1;
    pending_.clear();
    return status;
}

int wait_for_child(pid_t pid, int timeout_ms) {
    const int64_t deadline = now_ms() + timeout_ms;
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child runs on, so the loop checks every 5 ms until the
        // deadline.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        // An interrupted waitpid is retried. Any other error returns -1, the same as a time-out.
        if (done < 0 && errno != EINTR) return -1;
        if (now_ms() >= deadline) return -1;
        usleep(5000);
    }
}

}  // namespace korvalis::testing
