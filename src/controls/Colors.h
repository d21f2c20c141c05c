// The fixed colours of the window: the grid's ground and lines, the token sides, the help box.
#pragma once

#include <cstdint>

// A colour as red, green and blue, 0 to 255 each.
struct TRgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    friend bool operator==(const TRgb&, const TRgb&) = default;
};

inline constexpr TRgb clGreen{0, 128, 0};
inline constexpr TRgb clSilver{192, 192, 192};
inline constexpr TRgb clWhite{255, 255, 255};
inline constexpr TRgb clBlack{0, 0, 0};
inline constexpr TRgb clYellow{255, 255, 0};
