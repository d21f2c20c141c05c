// What the fuzz targets share: the fuzzer's bytes taken as values, and the stop at a broken
// property.
#pragma once

#include "BoardCode.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry point libFuzzer calls with each input; the replay program calls it too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Stops the run with what broke: libFuzzer keeps the input as a crash, and the replay fails.
inline void Check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "broken property: %s\n", property);
        std::abort();
    }
}

// Whether no token beyond the last of a board of this size is black: the bits past its last one.
inline bool NoneBeyond(const TTokenBits& black, std::int32_t size) {
    for (auto token = static_cast<std::size_t>(size * size); token < TTokenBits::Count; ++token) {
        if (black.Test(token)) {
            return false;
        }
    }
    return true;
}

// The input's bytes, taken off the front as values; past its end every byte is 0.
class TFuzzBytes {
public:
    TFuzzBytes(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    std::uint8_t Byte() { return Next < Size ? Data[Next++] : 0; }
    std::uint32_t Word() {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            word = (word << 8U) | Byte();
        }
        return word;
    }
    // A board size, 2 to 10.
    std::int32_t BoardSize() { return TBoard::MinSize + Byte() % 9; }
    // Tokens for a board of this size, no bit set beyond its last token.
    TTokenBits Tokens(std::int32_t size) {
        TTokenBits black;
        const std::size_t tokens = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
        for (std::size_t token = 0; token < tokens; token += 8) {
            const std::uint8_t byte = Byte();
            for (std::size_t bit = 0; bit < 8 && token + bit < tokens; ++bit) {
                black.Set(token + bit, ((byte >> bit) & 1U) != 0);
            }
        }
        return black;
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Next = 0;
};
