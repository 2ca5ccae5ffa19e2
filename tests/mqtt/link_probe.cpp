// What an instrument would see of a module, without a window: opens the link in a namespace of
// the stand-in transport (retrying for up to --wait-ms), reads the three values in one exchange
// and prints them as one line "airspeed_raw max_speed_raw lights". Exit 0 when it
// read them, 1 when no link opened in time, 2 on a bad command line. The network tests ask it
// where an instrument in every namespace would cost a window each.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "simlink/ipc_services.h"
#include "simlink/simlink.h"
#include "tests/support/link_polling.h"

int main(int argc, char** argv) {
    using namespace korvalis;
    std::string ns;
    int wait_ms = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--namespace") == 0 && i + 1 < argc) {
            ns = argv[++i];
        } else if (std::strcmp(argv[i], "--wait-ms") == 0 && i + 1 < argc) {
            wait_ms = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: link_probe [--namespace WORD] [--wait-ms N]\n");
            return 2;
        }
    }
    set_ipc_namespace(ns.c_str());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    SimLinkResult result = SimLinkResult::link_ok;
    testing::PolledValues values;
    while (true) {
        if (simlink_open(0, &result) && testing::poll_values(values, &result)) break;
        simlink_close();
        if (std::chrono::steady_clock::now() >= deadline) {
            std::printf("no link: result %u\n", static_cast<unsigned>(result));
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("%d %d %u\n", values.airspeed, values.max_speed, values.lights);
    simlink_close();
    return 0;
}
