// The connection to the MQTT broker, for both roles of korvalis-mqtt: libmosquitto driven by a
// network thread of our own, which looks up the broker's name, connects, reconnects every 2 s
// after a refusal or a loss and reports each change of the connection in one line on standard
// error. It speaks MQTT 5 and asks the broker for packets of mqtt_max_packet bytes at most
// (falling back to MQTT 3.1.1, and saying so, where the broker refuses 5). Publishing is safe
// from any thread; messages and connection changes arrive on the network thread. Nothing here
// knows the topics: the roles do.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace korvalis {

inline constexpr int broker_retry_ms = 2000;  // after a refused or lost connection
inline constexpr int broker_keepalive_s = 5;  // the broker notices a vanished client this soon

// mosquitto's own client options (see --help).
struct BrokerOptions {
    std::string host = "localhost";
    int port = 0;           // 0: 1883, or 8883 with a CA file
    std::string unix_path;  // a broker's Unix-socket listener instead of host and port
    std::string username;   // empty: none
    std::string password;   // from --password-file or KORVALIS_MQTT_PASSWORD only
    bool has_password = false;
    std::string cafile;  // TLS with this CA when set
};

struct BrokerWill {
    std::string topic;
    std::string payload;
};

// Called on the network thread. payload is the broker's buffer, valid during the call only.
struct BrokerHandlers {
    void* context = nullptr;
    void (*on_message)(void* context, const char* topic, std::span<const uint8_t> payload,
                       bool retained) = nullptr;
    void (*on_connection)(void* context, bool connected) = nullptr;  // after a change only
};

struct BrokerStats {
    bool connected = false;
    uint64_t connects = 0;   // successful connections
    uint64_t published = 0;  // messages handed to the library
    uint64_t received = 0;   // messages that arrived
    uint64_t unsent = 0;     // publications refused while not connected
};

struct BrokerLink;

// libmosquitto's global state (and through it OpenSSL's, and Winsock's on Windows): started once
// per process before the first broker_start and ended once after the last broker_stop. False
// when it cannot start (said on stderr).
bool broker_library_start(const std::string& name);
void broker_library_end();

// Starts the network thread; it connects in the background and keeps trying. name prefixes the
// report lines ("korvalis-mqtt publish"). subscription: a topic filter subscribed at every
// connection, or empty. Null only when the client, its CA file or the thread cannot be made
// (said on stderr).
BrokerLink* broker_start(const BrokerOptions& options, const std::string& name,
                         const BrokerWill& will, const std::string& subscription,
                         const BrokerHandlers& handlers);
// QoS 0. False when not connected (counted in unsent) or the library refused.
bool broker_publish(BrokerLink* link, const std::string& topic, std::span<const uint8_t> payload,
                    bool retain);
bool broker_publish_text(BrokerLink* link, const std::string& topic, const char* text, bool retain);
BrokerStats broker_stats(const BrokerLink* link);
// Publishes last_words first (when connected and it is not empty; the will is not sent for a
// clean disconnect), disconnects, ends the thread and releases everything. Null is fine. Never
// waits for a lookup of the broker's name: that is left to finish on its own.
void broker_stop(BrokerLink* link, const std::string& last_topic, const char* last_words);
// "host:port" or the socket path, for messages.
std::string broker_address(const BrokerOptions& options);
int broker_port(const BrokerOptions& options);

}  // namespace korvalis
