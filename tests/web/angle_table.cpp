// Prints the native needle angles the browser instrument must match bit for bit: for every raw
// speed from 0 to 40,000 and for the edge values, the airspeed needle's angle (the bits of the
// 32-bit float, in hexadecimal) and the maximum-speed needle's whole degrees, computed as the
// frame loop computes them (recompute_needles_if_changed).
//
//   angle_table   ->  lines "RAW BITS DEGREES"
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/app.h"

int main() {
    using namespace korvalis;
    std::vector<int32_t> raws;
    for (int32_t raw = 0; raw <= 40000; ++raw)
        raws.push_back(raw);
    // The negatives mirror, the far ends of the raw field, and where the float copy of a raw
    // value can no longer hold it (2^24).
    const int32_t edges[] = {-1,
                             -128,
                             -1280,
                             -19200,
                             -40000,
                             16777215,
                             16777216,
                             16777217,
                             1 << 30,
                             std::numeric_limits<int32_t>::max(),
                             std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::min() + 1,
                             51200,
                             2145386496};
    raws.insert(raws.end(), std::begin(edges), std::end(edges));
    for (const int32_t raw : raws) {
        reset_instrument_state();
        InstrumentState& s = instrument_state;
        s.airspeed_raw.store(raw, std::memory_order_relaxed);
        s.max_speed_raw.store(raw, std::memory_order_relaxed);
        // raw 0 equals the zeroed "last" values: the angles stay at their zero, as they should.
        recompute_needles_if_changed();
        std::printf("%" PRId32 " %08" PRIx32 " %d\n", raw,
                    std::bit_cast<uint32_t>(s.airspeed_angle), static_cast<int>(s.max_speed_angle));
    }
    return 0;
}
