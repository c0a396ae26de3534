#pragma once

// The main types that code outside a block's own class compares against. Each block's descriptor
// takes its number from here, so the number stands in one place; the table of block types
// (src/app/blocktypes) lists every type with the numbers that are free or retired.
namespace MainType {

// Function blocks.
inline constexpr unsigned short Counter = 5;           // dropped on the Pause button: opens a game
inline constexpr unsigned short Constant = 6;          // listed in the constants table
inline constexpr unsigned short ValueMultiplexer = 30; // dropped on the Pause button: shows a picture

// Flow-control elements, a number space of their own.
inline constexpr unsigned short Start = 0;
inline constexpr unsigned short ProgramBlock = 1; // StateBlock: saved as a "stateblock" element
inline constexpr unsigned short Sync = 2;

} // namespace MainType
