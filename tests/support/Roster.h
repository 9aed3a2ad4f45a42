#pragma once

/// The roster's fighters, by their ids in the character table.
namespace Roster {

inline constexpr int KAIRO = 2;
inline constexpr int SURI = 6;
inline constexpr int ZEPHI = 10;
inline constexpr int BOLDER = 28;
inline constexpr int MAREN = 31;
inline constexpr int PIXA = 52;
inline constexpr int TORVO = 58;
inline constexpr int LUMI = 61;

} // namespace Roster
