// korvalis-fgbridge: the simulator's interface module for FlightGear on this machine. It listens
// for FlightGear's generic-protocol lines on a UDP port of 127.0.0.1, keeps the latest good values
// in a 64 KiB space with the handshake words, and announces the window class over the stand-in
// transport (docs/transport.md) only while lines keep arriving. Start reading at main().
//
// Required for: the UDP socket (sys/socket.h, netinet/in.h, arpa/inet.h, unistd.h).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "simlink/ipc_services.h"
#include "simlink/module.h"
#include "simlink/module_loop.h"
#include "tools/common/tool_support.h"
#include "tools/fgbridge/fgbridge.h"

namespace {

using namespace korvalis;

constexpr uint32_t module_version = 0x40000000;  // the same handshake as korvalis-sim
constexpr uint16_t sim_version = 14;
constexpr int datagrams_per_turn = 64;     // so a flood cannot starve the clients
constexpr int64_t longest_wait_ms = 1000;  // the status line's pace while nothing happens

// Everything the bridge is and does; one instance.
struct Bridge {
    uint16_t port = fg_default_port;
    double fallback_max_kt = 0;  // for aircraft without /limits/vne
    bool quiet = false;

    int udp_fd = -1;
    ModuleLoop loop{"korvalis-fgbridge"};  // the class, served while FlightGear streams
    ModuleSpace space{};
    Presence presence;

    FgPacket latest;        // the last packet that parsed
    ModuleValues values;    // what the space holds
    uint64_t packets = 0;   // good packets
    uint64_t rejected = 0;  // datagrams that were not ours
    uint64_t exchanges = 0;
};

Bridge bridge;

std::optional<uint32_t> handle_block(void*, std::span<uint8_t> block) {
    ++bridge.exchanges;
    return serve_request_block(block, bridge.space).answer;
}

// The UDP socket on 127.0.0.1 only: FlightGear runs on the same machine, and nothing from the
// network should be able to move the needles. Returns the port bound, or 0.
uint16_t open_udp(uint16_t port) {
    bridge.udp_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (bridge.udp_fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(bridge.udp_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return 0;
    }
    socklen_t length = sizeof address;
    if (getsockname(bridge.udp_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

// Reads what has arrived. Only a datagram that parses as a whole changes a value or counts as
// a sign of life; oversized ones are measured with MSG_TRUNC and refused.
void receive_datagrams() {
    char buffer[fg_max_packet_size + 1];
    for (int i = 0; i < datagrams_per_turn; ++i) {
        const ssize_t got = recv(bridge.udp_fd, buffer, sizeof buffer, MSG_TRUNC | MSG_DONTWAIT);
        if (got < 0) return;  // drained (or an error the next poll reports again)
        if (static_cast<size_t>(got) > fg_max_packet_size) {
            ++bridge.rejected;
            continue;
        }
        const std::optional<FgPacket> packet =
            parse_fg_packet(std::span<const char>(buffer, static_cast<size_t>(got)));
        if (!packet.has_value()) {
            ++bridge.rejected;
            continue;
        }
        bridge.latest = *packet;
        bridge.values = module_values_from(*packet, bridge.fallback_max_kt);
        space_put_values(bridge.space, bridge.values);
        presence_on_packet(bridge.presence, monotonic_ms());
        ++bridge.packets;
    }
}

// Waits for FlightGear, the clients and the signals while following the simulator: the class
// is announced while FlightGear streams and withdrawn after a silence. False on a failed wait.
bool serve_one_turn() {
    int64_t now = monotonic_ms();
    module_loop_follow(bridge.loop, presence_alive(bridge.presence, now), now,
                       "no packet from FlightGear");
    now = monotonic_ms();
    const int wait =
        module_loop_wait_ms(bridge.loop, presence_alive(bridge.presence, now),
                            presence_ms_left(bridge.presence, now), now, longest_wait_ms);
    const int watch[2] = {stop_signal_fd(), bridge.udp_fd};
    const int ready = module_loop_wait(bridge.loop, wait, watch, handle_block, nullptr);
    if (ready < 0) return false;
    if ((ready & 2) != 0) receive_datagrams();
    return true;
}

void print_status(double rate) {
    if (bridge.quiet) return;
    print_status_line(false,
                      "korvalis-fgbridge %s: %4.0f packets/s  ias %6.1f kt  max %6.1f kt  lights "
                      "0x%04X  rejected %llu  clients %u",
                      bridge.loop.server != nullptr ? "serving" : "waiting", rate,
                      bridge.values.airspeed_raw / 128.0, bridge.values.max_speed_raw / 128.0,
                      bridge.values.lights, static_cast<unsigned long long>(bridge.rejected),
                      module_server_stats(bridge.loop.server).clients);
}

void usage(FILE* out) {
    std::fprintf(
        out,
        "usage: korvalis-fgbridge [options]\n"
        "Serves the simulator IPC protocol with values that FlightGear streams to it, while it\n"
        "streams. Start FlightGear with\n"
        "  --data=DIR --generic=socket,out,20,127.0.0.1,%u,udp,korvalis\n"
        "where DIR/Protocol/korvalis.xml is the project's protocol file (the Debian package's\n"
        "DIR: /usr/share/korvalis-asi/flightgear; see docs/flightgear.md).\n"
        "  --port N             UDP port on 127.0.0.1 to listen on (%u; 0 = any free one)\n"
        "  --max-fallback KT    maximum allowable speed for aircraft without /limits/vne\n"
        "                       (0: that needle rests straight up, off the scale)\n"
        "  --silence MS         withdraw after this long without a packet (%lld)\n"
        "  --class NAME         window class to announce (UIPCMAIN; or FS98MAIN)\n"
        "  --namespace WORD     serve a private namespace (tests)\n"
        "  --quiet              no status line\n",
        fg_default_port, fg_default_port, static_cast<long long>(fg_default_silence_ms));
}

// Returns false (after one line saying why) on a bad command line.
bool parse_arguments(int argc, char** argv, std::string& ns) {
    OptionWalker walker{"korvalis-fgbridge", argc, argv};
    while (next_option(walker)) {
        const std::string option = walker.option;
        double number = 0;
        uint64_t whole = 0;
        bool ok = true;
        if (option == "--help" || option == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (option == "--quiet") {
            bridge.quiet = true;
        } else if (option == "--port") {
            ok = take_unsigned(walker, 65535, &whole);
            bridge.port = static_cast<uint16_t>(whole);
        } else if (option == "--max-fallback") {
            ok = take_number(walker, &number) && number >= 0 && number <= 1e6;
            bridge.fallback_max_kt = number;
        } else if (option == "--silence") {
            ok = take_unsigned(walker, 600000, &whole) && whole >= 100;
            bridge.presence.silence_ms = static_cast<int64_t>(whole);
        } else if (option == "--class") {
            ok = take_window_class(walker, bridge.loop.window_class);
        } else if (option == "--namespace") {
            ok = take_namespace(walker, ns);
        } else {
            ok = false;
        }
        if (!ok) return refuse_option(walker);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string ns;
    if (!parse_arguments(argc, argv, ns)) return 2;
    set_ipc_namespace(ns.c_str());
    if (!class_fits_namespace("korvalis-fgbridge", bridge.loop.window_class)) return 2;

    if (!install_stop_signals()) return 1;

    space_install_handshake(bridge.space, module_version, sim_version);
    const uint16_t port = open_udp(bridge.port);
    if (port == 0) {
        std::fprintf(stderr, "korvalis-fgbridge: cannot listen on 127.0.0.1:%u: %s\n", bridge.port,
                     std::strerror(errno));
        return 1;
    }
    std::printf("korvalis-fgbridge: listening on 127.0.0.1:%u\n", port);
    std::fflush(stdout);

    StatusClock status{monotonic_ms(), 0};
    while (stop_signal == 0) {
        if (!serve_one_turn()) break;
        double rate = 0;
        if (status_due(status, monotonic_ms(), bridge.packets, &rate)) print_status(rate);
    }
    if (!bridge.quiet) end_status_line();
    module_loop_end(bridge.loop);
    close(bridge.udp_fd);
    return 0;
}
