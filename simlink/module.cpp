// Carrying out request blocks against a module's space of simulator variables. Start at
// serve_request_block(); everything it reads from the block is checked before it is used.
#include <cmath>
#include <cstring>

#include "simlink/module.h"

namespace korvalis {

namespace {

// These two bounds enclose the eight bytes of the handshake words (module version, simulator
// version and signature), which serve_request_block never lets a write change.
constexpr uint32_t handshake_first = handshake_module_version_offset;
constexpr uint32_t handshake_end = handshake_sim_word_offset + 4;  // one past 0x330B

// The sum is taken in 64 bits, so two 32-bit values cannot wrap: offset 0xFFFFFFF0 with length
// 0x20 gives 0x100000010, which is refused, where 32-bit arithmetic would give 0x10 and pass.
bool fits(uint64_t start, uint64_t length, uint64_t size) {
    return start + length <= size;
}

}  // namespace

// Low byte first, like the wire. Offset 0xFFFF needs bytes up to 0x10000, one past the space, so
// nothing is stored.
void space_put_u16(ModuleSpace& space, uint32_t offset, uint16_t value) {
    if (!fits(offset, 2, space.size())) return;
    space[offset] = static_cast<uint8_t>(value);
    space[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void space_put_u32(ModuleSpace& space, uint32_t offset, uint32_t value) {
    if (!fits(offset, 4, space.size())) return;
    wire::put_u32(space.data() + offset, value);
}

// Out of range gives 0, which cannot be told apart from a stored 0.
uint16_t space_get_u16(const ModuleSpace& space, uint32_t offset) {
    if (!fits(offset, 2, space.size())) return 0;
    return static_cast<uint16_t>(space[offset] | space[offset + 1] << 8);
}

uint32_t space_get_u32(const ModuleSpace& space, uint32_t offset) {
    if (!fits(offset, 4, space.size())) return 0;
    return wire::get_u32(space.data() + offset);
}

// The simulator word carries the signature in its upper half and the version in its lower half:
// version 0x0008 gives 0xFADE0008.
void space_install_handshake(ModuleSpace& space, uint32_t module_version, uint16_t sim_version) {
    space_put_u32(space, handshake_module_version_offset, module_version);
    space_put_u32(space, handshake_sim_word_offset,
                  static_cast<uint32_t>(handshake_signature) << 16 | sim_version);
}

BlockOutcome serve_request_block(std::span<uint8_t> block, ModuleSpace& space) {
    BlockOutcome outcome;
    uint8_t* const base = block.data();
    const uint64_t size = block.size();
    uint64_t pos = 0;
    for (;;) {
        // Fewer than four bytes left means there is no kind field to read, so the answer stays 0.
        if (!fits(pos, 4, size)) break;  // no end marker inside the block
        const uint32_t kind = wire::load_shared_u32(base + pos);
        if (kind == request_kind_end) {
            // This is the only place the answer becomes 1.
            outcome.answer = 1;
            break;
        }
        if (kind == request_kind_read) {
            // The whole header must fit before its fields are read. The read's data follows the
            // 16-byte header.
            if (!fits(pos, read_header_size, size)) break;
            const uint32_t offset = wire::load_shared_u32(base + pos + 4);
            const uint32_t length = wire::load_shared_u32(base + pos + 8);
            // At pos 0, length 0x7FF0 ends exactly at 0x8000 and fits a request block, while
            // 0x7FF1 stops the walk.
            if (!fits(pos + read_header_size, length, size)) break;
            if (!fits(offset, length, space.size())) break;
            // The space's bytes overwrite the request's own data area in place; this is how a read
            // answers.
            std::memcpy(base + pos + read_header_size, space.data() + offset, length);
            ++outcome.reads;
            pos += read_header_size + static_cast<uint64_t>(length);
        } else if (kind == request_kind_write) {
            if (!fits(pos, write_header_size, size)) break;
            const uint32_t offset = wire::load_shared_u32(base + pos + 4);
            const uint32_t length = wire::load_shared_u32(base + pos + 8);
            if (!fits(pos + write_header_size, length, size)) break;
            if (!fits(offset, length, space.size())) break;
            const uint8_t* data = base + pos + write_header_size;
            // Taken from the data before the handshake filter drops it. A later write of this kind
            // in the same block replaces it.
            if (offset == handshake_client_version_offset && length == 2) {
                outcome.client_version = static_cast<uint32_t>(data[0] | data[1] << 8);
            }
            // Everything outside the handshake words is stored; those stay as the module set them.
            for (uint32_t i = 0; i < length; ++i) {
                const uint64_t at = static_cast<uint64_t>(offset) + i;
                // The filter works byte by byte, so a write that straddles the words keeps its
                // other bytes: offset 0x3300 with length 8 stores only 0x3300..0x3303.
                if (at < handshake_first || at >= handshake_end) space[at] = data[i];
            }
            ++outcome.writes;
            pos += write_header_size + static_cast<uint64_t>(length);
        } else {
            break;
        }
    }
    // Where a request was refused, pos still points at that request's kind field.
    outcome.end_position = static_cast<uint32_t>(pos < size ? pos : size);
    return outcome;
}

int32_t raw_from_knots(double knots) {
    // NaN and both infinities give 0.
    if (!std::isfinite(knots)) return 0;
    // 250.5 knots gives 32064. Halfway cases follow the current rounding mode.
    const double raw = std::nearbyint(knots * 128.0);
    // 16777216 knots gives exactly 2^31, which is clamped to INT32_MAX.
    if (raw >= 2147483647.0) return INT32_MAX;
    if (raw <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(raw);
}

uint32_t stand_in_message_id(const char* name) {
    if (name == nullptr) return 0;
    const size_t length = std::strlen(name);
    if (length == 0 || length > 255) return 0;
    uint32_t hash = 2166136261u;  // FNV-1a, 32 bits
    for (size_t i = 0; i < length; ++i) {
        auto byte = static_cast<uint8_t>(name[i]);
        // Only ASCII a-z are folded, so "ab" and "AB" share an id while other bytes are hashed
        // unchanged.
        if (byte >= 'a' && byte <= 'z') byte = static_cast<uint8_t>(byte - 'a' + 'A');
        hash ^= byte;
        hash *= 16777619u;
    }
    // The remainder is below 0x4000, so every id lies in 0xC000..0xFFFF.
    return 0xC000u + hash % 0x4000u;
}

}  // namespace korvalis
