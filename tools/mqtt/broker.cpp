// The broker connection (see broker.h). libmosquitto carries the protocol; this file only drives
// it: one network thread of ours calls mosquitto_loop, so that it alone decides when to retry
// and can tell the user in one line why the broker is not there. The same code runs on Linux and
// on Windows (std::thread and the library's own sockets).
//
// Two habits of libmosquitto 2.0 shape the attempt: the TLS handshake often ends only inside
// mosquitto_loop, after connecting returned success, and its failure (an untrusted certificate,
// one made out to another name) reaches neither the connect nor the disconnect callback, only the
// log callback. So every attempt has a time limit for the broker's CONNACK, and the first error
// the library logged during the attempt is the reason the user is told.
//
// Required for: the MQTT client (mosquitto.h).
#include "tools/mqtt/broker.h"
#include "tools/mqtt/roles.h"  // system_error_text

#include <mosquitto.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace korvalis {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int loop_wait_ms = 100;  // one mosquitto_loop; publishing wakes it at once
constexpr auto flush_limit = std::chrono::milliseconds(1000);  // last words at the stop
// From opening the socket to the broker's CONNACK, the TLS handshake included; below the
// keepalive, after which the library would give up on its own with a vaguer error.
constexpr auto connack_limit = std::chrono::milliseconds(3000);
constexpr size_t longest_logged_reason = 200;  // of one log line kept as a reason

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

    std::atomic<bool> connected{false};
    std::atomic<uint64_t> connects{0}, published{0}, received{0}, unsent{0};

    // The first error libmosquitto logged during this attempt. The log callback runs on
    // whichever thread called into the library, so it has its own lock.
    std::mutex log_lock;
    std::string logged_error;

    // The network thread's own.
    int refusal = -1;         // the broker's CONNACK code of this attempt, when it refused
    std::string last_report;  // the last line said, so a retry that fails alike says nothing
};

namespace {

void report(BrokerLink& link, const std::string& what) {
    if (what == link.last_report) return;
    link.last_report = what;
    std::fprintf(stderr, "%s: broker %s: %s\n", link.name.c_str(),
                 broker_address(link.options).c_str(), what.c_str());
    std::fflush(stderr);
}

std::string refusal_text(int code) {
    switch (code) {
        case 1:
            return "refused: protocol version not accepted";
        case 2:
            return "refused: client identifier not accepted";
        case 3:
            return "refused: broker unavailable";
        case 4:
            return "refused: bad user name or password";
        case 5:
            return "refused: not authorised (user name or password not accepted)";
        default:
            return "refused: code " + std::to_string(code);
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

// What the user is told about a failed TLS handshake: OpenSSL's reason and what it usually means.
std::string tls_failure_text(const BrokerLink& link, const std::string& reason) {
    std::string text = "TLS failed: " + reason;
    if (reason.find("host name verification failed") != std::string::npos) {
        text += " (the broker's certificate is not made out to " + link.options.host + ")";
    } else if (reason.find("certificate verify failed") != std::string::npos) {
        text += " (the broker's certificate is not signed by the CA in " + link.options.cafile +
                ", or is out of date)";
    }
    return text;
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

// Reports a failed attempt or a lost connection (rc: what the library returned, MOSQ_ERR_SUCCESS
// when the CONNACK did not come in time) and readies the next attempt. The reason is, in this
// order: the broker's refusal, the first error the library logged (with TLS, the handshake's),
// a CONNACK that never came, the library's own error.
void lost(BrokerLink& link, int rc, int saved_errno) {
    const std::string logged = take_logged_error(link);
    const bool was_connected = link.connected.exchange(false);
    std::string why;
    if (link.refusal >= 0) {
        why = refusal_text(link.refusal);
    } else if (!logged.empty() && !link.options.cafile.empty()) {
        why = tls_failure_text(link, logged);
    } else {
        std::string cause = logged;
        if (cause.empty() && rc == MOSQ_ERR_SUCCESS) {
            cause = "no answer within " + std::to_string(connack_limit.count() / 1000) + " s";
        } else if (cause.empty()) {
            cause = failure_text(rc, saved_errno);
        }
        why = (was_connected ? "" : "unreachable: ") + cause;
    }
    if (was_connected) why = "connection lost: " + why;
    report(link, why + "; retrying every 2 s");
    link.refusal = -1;
    if (was_connected && link.handlers.on_connection != nullptr) {
        link.handlers.on_connection(link.handlers.context, false);
    }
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

void network_thread(BrokerLink* link_pointer) {
    BrokerLink& link = *link_pointer;
    const bool unix_socket = !link.options.unix_path.empty();
    const std::string& host = unix_socket ? link.options.unix_path : link.options.host;
    const int port = unix_socket ? 0 : broker_port(link.options);
    bool first = true;
    bool socket_open = false;
    Clock::time_point attempt_start;
    while (!stop_asked(link)) {
        if (!socket_open) {
            errno = 0;
            const int rc =
                first ? mosquitto_connect_async(link.mosq, host.c_str(), port, broker_keepalive_s)
                      : mosquitto_reconnect_async(link.mosq);
            const int saved_errno = errno;
            first = false;
            if (rc != MOSQ_ERR_SUCCESS) {
                lost(link, rc, saved_errno);
                if (!pause_before_retry(link)) break;
                continue;
            }
            socket_open = true;
            attempt_start = Clock::now();
        }
        errno = 0;
        int rc = mosquitto_loop(link.mosq, loop_wait_ms, 1);
        const int saved_errno = errno;
        // A socket that opened but brought no CONNACK in time (a silent peer, a TLS listener
        // spoken to in plain text or a handshake that never ends) counts as a failed attempt;
        // the next attempt's connect closes it.
        const bool no_answer = rc == MOSQ_ERR_SUCCESS && !link.connected && link.refusal < 0 &&
                               Clock::now() - attempt_start > connack_limit;
        if (rc != MOSQ_ERR_SUCCESS || no_answer) {
            socket_open = false;
            lost(link, rc, saved_errno);
            if (!pause_before_retry(link)) break;
        }
    }
    say_goodbye(link);
}

std::once_flag library_ready;

}  // namespace

int broker_port(const BrokerOptions& options) {
    if (options.port != 0) return options.port;
    return options.cafile.empty() ? 1883 : 8883;
}

std::string broker_address(const BrokerOptions& options) {
    if (!options.unix_path.empty()) return options.unix_path;
    return options.host + ":" + std::to_string(broker_port(options));
}

BrokerLink* broker_start(const BrokerOptions& options, const std::string& name,
                         const BrokerWill& will, const std::string& subscription,
                         const BrokerHandlers& handlers) {
    std::call_once(library_ready, [] { mosquitto_lib_init(); });
    auto* link = new BrokerLink;
    link->options = options;
    link->name = name;
    link->will = will;
    link->subscription = subscription;
    link->handlers = handlers;
    link->mosq = mosquitto_new(nullptr, true, link);
    auto fail = [&](const char* what, int rc) {
        std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), what, mosquitto_strerror(rc));
        if (link->mosq != nullptr) mosquitto_destroy(link->mosq);
        delete link;
        return nullptr;
    };
    if (link->mosq == nullptr) return fail("cannot make an MQTT client", MOSQ_ERR_NOMEM);
    mosquitto_threaded_set(link->mosq, true);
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
        rc = mosquitto_tls_set(link->mosq, options.cafile.c_str(), nullptr, nullptr, nullptr,
                               nullptr);
        if (rc != MOSQ_ERR_SUCCESS) return fail(("CA file " + options.cafile).c_str(), rc);
    }
    if (!will.topic.empty()) {
        rc =
            mosquitto_will_set(link->mosq, will.topic.c_str(),
                               static_cast<int>(will.payload.size()), will.payload.data(), 0, true);
        if (rc != MOSQ_ERR_SUCCESS) return fail("last will not accepted", rc);
    }
    link->thread = std::thread(network_thread, link);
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
    delete link;
    mosquitto_lib_cleanup();
}

}  // namespace korvalis
