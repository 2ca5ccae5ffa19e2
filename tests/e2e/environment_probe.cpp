// Loaded into a program under test with LD_PRELOAD: notes every change of the environment
// (setenv, putenv, unsetenv, clearenv) with the number of threads the process had at that moment,
// one line each ("setenv LP_NUM_THREADS 1"), in the file KORVALIS_ENVIRONMENT_REPORT names. The
// environment may only change while the process has one thread: another one reading it meanwhile
// (getenv in a library) may read freed memory.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int thread_count() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(tasks);
    return count;
}

void note(const char* call, const char* name) {
    const char* report = std::getenv("KORVALIS_ENVIRONMENT_REPORT");
    if (report == nullptr) return;
    char line[512];
    const int length =
        std::snprintf(line, sizeof line, "%s %.*s %d\n", call,
                      static_cast<int>(std::strcspn(name, "=")), name, thread_count());
    const int fd = ::open(report, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (length > 0) {
        const size_t size = std::min(static_cast<size_t>(length), sizeof line - 1);
        (void)!::write(fd, line, size);
    }
    ::close(fd);
}

template <typename Function>
Function real(const char* symbol) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) noexcept {
    note("setenv", name);
    return real<int (*)(const char*, const char*, int)>("setenv")(name, value, overwrite);
}

int unsetenv(const char* name) noexcept {
    note("unsetenv", name);
    return real<int (*)(const char*)>("unsetenv")(name);
}

int putenv(char* text) noexcept {
    note("putenv", text);
    return real<int (*)(char*)>("putenv")(text);
}

int clearenv() noexcept {
    note("clearenv", "");
    return real<int (*)()>("clearenv")();
}

}  // extern "C"
