// Distance tables of the join cost: the 256-level table and "cepdist.tbl".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/dist_table.h"
#include "engine/records.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "test_support.h"

using namespace qxtest;

namespace {

// The same string is the file's key in the container and, appended to dir.path() with no separator
// added, the path to load.
const std::string kTableName = "data-lunara/P22/ttsdata/dist_tbl/cepdist.tbl";

// Builds a table file image: a two-byte order, low byte first, then 4-byte values up to
// valueBytes. An order of -4 becomes FC FF.
std::vector<uint8_t> TableBytes(int order, size_t valueBytes) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(order & 0xFF), static_cast<uint8_t>((order >> 8) & 0xFF)};
    // Value k is k + 1, little-endian; a count that is no multiple of 4 cuts the last value.
    for (size_t i = 0; i < valueBytes; ++i) bytes.push_back(static_cast<uint8_t>(((i / 4 + 1) >> (8 * (i % 4))) & 0xFF));
    return bytes;
}

// The expected distances fit 2 * floor((a - b)^2 * 32768 / (a + b)), so d(2, 1) is 2 * floor(32768
// / 3) = 21844. Swapping the arguments changes nothing, and d(0, 0) is 0 although the divisor
// would be 0 there.
TEST(LevelTable, DistancesOfQuantisedLevels) {
    auto speaker = std::make_unique<TIB_fixed>();
    ASSERT_EQ(Make_Dist_Table(speaker.get()), 1);
    const DistTable& table = speaker->levelTable;
    ASSERT_EQ(table.order, 256);
    struct Case {
        int a, b;
        int32_t distance;
    };
    const Case cases[] = {
        {0, 0, 0},        {1, 0, 65536},       {0, 1, 65536}, {2, 1, 21844},  {1, 2, 21844},
        {100, 100, 0},    {255, 0, 16711680},  {0, 255, 16711680},
        {255, 254, 128},  // 2 * floor(32768 / 509)
        {3, 1, 65536},    // 2 * floor(4 * 32768 / 4)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d(" << c.a << ", " << c.b << ")");
        EXPECT_EQ(Dist_Lookup(table, c.a, c.b), c.distance);
    }
    // Row i holds the i + 1 values of a lower triangle, so it starts after 1 + 2 + .. + i values:
    // row 3 starts at value 6.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(table.rows[i], table.values + i * (i + 1) / 2);
        EXPECT_EQ(table.rows[i][i], 0);
    }
    Free_Dist_Table(&speaker->levelTable);
    EXPECT_EQ(speaker->levelTable.values, nullptr);
    EXPECT_EQ(speaker->levelTable.order, 0);
}

TEST(CepstralTable, OrderAndLengthDecideTheLoad) {
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        bool present;
        int result;
        int order;
    };
    // Order n needs n(n + 1) / 2 values of 4 bytes. For order 4 that is 40 bytes, so 39 fail and
    // 47 load with the surplus ignored.
    const Case cases[] = {
        {"order 4, 2 + 40 bytes", TableBytes(4, 40), true, 1, 4},
        {"order 4, 41 bytes", TableBytes(4, 39), true, -1, 0},
        {"order 4, bytes after the values", TableBytes(4, 47), true, 1, 4},
        {"order 1, 6 bytes", TableBytes(1, 4), true, 1, 1},
        {"order 0", TableBytes(0, 40), true, -1, 0},
        {"negative order", TableBytes(-4, 40), true, -1, 0},
        {"order 16384, values missing", TableBytes(16384, 40), true, -1, 0},
        {"one byte", {4}, true, -1, 0},
        {"empty file", {}, true, -1, 0},
        {"no file", {}, false, -1, 0},
    };
    // Data files are read as stored once a load call has set the byte order.
    ByteOrderFlag = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UnloadAll();
        TempDir dir;
        // The second file keeps the container and its directory readable when the table is left
        // out, so "no file" tests a missing entry alone.
        FileSet files = {{"data-lunara/P22/other.bin", {1, 2, 3}}};
        if (c.present) files[kTableName] = c.bytes;
        ASSERT_TRUE(WriteVoiceContainer(dir.path(), files));
        ASSERT_TRUE(ReadDbDirectory(dir.path().c_str(), "", 0));
        DistTable table{};
        EXPECT_EQ(Read_Dist_Table(&table, (dir.path() + kTableName).c_str()), c.result);
        EXPECT_EQ(table.order, c.order);
        if (c.result == 1) {
            // Row i holds d(i, 0) .. d(i, i), value k of the file being k + 1 here.
            for (int i = 0; i < c.order; ++i)
                for (int k = 0; k <= i; ++k) EXPECT_EQ(table.rows[i][k], i * (i + 1) / 2 + k + 1);
            // The smaller index comes first, yet the value lies in the row of the larger one: for
            // order 4 both sides read 7.
            EXPECT_EQ(Dist_Lookup(table, 0, c.order - 1), table.rows[c.order - 1][0]);
        } else {
            EXPECT_EQ(table.values, nullptr);
        }
        Free_Dist_Table(&table);
        ClearDbDirectory();
    }
}

}  // namespace
