// The settings file: what the reader makes of a file's bytes, the exact bytes a save writes, and
// a save that must not destroy the user's file.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "app/app.h"
#include "settings/settings.h"
#include "tests/settings/scratch_directory.h"

namespace korvalis {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// One reader case: the bytes handed to parse_settings and the light_enabled, window_x and window_y
// it must return; a key that is absent keeps the value every "no file" case expects, light 1 and
// both positions 0.
struct ReadCase {
    const char* name;
    std::string bytes;
    int light;
    int x;
    int y;
};

// The light rows fix an 8-bit signed result: 255 reads as -1, 256 as 0 and -129 as 127. The number
// rows follow %d-style decimal parsing that stops at the first non-digit: "12abc" gives 12, "010"
// gives 10 (not octal) and "0x10" gives 0. Out-of-range values clamp to INT32_MAX or INT32_MIN.
// Only the first [system] group counts, and within it only the first occurrence of a key.
const ReadCase read_cases[] = {
    {"empty file", "", 1, 0, 0},
    {"only a byte-order mark", "\xEF\xBB\xBF", 1, 0, 0},
    {"the program's own file", "[system]\r\nlight = 1\r\nPosWindowX = 100\r\nPosWindowY = -20\r\n",
     1, 100, -20},
    {"byte-order mark then CR LF", "\xEF\xBB\xBF[system]\r\nlight = 0\r\nPosWindowX = 5\r\n", 0, 5,
     0},
    {"two bytes of a mark are not a mark", "\xEF\xBB[system]\nPosWindowX=5\n", 1, 0, 0},
    {"LF only", "[system]\nlight=0\nPosWindowX=-1200\nPosWindowY=12abc\n", 0, -1200, 12},
    {"CR only, no final break", "[system]\rPosWindowX = 7\rPosWindowY = 8", 1, 7, 8},
    {"runs of breaks and blank lines", "\r\n\r\n[system]\n\n\r\r\nPosWindowX = 3\n\n", 1, 3, 0},
    {"letter case of group and keys", "[SYSTEM]\r\nLIGHT=0\r\nposwindowx = 40\r\n", 0, 40, 0},
    {"leading blanks and tabs", " \t[system]\n\t  light = 0\n   PosWindowY=9\n", 0, 0, 9},
    {"comments are skipped", "[system]\n;light = 0\n ; PosWindowX = 4\nPosWindowY = 2\n", 1, 0, 2},
    {"empty light value gives 0", "[system]\nlight =\n", 0, 0, 0},
    {"non-numeric light gives 0", "[system]\nlight = off\n", 0, 0, 0},
    {"semicolon before a number gives 0", "[system]\nPosWindowX = ;5\n", 1, 0, 0},
    {"light 256 keeps the low 8 bits", "[system]\nlight = 256\n", 0, 0, 0},
    {"light 255 reads as -1", "[system]\nlight = 255\n", -1, 0, 0},
    {"light 2 stays 2", "[system]\nlight = 2\n", 2, 0, 0},
    {"light -129 wraps", "[system]\nlight = -129\n", 127, 0, 0},
    {"%d rules: leading zeros, plus, hex prefix",
     "[system]\nlight = +5\nPosWindowX = 010\nPosWindowY = 0x10\n", 5, 10, 0},
    {"value blanks then sign", "[system]\nPosWindowX =   -  5\nPosWindowY = \t-7 px\n", 1, 0, -7},
    {"key written twice: the first counts", "[system]\nPosWindowX = 1\nPosWindowX = 2\n", 1, 1, 0},
    {"second system header is never seen",
     "[system]\nPosWindowX = 1\n[other]\nPosWindowY = 5\n[system]\nPosWindowY = 9\nlight = 0\n", 1,
     1, 0},
    {"keys before the first header", "PosWindowX = 9\nlight = 0\n[system]\nPosWindowY = 4\n", 1, 0,
     4},
    {"other groups before the system group", "[a]\nPosWindowX = 9\n[system]\nPosWindowX = 6\n", 1,
     6, 0},
    {"a key without '=' has an empty value, any break", "[system]\rlight\rPosWindowX = 7\r", 0, 7,
     0},
    {"a key without '=' and LF breaks", "[system]\nlight\nPosWindowX = 7\n", 0, 7, 0},
    {"missing closing bracket still selects", "[system\nPosWindowX = 11\n", 1, 11, 0},
    {"text after the bracket is ignored", "[system] trailing ; words\nPosWindowX = 12\n", 1, 12, 0},
    {"blanks inside the brackets do not select", "[ system ]\nlight = 0\nPosWindowX = 3\n", 1, 0,
     0},
    {"trailing blanks of the key are removed", "[system]\nPosWindowX \t = 13\n", 1, 13, 0},
    {"a line starting with '=' has an empty key", "[system]\n= 5\nPosWindowX = 1\n", 1, 1, 0},
    {"no system group", "[other]\nlight = 0\n", 1, 0, 0},
    {"blank key line does not match", "[system]\nPosWindow X = 5\n", 1, 0, 0},
    {"out of range saturates, never flips the sign",
     "[system]\nPosWindowX = 99999999999\nPosWindowY = -99999999999\n", 1, 2147483647,
     -2147483647 - 1},
    {"extreme in-range values", "[system]\nPosWindowX = 2147483647\nPosWindowY = -2147483648\n", 1,
     2147483647, -2147483647 - 1},
    {"NUL bytes are ordinary text", "[system]\nPosWindowX = 4\0\nlight = 0\n"s, 0, 4, 0},
};

// EXPECT rather than ASSERT, so one bad case does not hide the others; the case name goes into
// every failure message.
TEST(SettingsReader, ReadsEveryKindOfFile) {
    for (const ReadCase& c : read_cases) {
        const StoredSettings got = parse_settings(c.bytes);
        EXPECT_EQ(got.light_enabled, c.light) << c.name;
        EXPECT_EQ(got.window_x, c.x) << c.name;
        EXPECT_EQ(got.window_y, c.y) << c.name;
    }
}

// A 1 MiB comment line, a value padded with 100000 leading zeros and 20000 unrelated keys. The key
// after them must still be found, so no fixed-size line buffer or line count may cut reading
// short. The zeros still parse as decimal 42, not as an overflow.
TEST(SettingsReader, HasNoLimitOnLineOrFileLength) {
    // 1 << 20 is 1048576 'c' characters on a single comment line.
    std::string text = "[system]\n; " + std::string(1 << 20, 'c') + "\n";
    text += "PosWindowX = " + std::string(100000, '0') + "42\n";
    for (int i = 0; i < 20000; ++i)
        text += "key" + std::to_string(i) + " = 1\n";
    text += "PosWindowY = -3\n";
    const StoredSettings got = parse_settings(text);
    EXPECT_EQ(got.window_x, 42);
    EXPECT_EQ(got.window_y, -3);
}

// The writer always emits the same three keys in a fixed order, with CR LF breaks and " = " around
// each value, whatever the values are.
TEST(SettingsWriter, WritesTheExactBytes) {
    struct Case {
        StoredSettings settings;
        std::string bytes;
    };
    // The extreme cases show each field is printed as a plain signed decimal, including INT32_MIN
    // and -128 for light.
    const Case cases[] = {
        {{1, 0, 0}, "[system]\r\nlight = 1\r\nPosWindowX = 0\r\nPosWindowY = 0\r\n"},
        {{1, 100, -20}, "[system]\r\nlight = 1\r\nPosWindowX = 100\r\nPosWindowY = -20\r\n"},
        {{-1, -2147483647 - 1, 2147483647},
         "[system]\r\nlight = -1\r\nPosWindowX = -2147483648\r\nPosWindowY = 2147483647\r\n"},
        {{-128, 5000, 5000},
         "[system]\r\nlight = -128\r\nPosWindowX = 5000\r\nPosWindowY = 5000\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format_settings(c.settings), c.bytes);
    // 10 bytes for "[system]\r\n", 11 for a one-digit light line and 16 for each zero position
    // line make 53.
    EXPECT_EQ(format_settings(StoredSettings{}).size(), 53u);
}

using SettingsFileTest = testing::ScratchDirectoryTest;

// With no file present, load gives the defaults. The first save creates exactly the file and
// nothing beside it, so a temporary file must be renamed or removed before the save returns.
TEST_F(SettingsFileTest, NoFileGivesDefaultsAndSavesThe53ByteFile) {
    load_settings();
    EXPECT_EQ(instrument_state.light_enabled, 1);
    EXPECT_EQ(instrument_state.window_x, 0);
    EXPECT_EQ(instrument_state.window_y, 0);
    save_settings();
    EXPECT_EQ(file_bytes(), "[system]\r\nlight = 1\r\nPosWindowX = 0\r\nPosWindowY = 0\r\n");
    EXPECT_EQ(entries_in_dir(), 1u) << "no temporary file is left behind";
}

// A byte-order mark, a comment, a foreign group and upper-case names are all read. The save writes
// only the program's own form, dropping the comment and the [Other] group. LIGHT=255 round-trips
// as -1.
TEST_F(SettingsFileTest, ForeignFileIsReadAndSavedInTheProgramsForm) {
    write_file("\xEF\xBB\xBF; mine\n[Other]\nx=1\n[SYSTEM]\nLIGHT=255\nposwindowx = 40\n");
    load_settings();
    EXPECT_EQ(instrument_state.light_enabled, -1);
    instrument_state.window_y = -20;
    save_settings();
    EXPECT_EQ(file_bytes(), "[system]\r\nlight = -1\r\nPosWindowX = 40\r\nPosWindowY = -20\r\n");
}

// A directory under the settings name cannot be read as a file, so read_settings_file falls back
// to the defaults instead of failing.
TEST_F(SettingsFileTest, UnreadableFilesGiveDefaults) {
    fs::create_directory(settings_file_name);
    const StoredSettings from_dir = read_settings_file(settings_file_name);
    EXPECT_EQ(from_dir.light_enabled, 1);
    EXPECT_EQ(from_dir.window_x, 0);
}

// Each step makes write_settings_file fail in a different way. It must return false and leave the
// old bytes, including the comment line, exactly as they were.
TEST_F(SettingsFileTest, FailedSaveLeavesTheOldFileByteForByte) {
    const std::string old = "[system]\nlight = 0\nPosWindowX = 7\n; keep me\n";
    const StoredSettings next{1, 99, 99};

    // Read-only file.
    write_file(old);
#ifdef _WIN32
    // The read-only attribute is cleared again afterwards, or the later steps and the scratch
    // cleanup could not touch the file.
    ASSERT_NE(SetFileAttributesA(settings_file_name, FILE_ATTRIBUTE_READONLY), 0);
    EXPECT_FALSE(write_settings_file(settings_file_name, next));
    EXPECT_EQ(file_bytes(), old);
    ASSERT_NE(SetFileAttributesA(settings_file_name, FILE_ATTRIBUTE_NORMAL), 0);
#else
    // Mode 0440: no write bit for anyone. The owner's write bit is added back afterwards for the
    // same reason as on Windows.
    fs::permissions(settings_file_name, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(write_settings_file(settings_file_name, next));
    EXPECT_EQ(file_bytes(), old);
    fs::permissions(settings_file_name, fs::perms::owner_write, fs::perm_options::add);
#endif

#ifndef _WIN32
    // Locked by another program.
    {
        // flock locks belong to the open file description. The child's save opens the file itself,
        // so its lock attempt conflicts with this exclusive one.
        const int fd = ::open(settings_file_name, O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        const pid_t child = ::fork();
        // The exit code carries the child's result out: 0 means the save refused, 1 means it wrote
        // through the lock.
        if (child == 0) {
            // Another process: its lock conflicts with ours.
            ::_exit(write_settings_file(settings_file_name, next) ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The parent's lock is released only after the child has ended, so the save never sees the
        // file unlocked.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "save went through a lock";
        ::close(fd);
        EXPECT_EQ(file_bytes(), old);
    }
#endif

    // A directory of that name.
    fs::remove(settings_file_name);
    // A directory under the file's name must make the save fail without the directory being
    // replaced or removed.
    fs::create_directory(settings_file_name);
    EXPECT_FALSE(write_settings_file(settings_file_name, next));
    EXPECT_TRUE(fs::is_directory(settings_file_name));
    fs::remove(settings_file_name);

#ifdef _WIN32
    EXPECT_EQ(entries_in_dir(), 0u) << "no temporary file is left behind";
#else
    // A directory that cannot take the temporary file (not for root, who may write anyway).
    if (::geteuid() != 0) {
        write_file(old);
        // Mode 0500 on the scratch folder: a temporary file cannot be created next to the target.
        // The full mode is restored before checking, so the file can be read and cleaned up.
        fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(write_settings_file(settings_file_name, next));
        fs::permissions(".", fs::perms::owner_all);
        EXPECT_EQ(file_bytes(), old);
    }
    // The count differs because only non-root recreates the old file; for root the directory
    // removed just above leaves the folder empty.
    EXPECT_EQ(entries_in_dir(), ::geteuid() != 0 ? 1u : 0u) << "no temporary file is left behind";
#endif
}

#ifdef _WIN32
// Another program holding the file open: whatever its sharing mode, a save either replaces the
// file whole or leaves it byte for byte, says which, and leaves no temporary file. A holder that
// does not let others write must keep it as it was.
TEST_F(SettingsFileTest, FileHeldByAnotherProgramIsReplacedWholeOrLeftAlone) {
    // Left: the holder's sharing mode forbids others to write, so the save must report failure.
    // Either: both outcomes are allowed, as long as the file is whole.
    enum class Expect { Left, Either };
    struct Case {
        const char* name;
        DWORD access;
        DWORD share;
        Expect expect;
    };
    const Case cases[] = {
        {"read, others may read", GENERIC_READ, FILE_SHARE_READ, Expect::Left},
        {"write, others may read", GENERIC_WRITE, FILE_SHARE_READ, Expect::Left},
        {"read, no sharing", GENERIC_READ, 0, Expect::Left},
        {"read, others may read and write", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
         Expect::Either},
        {"read, others may do anything", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, Expect::Either},
    };
    const std::string old = "[system]\nlight = 0\nPosWindowX = 7\n; keep me\n";
    const StoredSettings next{1, 99, -99};
    const std::string saved = format_settings(next);
    for (const Case& c : cases) {
        write_file(old);
        // OPEN_EXISTING on the file just written. The handle stays open across the save and is
        // closed before the bytes are checked.
        HANDLE holder = CreateFileA(settings_file_name, c.access, c.share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE) << c.name;
        const bool written = write_settings_file(settings_file_name, next);
        CloseHandle(holder);
        if (c.expect == Expect::Left) {
            EXPECT_FALSE(written) << c.name;
        }
        // The outcome is recorded in the test report, so a run shows which path each sharing mode
        // took.
        RecordProperty(c.name, written ? "replaced" : "left");
        // Whatever was reported must match the file: all new bytes when written, all old bytes
        // otherwise.
        EXPECT_EQ(file_bytes(), written ? saved : old) << c.name;
        EXPECT_EQ(entries_in_dir(), 1u) << c.name << ": no temporary file is left behind";
    }
}
#endif

// The old file is 100000 bytes, far longer than the 53 written. An exact match proves the save
// replaces the file and does not overwrite it in place, which would leave a tail of x's.
TEST_F(SettingsFileTest, SaveReplacesTheFileAndKeepsItsPermissions) {
    write_file(std::string(100000, 'x'));
#ifndef _WIN32
    // Mode 0600 is set before the save; the later check expects the replaced file to carry that
    // same mode.
    fs::permissions(settings_file_name, fs::perms::owner_read | fs::perms::owner_write);
#endif
    ASSERT_TRUE(write_settings_file(settings_file_name, StoredSettings{0, 1, 2}));
    EXPECT_EQ(file_bytes(), "[system]\r\nlight = 0\r\nPosWindowX = 1\r\nPosWindowY = 2\r\n");
#ifndef _WIN32
    // Windows has no permission bits to keep; the read-only attribute stops a save altogether.
    EXPECT_EQ(fs::status(settings_file_name).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
    // Reading back through the normal reader confirms the new bytes parse to the values saved.
    EXPECT_EQ(read_settings_file(settings_file_name).window_y, 2);
}

#ifndef _WIN32

// Every link and stale-file case below runs once with each temporary-file method.
const TemporaryFile both_methods[] = {TemporaryFile::unnamed_while_written, TemporaryFile::named};

// Used only in trace messages, so a failure names the method it happened under.
const char* method_name(TemporaryFile method) {
    return method == TemporaryFile::named ? "named temporary file" : "unnamed temporary file";
}

// Binary mode, so the bytes land in the file exactly as given.
void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The save as the user "nobody" when the test runs as root, who may write anywhere; as this
// user otherwise. True when it wrote.
bool save_as_an_ordinary_user(const StoredSettings& settings, TemporaryFile method) {
    // Without root, permission checks already apply to this process, so no child is needed.
    if (::geteuid() != 0) return write_settings_file(settings_file_name, settings, method);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped first, because after setuid the process would no longer be allowed
        // to change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(write_settings_file(settings_file_name, settings, method) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only an exit code of 1 counts as written.
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// One link layout: how to build it, which real file the save must replace (relative to the scratch
// folder), whether to run the save without root, and whether to hold a lock on the target while
// saving.
struct LinkCase {
    const char* name;
    std::function<void()> make;  // builds the case in the scratch directory
    const char* written;         // the file the save must replace; nullptr: nothing is written
    bool ordinary_user = false;  // root would write where the case forbids it
    bool lock_target = false;    // another program holds the target locked
};

// "Movrelin.ini" as a symbolic link: the save follows the links and replaces the file they lead
// to, in its own folder, keeping every link; where that file cannot be written, nothing at all
// changes. Each relative link counts from its own folder.
TEST_F(SettingsFileTest, SaveWritesThroughSymbolicLinksAndKeepsThem) {
    // The absolute path serves the absolute links; the folder's own name lets a relative link
    // leave the folder through ".." and come back.
    const std::string old = "[system]\nlight = 0\nPosWindowX = 7\n; the user's\n";
    const std::string here = fs::current_path().string();
    const std::string folder = fs::current_path().filename().string();
    // Creates synced/korvalis.ini holding the old bytes with the given mode; the tests that use it
    // make it the target of the links.
    auto target_file = [&](fs::perms perms) {
        fs::create_directory("synced");
        write_bytes("synced/korvalis.ini", old);
        fs::permissions("synced/korvalis.ini", perms);
    };
    // Mode 0640.
    const fs::perms usual = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const LinkCase cases[] = {
        {"absolute link",
         [&] {
             target_file(usual);
             fs::create_symlink(here + "/synced/korvalis.ini", settings_file_name);
         },
         "synced/korvalis.ini"},
        {"relative link",
         [&] {
             target_file(usual);
             fs::create_symlink("synced/korvalis.ini", settings_file_name);
         },
         "synced/korvalis.ini"},
        {"relative link out of the folder and back",
         [&] {
             target_file(usual);
             fs::create_symlink("../" + folder + "/synced/korvalis.ini", settings_file_name);
         },
         "synced/korvalis.ini"},
        {"chain of relative links, each from its own folder",
         [&] {
             target_file(usual);
             fs::create_directory("links");
             fs::create_symlink("links/step", settings_file_name);
             fs::create_symlink("../synced/korvalis.ini", "links/step");
         },
         "synced/korvalis.ini"},
        {"absolute link to a relative link",
         [&] {
             target_file(usual);
             fs::create_directory("links");
             fs::create_symlink(here + "/links/step", settings_file_name);
             fs::create_symlink("../synced/korvalis.ini", "links/step");
         },
         "synced/korvalis.ini"},
        {"link to a file in a folder reached through a link",
         [&] {
             target_file(usual);
             fs::create_directory_symlink("synced", "folder-link");
             fs::create_symlink("folder-link/korvalis.ini", settings_file_name);
         },
         "synced/korvalis.ini"},
        {"dangling link",
         [&] {
             fs::create_directory("synced");
             fs::create_symlink("synced/missing.ini", settings_file_name);
         },
         nullptr},
        {"link into a missing folder",
         [&] { fs::create_symlink("gone/korvalis.ini", settings_file_name); }, nullptr},
        {"link to a folder",
         [&] {
             target_file(usual);
             fs::create_directory_symlink("synced", settings_file_name);
         },
         nullptr},
        {"links in a loop",
         [&] {
             fs::create_directory("links");
             fs::create_symlink("links/step", settings_file_name);
             // Movrelin.ini points to links/step, which points back to ../Movrelin.ini, so
             // following the links never reaches a file.
             fs::create_symlink("../Movrelin.ini", "links/step");
         },
         nullptr},
        {"link to a read-only file",
         [&] {
             target_file(fs::perms::owner_read | fs::perms::group_read);
             fs::create_symlink("synced/korvalis.ini", settings_file_name);
         },
         nullptr},
        {"link to a file in a folder that cannot be written",
         [&] {
             // The file itself is writable (0666), but its folder is set to 0555, so nothing can
             // be created beside it. Root would ignore that, so the case runs as an ordinary user.
             target_file(fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                         ~fs::perms::others_exec);
             fs::permissions("synced", fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
             fs::create_symlink("synced/korvalis.ini", settings_file_name);
         },
         nullptr, true},
        {"link to a file another program holds locked",
         [&] {
             target_file(usual);
             fs::create_symlink("synced/korvalis.ini", settings_file_name);
         },
         nullptr, false, true},
    };
    // The loops rebuild every case from a cleared scratch folder, so nothing carries over between
    // cases or methods.
    const StoredSettings next{1, 99, -99};
    for (const TemporaryFile method : both_methods) {
        for (const LinkCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + method_name(method));
            clear();
            c.make();
            int holder = -1;
            if (c.lock_target) {
                // O_CLOEXEC keeps the descriptor out of any child that save_as_an_ordinary_user
                // forks.
                holder = ::open("synced/korvalis.ini", O_RDONLY | O_CLOEXEC);
                ASSERT_EQ(::flock(holder, LOCK_EX), 0);
            }
            // Snapshot of every entry before the save. Everything but the target's bytes must
            // match it afterwards.
            std::map<std::string, std::string> expected = tree();
            const bool written = c.ordinary_user
                                     ? save_as_an_ordinary_user(next, method)
                                     : write_settings_file(settings_file_name, next, method);
            // The lock is released only after the save has returned.
            if (holder >= 0) ::close(holder);
            EXPECT_EQ(written, c.written != nullptr);
            if (c.written != nullptr) {
                // Only the target's bytes change: its permissions, every link and every other
                // file stay, and no temporary file is left anywhere.
                std::string& entry = expected.at(c.written);
                // Keeps the entry's text up to and including the first space at or after index 5,
                // and replaces the rest with the new file bytes. Whatever tree() records ahead of
                // the bytes must therefore come through the save unchanged.
                entry = entry.substr(0, entry.find(' ', 5) + 1) + format_settings(next);
                // Reading through the link yields the saved -99, so the link still leads to the
                // replaced file.
                EXPECT_EQ(read_settings_file(settings_file_name).window_y, -99);
            }
            EXPECT_EQ(tree(), expected);
        }
    }
}

// A save that was killed may leave its temporary file, ".<file>.korvalis-save-" and six letters
// or digits, beside the file. The next save removes exactly those whose writer is gone -- next
// to the file the links lead to -- and never a file whose name only resembles the pattern, a
// folder or a link of that name, another user's file, or one a live save is writing.
TEST_F(SettingsFileTest, SaveRemovesItsOwnStaleTemporaryFilesAndNothingElse) {
    // Where the save's real target lies, directly in the scratch folder or in synced behind the
    // Movrelin.ini link. Stale files are planted beside that target, not beside the link.
    struct Place {
        const char* name;
        const char* folder;  // where the file the save writes lies
        const char* file;
        bool through_link;
    };
    const Place places[] = {
        {"plain file", ".", "Movrelin.ini", false},
        {"through a link", "synced", "korvalis.ini", true},
    };
    const std::string old = "[system]\nPosWindowX = 3\n";
    for (const TemporaryFile method : both_methods) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(place.name) + ", " + method_name(method));
            clear();
            const fs::path folder = place.folder;
            fs::create_directories(folder);
            write_bytes(folder / place.file, old);
            if (place.through_link) {
                fs::create_symlink(folder / place.file, settings_file_name);
            }
            // The prefix a save gives its temporary file: a dot, the target's own file name and
            // ".korvalis-save-".
            const std::string own = std::string(".") + place.file + ".korvalis-save-";
            // Three names that fit the pattern exactly, six letters or digits after the prefix.
            // These are the only entries the save may remove.
            const std::string stale[] = {own + "Ab3dE9", own + "000000", own + "zzzzzz"};
            for (const std::string& name : stale)
                write_bytes(folder / name, "[system]\r\nlight = 1\r\n");
            // Each name breaks the pattern in one way: wrong length, a foreign character, a
            // suffix, no leading dot, another file's name (letter case counts), or a different
            // marker.
            const std::string kept[] = {
                own + "Ab3dE",                         // one character short
                own + "Ab3dE9x",                       // one too many
                own + "Ab3d_9",                        // not a letter or digit
                own + "Ab3dE9.txt",                    // something after it
                own.substr(1) + "Ab3dE9",              // no leading dot
                ".movrelin.ini.korvalis-save-Ab3dE9",  // another file's, by letter case
                ".Other.ini.korvalis-save-Ab3dE9",     // another file's
                "." + std::string(place.file) + ".korvalis-Save-Ab3dE9",
                std::string(place.file) + ".Ab3dE9",  // what older versions left: may be a user's
                std::string(place.file) + ".backup",
            };
            for (const std::string& name : kept)
                write_bytes(folder / name, "mine: " + name);
            // A folder and a link that carry the prefix. Only regular files of the right shape
            // qualify, and these names do not have six characters after the prefix anyway.
            fs::create_directory(folder / (own + "Folder"));
            fs::create_symlink(place.file + std::string(".backup"), folder / (own + "Link00"));
            write_bytes(folder / (own + "Live01"), "being written");
            // An exclusive lock marks this temporary file as one a live save is still writing. It
            // is held until after the save, and it must survive.
            const int live = ::open((folder / (own + "Live01")).c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(live, LOCK_EX), 0);
            // Only root can give a file to another user. When the test runs as root, a file owned
            // by uid 65534 under the prefix must also be left alone.
            if (::geteuid() == 0) {
                write_bytes(folder / (own + "Nobody"), "another user's");
                ASSERT_EQ(::chown((folder / (own + "Nobody")).c_str(), 65534, 65534), 0);
            }

            std::map<std::string, std::string> expected = tree();
            for (const std::string& name : stale) {
                // Exactly one erase per stale name also confirms the path form matches the keys
                // tree() uses.
                ASSERT_EQ(expected.erase((folder / name).lexically_normal().generic_string()), 1u);
            }
            const StoredSettings next{1, 5, 6};
            // The lock on the live file is dropped only after the save has finished.
            EXPECT_TRUE(write_settings_file(settings_file_name, next, method));
            ::close(live);
            std::string& entry =
                expected.at((folder / place.file).lexically_normal().generic_string());
            // Same splice as in the link test: the target keeps its recorded prefix and takes the
            // new bytes, and every kept decoy must remain as it was.
            entry = entry.substr(0, entry.find(' ', 5) + 1) + format_settings(next);
            EXPECT_EQ(tree(), expected);
        }
    }
}

#endif

}  // namespace
}  // namespace korvalis
