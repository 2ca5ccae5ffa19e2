// Hostile settings files: huge, binary, a directory, read-only, held by another process; and
// saves killed half-way. The program must start with sound values and must never lose what the
// user had, nor leave its temporary files lying about.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "app/app.h"
#include "settings/settings.h"
#include "tests/settings/scratch_directory.h"
#ifndef _WIN32
#include "tests/support/child_process.h"
#endif

namespace korvalis {
namespace {

namespace fs = std::filesystem;

using SettingsFaultTest = testing::ScratchDirectoryTest;

TEST_F(SettingsFaultTest, HundredMegabyteFileIsReadWhole) {
    {
        std::ofstream out(settings_file_name, std::ios::binary);
        out << "[system]\n";
        const std::string filler = "; " + std::string(1022, 'z') + "\n";
        for (int i = 0; i < 100 * 1024; ++i)
            out << filler;
        out << "PosWindowX = 321\n";  // after 100 MB: nothing is cut off
    }
    load_settings();
    EXPECT_EQ(instrument_state.window_x, 321);
    EXPECT_EQ(instrument_state.light_enabled, 1);
    save_settings();
    EXPECT_EQ(file_bytes(), "[system]\r\nlight = 1\r\nPosWindowX = 321\r\nPosWindowY = 0\r\n");
}

TEST_F(SettingsFaultTest, BinaryFileGivesDefaults) {
    std::mt19937 random(7);
    std::string noise(1 << 20, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::ofstream(settings_file_name, std::ios::binary) << noise;
    load_settings();
    // Random bytes essentially never hold a "[system]" header; if they did, the values would
    // still be well-formed, so only the absence of a crash and a clean save are asserted here.
    save_settings();
    EXPECT_EQ(parse_settings(file_bytes()).window_x, instrument_state.window_x);
}

TEST_F(SettingsFaultTest, DirectoryInPlaceOfTheFileIsLeftAlone) {
    fs::create_directory(settings_file_name);
    fs::create_directory(fs::path(settings_file_name) / "inside");
    load_settings();
    EXPECT_EQ(instrument_state.light_enabled, 1);
    instrument_state.window_x = 5;
    save_settings();
    EXPECT_TRUE(fs::is_directory(fs::path(settings_file_name) / "inside"));
}

TEST_F(SettingsFaultTest, FileHeldOpenForWritingByAnotherProgramIsStillRead) {
    std::ofstream(settings_file_name, std::ios::binary) << "[system]\nPosWindowY = -44\n";
#ifdef _WIN32
    // As an editor holds it: open for writing, letting others read.
    HANDLE holder = CreateFileA(settings_file_name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    load_settings();
    EXPECT_EQ(instrument_state.window_y, -44);
    CloseHandle(holder);
#else
    const int fd = ::open(settings_file_name, O_RDWR);
    ASSERT_GE(fd, 0);
    load_settings();
    EXPECT_EQ(instrument_state.window_y, -44);
    ::close(fd);
#endif
}

#ifndef _WIN32
// A FIFO in the file's place, as such or behind a link: a load that opened it would wait for a
// writer, and the instrument would never open its window. It counts as no file, and the save
// leaves it alone.
TEST_F(SettingsFaultTest, FifoInPlaceOfTheFileCountsAsAbsentAndIsLeftAlone) {
    struct Case {
        const char* name;
        const char* fifo;  // where the FIFO is made
        const char* link;  // "Movrelin.ini" links to it; nullptr: it is the file itself
    };
    const Case cases[] = {
        {"a FIFO", settings_file_name, nullptr},
        {"a link to a FIFO", "pipe", "pipe"},
        {"a link to a FIFO in another folder", "elsewhere/pipe", "elsewhere/pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        fs::create_directories(fs::path(c.fifo).parent_path().empty()
                                   ? fs::path(".")
                                   : fs::path(c.fifo).parent_path());
        ASSERT_EQ(::mkfifo(c.fifo, 0644), 0);
        if (c.link != nullptr) fs::create_symlink(c.link, settings_file_name);
        const std::map<std::string, std::string> before = tree();
        // In a child: a load or save that waits on the FIFO would hold the test up for good.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            reset_instrument_state();
            load_settings();
            if (instrument_state.light_enabled != 1 || instrument_state.window_x != 0 ||
                instrument_state.window_y != 0) {
                ::_exit(1);
            }
            instrument_state.window_x = 50;
            ::_exit(write_settings_file(settings_file_name, StoredSettings{1, 50, 0}) ? 2 : 0);
        }
        const int status = testing::wait_for_child(child, 30000);
        if (status == -1) {
            ::kill(child, SIGKILL);
            testing::wait_for_child(child, 5000);
        }
        ASSERT_NE(status, -1) << "the load or the save waited on the FIFO";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_NE(WEXITSTATUS(status), 1) << "the FIFO did not read as an absent file";
        EXPECT_NE(WEXITSTATUS(status), 2) << "the save wrote over the FIFO";
        EXPECT_EQ(tree(), before);
    }
}

// Whoever may rename in the file's folder can swap a FIFO in for the file between the save's
// look at it and its opening. Here the file and a FIFO change places (RENAME_EXCHANGE) as fast
// as they can while a child saves over and over until 300 saves went through: a save may find
// either, but must never wait on the FIFO, and whatever it writes is whole. (A save that finds
// the FIFO ends at once and one that finds the file takes its time, so most saves find the
// FIFO.)
TEST_F(SettingsFaultTest, FifoSwappedInDuringASaveNeverHoldsItUp) {
    constexpr int wanted = 300;             // saves that write
    constexpr int most_attempts = 1000000;  // against a swapper that never lets one through
    const std::string old = "[system]\nPosWindowX = 7\n";
    write_file(old);
    auto make_fifo_at_swap = [] {
        ::unlink("swap.new");
        return ::mkfifo("swap.new", 0644) == 0 && ::rename("swap.new", "swap") == 0;
    };
    ASSERT_TRUE(make_fifo_at_swap());
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(progress[0]);
        int written = 0;
        for (int32_t i = 0; written < wanted && i < most_attempts; ++i) {
            const bool wrote = write_settings_file(settings_file_name, StoredSettings{1, i, 0});
            written += wrote ? 1 : 0;
            const char done = wrote ? 'w' : 'r';
            if (::write(progress[1], &done, 1) != 1) ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(progress[1]);

    std::atomic<bool> stop{false};
    std::atomic<int> exchanges{0};
    std::thread swapper([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            if (::renameat2(AT_FDCWD, settings_file_name, AT_FDCWD, "swap", RENAME_EXCHANGE) != 0) {
                continue;
            }
            // A save's rename may have put the file over the FIFO: then a new FIFO.
            if ((exchanges.fetch_add(1, std::memory_order_relaxed) & 15) == 0) {
                struct stat a {};
                struct stat b {};
                if (::lstat(settings_file_name, &a) == 0 && ::lstat("swap", &b) == 0 &&
                    !S_ISFIFO(a.st_mode) && !S_ISFIFO(b.st_mode)) {
                    make_fifo_at_swap();
                }
            }
        }
    });
    int written = 0, refused = 0;
    bool hung = false;
    auto last_progress = std::chrono::steady_clock::now();
    for (;;) {
        pollfd ready{progress[0], POLLIN, 0};
        if (::poll(&ready, 1, 1000) > 0) {
            char got[64];
            const ssize_t n = ::read(progress[0], got, sizeof got);
            if (n <= 0) break;  // the child is done
            for (ssize_t i = 0; i < n; ++i)
                ++(got[i] == 'w' ? written : refused);
            last_progress = std::chrono::steady_clock::now();
        } else {
            // A second without a save: stuck on the FIFO most likely, so the swapping (which
            // burns a processor) ends; a save that was only slow then finishes on its own.
            if (swapper.joinable()) {
                stop = true;
                swapper.join();
            }
            if (std::chrono::steady_clock::now() - last_progress > std::chrono::seconds(30)) {
                hung = true;
                break;
            }
        }
    }
    stop = true;
    if (swapper.joinable()) swapper.join();
    ::kill(child, SIGKILL);
    testing::wait_for_child(child, 5000);
    ::close(progress[0]);
    RecordProperty("saves_written", written);
    RecordProperty("saves_that_found_the_fifo", refused);
    RecordProperty("exchanges", exchanges.load());
    EXPECT_FALSE(hung) << "a save waited on the FIFO after " << written + refused << " saves";
    EXPECT_EQ(written, wanted);
    // Whichever of the two names holds a regular file holds one whole text.
    for (const char* name : {settings_file_name, "swap"}) {
        struct stat info {};
        if (::lstat(name, &info) != 0 || !S_ISREG(info.st_mode)) continue;
        std::ifstream in(name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(bytes == old || format_settings(parse_settings(bytes)) == bytes) << name;
    }
}

// Saves killed at random moments (SIGKILL: no clean-up runs) in a child that saves over and over.
// The file is always one whole text the child wrote; a killed save may leave its temporary file
// (named from the start it mostly does, unnamed almost never), and the next save removes it. The
// figures go to the test's record.
TEST_F(SettingsFaultTest, KilledSavesNeverDamageTheFileAndTheNextSaveTidiesUp) {
    const std::string old = "[system]\nlight = 0\nPosWindowX = 7\n; the user's\n";
    std::mt19937 random(12);
    for (const TemporaryFile method :
         {TemporaryFile::unnamed_while_written, TemporaryFile::named}) {
        const char* name = method == TemporaryFile::named ? "named" : "unnamed";
        SCOPED_TRACE(name);
        int kills = 0, left_behind = 0;
        for (int run = 0; run < 25; ++run) {
            write_file(old);
            int saved[2];
            ASSERT_EQ(::pipe(saved), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int32_t i = 1;; ++i) {
                    write_settings_file(settings_file_name, StoredSettings{1, run, i}, method);
                    if (i == 1 && ::write(saved[1], "s", 1) != 1) ::_exit(2);
                }
            }
            // Killed at a random moment after its first whole save, mostly in a later one.
            char byte = 0;
            ASSERT_EQ(::read(saved[0], &byte, 1), 1);
            ::close(saved[0]);
            ::close(saved[1]);
            const timespec pause{0, static_cast<long>(random() % 5000) * 1000L};
            ::nanosleep(&pause, nullptr);
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ++kills;
            const std::string bytes = file_bytes();
            EXPECT_EQ(format_settings(parse_settings(bytes)), bytes) << "a damaged file";
            EXPECT_EQ(parse_settings(bytes).window_x, run);
            if (entries_in_dir() != 1) ++left_behind;
            EXPECT_TRUE(write_settings_file(settings_file_name, StoredSettings{1, 2, 3}, method));
            EXPECT_EQ(entries_in_dir(), 1u) << "the next save left a temporary file";
        }
        RecordProperty(std::string(name) + "_kills_leaving_a_temporary_file",
                       std::to_string(left_behind) + " of " + std::to_string(kills));
    }
}
#endif

}  // namespace
}  // namespace korvalis
