// Whole numbers in decimal, written as std::to_string writes them.
#include "DecimalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(DecimalTextTest, WritesWhatToStringWrites) {
    // The single digit, each carry to one more digit, the sign, and both ends of 64 bits.
    const std::int64_t values[] = {0,
                                   7,
                                   9,
                                   10,
                                   99,
                                   100,
                                   -1,
                                   -10,
                                   1234567890123,
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t value : values) {
        EXPECT_EQ(DecimalText(value), std::to_string(value)) << value;
    }
}

} // namespace
