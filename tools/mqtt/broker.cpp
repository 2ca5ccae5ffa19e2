// The broker connection (see broker.h). libmosquitto carries the protocol; this file only drives
// it: one network thread of ours calls mosquitto_loop, so that it alone decides when to retry
// and can tell the user in one line why the broker is not there. The same code runs on Linux and
// on Windows (std::thread and the library's own sockets).
//
// What libmosquitto leaves to us:
// - The broker's name is looked up here, on a thread of its own that the network thread waits
//   for only while no stop came, and the library is handed the numeric addresses: its own lookup
//   blocks without end while a name server stays silent, and says only "lookup error".
// - TLS runs on an OpenSSL context of ours: we verify the certificate chain and the broker's
//   name (the one the user gave, not the address) with OpenSSL's own checks and keep the first
//   verification error, because the library's report of a failed handshake differs between its
//   versions ("host name verification failed" in its log on 2.0.11, "Protocol error" on 2.0.21).
// - MQTT 5's Maximum Packet Size: the library reads every incoming packet whole into memory, so
//   the CONNECT asks the broker for nothing larger than mqtt_max_packet. The library offers no
//   asynchronous connect that takes CONNECT properties; keep_connect_properties stores them.
// - The TLS handshake often ends only inside mosquitto_loop, after connecting returned success,
//   and a CONNACK may never come, so every attempt has a time limit for the broker's answer.
//
// Required for: the MQTT client (mosquitto.h), TLS (OpenSSL), the name lookup (getaddrinfo).
#include "tools/mqtt/broker.h"
#include "tools/mqtt/mqtt_bridge.h"  // mqtt_max_packet
#include "tools/mqtt/roles.h"        // system_error_text, lookup_error_text

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace korvalis {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int loop_wait_ms = 100;  // one mosquitto_loop; publishing wakes it at once
constexpr auto flush_limit = std::chrono::milliseconds(1000);  // last words at the stop
// From opening the socket to the broker's CONNACK, the TLS handshake included; below the
// keepalive, after which the library would give up on its own with a vaguer error.
constexpr auto connack_limit = std::chrono::milliseconds(3000);
constexpr size_t longest_logged_reason = 200;                // of one log line kept as a reason
constexpr auto lookup_poll = std::chrono::milliseconds(50);  // how soon a stop ends a lookup wait

// One lookup of the broker's name, shared by the network thread and the lookup's own thread. A
// lookup that a stop left behind finishes on its own and touches nothing but this record.
struct Lookup {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    int error = 0;                       // getaddrinfo's code; 0 when addresses were found
    int saved_errno = 0;                 // for EAI_SYSTEM
    std::vector<std::string> addresses;  // numeric, in the resolver's order
    bool only_loopback = true;           // every address is one of this machine's loopback
};

}  // namespace

struct BrokerLink {
    BrokerOptions options;
    std::string name;
    BrokerWill will;
    std::string subscription;
    BrokerHandlers handlers;
    mosquitto* mosq = nullptr;
    std::thread thread;

    std::mutex lock;  // stopping, last words; the wake-up of a retry pause
    std::condition_variable wake;
    bool stopping = false;
    std::string last_topic;
    std::string last_words;

    SSL_CTX* tls = nullptr;            // ours; libmosquitto holds a reference of its own
    bool tls_host_is_address = false;  // -h was an IP address: no server name to send

    std::atomic<bool> connected{false};
    std::atomic<uint64_t> connects{0}, published{0}, received{0}, unsent{0};

    // The first error libmosquitto logged during this attempt. The log callback runs on
    // whichever thread called into the library, so it has its own lock.
    std::mutex log_lock;
    std::string logged_error;

    // The first certificate verification error of this attempt (OpenSSL's X509_V_ERR_*), set
    // on the network thread inside mosquitto_loop.
    std::atomic<long> verify_error{0};

    // The network thread's own.
    int refusal = -1;              // the broker's CONNACK code of this attempt, when it refused
    bool mqtt5 = true;             // until the broker refuses MQTT 5
    bool clear_text_said = false;  // the warning about a password without TLS
    std::string last_report;       // the last line said, so a retry that fails alike says nothing
};

namespace {

void report(BrokerLink& link, const std::string& what) {
    if (what == link.last_report) return;
    link.last_report = what;
    std::fprintf(stderr, "%s: broker %s: %s\n", link.name.c_str(),
                 broker_address(link.options).c_str(), what.c_str());
    std::fflush(stderr);
}

// The broker's CONNACK code: MQTT 3.1.1's 1..5 or MQTT 5's reason codes.
std::string refusal_text(int code) {
    switch (code) {
        case 1:
        case MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION:
            return "refused: protocol version not accepted";
        case 2:
        case MQTT_RC_CLIENTID_NOT_VALID:
            return "refused: client identifier not accepted";
        case 3:
        case MQTT_RC_SERVER_UNAVAILABLE:
        case MQTT_RC_SERVER_BUSY:
            return "refused: broker unavailable";
        case 4:
        case MQTT_RC_BAD_USERNAME_OR_PASSWORD:
            return "refused: bad user name or password";
        case 5:
        case MQTT_RC_NOT_AUTHORIZED:
            return "refused: not authorised (user name or password not accepted)";
        default: {
            const char* text = mosquitto_reason_string(code);
            return "refused: " + (text != nullptr ? std::string(text) : "code") + " (" +
                   std::to_string(code) + ")";
        }
    }
}

std::string failure_text(int rc, int saved_errno) {
    if ((rc == MOSQ_ERR_ERRNO || rc == MOSQ_ERR_CONN_LOST) && saved_errno != 0) {
        return system_error_text(saved_errno);
    }
    if (rc == MOSQ_ERR_CONN_LOST) return "the broker closed the connection";
    if (rc == MOSQ_ERR_KEEPALIVE) return "the broker stopped answering";
    std::string text = mosquitto_strerror(rc);  // a sentence: make it a clause
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] + 32);
    return text;
}

// One line of the library's log, reduced to its reason: "OpenSSL Error[0]: error:0A000086:SSL
// routines::certificate verify failed" and "Error: host name verification failed." both become
// the words after the last colon-separated code, without the final full stop.
std::string logged_reason(const char* line) {
    std::string text(line, strnlen(line, longest_logged_reason));
    if (text.rfind("OpenSSL Error", 0) == 0) {
        const size_t codes_end = text.rfind(':');
        if (codes_end != std::string::npos) text.erase(0, codes_end + 1);
    } else if (text.rfind("Error: ", 0) == 0) {
        text.erase(0, 7);
    }
    while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

void on_log(mosquitto*, void* context, int level, const char* line) {
    if (level != MOSQ_LOG_ERR || line == nullptr) return;
    auto& link = *static_cast<BrokerLink*>(context);
    const std::lock_guard<std::mutex> guard(link.log_lock);
    // The first error is the cause; OpenSSL's summary of the failed handshake follows it.
    if (link.logged_error.empty()) link.logged_error = logged_reason(line);
}

std::string take_logged_error(BrokerLink& link) {
    const std::lock_guard<std::mutex> guard(link.log_lock);
    std::string error;
    error.swap(link.logged_error);
    return error;
}

// What the user is told about a failed TLS handshake, from OpenSSL's verification error when
// there was one, or else from the library's log.
std::string tls_failure_text(const BrokerLink& link, long verify_error, const std::string& logged) {
    switch (verify_error) {
        case 0:
            return "TLS failed: " + logged;
        case X509_V_ERR_HOSTNAME_MISMATCH:
        case X509_V_ERR_IP_ADDRESS_MISMATCH:
            return "TLS failed: host name verification failed (the broker's certificate is not "
                   "made out to " +
                   link.options.host + ")";
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_CERT_NOT_YET_VALID:
            return std::string("TLS failed: certificate verify failed (") +
                   X509_verify_cert_error_string(verify_error) +
                   ": the broker's certificate is out of date, or this machine's clock is wrong)";
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        case X509_V_ERR_CERT_SIGNATURE_FAILURE:
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
            return "TLS failed: certificate verify failed (the broker's certificate is not signed "
                   "by the CA in " +
                   link.options.cafile + ")";
        default:
            return std::string("TLS failed: certificate verify failed (") +
                   X509_verify_cert_error_string(verify_error) + ")";
    }
}

// OpenSSL's verification, each step: keeps the first error of the attempt and changes nothing.
int on_verify(int ok, X509_STORE_CTX* store) {
    if (ok == 1) return ok;
    auto* ssl =
        static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* link = ssl != nullptr
                     ? static_cast<BrokerLink*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)))
                     : nullptr;
    if (link != nullptr) {
        long none = 0;
        link->verify_error.compare_exchange_strong(none, X509_STORE_CTX_get_error(store));
    }
    return ok;
}

// The library names the server (SNI) by the host it connects to, which is now a numeric
// address; before the first handshake message goes out, name it by the user's name instead, or
// by none for an address, as TLS wants.
void on_tls_state(const SSL* ssl, int where, int) {
    if ((where & SSL_CB_HANDSHAKE_START) == 0) return;
    auto* link = static_cast<BrokerLink*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
    if (link == nullptr) return;
    // OpenSSL passes the connection as const to its state callback, and no other hook runs
    // between the library's SSL_new and the ClientHello.
    SSL* writable = const_cast<SSL*>(ssl);
    char* name = link->tls_host_is_address ? nullptr : link->options.host.data();
    SSL_set_tlsext_host_name(writable, name);
}

// Our TLS context: the CA file's certificates only, the broker's name checked by OpenSSL.
SSL_CTX* make_tls_context(BrokerLink& link, std::string& why) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (ctx == nullptr) {
        why = "cannot make a TLS context";
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx, SSL_OP_NO_COMPRESSION);
    SSL_CTX_set_mode(ctx, SSL_MODE_RELEASE_BUFFERS);
    if (FILE* file = std::fopen(link.options.cafile.c_str(), "rb"); file != nullptr) {
        std::fclose(file);
    } else {
        why = "CA file " + link.options.cafile + ": " + system_error_text(errno);
        SSL_CTX_free(ctx);
        return nullptr;
    }
    ERR_clear_error();
    if (SSL_CTX_load_verify_locations(ctx, link.options.cafile.c_str(), nullptr) != 1) {
        const unsigned long error = ERR_get_error();
        const char* reason = error != 0 ? ERR_reason_error_string(error) : nullptr;
        why = "CA file " + link.options.cafile + ": " +
              (reason != nullptr ? reason : "no certificate can be read from it");
        SSL_CTX_free(ctx);
        return nullptr;
    }
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, on_verify);
    if (link.options.unix_path.empty()) {
        X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
        link.tls_host_is_address =
            X509_VERIFY_PARAM_set1_ip_asc(param, link.options.host.c_str()) == 1;
        if (!link.tls_host_is_address &&
            X509_VERIFY_PARAM_set1_host(param, link.options.host.c_str(), 0) != 1) {
            why = "cannot check the broker's name " + link.options.host;
            SSL_CTX_free(ctx);
            return nullptr;
        }
    }
    SSL_CTX_set_app_data(ctx, &link);
    SSL_CTX_set_info_callback(ctx, on_tls_state);
    return ctx;
}

// libmosquitto 2.0 sends CONNECT properties only from its blocking v5 connect, which keeps them
// for every later connect, asynchronous ones included, and checks its host, port and keepalive
// only after keeping them: a call with port -1 keeps them (or, with none, forgets them) without
// connecting. The tests check that the broker receives them.
bool keep_connect_properties(mosquitto* mosq, const mosquitto_property* properties) {
    return mosquitto_connect_bind_v5(mosq, "localhost", -1, broker_keepalive_s, nullptr,
                                     properties) == MOSQ_ERR_INVAL;
}

bool ask_for_small_packets(mosquitto* mosq) {
    mosquitto_property* properties = nullptr;
    if (mosquitto_property_add_int32(&properties, MQTT_PROP_MAXIMUM_PACKET_SIZE, mqtt_max_packet) !=
        MOSQ_ERR_SUCCESS) {
        return false;
    }
    const bool kept = keep_connect_properties(mosq, properties);
    mosquitto_property_free_all(&properties);
    return kept;
}

void on_connect(mosquitto* mosq, void* context, int code) {
    auto& link = *static_cast<BrokerLink*>(context);
    if (code != 0) {
        link.refusal = code;
        return;
    }
    link.refusal = -1;
    if (!link.subscription.empty()) {
        mosquitto_subscribe(mosq, nullptr, link.subscription.c_str(), 0);
    }
    link.connected = true;
    ++link.connects;
    report(link, "connected");
    if (link.handlers.on_connection != nullptr)
        link.handlers.on_connection(link.handlers.context, true);
}

void on_message(mosquitto*, void* context, const mosquitto_message* message) {
    auto& link = *static_cast<BrokerLink*>(context);
    ++link.received;
    if (link.handlers.on_message == nullptr || message == nullptr || message->topic == nullptr) {
        return;
    }
    const int length = message->payloadlen;
    const std::span<const uint8_t> payload(
        static_cast<const uint8_t*>(message->payload),
        message->payload != nullptr && length > 0 ? static_cast<size_t>(length) : 0);
    link.handlers.on_message(link.handlers.context, message->topic, payload, message->retain);
}

// Why a connection failed or was lost (rc: what the library returned, MOSQ_ERR_SUCCESS when the
// CONNACK did not come in time). The reason is, in this order: the broker's refusal, OpenSSL's
// verification error, the first error the library logged (with TLS, the handshake's), a CONNACK
// that never came, the library's own error. reached: something answered at that address.
struct Failure {
    std::string why;
    bool reached = false;
};

Failure failure_of(BrokerLink& link, int rc, int saved_errno, bool was_connected) {
    const std::string logged = take_logged_error(link);
    const long verify_error = link.verify_error.exchange(0);
    Failure failure;
    if (link.refusal >= 0) {
        failure = {refusal_text(link.refusal), true};
    } else if (!link.options.cafile.empty() && (verify_error != 0 || !logged.empty())) {
        failure = {tls_failure_text(link, verify_error, logged), true};
    } else {
        std::string cause = logged;
        if (cause.empty() && rc == MOSQ_ERR_SUCCESS) {
            cause = "no answer within " + std::to_string(connack_limit.count() / 1000) + " s";
        } else if (cause.empty()) {
            cause = failure_text(rc, saved_errno);
        }
        failure = {(was_connected ? "" : "unreachable: ") + cause, rc == MOSQ_ERR_SUCCESS};
    }
    link.refusal = -1;
    return failure;
}

// Says why the broker is away, once for a run of alike failures, and tells the role of a loss.
void report_failure(BrokerLink& link, const Failure& failure, bool was_connected) {
    report(link, (was_connected ? "connection lost: " : "") + failure.why + "; retrying every 2 s");
    if (was_connected && link.handlers.on_connection != nullptr) {
        link.handlers.on_connection(link.handlers.context, false);
    }
}

// A broker that refused MQTT 5 (one that knows only 3.1.1 answers so) is asked again at once
// with 3.1.1, which has no Maximum Packet Size: said once, with what the broker needs instead.
// libmosquitto 2.0.11 reports that refusal as such; 2.0.21 fails to read the 3.1.1 CONNACK and
// says "malformed packet", which before any CONNACK can mean nothing else.
bool fall_back_to_mqtt311(BrokerLink& link, int rc) {
    const bool refused_5 =
        link.refusal == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION ||
        (rc == MOSQ_ERR_MALFORMED_PACKET && link.refusal < 0 && link.verify_error == 0);
    if (!link.mqtt5 || !refused_5) return false;
    link.mqtt5 = false;
    link.refusal = -1;
    take_logged_error(link);
    mosquitto_int_option(link.mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    keep_connect_properties(link.mosq, nullptr);
    std::fprintf(stderr,
                 "%s: broker %s: speaks MQTT 3.1.1 only, which cannot ask it to hold back "
                 "messages over %u bytes; set max_packet_size in its configuration\n",
                 link.name.c_str(), broker_address(link.options).c_str(), mqtt_max_packet);
    std::fflush(stderr);
    return true;
}

bool stop_asked(BrokerLink& link) {
    const std::lock_guard<std::mutex> guard(link.lock);
    return link.stopping;
}

// Waits out the pause before the next attempt; false when a stop came meanwhile.
bool pause_before_retry(BrokerLink& link) {
    std::unique_lock<std::mutex> guard(link.lock);
    return !link.wake.wait_for(guard, std::chrono::milliseconds(broker_retry_ms),
                               [&] { return link.stopping; });
}

// The last words and a clean disconnect, written out before the thread ends.
void say_goodbye(BrokerLink& link) {
    if (!link.connected) return;
    std::string topic, words;
    {
        const std::lock_guard<std::mutex> guard(link.lock);
        topic = link.last_topic;
        words = link.last_words;
    }
    if (!topic.empty() && !words.empty()) {
        mosquitto_publish(link.mosq, nullptr, topic.c_str(), static_cast<int>(words.size()),
                          words.data(), 0, true);
    }
    mosquitto_disconnect(link.mosq);
    const auto deadline = Clock::now() + flush_limit;
    while (mosquitto_socket(link.mosq) >= 0 && Clock::now() < deadline) {
        if (mosquitto_loop(link.mosq, 50, 1) != MOSQ_ERR_SUCCESS) break;
    }
    link.connected = false;
}

bool is_loopback(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(
            &reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
        return bytes[0] == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(
            &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
        static constexpr uint8_t loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        static constexpr uint8_t mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        return std::memcmp(bytes, loopback, 16) == 0 ||
               (std::memcmp(bytes, mapped, 12) == 0 && bytes[12] == 127);
    }
    return false;
}

// The lookup's own thread.
void run_lookup(std::shared_ptr<Lookup> lookup, std::string host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    errno = 0;
    const int error = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    const int saved_errno = errno;
    std::vector<std::string> addresses;
    bool only_loopback = true;
    for (const addrinfo* at = error == 0 ? found : nullptr; at != nullptr; at = at->ai_next) {
        if (at->ai_family != AF_INET && at->ai_family != AF_INET6) continue;
        char text[NI_MAXHOST] = {};
        if (getnameinfo(at->ai_addr, static_cast<socklen_t>(at->ai_addrlen), text, sizeof text,
                        nullptr, 0, NI_NUMERICHOST) != 0) {
            continue;
        }
        bool known = false;
        for (const std::string& address : addresses)
            known = known || address == text;
        if (known) continue;
        addresses.emplace_back(text);
        only_loopback = only_loopback && is_loopback(at->ai_addr);
    }
    if (found != nullptr) freeaddrinfo(found);
    const std::lock_guard<std::mutex> guard(lookup->lock);
    lookup->error = error;
    lookup->saved_errno = saved_errno;
    lookup->addresses = std::move(addresses);
    lookup->only_loopback = only_loopback;
    lookup->done = true;
    lookup->finished.notify_all();
}

// Looks the broker's name up on a thread of its own and waits for it unless a stop comes. False
// on a stop; otherwise addresses, or unreachable says why there are none.
bool look_up(BrokerLink& link, std::vector<std::string>& addresses, std::string& unreachable) {
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread(run_lookup, lookup, link.options.host).detach();
    } catch (const std::system_error& error) {
        unreachable = std::string("cannot start the name lookup: ") + error.what();
        return true;
    }
    std::unique_lock<std::mutex> guard(lookup->lock);
    while (!lookup->done) {
        if (stop_asked(link)) return false;
        lookup->finished.wait_for(guard, lookup_poll);
    }
    if (lookup->error != 0) {
        unreachable = lookup_error_text(lookup->error, lookup->saved_errno);
    } else if (lookup->addresses.empty()) {
        unreachable = "the name has no IPv4 or IPv6 address";
    }
    addresses = lookup->addresses;
    if (unreachable.empty() && !lookup->only_loopback && link.options.has_password &&
        link.options.cafile.empty() && !link.clear_text_said) {
        link.clear_text_said = true;
        std::fprintf(stderr,
                     "%s: broker %s: without TLS the password crosses the network in clear "
                     "text; use --cafile with a TLS listener (see docs/network.md)\n",
                     link.name.c_str(), broker_address(link.options).c_str());
        std::fflush(stderr);
    }
    return true;
}

// Connects, keeps the connection and reconnects until a stop. A round of attempts looks the name
// up and tries each address in the resolver's order (a name such as localhost may have an IPv6
// address where the broker does not listen) until one connects; when none does, the most telling
// failure is said (one where something answered, else the first), and the next round follows
// after the pause.
void network_thread(BrokerLink* link_pointer) {
    BrokerLink& link = *link_pointer;
    const bool unix_socket = !link.options.unix_path.empty();
    const int port = unix_socket ? 0 : broker_port(link.options);
    std::vector<std::string> addresses;
    size_t next_address = 0;
    Failure telling;  // of this round
    bool failed = false;
    auto round_failed = [&](const Failure& failure) {
        if (!failed || (failure.reached && !telling.reached)) telling = failure;
        failed = true;
        if (next_address < addresses.size()) return true;  // the next address at once
        report_failure(link, telling, false);
        return pause_before_retry(link);
    };
    bool socket_open = false;
    Clock::time_point attempt_start;
    while (!stop_asked(link)) {
        if (!socket_open) {
            if (next_address >= addresses.size()) {
                addresses.clear();
                next_address = 0;
                failed = false;
                std::string unreachable;
                if (unix_socket) {
                    addresses.push_back(link.options.unix_path);
                } else if (!look_up(link, addresses, unreachable)) {
                    break;
                }
                if (!unreachable.empty()) {
                    addresses.clear();
                    report(link, "unreachable: " + unreachable + "; retrying every 2 s");
                    if (!pause_before_retry(link)) break;
                    continue;
                }
            }
            take_logged_error(link);
            link.verify_error = 0;
            link.refusal = -1;
            errno = 0;
            const int rc = mosquitto_connect_bind_async(
                link.mosq, addresses[next_address++].c_str(), port, broker_keepalive_s, nullptr);
            const int saved_errno = errno;
            if (rc != MOSQ_ERR_SUCCESS) {
                if (!round_failed(failure_of(link, rc, saved_errno, false))) break;
                continue;
            }
            socket_open = true;
            attempt_start = Clock::now();
        }
        errno = 0;
        int rc = mosquitto_loop(link.mosq, loop_wait_ms, 1);
        const int saved_errno = errno;
        if (link.connected) next_address = addresses.size();  // a later loss looks up anew
        // A socket that opened but brought no CONNACK in time (a silent peer, a TLS listener
        // spoken to in plain text or a handshake that never ends) counts as a failed attempt;
        // the next attempt's connect closes it.
        const bool no_answer = rc == MOSQ_ERR_SUCCESS && !link.connected && link.refusal < 0 &&
                               Clock::now() - attempt_start > connack_limit;
        if (rc == MOSQ_ERR_SUCCESS && !no_answer) continue;
        socket_open = false;
        const bool was_connected = link.connected.exchange(false);
        if (!was_connected && fall_back_to_mqtt311(link, rc)) {
            --next_address;  // the same address again, in 3.1.1
            continue;
        }
        const Failure failure = failure_of(link, rc, saved_errno, was_connected);
        if (was_connected) {
            report_failure(link, failure, true);
            if (!pause_before_retry(link)) break;
        } else if (!round_failed(failure)) {
            break;
        }
    }
    say_goodbye(link);
}

}  // namespace

bool broker_library_start(const std::string& name) {
    const int rc = mosquitto_lib_init();
    if (rc == MOSQ_ERR_SUCCESS) return true;
    std::fprintf(stderr, "%s: cannot start the MQTT library: %s\n", name.c_str(),
                 mosquitto_strerror(rc));
    return false;
}

void broker_library_end() {
    mosquitto_lib_cleanup();
}

int broker_port(const BrokerOptions& options) {
    if (options.port != 0) return options.port;
    return options.cafile.empty() ? 1883 : 8883;
}

std::string broker_address(const BrokerOptions& options) {
    if (!options.unix_path.empty()) return options.unix_path;
    const bool ipv6 = options.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + options.host + "]" : options.host) + ":" +
           std::to_string(broker_port(options));
}

BrokerLink* broker_start(const BrokerOptions& options, const std::string& name,
                         const BrokerWill& will, const std::string& subscription,
                         const BrokerHandlers& handlers) {
    auto* link = new BrokerLink;
    link->options = options;
    link->name = name;
    link->will = will;
    link->subscription = subscription;
    link->handlers = handlers;
    link->mosq = mosquitto_new(nullptr, true, link);
    auto fail_with = [&](const std::string& what) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), what.c_str());
        if (link->mosq != nullptr) mosquitto_destroy(link->mosq);
        if (link->tls != nullptr) SSL_CTX_free(link->tls);
        delete link;
        return nullptr;
    };
    auto fail = [&](const std::string& what, int rc) {
        return fail_with(what + ": " + mosquitto_strerror(rc));
    };
    if (link->mosq == nullptr) return fail("cannot make an MQTT client", MOSQ_ERR_NOMEM);
    mosquitto_threaded_set(link->mosq, true);
    if (mosquitto_int_option(link->mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5) !=
            MOSQ_ERR_SUCCESS ||
        !ask_for_small_packets(link->mosq)) {
        return fail_with("the MQTT library cannot speak MQTT 5");
    }
    mosquitto_connect_callback_set(link->mosq, on_connect);
    mosquitto_message_callback_set(link->mosq, on_message);
    mosquitto_log_callback_set(link->mosq, on_log);
    int rc = MOSQ_ERR_SUCCESS;
    if (!options.username.empty() || options.has_password) {
        rc = mosquitto_username_pw_set(
            link->mosq, options.username.empty() ? nullptr : options.username.c_str(),
            options.has_password ? options.password.c_str() : nullptr);
        if (rc != MOSQ_ERR_SUCCESS) return fail("user name or password not usable", rc);
    }
    if (!options.cafile.empty()) {
        std::string why;
        link->tls = make_tls_context(*link, why);
        if (link->tls == nullptr) return fail_with(why);
        // Ours as it is: the library's defaults would put its own checks back on it.
        rc = mosquitto_int_option(link->mosq, MOSQ_OPT_SSL_CTX_WITH_DEFAULTS, 0);
        if (rc == MOSQ_ERR_SUCCESS)
            rc = mosquitto_void_option(link->mosq, MOSQ_OPT_SSL_CTX, link->tls);
        if (rc != MOSQ_ERR_SUCCESS) return fail("the MQTT library takes no TLS context", rc);
    }
    if (!will.topic.empty()) {
        rc =
            mosquitto_will_set(link->mosq, will.topic.c_str(),
                               static_cast<int>(will.payload.size()), will.payload.data(), 0, true);
        if (rc != MOSQ_ERR_SUCCESS) return fail("last will not accepted", rc);
    }
    try {
        link->thread = std::thread(network_thread, link);
    } catch (const std::system_error& error) {
        return fail_with(std::string("cannot start the network thread: ") + error.what());
    }
    return link;
}

bool broker_publish(BrokerLink* link, const std::string& topic, std::span<const uint8_t> payload,
                    bool retain) {
    if (link == nullptr) return false;
    if (!link->connected) {
        ++link->unsent;
        return false;
    }
    const int rc = mosquitto_publish(link->mosq, nullptr, topic.c_str(),
                                     static_cast<int>(payload.size()), payload.data(), 0, retain);
    if (rc != MOSQ_ERR_SUCCESS) {
        ++link->unsent;
        return false;
    }
    ++link->published;
    return true;
}

bool broker_publish_text(BrokerLink* link, const std::string& topic, const char* text,
                         bool retain) {
    return broker_publish(
        link, topic,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text), std::strlen(text)),
        retain);
}

BrokerStats broker_stats(const BrokerLink* link) {
    BrokerStats stats;
    if (link == nullptr) return stats;
    stats.connected = link->connected;
    stats.connects = link->connects;
    stats.published = link->published;
    stats.received = link->received;
    stats.unsent = link->unsent;
    return stats;
}

void broker_stop(BrokerLink* link, const std::string& last_topic, const char* last_words) {
    if (link == nullptr) return;
    {
        const std::lock_guard<std::mutex> guard(link->lock);
        link->stopping = true;
        link->last_topic = last_topic;
        link->last_words = last_words != nullptr ? last_words : "";
    }
    link->wake.notify_all();
    link->thread.join();
    mosquitto_destroy(link->mosq);
    if (link->tls != nullptr) SSL_CTX_free(link->tls);
    delete link;
}

}  // namespace korvalis
