#pragma once

// The texts the game puts into the window's controls.
namespace GameTexts {
inline constexpr const char* PlayInstruction = "Click token to flip";
inline constexpr const char* BuildInstruction =
    "Click to flip single tokens\r"
    "Caution - boards created in this manner may be unsovable!\r"
    "Press button again to re-enter play mode";
inline constexpr const char* EnterBuildCaption = "Enter Build mode";
inline constexpr const char* EnterPlayCaption = "Enter Play mode";
inline constexpr const char* MovesPrefix = "Moves: ";
inline constexpr const char* NoSolution = "No solution found";
} // namespace GameTexts
