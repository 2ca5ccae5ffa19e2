// korvalis-mqtt's two roles and the little they need from the platform. main.cpp parses the
// command line into these records and runs one role until a stop signal.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/common/tool_support.h"
#include "tools/mqtt/broker.h"
#include "tools/mqtt/mqtt_bridge.h"

namespace korvalis {

// What both roles take.
struct MqttCommon {
    BrokerOptions broker;
    std::string prefix = mqtt_default_prefix;
    std::string ipc_namespace;  // the stand-in's private namespace (tests); empty = the user's
    bool quiet = false;         // no status line
};

struct PublishOptions {
    std::vector<MqttOffset> offsets;  // the handshake words first, then the values
    uint32_t max_rate = mqtt_default_max_rate;
};

struct ServeOptions {
    std::string window_class = "UIPCMAIN";
    uint32_t max_messages = mqtt_flood_budget_per_s;  // taken in per second; the rest: a flood
};

// Each runs until SIGINT or SIGTERM (on Windows Ctrl+C, Ctrl+Break, a closed console, and for
// serve a WM_CLOSE to its module window); 0 when it ended cleanly, 1 when it could not start.
int run_publish(const MqttCommon& common, const PublishOptions& options);
int run_serve(const MqttCommon& common, const ServeOptions& options);

// ---------------------------------------------------------------------------------------------
// The platform's part (stop.cpp): ending on a signal, waiting so that a signal ends the wait, and
// the system's error texts. The clock and the status line are the tools' (tool_support.h).
// ---------------------------------------------------------------------------------------------
bool install_stop_handlers();  // false when they cannot be installed
bool stop_requested();
// Descriptors a poll loop should watch for the stop (POSIX: the signal pipe; Windows: none, the
// loop looks at stop_requested() after each short wait).
std::span<const int> stop_watch_fds();
void wait_unless_stopped(int milliseconds);  // returns early on a stop
// Called once the role has ended cleanly. Windows holds a closing console open until then.
void stop_completed();
// The system's text for an errno value, or on Windows also a Winsock error code, which
// libmosquitto leaves in errno there; without a final full stop.
std::string system_error_text(int code);
// The resolver's text for a failed lookup of a name (getaddrinfo's code; saved_errno for
// EAI_SYSTEM), e.g. "Name or service not known".
std::string lookup_error_text(int code, int saved_errno);

}  // namespace korvalis
