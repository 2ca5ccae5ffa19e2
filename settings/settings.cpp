// The settings file: an INI reader that accepts what people and other programs write, and a
// writer that produces the program's own exact bytes. Files from earlier runs must keep reading
// the same, so both sides are fixed to the byte.
//
// A save never leaves a truncated file behind: the new text goes to a temporary file in the same
// directory, which then replaces the old one in one rename. When the old file may not be
// written (read-only, locked, not a regular file), nothing is written at all.
//
// On POSIX systems a settings file that is a symbolic link (people keep the file in a synced or
// shared folder) is written through: the chain of links is followed to the file it ends at, and
// that file is replaced in its own directory, so the links stay as they are. In a folder that
// others may write (/tmp and the like) a link is followed only when it is the user's own or the
// folder owner's, as the kernel's protected_symlinks rule would have it even where that rule is
// off: a link planted there by someone else is neither read nor written through. The path is
// walked one folder descriptor at a time and the file is opened without following links or
// waiting on a FIFO, so what was checked is what is used. The temporary file
// has no name while it is written (O_TMPFILE) where the file system allows it; it gets the name
// ".<file>.korvalis-save-XXXXXX" only for the rename, and holds a lock for as long as its writer
// lives. A save that was killed can therefore leave at most such a file behind, and the next save
// removes exactly those of that pattern whose lock nobody holds, and nothing else.
#include "settings/settings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace korvalis {

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_line_break(char c) {
    return c == '\r' || c == '\n';
}

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

// Calls visit(line) for every non-empty line, leading blanks removed; stops when visit says so.
template <typename Visit>
void for_each_line(std::string_view text, Visit&& visit) {
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && is_line_break(text[pos]))
            ++pos;
        size_t end = pos;
        while (end < text.size() && !is_line_break(text[end]))
            ++end;
        std::string_view line = text.substr(pos, end - pos);
        pos = end;
        size_t first = 0;
        while (first < line.size() && is_blank(line[first]))
            ++first;
        line.remove_prefix(first);
        if (line.empty()) continue;
        if (!visit(line)) return;
    }
}

std::string_view group_name_of(std::string_view header_line) {
    std::string_view name = header_line.substr(1);
    const size_t close = name.find(']');
    return close == std::string_view::npos ? name : name.substr(0, close);
}

#ifndef _WIN32
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}
#endif

}  // namespace

std::optional<std::string_view> find_ini_value(std::string_view text, std::string_view group,
                                               std::string_view key) {
    if (text.substr(0, utf8_mark.size()) == utf8_mark) text.remove_prefix(utf8_mark.size());

    enum class Where { BeforeGroup, InGroup } where = Where::BeforeGroup;
    std::optional<std::string_view> found;
    for_each_line(text, [&](std::string_view line) {
        if (line.front() == ';') return true;
        if (line.front() == '[') {
            // The first header of that name is the group; whatever follows it is never seen.
            if (where == Where::InGroup) return false;
            if (equal_ignoring_ascii_case(group_name_of(line), group)) where = Where::InGroup;
            return true;
        }
        if (where != Where::InGroup) return true;
        const size_t equals = line.find('=');
        std::string_view entry_key = line.substr(0, equals);
        while (!entry_key.empty() && is_blank(entry_key.back()))
            entry_key.remove_suffix(1);
        if (!equal_ignoring_ascii_case(entry_key, key)) return true;
        std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
        while (!value.empty() && is_blank(value.front()))
            value.remove_prefix(1);
        found = value;
        return false;
    });
    return found;
}

int32_t scan_decimal(std::string_view value) {
    size_t pos = 0;
    auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (pos < value.size() && is_space(value[pos]))
        ++pos;
    bool negative = false;
    if (pos < value.size() && (value[pos] == '+' || value[pos] == '-')) {
        negative = value[pos] == '-';
        ++pos;
    }
    // Out-of-range values saturate instead of wrapping, so a huge number cannot flip its sign.
    int64_t magnitude = 0;
    constexpr int64_t limit = static_cast<int64_t>(INT32_MAX) + 1;
    while (pos < value.size() && value[pos] >= '0' && value[pos] <= '9') {
        magnitude = std::min<int64_t>(magnitude * 10 + (value[pos] - '0'), limit);
        ++pos;
    }
    const int64_t signed_value = negative ? -magnitude : std::min<int64_t>(magnitude, INT32_MAX);
    return static_cast<int32_t>(signed_value);
}

StoredSettings parse_settings(std::span<const char> file_bytes) {
    const std::string_view text(file_bytes.data(), file_bytes.size());
    StoredSettings settings;
    if (auto light = find_ini_value(text, "system", "light")) {
        // Only the low 8 bits are kept: 256 reads as 0 (off), 255 as -1 (on).
        settings.light_enabled =
            static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(scan_decimal(*light))));
    }
    if (auto x = find_ini_value(text, "system", "PosWindowX")) settings.window_x = scan_decimal(*x);
    if (auto y = find_ini_value(text, "system", "PosWindowY")) settings.window_y = scan_decimal(*y);
    return settings;
}

std::string format_settings(const StoredSettings& settings) {
    char text[128];
    const int length = std::snprintf(
        text, sizeof text, "[system]\r\nlight = %i\r\nPosWindowX = %i\r\nPosWindowY = %i\r\n",
        static_cast<int>(settings.light_enabled), static_cast<int>(settings.window_x),
        static_cast<int>(settings.window_y));
    return std::string(text, static_cast<size_t>(length));
}

#ifdef _WIN32

StoredSettings read_settings_file(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return StoredSettings{};
    std::vector<char> bytes;
    char chunk[65536];
    bool failed = false;
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) {
            failed = std::ferror(file) != 0;  // a directory, or a read error: unreadable
            break;
        }
    }
    std::fclose(file);
    if (failed) return StoredSettings{};
    return parse_settings(bytes);
}

bool write_settings_file(const char* path, const StoredSettings& settings, TemporaryFile) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Another program holding the file without letting us write it: leave it alone.
        HANDLE probe = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) return false;
        CloseHandle(probe);
    }
    const std::string temporary = std::string(path) + ".new";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::string text = format_settings(settings);
    DWORD written = 0;
    const bool ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 &&
        written == text.size() && FlushFileBuffers(file) != 0;
    CloseHandle(file);
    if (!ok || MoveFileExA(temporary.c_str(), path,
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

#else

namespace {

constexpr int max_link_hops = 40;  // as many as the kernel follows in one path
constexpr std::string_view temporary_marker = ".korvalis-save-";
constexpr size_t temporary_suffix_length = 6;
constexpr std::string_view suffix_alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A descriptor closed when it goes out of scope.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (fd >= 0) ::close(fd);
            fd = other.fd;
            other.fd = -1;
        }
        return *this;
    }
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Where the settings file lies: its folder (an O_PATH descriptor) and its name in that folder,
// after the chain of links that begins at the program's path.
struct SettingsPlace {
    Descriptor folder;
    std::string name;
    bool through_link = false;  // at least one link was followed
};

// Others may write in the folder: anyone there can plant or swap an entry.
bool others_may_write(const struct stat& folder) {
    return (folder.st_mode & S_IWOTH) != 0;
}

// The rule by which the kernel protects links in shared sticky folders (fs.protected_symlinks),
// kept here whatever that setting says, and in world-writable folders without the sticky bit
// too: in such a folder a link is followed only when it is the user's own or the folder owner's.
// Anyone else's link there may be planted to steer a save onto the user's other files.
bool may_follow_link(int folder, const struct stat& link) {
    struct stat holder {};
    if (::fstat(folder, &holder) != 0) return false;
    return !others_may_write(holder) || link.st_uid == ::geteuid() || link.st_uid == holder.st_uid;
}

// Splits a path into its components and puts them on the stack of those still to walk, the
// first one on top. A path that ends in "/" must name a folder: "." stands for that.
void push_components(std::string_view path, std::vector<std::string>* pending) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos < path.size()) {
        const size_t slash = std::min(path.find('/', pos), path.size());
        if (slash > pos) parts.emplace_back(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    if (!path.empty() && path.back() == '/') parts.emplace_back(".");
    pending->insert(pending->end(), parts.rbegin(), parts.rend());
}

// Walks the path one component at a time, as the kernel would, holding a descriptor of each
// folder reached, so that what was checked is what is used. Links, also those of folders on
// the way, are read through a descriptor of the link itself and followed only where
// may_follow_link allows; relative ones from the folder that holds them. True when the path
// leads to a name in an existing folder (the file itself may be absent); false for a loop, a
// refused link, a missing or unreadable folder, or a path that ends at a folder.
bool find_settings_place(const char* path, SettingsPlace* place) {
    std::vector<std::string> pending;
    push_components(path, &pending);
    Descriptor folder(::open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) return false;
    place->through_link = false;
    int hops = 0;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == ".") continue;
        if (name == "..") {
            folder = Descriptor(::openat(folder.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (folder.fd < 0) return false;
            continue;
        }
        const bool last = pending.empty();
        Descriptor entry(::openat(folder.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (entry.fd < 0) {
            if (errno != ENOENT || !last) return false;
            place->folder = std::move(folder);  // the file is yet to be made
            place->name = name;
            return true;
        }
        struct stat info {};
        if (::fstat(entry.fd, &info) != 0) return false;
        if (S_ISLNK(info.st_mode)) {
            if (++hops > max_link_hops || !may_follow_link(folder.fd, info)) return false;
            std::vector<char> text(PATH_MAX + 1);
            const ssize_t length = ::readlinkat(entry.fd, "", text.data(), text.size());
            if (length <= 0 || static_cast<size_t>(length) >= text.size()) return false;
            const std::string_view target(text.data(), static_cast<size_t>(length));
            if (target.front() == '/') {
                folder = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (folder.fd < 0) return false;
            }
            push_components(target, &pending);
            place->through_link = true;
            continue;
        }
        if (last) {
            place->folder = std::move(folder);
            place->name = name;
            return true;
        }
        if (!S_ISDIR(info.st_mode)) return false;
        folder = std::move(entry);
    }
    return false;  // the path ends at a folder, not at a file in one
}

// Opens the file at the place without following a link, without waiting on a FIFO and without
// making a terminal ours; the caller checks what it got with fstat. -1 when there is none.
int open_settings_file(const SettingsPlace& place, int access) {
    return ::openat(place.folder.fd, place.name.c_str(),
                    access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

std::string temporary_prefix(const std::string& base) {
    return "." + base + std::string(temporary_marker);
}

bool is_temporary_name(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + temporary_suffix_length ||
        name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    for (char c : name.substr(prefix.size())) {
        if (suffix_alphabet.find(c) == std::string_view::npos) return false;
    }
    return true;
}

std::string temporary_name(const std::string& base) {
    unsigned char noise[temporary_suffix_length] = {};
    if (::getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        uint64_t mix = static_cast<uint64_t>(now.tv_nsec) * 2654435761u ^
                       static_cast<uint64_t>(::getpid()) << 20;
        for (unsigned char& n : noise) {
            n = static_cast<unsigned char>(mix);
            mix = mix >> 8 | mix << 56;
        }
    }
    std::string name = temporary_prefix(base);
    for (unsigned char n : noise)
        name += suffix_alphabet[n % suffix_alphabet.size()];
    return name;
}

// Removes the temporary files that killed saves of this file left in its directory: regular
// files of ours with exactly the temporary pattern whose writer is gone (its lock is free).
void remove_stale_temporaries(int directory, const std::string& base) {
    const int listing = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    const std::string prefix = temporary_prefix(base);
    while (const dirent* entry = ::readdir(entries)) {
        if (!is_temporary_name(entry->d_name, prefix)) continue;
        const int fd =
            ::openat(directory, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(directory, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            ::unlinkat(directory, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(entries);
}

// Gives an unnamed temporary file a name of the temporary pattern in its directory.
bool name_unnamed(int fd, int directory, const std::string& base, std::string* name) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = temporary_name(base);
        if (::linkat(AT_FDCWD, self, directory, name->c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno == EEXIST) continue;
        // Without /proc: the same through the descriptor itself, where privileges allow it.
        if (::linkat(fd, "", directory, name->c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno != EEXIST) break;
    }
    name->clear();
    return false;
}

int create_named(int directory, const std::string& base, std::string* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = temporary_name(base);
        const int fd = ::openat(directory, name->c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes the text into a new file in the directory, complete and on disk, under a temporary
// name (stored in *name). Returns its descriptor, which holds the lock that marks the file as
// being written; -1 when it could not be done, with nothing left behind.
int write_temporary(int directory, const std::string& base, std::string_view text, mode_t mode,
                    TemporaryFile method, std::string* name) {
    name->clear();
    int fd = -1;
    bool unnamed = false;
    if (method == TemporaryFile::unnamed_while_written) {
        fd = ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        unnamed = fd >= 0;
    }
    if (fd < 0) fd = create_named(directory, base, name);
    if (fd < 0) return -1;
    // Best effort: where the file system has no locks, stale files are simply never removed.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
    if (ok && unnamed && !name_unnamed(fd, directory, base, name)) {
        // The file system made the file but cannot name it: write a named one instead.
        ::close(fd);
        return write_temporary(directory, base, text, mode, TemporaryFile::named, name);
    }
    if (!ok) {
        if (!name->empty()) ::unlinkat(directory, name->c_str(), 0);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

StoredSettings read_settings_file(const char* path) {
    // A link that may not be followed, a FIFO, a device or a folder counts as no file at all.
    SettingsPlace place;
    if (!find_settings_place(path, &place)) return StoredSettings{};
    const Descriptor file(open_settings_file(place, O_RDONLY));
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return StoredSettings{};
    }
    std::vector<char> bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return StoredSettings{};  // a read error: unreadable
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return parse_settings(bytes);
}

bool write_settings_file(const char* path, const StoredSettings& settings, TemporaryFile method) {
    SettingsPlace place;
    if (!find_settings_place(path, &place)) return false;
    const int directory = place.folder.fd;
    const std::string& base = place.name;

    // The file is checked and locked through the one descriptor; a name swapped meanwhile for a
    // link or a FIFO fails to open instead of leading elsewhere or blocking the close.
    Descriptor old_file(open_settings_file(place, O_WRONLY));
    mode_t mode = 0644;
    if (old_file.fd >= 0) {
        struct stat info {};
        struct stat folder {};
        if (::fstat(old_file.fd, &info) != 0 || ::fstat(directory, &folder) != 0) return false;
        // A device of that name, a read-only file, or one another program holds locked, is left
        // exactly as it is; so is another user's file where others may write, which may have
        // been put there for us to overwrite.
        if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return false;
        if (others_may_write(folder) && info.st_uid != ::geteuid() &&
            info.st_uid != folder.st_uid) {
            return false;
        }
        if (::flock(old_file.fd, LOCK_EX | LOCK_NB) != 0) return false;
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT || place.through_link) {
        // A folder, a FIFO nobody reads, a link put in the file's place, a file that may not be
        // written; and a dangling link, which is not a place to create the file.
        return false;
    }

    remove_stale_temporaries(directory, base);
    std::string temporary;
    const int fd =
        write_temporary(directory, base, format_settings(settings), mode, method, &temporary);
    const bool ok =
        fd >= 0 && ::renameat(directory, temporary.c_str(), directory, base.c_str()) == 0;
    if (fd >= 0) {
        if (!ok) ::unlinkat(directory, temporary.c_str(), 0);
        ::close(fd);
    }
    if (ok) {
        // The rename itself on disk too; a directory that cannot be opened for it is no error.
        const int synced = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (synced >= 0) {
            ::fsync(synced);
            ::close(synced);
        }
    }
    return ok;
}

#endif

void load_settings() {
    const StoredSettings settings = read_settings_file(settings_file_name);
    instrument_state.light_enabled = settings.light_enabled;
    instrument_state.window_x = settings.window_x;
    instrument_state.window_y = settings.window_y;
}

void save_settings() {
    const StoredSettings settings{instrument_state.light_enabled, instrument_state.window_x,
                                  instrument_state.window_y};
    write_settings_file(settings_file_name, settings);
}

}  // namespace korvalis
