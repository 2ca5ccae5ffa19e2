// Running korvalis-sim from a test; see sim_process.h.
#include "tests/simlink/sim_process.h"

#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "simlink/ipc_services.h"

namespace korvalis::testing {

// The first call builds "t" plus the process id and sets it as this process's IPC namespace. The
// function-local static runs that only once, and every later call returns the same word.
const std::string& test_namespace() {
    static const std::string word = [] {
        std::string w = "t" + std::to_string(getpid());
        set_ipc_namespace(w.c_str());
        return w;
    }();
    return word;
}

// The child's standard input is piped so that send_line can feed it. The caller's options follow
// the fixed ones.
bool SimProcess::start(const std::vector<std::string>& options) {
    std::vector<std::string> args = {KORVALIS_SIM_PATH, "--namespace", test_namespace(), "--quiet"};
    args.insert(args.end(), options.begin(), options.end());
    if (!child_.start(args, ChildInput::piped)) return false;
    // Ready once it has printed its first line.
    return child_.read_line(10000).find("serving") != std::string::npos;
}

std::vector<std::string> shm_objects_with_prefix(const std::string& prefix) {
    std::vector<std::string> found;
    // POSIX shared-memory objects appear as entries of /dev/shm. Without that directory the result
    // is empty.
    DIR* dir = opendir("/dev/shm");
    if (dir == nullptr) return found;
    while (dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
            found.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    return found;
}

// Looks in two places: descriptor links in /proc/<pid>/fd whose target begins with "/memfd:" plus
// the prefix, and lines of /proc/<pid>/maps containing it. Each hit is tagged "descriptor" or
// "mapping".
std::vector<std::string> memory_files_held(pid_t pid, const std::string& prefix) {
    std::vector<std::string> found;
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string label = "/memfd:" + prefix;
    if (DIR* dir = opendir((proc + "/fd").c_str())) {
        while (dirent* entry = readdir(dir)) {
            char target[512];
            const std::string link = proc + "/fd/" + entry->d_name;
            // readlink does not terminate its result, so one byte is kept free for the added '\0'.
            // A length of 0 or less skips entries such as "." and "..".
            const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
            if (length <= 0) continue;
            target[length] = '\0';
            if (std::strncmp(target, label.c_str(), label.size()) == 0) {
                found.push_back(std::string("descriptor ") + target);
            }
        }
        closedir(dir);
    }
    std::ifstream maps(proc + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(label) != std::string::npos) found.push_back("mapping " + line);
    }
    return found;
}

}  // namespace korvalis::testing
