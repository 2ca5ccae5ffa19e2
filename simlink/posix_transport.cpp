// Names of the stand-in transport: the namespace word and the socket name of a window class.
// Pure string work, so it builds on every platform.
#include "simlink/posix_transport.h"

#include <cstring>

#include "simlink/ipc_services.h"

namespace korvalis {

namespace {

// The limit keeps the stored word plus its NUL within the 33-byte buffer below.
constexpr size_t max_namespace_length = 32;
// Set before any link or module exists (see set_ipc_namespace), read afterwards.
char ipc_namespace[max_namespace_length + 1] = "";

bool namespace_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

}  // namespace

// A word is 1 to 32 characters, each an ASCII letter, digit, '-', '_' or '.'.
bool usable_ipc_namespace(const char* word) {
    if (word == nullptr) return false;
    const size_t length = std::strlen(word);
    if (length == 0 || length > max_namespace_length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (!namespace_char(word[i])) return false;
    }
    return true;
}

bool set_ipc_namespace(const char* word) {
    if (word == nullptr) word = "";
    if (*word != '\0' && !usable_ipc_namespace(word)) return false;  // the namespace stays
    // An empty word clears the namespace, so socket names lose their namespace part; the copy
    // takes the NUL as well, at most 33 bytes.
    std::memcpy(ipc_namespace, word, std::strlen(word) + 1);
    return true;
}

namespace transport {

bool usable_class_name(const char* window_class) {
    if (window_class == nullptr) return false;
    const size_t length = std::strlen(window_class);
    if (length == 0 || length > max_class_length) return false;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(window_class[i]);
        // The unsigned cast keeps bytes above 0x7F from reading as negative, so they pass rather
        // than fail the control-character test.
        if (c == '/' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

size_t window_socket_name(const char* window_class, char* out, size_t capacity) {
    if (out == nullptr || !usable_class_name(window_class)) return 0;
    const size_t class_length = std::strlen(window_class);
    constexpr char prefix[] = "korvalis-ipc/";
    const size_t prefix_length = sizeof(prefix) - 1;
    const size_t namespace_length = std::strlen(ipc_namespace);
    // With namespace "test" and class "Foo": 13 + (4 + 1) + 3 = 21 bytes, giving
    // "korvalis-ipc/test/FOO".
    const size_t total =
        prefix_length + (namespace_length ? namespace_length + 1 : 0) + class_length;
    // Only the name's bytes are written, with no trailing NUL, so a capacity equal to the total is
    // enough.
    if (total > capacity) return 0;

    size_t at = 0;
    std::memcpy(out, prefix, prefix_length);
    at += prefix_length;
    if (namespace_length != 0) {
        std::memcpy(out + at, ipc_namespace, namespace_length);
        at += namespace_length;
        out[at++] = '/';
    }
    for (size_t i = 0; i < class_length; ++i) {
        char c = window_class[i];
        // Only ASCII a to z change; every other byte is copied as it is.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out[at++] = c;
    }
    return at;
}

}  // namespace transport

}  // namespace korvalis
