// The Windows build's libmosquitto (static, with the prefix's OpenSSL) against a real Linux
// broker: a password, a retained message sent and received back, over plain TCP and over TLS with
// a CA file, and the refusals a user meets (a wrong password, a CA or a name that does not match).
//
// mqtt_wine.py starts the broker and runs this program under Wine; it hands over the broker
// through the environment (see Broker below), and checks from Linux what this program left there.
#include <gtest/gtest.h>
#include <mosquitto.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvalis {
namespace {

// What mqtt_wine.py tells: where the broker listens and what it expects.
struct Broker {
    std::string host;           // KORVALIS_MQTT_TEST_HOST
    int port = 0;               // KORVALIS_MQTT_TEST_PORT: plain TCP
    int tls_port = 0;           // KORVALIS_MQTT_TEST_TLS_PORT
    std::string user;           // KORVALIS_MQTT_TEST_USER
    std::string password;       // KORVALIS_MQTT_TEST_PASSWORD
    std::string cafile;         // KORVALIS_MQTT_TEST_CAFILE: the CA that signed the broker's
    std::string wrong_cafile;   // KORVALIS_MQTT_TEST_WRONG_CAFILE: a CA that did not
    std::string token;          // KORVALIS_MQTT_TEST_TOKEN: this run's mark in the payloads
    std::string linux_topic;    // KORVALIS_MQTT_TEST_LINUX_TOPIC: retained by mosquitto_pub
    std::string linux_payload;  // its payload: "\x00\xff" + token + " from linux"
};

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

const Broker& broker() {
    static const Broker value = [] {
        Broker b;
        b.host = environment("KORVALIS_MQTT_TEST_HOST");
        b.port = std::atoi(environment("KORVALIS_MQTT_TEST_PORT").c_str());
        b.tls_port = std::atoi(environment("KORVALIS_MQTT_TEST_TLS_PORT").c_str());
        b.user = environment("KORVALIS_MQTT_TEST_USER");
        b.password = environment("KORVALIS_MQTT_TEST_PASSWORD");
        b.cafile = environment("KORVALIS_MQTT_TEST_CAFILE");
        b.wrong_cafile = environment("KORVALIS_MQTT_TEST_WRONG_CAFILE");
        b.token = environment("KORVALIS_MQTT_TEST_TOKEN");
        b.linux_topic = environment("KORVALIS_MQTT_TEST_LINUX_TOPIC");
        b.linux_payload = std::string("\x00\xff", 2) + b.token + " from linux";
        return b;
    }();
    return value;
}

// Payloads carry a zero and a 0xFF byte, as the raw little-endian values on the bus do.
std::string windows_payload(const std::string& transport) {
    return std::string("\x00\xff", 2) + broker().token + " from windows over " + transport;
}

// Under Wine, on a loaded machine, a round trip may take seconds.
constexpr auto wait_limit = std::chrono::seconds(20);

// One client, driven by libmosquitto's network thread (connect) or by the test's own
// (connect_and_wait), with what its callbacks saw.
class Client {
public:
    explicit Client(const std::string& id) {
        mosq_ = mosquitto_new(id.c_str(), true, this);
        if (!mosq_) return;
        mosquitto_connect_callback_set(mosq_, [](mosquitto*, void* self, int rc) {
            static_cast<Client*>(self)->record([&](Client& c) { c.connack_.push_back(rc); });
        });
        mosquitto_publish_callback_set(mosq_, [](mosquitto*, void* self, int mid) {
            static_cast<Client*>(self)->record([&](Client& c) { c.acknowledged_.push_back(mid); });
        });
        mosquitto_subscribe_callback_set(mosq_, [](mosquitto*, void* self, int, int, const int*) {
            static_cast<Client*>(self)->record([&](Client& c) { ++c.subscribed_; });
        });
        mosquitto_message_callback_set(
            mosq_, [](mosquitto*, void* self, const mosquitto_message* message) {
                std::string payload(static_cast<const char*>(message->payload),
                                    static_cast<size_t>(message->payloadlen));
                std::string topic = message->topic;
                bool retained = message->retain;
                static_cast<Client*>(self)->record([&](Client& c) {
                    c.messages_.push_back({std::move(topic), std::move(payload), retained});
                });
            });
        mosquitto_log_callback_set(mosq_, [](mosquitto*, void* self, int, const char* line) {
            std::string text = line;
            static_cast<Client*>(self)->record([&](Client& c) { c.log_ += text + "\n"; });
        });
    }
    ~Client() {
        if (!mosq_) return;
        if (looping_) {
            mosquitto_disconnect(mosq_);
            mosquitto_loop_stop(mosq_, false);
        }
        mosquitto_destroy(mosq_);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    mosquitto* get() const { return mosq_; }

    // Connects and starts libmosquitto's network thread; the broker's answer comes later,
    // through connack().
    int connect(const std::string& host, int port) {
        int rc = mosquitto_connect(mosq_, host.c_str(), port, 30);
        if (rc == MOSQ_ERR_SUCCESS) {
            rc = mosquitto_loop_start(mosq_);
            looping_ = rc == MOSQ_ERR_SUCCESS;
        }
        return rc;
    }

    // The broker's CONNACK code, or -1 when none arrived in time.
    int connack() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, wait_limit, [&] { return !connack_.empty(); });
        return connack_.empty() ? -1 : connack_.front();
    }
    // Connects and runs the network loop in this thread until the broker answers or connecting
    // fails. (With libmosquitto's own thread, a TLS handshake that fails after
    // mosquitto_connect() returned ends that thread with a line in the log and no callback.)
    struct Answer {
        int connack = -1;              // the broker's CONNACK code, -1 for none
        int error = MOSQ_ERR_SUCCESS;  // how connecting or the loop failed
    };
    Answer connect_and_wait(const std::string& host, int port) {
        Answer answer;
        answer.error = mosquitto_connect(mosq_, host.c_str(), port, 30);
        const auto deadline = std::chrono::steady_clock::now() + wait_limit;
        while (answer.error == MOSQ_ERR_SUCCESS && !has_connack() &&
               std::chrono::steady_clock::now() < deadline)
            answer.error = mosquitto_loop(mosq_, 100, 1);
        std::lock_guard lock(mutex_);
        if (!connack_.empty()) answer.connack = connack_.front();
        return answer;
    }
    bool wait_acknowledged(int mid) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, wait_limit, [&] {
            for (int seen : acknowledged_)
                if (seen == mid) return true;
            return false;
        });
    }
    bool wait_subscribed() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, wait_limit, [&] { return subscribed_ > 0; });
    }

    struct Message {
        std::string topic;
        std::string payload;
        bool retained = false;
    };
    // The first message on the topic, or none when it did not come in time.
    std::optional<Message> wait_message(const std::string& topic) {
        std::unique_lock lock(mutex_);
        std::optional<Message> found;
        changed_.wait_for(lock, wait_limit, [&] {
            for (const Message& message : messages_) {
                if (message.topic == topic) {
                    found = message;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    bool has_connack() {
        std::lock_guard lock(mutex_);
        return !connack_.empty();
    }
    std::string log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

private:
    // Callbacks run on libmosquitto's thread, or in mosquitto_loop() in connect_and_wait().
    void record(const std::function<void(Client&)>& change) {
        {
            std::lock_guard lock(mutex_);
            change(*this);
        }
        changed_.notify_all();
    }

    mosquitto* mosq_ = nullptr;
    bool looping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> connack_;       // CONNACK codes, in order
    std::vector<int> acknowledged_;  // message ids the broker acknowledged
    int subscribed_ = 0;             // SUBACKs
    std::vector<Message> messages_;  // everything delivered
    std::string log_;                // libmosquitto's own log lines, OpenSSL's errors among them
};

class MosquittoLibrary : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(mosquitto_lib_init(), MOSQ_ERR_SUCCESS); }
    void TearDown() override { mosquitto_lib_cleanup(); }
};
const auto* const library = ::testing::AddGlobalTestEnvironment(new MosquittoLibrary);

class MqttClient : public ::testing::Test {
protected:
    void SetUp() override {
        const Broker& b = broker();
        // Run by hand, without the script, there is no broker to meet: say so, never pass.
        ASSERT_FALSE(b.host.empty() || b.port <= 0 || b.tls_port <= 0 || b.cafile.empty() ||
                     b.token.empty() || b.linux_topic.empty())
            << "run through tests/windows/mqtt_wine.py, which starts the broker";
    }
};

struct Transport {
    const char* name;  // also the last word of the topic and payload
    bool tls;
};

void PrintTo(const Transport& transport, std::ostream* out) {
    *out << transport.name;
}

class RoundTrip : public MqttClient, public ::testing::WithParamInterface<Transport> {};

// Publish a retained message, subscribe, get it back with its retain flag; and read what
// mosquitto_pub on Linux retained before this program started.
TEST_P(RoundTrip, RetainedMessageComesBackAndLinuxMessageArrives) {
    const Transport transport = GetParam();
    const Broker& b = broker();
    Client client(std::string("korvalis-wintest-") + transport.name);
    ASSERT_NE(client.get(), nullptr);
    ASSERT_EQ(mosquitto_username_pw_set(client.get(), b.user.c_str(), b.password.c_str()),
              MOSQ_ERR_SUCCESS);
    if (transport.tls) {
        ASSERT_EQ(
            mosquitto_tls_set(client.get(), b.cafile.c_str(), nullptr, nullptr, nullptr, nullptr),
            MOSQ_ERR_SUCCESS)
            << "this libmosquitto has no TLS, or the CA file cannot be read: " << b.cafile;
    }

    int rc = client.connect(b.host, transport.tls ? b.tls_port : b.port);
    ASSERT_EQ(rc, MOSQ_ERR_SUCCESS) << mosquitto_strerror(rc) << "\n" << client.log();
    ASSERT_EQ(client.connack(), 0) << "expected CONNACK 0 (accepted)\n" << client.log();

    const std::string topic = std::string("korvalis/wintest/from-windows/") + transport.name;
    const std::string payload = windows_payload(transport.name);
    int mid = 0;
    rc = mosquitto_publish(client.get(), &mid, topic.c_str(), static_cast<int>(payload.size()),
                           payload.data(), 1, true);
    ASSERT_EQ(rc, MOSQ_ERR_SUCCESS) << mosquitto_strerror(rc);
    ASSERT_TRUE(client.wait_acknowledged(mid)) << "no PUBACK for the retained message\n"
                                               << client.log();

    // Subscribing after the publication: what comes back is the broker's retained copy.
    ASSERT_EQ(mosquitto_subscribe(client.get(), nullptr, topic.c_str(), 1), MOSQ_ERR_SUCCESS);
    ASSERT_EQ(mosquitto_subscribe(client.get(), nullptr, b.linux_topic.c_str(), 1),
              MOSQ_ERR_SUCCESS);
    ASSERT_TRUE(client.wait_subscribed()) << client.log();

    auto own = client.wait_message(topic);
    ASSERT_TRUE(own.has_value()) << "the retained message did not come back\n" << client.log();
    EXPECT_EQ(own->payload, payload);
    EXPECT_TRUE(own->retained);

    auto from_linux = client.wait_message(b.linux_topic);
    ASSERT_TRUE(from_linux.has_value()) << "mosquitto_pub's retained message did not arrive\n"
                                        << client.log();
    EXPECT_EQ(from_linux->payload, b.linux_payload);
    EXPECT_TRUE(from_linux->retained);
}

INSTANTIATE_TEST_SUITE_P(Transports, RoundTrip,
                         ::testing::Values(Transport{"tcp", false}, Transport{"tls", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    bool tls;
    bool by_name;          // connect to "localhost", a name the broker's certificate lacks
    bool wrong_ca;         // trust a CA that did not sign the broker's certificate
    const char* password;  // nullptr: the right one; "": none at all
    int connack;           // the broker's refusal, or -1 where the client itself must refuse
    const char* says;      // what the user learns: the refusal's text, or a line of the log
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class Refused : public MqttClient, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refused, ConnectionFailsAndSaysWhy) {
    const Refusal refusal = GetParam();
    const Broker& b = broker();
    Client client(std::string("korvalis-wintest-refused-") + refusal.name);
    ASSERT_NE(client.get(), nullptr);
    const std::string password = refusal.password ? refusal.password : b.password;
    if (!password.empty()) {
        ASSERT_EQ(mosquitto_username_pw_set(client.get(), b.user.c_str(), password.c_str()),
                  MOSQ_ERR_SUCCESS);
    }
    if (refusal.tls) {
        const std::string& cafile = refusal.wrong_ca ? b.wrong_cafile : b.cafile;
        ASSERT_EQ(
            mosquitto_tls_set(client.get(), cafile.c_str(), nullptr, nullptr, nullptr, nullptr),
            MOSQ_ERR_SUCCESS);
    }

    // The TLS handshake ends inside mosquitto_connect() when the broker answers quickly enough,
    // else in the network loop: a refusal may come either way, and both must say why.
    const std::string host = refusal.by_name ? "localhost" : b.host;
    const Client::Answer answer = client.connect_and_wait(host, refusal.tls ? b.tls_port : b.port);

    if (refusal.connack >= 0) {
        EXPECT_EQ(answer.connack, refusal.connack)
            << "expected the broker's \"" << mosquitto_connack_string(refusal.connack)
            << "\", got CONNACK " << answer.connack << ", " << mosquitto_strerror(answer.error)
            << "\n"
            << client.log();
        EXPECT_EQ(std::string(mosquitto_connack_string(answer.connack)), refusal.says);
    } else {
        EXPECT_EQ(answer.connack, -1) << "the broker accepted a connection the client must refuse";
        EXPECT_EQ(answer.error, MOSQ_ERR_TLS)
            << "expected " << mosquitto_strerror(MOSQ_ERR_TLS) << ", got "
            << mosquitto_strerror(answer.error) << "\n"
            << client.log();
        EXPECT_NE(client.log().find(refusal.says), std::string::npos)
            << "expected the log to say \"" << refusal.says << "\", got:\n"
            << client.log();
    }
}

// MQTT 3.1.1 CONNACK 5 is "not authorised". A certificate from an unknown issuer fails OpenSSL's
// verification; one issued to another name fails libmosquitto's own check of the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(
        Refusal{"wrong_password", false, false, false, "not the password", 5,
                "Connection Refused: not authorised."},
        Refusal{"no_password", false, false, false, "", 5, "Connection Refused: not authorised."},
        Refusal{"wrong_password_over_tls", true, false, false, "not the password", 5,
                "Connection Refused: not authorised."},
        Refusal{"wrong_ca", true, false, true, nullptr, -1, "certificate verify failed"},
        Refusal{"certificate_for_another_name", true, true, false, nullptr, -1,
                "host name verification failed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvalis
