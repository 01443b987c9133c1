#pragma once

#include "model/GameData.h"

#include <random>
#include <string>

namespace ttt::bench {

// The 16 cells on seven lines (corners and centres) head a fallback list that tries them first.
inline constexpr int kSevenLineCells = 16;

// One random change to the table, of a kind that keeps it loadable: lines moved or their cells
// reordered, fallback cells reordered or replaced, pattern rows 3..14 changed or swapped. Returns a
// short description. The fallback list keeps its 16 seven-line cells at its head, and a list that
// meets every line its first 16 cells. The tables family plays such tables; the climber's children
// are made of them.
std::string mutate(GameData &data, std::mt19937 &rng);

// Swaps lines a and b of the scan's order.
void swapLines(GameData &data, int a, int b);

} // namespace ttt::bench
