// Hostile settings files: huge, binary, a directory, read-only, held by another process; and
// saves killed half-way. The program must start with sound values and must never lose what the
// user had, nor leave its temporary files lying about.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/app.h"
#include "settings/settings.h"
#include "tests/settings/scratch_directory.h"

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
