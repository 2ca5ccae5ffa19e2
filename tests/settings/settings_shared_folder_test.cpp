// The instrument started in a folder that other users may write (/tmp and its like): whatever
// another user puts there, a link above all, must never steer the save onto the user's own
// files. The users are real: the test runs as root, starts the instrument's load and save as an
// ordinary user and plants as "nobody", with the kernel's own protection of such folders
// (fs.protected_symlinks) switched off and on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "app/app.h"
#include "settings/settings.h"
#include "tests/settings/scratch_directory.h"
#include "tests/support/child_process.h"

namespace korvalis {
namespace {

namespace fs = std::filesystem;

constexpr uid_t user = 4242;      // starts the instrument; owns "home"
constexpr uid_t planter = 65534;  // nobody: another user of the machine
// The shared folders are root's, as /tmp is.

constexpr const char* protected_symlinks = "/proc/sys/fs/protected_symlinks";

// Runs work in a child process as the given user (group of the same number, no other groups);
// its result, or -1 when it failed to become that user, crashed or did not end in 30 s.
int as_user(uid_t uid, const std::function<int()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
            ::setresuid(uid, uid, uid) != 0) {
            ::_exit(255);
        }
        ::_exit(work());
    }
    if (child < 0) return -1;
    const int status = testing::wait_for_child(child, 30000);
    if (status == -1) {
        ::kill(child, SIGKILL);
        testing::wait_for_child(child, 5000);
        return -1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

void plant_link(uid_t owner, const std::string& text, const std::string& path) {
    ASSERT_EQ(as_user(owner, [&] { return ::symlink(text.c_str(), path.c_str()) == 0 ? 0 : 1; }), 0)
        << path;
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    ASSERT_EQ(info.st_uid, owner) << path;
}

void write_owned(const std::string& path, const std::string& bytes, uid_t owner, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void make_folder(const std::string& path, uid_t owner, mode_t mode) {
    fs::create_directory(path);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

std::string read_setting(const char* path) {
    std::ifstream in(path);
    std::string value;
    std::getline(in, value);
    return value;
}

bool write_setting(const char* path, const std::string& value) {
    std::ofstream out(path);
    out << value << "\n";
    out.close();
    return out.good() && read_setting(path) == value;
}

// A kernel setting put back as it was when the test is done with it, however it ends.
struct KernelSetting {
    const char* path;
    std::string before;
    explicit KernelSetting(const char* setting) : path(setting), before(read_setting(setting)) {}
    KernelSetting(const KernelSetting&) = delete;
    KernelSetting& operator=(const KernelSetting&) = delete;
    ~KernelSetting() {
        if (!before.empty()) write_setting(path, before);
    }
};

struct PlantCase {
    const char* name;
    std::function<void()> make;  // builds the case in the scratch directory
    const char* start = "shared";
    const char* written = nullptr;  // the file the save replaces; nullptr: nothing changes
    int32_t loaded_x = 0;           // PosWindowX the load finds
};

using SharedFolderTest = testing::ScratchDirectoryTest;

TEST_F(SharedFolderTest, LinksAnotherUserPlantedAreNeitherReadNorWrittenThrough) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root: the links are planted by a second user and the kernel's "
                        "protected_symlinks setting is switched";
    }
    const std::string shell_setup = "# the user's shell set-up\nexport EDITOR=vi\n";
    const std::string own_settings = "[system]\nPosWindowX = 31\n; the user's\n";
    auto user_files = [&] {
        make_folder("shared", 0, 01777);  // sticky and world-writable, as /tmp
        make_folder("open", 0, 0777);     // world-writable without the sticky bit
        make_folder("home", user, 0700);
        write_owned("home/.bashrc", shell_setup, user, 0644);
        write_owned("home/korvalis.ini", own_settings, user, 0644);
    };
    const PlantCase cases[] = {
        {"a planted link to the user's shell set-up",
         [&] {
             user_files();
             plant_link(planter, "../home/.bashrc", "shared/Movrelin.ini");
         }},
        {"a planted link to the user's settings kept elsewhere",
         [&] {
             user_files();
             plant_link(planter, "../home/korvalis.ini", "shared/Movrelin.ini");
         }},
        {"the user's own link",
         [&] {
             user_files();
             plant_link(user, "../home/korvalis.ini", "shared/Movrelin.ini");
         },
         "shared", "home/korvalis.ini", 31},
        {"a link of the folder's owner",
         [&] {
             user_files();
             plant_link(0, "../home/korvalis.ini", "shared/Movrelin.ini");
         },
         "shared", "home/korvalis.ini", 31},
        {"the user's own link to a link planted beside it",
         [&] {
             user_files();
             plant_link(planter, "../home/.bashrc", "shared/step");
             plant_link(user, "step", "shared/Movrelin.ini");
         }},
        {"the user's own link through a folder link planted beside it",
         [&] {
             user_files();
             plant_link(planter, "../home", "shared/drop");
             plant_link(user, "drop/.bashrc", "shared/Movrelin.ini");
         }},
        {"a link planted in a world-writable folder without the sticky bit",
         [&] {
             user_files();
             plant_link(planter, "../home/.bashrc", "open/Movrelin.ini");
         },
         "open"},
        {"the user's own link in a folder without the sticky bit",
         [&] {
             user_files();
             plant_link(user, "../home/korvalis.ini", "open/Movrelin.ini");
         },
         "open", "home/korvalis.ini", 31},
        {"a file another user put there",
         [&] {
             user_files();
             write_owned("shared/Movrelin.ini", "[system]\nPosWindowX = 66\n", planter, 0666);
         },
         "shared", nullptr, 66},
        {"a file another user put in a folder without the sticky bit",
         [&] {
             user_files();
             write_owned("open/Movrelin.ini", "[system]\nPosWindowX = 66\n", planter, 0666);
         },
         "open", nullptr, 66},
    };

    // Saved in the user's own session: load, a move, save, as the instrument does.
    const StoredSettings next{1, 1234, -5};
    auto run_instrument_as_user = [&](const char* start, int32_t* loaded_x) {
        int loaded[2];
        EXPECT_EQ(::pipe(loaded), 0);
        const int result = as_user(user, [&] {
            if (::chdir(start) != 0) return 2;
            reset_instrument_state();
            load_settings();
            const int32_t x = instrument_state.window_x;
            if (::write(loaded[1], &x, sizeof x) != static_cast<ssize_t>(sizeof x)) return 3;
            instrument_state.light_enabled = next.light_enabled;
            instrument_state.window_x = next.window_x;
            instrument_state.window_y = next.window_y;
            save_settings();
            return 0;
        });
        ::close(loaded[1]);
        *loaded_x = -1;
        EXPECT_EQ(::read(loaded[0], loaded_x, sizeof *loaded_x),
                  static_cast<ssize_t>(sizeof *loaded_x));
        ::close(loaded[0]);
        return result;
    };

    const KernelSetting kernel_setting(protected_symlinks);
    int settings_tried = 0;
    for (const char* setting : {"0", "1"}) {
        // Where the setting cannot be changed, the cases run under the value it has.
        if (!write_setting(protected_symlinks, setting) &&
            read_setting(protected_symlinks) != setting) {
            RecordProperty(std::string("protected_symlinks_") + setting, "could not be set");
            continue;
        }
        ++settings_tried;
        for (const PlantCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", fs.protected_symlinks = " + setting);
            clear();
            c.make();
            std::map<std::string, std::string> expected = tree();
            int32_t loaded_x = -1;
            ASSERT_EQ(run_instrument_as_user(c.start, &loaded_x), 0);
            EXPECT_EQ(loaded_x, c.loaded_x);
            if (c.written != nullptr) {
                // Only the file's bytes change; the links and its permissions stay.
                std::string& entry = expected.at(c.written);
                entry = entry.substr(0, entry.find(' ', 5) + 1) + format_settings(next);
            }
            EXPECT_EQ(tree(), expected);
        }
    }
    EXPECT_GT(settings_tried, 0) << "fs.protected_symlinks is neither 0 nor 1 and cannot be set";
}

}  // namespace
}  // namespace korvalis
