// The simulator's values across machines: how long a change in korvalis-sim takes to be held by
// korvalis-mqtt's serving role on the other "machine", beside the local link's own time in the
// same run, with one serving role and with eight; then what the chain costs while korvalis-sim
// flies its default sweep (broker messages a second, each process's CPU).
//
// Every program is the real one: mosquitto on 127.0.0.1, korvalis-sim with --stdin, korvalis-mqtt
// publish and serve. The "machines" are namespace words of the stand-in transport: the simulator
// and the publisher in one, each serving role in its own. Observers poll like the instrument's poll
// worker (one exchange, then delay_ms(1)): one on korvalis-sim (the local link: what an instrument
// beside the simulator would see) and one on each serving role (what an instrument on the far
// machine would see). They are forked before anything else starts, since the link client is one
// per process, and stamp the moment they first see each value on the monotonic clock, in shared
// memory; the writer stamps the moment before it writes "ias=..." to korvalis-sim.
//
// usage: mqtt_bench [CHANGES [SWEEP_SECONDS]]; prints one line "result {...}".
#include <fcntl.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "simlink/ipc_services.h"
#include "simlink/simlink.h"
#include "tests/support/child_process.h"

namespace {

using namespace korvalis;
using testing::ChildInput;
using testing::ChildProcess;

constexpr int max_roles = 8;
constexpr int observers = 1 + max_roles;  // slot 0: korvalis-sim itself; 1..8: the roles
constexpr int64_t missed_after_ns = 3'000'000'000;

int64_t now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// One observer's view, shared across fork.
struct Seen {
    std::atomic<int32_t> value{INT32_MIN};  // the airspeed it saw last
    std::atomic<int64_t> at_ns{0};          // when it first saw that value
};
struct Shared {
    std::atomic<bool> stop{false};
    Seen seen[observers];
};
Shared* shared = nullptr;

// The namespace words of this run, the same in the observers forked from it.
std::string run_word;

std::string word(const char* what, int index) {
    return run_word + what + std::to_string(index);
}

// The instrument's poll worker in miniature: one read of the airspeed, then 1 ms.
void observe(const std::string& ns, Seen& seen) {
    set_ipc_namespace(ns.c_str());
    SimLinkResult result{};
    bool open = false;
    int32_t last = INT32_MIN;
    while (!shared->stop.load(std::memory_order_relaxed)) {
        if (!open) {
            open = simlink_open(0, &result);
            if (!open) {
                delay_ms(50);
                continue;
            }
        }
        int32_t airspeed = 0;
        simlink_read(0x02BC, 4, &airspeed, &result);
        if (!simlink_process(&result)) {
            simlink_close();
            open = false;
            continue;
        }
        if (airspeed != last) {
            seen.at_ns.store(now_ns(), std::memory_order_relaxed);
            seen.value.store(airspeed, std::memory_order_release);
            last = airspeed;
        }
        delay_ms(1);
    }
    simlink_close();
}

uint16_t free_port() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool accepts(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

std::string quantiles(const std::vector<double>& v) {
    char text[160];
    std::snprintf(text, sizeof text, "{\"p50\": %.3f, \"p99\": %.3f, \"min\": %.3f, \"max\": %.3f}",
                  percentile(v, 50), percentile(v, 99), percentile(v, 0), percentile(v, 100));
    return text;
}

uint64_t cpu_ticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close_paren = text.rfind(')');
    if (close_paren == std::string::npos) return 0;
    std::vector<std::string> fields;
    size_t pos = close_paren + 2;
    while (pos < text.size()) {
        const size_t space = text.find(' ', pos);
        fields.push_back(text.substr(pos, space - pos));
        if (space == std::string::npos) break;
        pos = space + 1;
    }
    // Fields after the name start at "state" (field 3): utime is field 14, stime 15.
    return fields.size() > 12 ? std::stoull(fields[11]) + std::stoull(fields[12]) : 0;
}

struct Chain {
    std::string publisher_ns;
    uint16_t port = 0;
    ChildProcess broker, sim, publisher;
    std::vector<std::unique_ptr<ChildProcess>> roles;
};

bool start_sim(Chain& chain, bool sweep) {
    std::vector<std::string> args = {KORVALIS_SIM_PATH, "--namespace", chain.publisher_ns,
                                     "--quiet", "--stdin"};
    if (!sweep) args.insert(args.end(), {"--ias", "100", "--max", "250"});
    return chain.sim.start(args, ChildInput::piped) && !chain.sim.read_line(10000).empty();
}

bool start_roles(Chain& chain, int count) {
    chain.roles.clear();
    for (int i = 0; i < count; ++i) {
        auto role = std::make_unique<ChildProcess>();
        if (!role->start({KORVALIS_MQTT_PATH, "serve", "--namespace", word("role", i), "-h",
                          "127.0.0.1", "-p", std::to_string(chain.port), "--quiet"},
                         ChildInput::inherited)) {
            return false;
        }
        chain.roles.push_back(std::move(role));
    }
    return true;
}

// Waits until every observer in use sees this airspeed; false after the time-out.
bool all_see(int32_t raw, int roles, int64_t limit_ns) {
    const int64_t give_up = now_ns() + limit_ns;
    while (now_ns() < give_up) {
        bool all = true;
        for (int i = 0; i <= roles && all; ++i) {
            all = shared->seen[i].value.load(std::memory_order_acquire) == raw;
        }
        if (all) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// CHANGES changes, one at a time, with 1..roles serving; the latencies in ms per observer.
std::string measure_changes(Chain& chain, int roles, int changes, int& next_value) {
    std::vector<double> local, remote, slowest_remote;
    int missed = 0;
    std::mt19937 random(4321 + roles);
    std::uniform_int_distribution<int> pause_us(2000, 20000);
    for (int i = 0; i < changes; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
        const double knots = 100.0 + (next_value++) * 0.125;  // every value distinct and exact
        const auto raw = static_cast<int32_t>(knots * 128.0);
        char line[64];
        const int length = std::snprintf(line, sizeof line, "ias=%.3f\n", knots);
        const int64_t written = now_ns();
        if (!chain.sim.send(std::string_view(line, static_cast<size_t>(length)))) break;
        if (!all_see(raw, roles, missed_after_ns)) {
            ++missed;
            continue;
        }
        const auto ms = [&](int i) {
            return static_cast<double>(shared->seen[i].at_ns.load() - written) / 1e6;
        };
        local.push_back(ms(0));
        double slowest = 0;
        for (int r = 1; r <= roles; ++r) {
            remote.push_back(ms(r));
            slowest = std::max(slowest, ms(r));
        }
        slowest_remote.push_back(slowest);
    }
    return "{\"roles\": " + std::to_string(roles) + ", \"changes\": " + std::to_string(changes) +
           ", \"missed\": " + std::to_string(missed) + ", \"local_ms\": " + quantiles(local) +
           ", \"remote_ms\": " + quantiles(remote) +
           ", \"slowest_role_ms\": " + quantiles(slowest_remote) + "}";
}

// The broker's traffic as one more subscriber sees it: every message published under the prefix.
std::atomic<uint64_t> messages_seen{0};

std::string measure_sweep(Chain& chain, double seconds) {
    mosquitto_lib_init();
    mosquitto* counter = mosquitto_new(nullptr, true, nullptr);
    mosquitto_message_callback_set(
        counter, [](mosquitto*, void*, const mosquitto_message*) { ++messages_seen; });
    mosquitto_connect(counter, "127.0.0.1", chain.port, 10);
    mosquitto_subscribe(counter, nullptr, "korvalis/sim/#", 0);
    mosquitto_loop_start(counter);
    std::this_thread::sleep_for(std::chrono::seconds(3));  // warm-up; retained messages arrive

    struct Measured {
        const char* name;
        pid_t pid;
        uint64_t before = 0;
    };
    std::vector<Measured> measured = {{"broker", chain.broker.pid()},
                                      {"korvalis-sim", chain.sim.pid()},
                                      {"publish", chain.publisher.pid()},
                                      {"serve", chain.roles.front()->pid()}};
    for (Measured& m : measured)
        m.before = cpu_ticks(m.pid);
    const uint64_t messages_before = messages_seen;
    const int64_t start = now_ns();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double elapsed = static_cast<double>(now_ns() - start) / 1e9;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    std::string cpu;
    for (Measured& m : measured) {
        char text[96];
        std::snprintf(text, sizeof text, "%s\"%s\": %.2f", cpu.empty() ? "" : ", ", m.name,
                      static_cast<double>(cpu_ticks(m.pid) - m.before) / tick / elapsed * 100.0);
        cpu += text;
    }
    const double rate = static_cast<double>(messages_seen - messages_before) / elapsed;
    mosquitto_disconnect(counter);
    mosquitto_loop_stop(counter, false);
    mosquitto_destroy(counter);
    mosquitto_lib_cleanup();
    char text[128];
    std::snprintf(text, sizeof text, "{\"seconds\": %.1f, \"messages_per_s\": %.1f, ", elapsed,
                  rate);
    return text + std::string("\"cpu_percent\": {") + cpu + "}}";
}

bool eventually_all_see(int32_t raw, int roles) {
    return all_see(raw, roles, 15'000'000'000);
}

}  // namespace

int main(int argc, char** argv) {
    const int changes = argc > 1 ? std::atoi(argv[1]) : 1000;
    const double sweep_seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
    signal(SIGPIPE, SIG_IGN);
    run_word = "mqttbench" + std::to_string(getpid());

    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return 1;
    shared = new (memory) Shared;

    Chain chain;
    chain.publisher_ns = word("sim", 0);
    std::vector<pid_t> children;
    for (int i = 0; i < observers; ++i) {
        const std::string ns = i == 0 ? chain.publisher_ns : word("role", i - 1);
        const pid_t pid = fork();
        if (pid == 0) {
            observe(ns, shared->seen[i]);
            _exit(0);
        }
        children.push_back(pid);
    }
    auto finish = [&](int code) {
        shared->stop = true;
        for (const pid_t pid : children)
            waitpid(pid, nullptr, 0);
        return code;
    };

    char directory[] = "/tmp/korvalis-mqtt-bench-XXXXXX";
    if (mkdtemp(directory) == nullptr) return finish(1);
    const std::string config = std::string(directory) + "/mosquitto.conf";
    chain.port = free_port();
    {
        std::ofstream out(config);
        out << "listener " << chain.port << " 127.0.0.1\nallow_anonymous true\npersistence false\n"
            << "log_dest none\n"
            << (geteuid() == 0 ? "user root\n" : "");
    }
    if (!chain.broker.start({"/usr/sbin/mosquitto", "-c", config}, ChildInput::inherited)) {
        std::fprintf(stderr, "mqtt_bench: mosquitto did not start\n");
        return finish(1);
    }
    for (int i = 0; i < 200 && !accepts(chain.port); ++i)
        delay_ms(50);
    if (!start_sim(chain, false) ||
        !chain.publisher.start({KORVALIS_MQTT_PATH, "publish", "--namespace", chain.publisher_ns,
                                "-h", "127.0.0.1", "-p", std::to_string(chain.port), "--quiet"},
                               ChildInput::inherited)) {
        std::fprintf(stderr, "mqtt_bench: korvalis-sim or the publisher did not start\n");
        return finish(1);
    }

    int next_value = 1;
    std::string runs;
    for (const int roles : {1, max_roles}) {
        if (!start_roles(chain, roles) || !eventually_all_see(100 * 128, roles)) {
            std::fprintf(stderr, "mqtt_bench: the serving roles did not come up\n");
            return finish(1);
        }
        std::fprintf(stderr, "mqtt_bench: %d changes with %d serving role(s) ...\n", changes,
                     roles);
        runs += (runs.empty() ? "" : ", ") + measure_changes(chain, roles, changes, next_value);
        for (auto& role : chain.roles)
            role->stop();
        // The old values stay in the observers' slots; a fresh value is awaited next time.
        chain.sim.send("ias=100\n");
    }

    std::fprintf(stderr, "mqtt_bench: the default sweep for %.0f s ...\n", sweep_seconds);
    chain.sim.stop();
    if (!start_sim(chain, true) || !start_roles(chain, 1)) return finish(1);
    const std::string sweep = measure_sweep(chain, sweep_seconds);

    for (auto& role : chain.roles)
        role->stop();
    chain.publisher.stop();
    chain.sim.stop();
    chain.broker.stop();
    std::remove(config.c_str());
    rmdir(directory);
    std::printf("result {\"runs\": [%s], \"sweep\": %s}\n", runs.c_str(), sweep.c_str());
    return finish(0);
}
