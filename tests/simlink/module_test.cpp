// The module side: carrying out request blocks against the space, bounds-checked against a
// hostile client; the message ids and window names of the stand-in transport.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "simlink/ipc_services.h"
#include "simlink/module.h"
#include "simlink/posix_transport.h"

namespace korvalis {
namespace {

// Builds request blocks the way a client (honest or not) would.
struct BlockBuilder {
    // One zero-filled request block; zero words not written by a builder read back as kind 0 and
    // offset 0.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(request_block_size, 0);
    // Byte offset where the next word goes; each helper advances it.
    uint32_t pos = 0;
    BlockBuilder& u32(uint32_t value) {
        wire::put_u32(bytes.data() + pos, value);
        pos += 4;
        return *this;
    }
    // A read takes a 16-byte header (kind, offset, length, a zero word), then skips length bytes
    // where the module puts the data. So the first read's data starts at byte 16.
    BlockBuilder& read(uint32_t offset, uint32_t length) {
        u32(request_kind_read).u32(offset).u32(length).u32(0);
        pos += length;
        return *this;
    }
    // A write takes a 12-byte header followed directly by its data: a 4-byte write occupies 16
    // bytes.
    BlockBuilder& write(uint32_t offset, std::vector<uint8_t> data) {
        u32(request_kind_write).u32(offset).u32(static_cast<uint32_t>(data.size()));
        std::memcpy(bytes.data() + pos, data.data(), data.size());
        pos += static_cast<uint32_t>(data.size());
        return *this;
    }
    std::span<uint8_t> span() { return bytes; }
};

// Layout traced: the first read has its header at 0 and data at 16. The write header sits at 20
// with data at 32. The second read has its header at 36 and data at 52, which is 20 + 16 + 16.
// Bytes 9, 8, 7, 6 read back as 0x06070809, so the words are little-endian.
TEST(ServeRequestBlock, CarriesOutReadsAndWritesInOrder) {
    ModuleSpace space{};
    space_put_u32(space, 0x02BC, 0x01020304);
    BlockBuilder b;
    b.read(0x02BC, 4).write(0x02BC, {9, 8, 7, 6}).read(0x02BC, 4).u32(0);
    const BlockOutcome outcome = serve_request_block(b.span(), space);
    EXPECT_EQ(outcome.answer, 1u);
    EXPECT_EQ(outcome.reads, 2u);
    EXPECT_EQ(outcome.writes, 1u);
    EXPECT_EQ(wire::get_u32(b.bytes.data() + 16), 0x01020304u);
    EXPECT_EQ(wire::get_u32(b.bytes.data() + 20 + 16 + 16), 0x06070809u);
    EXPECT_EQ(space_get_u32(space, 0x02BC), 0x06070809u);
}

TEST(ServeRequestBlock, HandshakeWordsStayAsTheModuleSetThem) {
    ModuleSpace space{};
    // The 16-byte write spans 0x3300 to 0x330F. The words at 0x3304 and 0x3308 keep what this call
    // installed: 0x3308 holds 0xFADE0000 with 14 (0x0E) in its low byte. The 2-byte write at
    // 0x330A, bytes D2 07, is reported as client version 2002.
    space_install_handshake(space, 0x19980005, 14);
    BlockBuilder b;
    b.write(0x330A, {0xD2, 0x07}).write(0x3300, std::vector<uint8_t>(16, 0xEE)).u32(0);
    const BlockOutcome outcome = serve_request_block(b.span(), space);
    EXPECT_EQ(outcome.answer, 1u);
    EXPECT_EQ(outcome.client_version, 2002u);
    EXPECT_EQ(space_get_u32(space, 0x3304), 0x19980005u);
    EXPECT_EQ(space_get_u32(space, 0x3308), 0xFADE000Eu);
    EXPECT_EQ(space_get_u32(space, 0x3300), 0xEEEEEEEEu) << "bytes beside them are stored";
    EXPECT_EQ(space_get_u32(space, 0x330C), 0xEEEEEEEEu);
}

// reads_done counts the reads carried out before the module meets the fault. Earlier reads still
// take effect even though the answer is 0.
struct MalformedCase {
    const char* name;
    void (*build)(BlockBuilder&);
    uint32_t reads_done;
};

// The space is 0x10000 bytes, so 0xFFFE + 4 and 0xFFFF + 2 both end past it. 0xFFFFFFFF + 2 and
// 0xFFFFFFF8 as a length would wrap if added in 32 bits.
const MalformedCase malformed_cases[] = {
    {"read beyond the space", [](BlockBuilder& b) { b.read(0xFFFE, 4).u32(0); }, 0},
    {"offset wraps 32 bits", [](BlockBuilder& b) { b.read(0xFFFFFFFF, 2).u32(0); }, 0},
    {"write beyond the space",
     [](BlockBuilder& b) {
         b.write(0xFFFF, {1, 2}).u32(0);
     },
     0},
    {"read data beyond the block",
     [](BlockBuilder& b) {
         b.read(0, 4).u32(request_kind_read).u32(0).u32(request_block_size).u32(0);
     },
     1},
    {"length wraps 32 bits",
     [](BlockBuilder& b) { b.read(0, 4).u32(request_kind_write).u32(0).u32(0xFFFFFFF8).u32(0); },
     1},
    {"unknown kind", [](BlockBuilder& b) { b.read(0, 4).u32(3).u32(0).u32(0).u32(0); }, 1},
    {"no end marker in the block",
     [](BlockBuilder& b) {
         // Zero-length reads of 16 bytes each fill the block to its end, leaving no room for the
         // end marker. Every one of the request_block_size / 16 reads is still carried out.
         while (b.pos + 16 <= request_block_size)
             b.read(0, 0);
     },
     request_block_size / 16},
    {"header cut off at the block's end",
     [](BlockBuilder& b) {
         b.read(0, 8);  // 24 + 16 k reaches 8 bytes before the end exactly
         while (b.pos + 16 <= request_block_size - 8)
             b.read(0, 0);
         // The loop leaves pos exactly 8 bytes before the end. This kind word fills 4 of them, so
         // the rest of its 16-byte header cannot fit. The reads done are the first one plus each
         // 16-byte zero read.
         b.u32(request_kind_read);
     },
     1 + (request_block_size - 8 - 24) / 16},
};

TEST(ServeRequestBlock, MalformedBlocksAreRefusedWithoutHarm) {
    for (const MalformedCase& c : malformed_cases) {
        SCOPED_TRACE(c.name);
        ModuleSpace space{};
        BlockBuilder b;
        c.build(b);
        const BlockOutcome outcome = serve_request_block(b.span(), space);
        EXPECT_EQ(outcome.answer, 0u);
        EXPECT_EQ(outcome.reads, c.reads_done);
        // No case writes to the space, so word 0 staying 0 shows that no refused write landed
        // there.
        EXPECT_EQ(space_get_u32(space, 0), 0u);
    }
}

// The bounds come from the span given, not from request_block_size. Ten bytes hold a read kind but
// not its 16-byte header, and two bytes cannot hold even the kind word.
TEST(ServeRequestBlock, SmallerBlocksAreCheckedAgainstTheirOwnSize) {
    ModuleSpace space{};
    std::vector<uint8_t> tiny(10, 0);
    wire::put_u32(tiny.data(), request_kind_read);
    EXPECT_EQ(serve_request_block(tiny, space).answer, 0u);
    std::vector<uint8_t> two(2, 0);
    EXPECT_EQ(serve_request_block(two, space).answer, 0u);
}

TEST(ModuleSpace, AccessorsStayInsideTheSpace) {
    ModuleSpace space{};
    space_put_u32(space, 0xFFFC, 0xAABBCCDD);
    EXPECT_EQ(space_get_u32(space, 0xFFFC), 0xAABBCCDDu);
    // 0xFFFD + 4 would end at 0x10001, one byte past the 0x10000-byte space. The store is dropped,
    // and an out-of-range read gives 0.
    space_put_u32(space, 0xFFFD, 1);  // would reach beyond: not stored
    EXPECT_EQ(space_get_u32(space, 0xFFFC), 0xAABBCCDDu);
    EXPECT_EQ(space_get_u32(space, 0xFFFD), 0u);
    EXPECT_EQ(space_get_u16(space, 0xFFFF), 0u);
    space_put_u16(space, 0x0D0C, 0x0020);
    EXPECT_EQ(space_get_u16(space, 0x0D0C), 0x0020u);
}

// Ids are case-insensitive and lie in 0xC000 to 0xFFFF. The empty name gives 0, and so does a
// 256-character name, while 255 characters still gets an id.
TEST(StandInMessageId, SameForEveryProcessAndCase) {
    const uint32_t id = stand_in_message_id("FsasmLib:IPC");
    EXPECT_EQ(id, 0xFB60u) << std::hex << id;  // the value docs/transport.md gives
    EXPECT_EQ(stand_in_message_id("fsasmlib:ipc"), id);
    EXPECT_GE(stand_in_message_id("x"), 0xC000u);
    EXPECT_LE(stand_in_message_id("x"), 0xFFFFu);
    EXPECT_EQ(stand_in_message_id(""), 0u);
    EXPECT_EQ(stand_in_message_id(std::string(256, 'a').c_str()), 0u);
    EXPECT_NE(stand_in_message_id(std::string(255, 'a').c_str()), 0u);
}

TEST(WindowSocketName, NamespaceAndClass) {
    char name[108];
    EXPECT_TRUE(set_ipc_namespace(""));
    size_t length = transport::window_socket_name("uipcMain", name, sizeof name);
    // The class is upper-cased and joined under "korvalis-ipc/", with the namespace word in
    // between when one is set.
    EXPECT_EQ(std::string(name, length), "korvalis-ipc/UIPCMAIN");
    EXPECT_TRUE(set_ipc_namespace("t-42"));
    length = transport::window_socket_name("FS98MAIN", name, sizeof name);
    EXPECT_EQ(std::string(name, length), "korvalis-ipc/t-42/FS98MAIN");
    // A refused namespace leaves the previous one in force, so "t-42" still appears in the next
    // name.
    EXPECT_FALSE(set_ipc_namespace("bad/word"));  // refused: the namespace stays
    length = transport::window_socket_name("FS98MAIN", name, sizeof name);
    EXPECT_EQ(std::string(name, length), "korvalis-ipc/t-42/FS98MAIN");
    set_ipc_namespace("");
    // A result of 0 means refused: an empty class, a slash, a newline, more than 64 characters, or
    // a buffer too small for the name.
    EXPECT_EQ(transport::window_socket_name("", name, sizeof name), 0u);
    EXPECT_EQ(transport::window_socket_name("A/B", name, sizeof name), 0u);
    EXPECT_EQ(transport::window_socket_name("A\nB", name, sizeof name), 0u);
    EXPECT_EQ(transport::window_socket_name(std::string(65, 'A').c_str(), name, sizeof name), 0u);
    EXPECT_EQ(transport::window_socket_name("UIPCMAIN", name, 10), 0u);
    // What the tools check before they announce or look for anything.
    EXPECT_FALSE(usable_ipc_namespace("")) << "empty is the default, not a word";
    EXPECT_FALSE(usable_ipc_namespace(std::string(33, 'n').c_str()));
    EXPECT_TRUE(usable_ipc_namespace(std::string(32, 'n').c_str()));
    EXPECT_TRUE(transport::usable_class_name(std::string(64, 'C').c_str()));
    EXPECT_FALSE(transport::usable_class_name("A\x7F"));
}

}  // namespace
}  // namespace korvalis
