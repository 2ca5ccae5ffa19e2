// korvalis-mqtt: carries the simulator's values from the machine that runs the simulator to the
// one that runs the instrument, through an MQTT broker (docs/network.md).
//
//     korvalis-mqtt publish   beside the simulator: a client of its interface module
//     korvalis-mqtt serve     beside the instrument: an interface module fed from the broker
//
// main() parses the command line (the broker options are those of mosquitto's own clients) and
// runs one role until a stop signal. Start reading at main().
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "simlink/ipc_services.h"
#include "tools/common/tool_support.h"
#include "tools/mqtt/roles.h"

namespace {

using namespace korvalis;

// Exit codes (also in --help and docs/network.md).
constexpr int exit_stopped = 0;    // ended by SIGINT/SIGTERM (or --help)
// Also the exit code when the chosen role returns any nonzero code, because main maps every
// nonzero result here.
constexpr int exit_failed = 1;     // could not start: signals, the MQTT library, its thread
constexpr int exit_bad_usage = 2;  // a bad command line or an unreadable password file

// Both the password file and KORVALIS_MQTT_PASSWORD are held to this length, and a longer password
// ends the run with exit_bad_usage.
constexpr size_t max_password = 65535;  // what an MQTT connect packet can carry

// Role::none remains only when the first argument was neither role word, and parse_arguments
// refuses that case.
enum class Role { none, publish, serve };

// The four values after the format fill its %s and three %u in order: the prefix, the default
// rate, the highest rate, then the flood budget. Reordering the text needs the same reordering
// here.
void usage(FILE* out) {
    std::fprintf(
        out,
        "usage: korvalis-mqtt publish [options]   on the simulator's machine\n"
        "       korvalis-mqtt serve [options]     on the instrument's machine\n"
        "Carries the simulator's values over an MQTT broker: 'publish' reads them from the\n"
        "interface module and publishes them; 'serve' is an interface module for the instrument,\n"
        "serving the values that arrive while the publisher is online.\n"
        "\n"
        "Broker (as mosquitto's clients):\n"
        "  -h, --host HOST        broker host name or address (localhost)\n"
        "  -p, --port PORT        broker port (1883; 8883 with --cafile)\n"
        "  --unix PATH            the broker's Unix-socket listener, not host and port (Linux)\n"
        "  -u, --username NAME    user name\n"
        "  --password-file FILE   the password: the first line of FILE; without it, the\n"
        "                         environment variable KORVALIS_MQTT_PASSWORD (never on the\n"
        "                         command line, where other users could read it)\n"
        "  --cafile FILE          TLS, trusting broker certificates signed by this CA\n"
        "Topics:\n"
        "  --prefix PREFIX        topic prefix (%s): PREFIX/status, PREFIX/offset/OOOO\n"
        "publish:\n"
        "  --offset HEX:SIZE      one more value to publish, e.g. 0x0580:4 (repeatable; SIZE\n"
        "                         1..256); always published: 0x3304:4 0x3308:4 0x02BC:4\n"
        "                         0x02C4:4 0x0D0C:2\n"
        "  --max-rate N           publications per second per value at most (%u; 1..%u)\n"
        "serve:\n"
        "  --class NAME           window class to announce (UIPCMAIN; or FS98MAIN)\n"
        "  --max-messages N       messages taken in per second at most; more are a flood,\n"
        "                         dropped and counted (%u)\n"
        "Both:\n"
        "  --namespace WORD       use a private namespace of the stand-in transport (tests)\n"
        "  --quiet                no status line once a second\n"
        "  --help                 this text\n"
        "\n"
        "Exit codes: 0 ended by SIGINT or SIGTERM (Windows: Ctrl+C, Ctrl+Break, closing the\n"
        "console, or a WM_CLOSE to serve's module window), 1 could not start, 2 bad command\n"
        "line or unreadable password file. A broker that is away or refuses is retried every\n"
        "2 s, and the reason said once on standard error.\n",
        mqtt_default_prefix, mqtt_default_max_rate, mqtt_max_max_rate, mqtt_flood_budget_per_s);
}

// Reports through refuse_command_line and hands back its result, which every caller returns as its
// own failure.
bool bad(const std::string& what) {
    return refuse_command_line("korvalis-mqtt", what);
}

// The first line of the file, without its line end.
bool read_password_file(const char* path, std::string& password) {
    // Binary mode keeps a CRLF file's '\r', which is stripped below, so LF and CRLF files give the
    // same password. An empty file yields an empty password that is still accepted.
    std::ifstream in(path, std::ios::binary);
    if (!in) return bad(std::string("cannot read the password file ") + path);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The limit is checked after the '\r' is removed, so a 65535-byte password with a CRLF end
    // still passes.
    if (line.size() > max_password) return bad("the password is too long");
    password = line;
    return true;
}

// Holds the options of both roles; main passes on only those of the chosen role.
struct CommandLine {
    Role role = Role::none;
    MqttCommon common;
    PublishOptions publish;
    ServeOptions serve;
    const char* password_file = nullptr;
};

// Duplicates are judged by offset alone. For example, 0x0580:4 followed by 0x0580:2 is refused,
// and so is any offset already preloaded, such as 0x3304:4.
bool add_offset(PublishOptions& publish, MqttOffset at) {
    for (const MqttOffset& known : publish.offsets) {
        if (known.offset == at.offset) {
            char text[64];
            std::snprintf(text, sizeof text, "offset 0x%04X is published already", at.offset);
            return bad(text);
        }
    }
    publish.offsets.push_back(at);
    return true;
}

bool parse_arguments(int argc, char** argv, CommandLine& line) {
    // The handshake and default offsets are loaded before any option is read, so add_offset also
    // checks user offsets against them.
    for (const MqttOffset& at : mqtt_handshake_offsets)
        line.publish.offsets.push_back(at);
    for (const MqttOffset& at : mqtt_default_offsets)
        line.publish.offsets.push_back(at);
    OptionWalker walker{"korvalis-mqtt", argc, argv};
    while (next_option(walker)) {
        const std::string option = walker.option;
        // next is 2 only when the option just taken was argv[1], so a role word anywhere else
        // falls through to the refusal at the end.
        const bool first = walker.next == 2;  // the role comes first
        const char* value = nullptr;
        uint64_t whole = 0;
        bool ok = true;
        // --help exits at once wherever it appears. Only options before it have been checked by
        // then.
        if (option == "--help") {
            usage(stdout);
            std::exit(exit_stopped);
        } else if (first && option == "publish") {
            line.role = Role::publish;
        } else if (first && option == "serve") {
            line.role = Role::serve;
        } else if (option == "-h" || option == "--host") {
            ok = (value = take_value(walker)) != nullptr && *value != '\0';
            if (ok) line.common.broker.host = value;
        } else if (option == "-p" || option == "--port") {
            // take_unsigned caps the value at 65535. Zero is refused because 0 in BrokerOptions
            // means "pick the default port", so it cannot be asked for explicitly.
            ok = take_unsigned(walker, 65535, &whole) && whole > 0;
            line.common.broker.port = static_cast<int>(whole);
        } else if (option == "--unix") {
#ifdef _WIN32
            // On Windows this refuses before the path is even taken.
            return bad("--unix: libmosquitto has no Unix sockets on Windows; use -h and -p");
#endif
            ok = (value = take_value(walker)) != nullptr && *value != '\0';
            if (ok) line.common.broker.unix_path = value;
        } else if (option == "-u" || option == "--username") {
            ok = (value = take_value(walker)) != nullptr && *value != '\0';
            if (ok) line.common.broker.username = value;
        } else if (option == "-P" || option == "--pw") {
            // Refused without taking its value, so a password typed here is never stored.
            return bad(
                "the password is never taken from the command line, where other users "
                "can read it: use --password-file FILE or KORVALIS_MQTT_PASSWORD");
        } else if (option == "--password-file") {
            // No emptiness check here: an empty path fails later, when the file cannot be opened.
            ok = (value = take_value(walker)) != nullptr;
            if (ok) line.password_file = value;
        } else if (option == "--cafile") {
            ok = (value = take_value(walker)) != nullptr && *value != '\0';
            if (ok) line.common.broker.cafile = value;
        } else if (option == "--prefix") {
            ok = (value = take_value(walker)) != nullptr && valid_prefix(value);
            if (ok) line.common.prefix = value;
        } else if (option == "--namespace") {
            ok = take_namespace(walker, line.common.ipc_namespace);
        } else if (option == "--quiet") {
            line.common.quiet = true;
        } else if (option == "--offset" && line.role == Role::publish) {
            value = take_value(walker);
            const std::optional<MqttOffset> at =
                value != nullptr ? parse_offset_option(value) : std::nullopt;
            // add_offset reports a duplicate itself, so its failure returns directly. A malformed
            // value instead leaves ok false and goes through refuse_option.
            if (at.has_value() && !add_offset(line.publish, *at)) return false;
            ok = at.has_value();
        } else if (option == "--max-rate" && line.role == Role::publish) {
            ok = take_unsigned(walker, mqtt_max_max_rate, &whole) && whole > 0;
            line.publish.max_rate = static_cast<uint32_t>(whole);
        } else if (option == "--max-messages" && line.role == Role::serve) {
            ok = take_unsigned(walker, 10'000'000, &whole) && whole > 0;
            line.serve.max_messages = static_cast<uint32_t>(whole);
        } else if (option == "--class" && line.role == Role::serve) {
            ok = take_window_class(walker, line.serve.window_class);
        } else {
            ok = false;
        }
        if (!ok) return refuse_option(walker);
    }
    if (line.role == Role::none) return bad("say 'publish' or 'serve' first");
    // The namespace is applied for real before the check, so class_fits_namespace sees the same
    // namespace that run_serve will use.
    if (line.role == Role::serve) {
        // Set here as the serving role sets it, so that the class is checked where it will live.
        set_ipc_namespace(line.common.ipc_namespace.c_str());
        if (!class_fits_namespace("korvalis-mqtt", line.serve.window_class)) return false;
    }
    // Checked for both roles; under serve the list holds only the preloaded offsets.
    if (!fits_one_exchange(line.publish.offsets)) {
        return bad(
            "the offsets do not fit one exchange (32,512 bytes of requests, 16 + SIZE "
            "each)");
    }
    BrokerOptions& broker = line.common.broker;
    // A password file takes precedence: the environment variable is read only when no
    // --password-file was given.
    if (line.password_file != nullptr) {
        if (!read_password_file(line.password_file, broker.password)) return false;
        broker.has_password = true;
    } else if (const char* env = std::getenv("KORVALIS_MQTT_PASSWORD"); env != nullptr) {
        if (std::strlen(env) > max_password) return bad("the password is too long");
        broker.password = env;
        broker.has_password = true;
    }
    // This applies to both sources, so a stray KORVALIS_MQTT_PASSWORD without -u also ends with
    // exit_bad_usage.
    if (broker.has_password && broker.username.empty()) {
        return bad("a password needs a user name (-u NAME)");
    }
    return true;
}

}  // namespace

// The order matters. Stop handlers and the library start before the role runs, and
// broker_library_end follows the role's return, so it comes after its last broker_stop.
int main(int argc, char** argv) {
    CommandLine line;
    if (!parse_arguments(argc, argv, line)) return exit_bad_usage;
    if (!install_stop_handlers()) {
        std::fprintf(stderr, "korvalis-mqtt: cannot install the signal handlers\n");
        return exit_failed;
    }
    // This name prefixes the library's report lines on standard error.
    const char* name = line.role == Role::publish ? "korvalis-mqtt publish" : "korvalis-mqtt serve";
    if (!broker_library_start(name)) return exit_failed;
    const int code = line.role == Role::publish ? run_publish(line.common, line.publish)
                                                : run_serve(line.common, line.serve);
    broker_library_end();
    stop_completed();
    return code == 0 ? exit_stopped : exit_failed;
}
