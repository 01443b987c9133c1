/*
 * Checks that decide whether a candidate table may be played and written, and the reordering that
 * moves one board's choice. scanChoice runs the game's ComputerPlayer on a bare state with a
 * silent view, and the other routines build on it. steer compares its answer before and after each
 * line reordering, and imageChoices asks it on every cube image of a board. usable combines the
 * game's own checkData with tieSafe and the two fallback rules, and loadStart applies it to a
 * search's first table.
 */
#include "bench/search/Candidates.h"

#include "bench/arena/Match.h"
#include "bench/arena/Position.h"
#include "model/Cells.h"
#include "model/DataFile.h"
#include "player/ComputerPlayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

namespace ttt::bench {

bool sevenLineCellsFirst(const GameData &data) {
    // Indexed by cell number, so slot 0 stays unused; a cell met twice among the first
    // kSevenLineCells entries fails the check.
    std::array<bool, kCells + 1> seen{};
    for (int i = 1; i <= kSevenLineCells; ++i) {
        const int cell = data.prefcells(i);
        if (!onSevenLines(cell) || seen[static_cast<std::size_t>(cell)])
            return false;
        seen[static_cast<std::size_t>(cell)] = true;
    }
    return true;
}

bool fallbackMeetsEveryLine(const GameData &data) {
    std::array<bool, kCells + 1> fallback{}; // a table not checked yet may hold any number
    // Out-of-range entries are skipped rather than used as indices, so a table holding any numbers
    // gets an answer instead of an out-of-bounds read.
    const auto inRange = [](int cell) { return cell >= 1 && cell <= kCells; };
    for (int i = 1; i <= kPrefCells; ++i)
        if (inRange(data.prefcells(i)))
            fallback[static_cast<std::size_t>(data.prefcells(i))] = true;
    for (int L = 1; L <= kLines; ++L) {
        bool met = false;
        // Line L's cells are entries 4L-3 to 4L of lines; for L = 2, entries 5 to 8.
        for (int j = 4 * L - 3; j <= 4 * L; ++j)
            met = met || (inRange(data.lines(j)) && fallback[static_cast<std::size_t>(data.lines(j))]);
        if (!met)
            return false;
    }
    return true;
}

bool tieSafe(const GameData &data) {
    for (int sum : {0, 1, 2, 3, 5, 10}) {
        bool covered = false;
        // Rows 1 and 2 are not searched, and the loop stops at the first row whose a equals the
        // sum with b negative.
        for (int k = 3; k <= kPatternRows && !covered; ++k)
            covered = data.patterns(1, k) == sum && data.patterns(2, k) < 0;
        // Only the empty line, sum 0, may be covered by the fallback list instead of a row.
        if (!covered && !(sum == 0 && fallbackMeetsEveryLine(data)))
            return false;
    }
    return true;
}

namespace {

Line cellsOf(const GameData &d, int L) {
    Line cells;
    for (int i = 0; i < 4; ++i)
        cells[static_cast<std::size_t>(i)] = d.lines(4 * L - 3 + i);
    return cells;
}

} // namespace

int scanChoice(const GameData &data, const Table<int16, kCells> &board) {
    GameState state;
    state.board = board;
    SilentView view;
    const Decision d = ComputerPlayer(data, state, view).decide();
    // A move whose row is 0 came from no pattern row, so it also gives 0, and steer refuses such a
    // board.
    return d.outcome == Decision::Outcome::Move && d.row > 0 ? d.cell : 0;
}

bool steer(GameData &data, const Table<int16, kCells> &board, int cell, std::mt19937 &rng) {
    const int now = scanChoice(data, board);
    if (now == 0 || now == cell || board(cell) != kEmpty)
        return false;
    std::vector<int> through;
    for (int L = 1; L <= kLines; ++L) {
        const Line line = cellsOf(data, L);
        if (std::find(line.begin(), line.end(), cell) != line.end())
            through.push_back(L);
    }
    std::shuffle(through.begin(), through.end(), rng);
    for (int L : through) {
        GameData t = data;
        Line line = cellsOf(t, L);
        const auto at = std::find(line.begin(), line.end(), cell);
        // Moves the cell to the front and keeps the rest in order: a, b, cell, d becomes cell, a,
        // b, d.
        std::rotate(line.begin(), at, at + 1);
        for (int i = 0; i < 4; ++i)
            t.lines(4 * L - 3 + i) = static_cast<int16>(line[static_cast<std::size_t>(i)]);
        GameData front = t;
        for (int k = L; k > 1; --k)
            swapLines(front, k, k - 1);
        // Besides skipping lines that cannot help, this check is what makes the loop below end:
        // after L-1 swaps t equals front, where the scan takes the cell.
        if (scanChoice(front, board) != cell)
            continue; // not even first in the scan: a candidate of no deciding row through this line
        // Up one place at a time, to the first place where the scan takes it (the front at worst).
        for (int k = L;; swapLines(t, k, k - 1), --k)
            if (scanChoice(t, board) == cell) {
                data = t;
                return true;
            }
    }
    return false;
}

std::vector<int> imageChoices(const GameData &data, const Table<int16, kCells> &board, std::mt19937 &rng) {
    const int now = scanChoice(data, board);
    std::vector<int> out;
    for (const CellMap &m : cubeMaps()) {
        Table<int16, kCells> turned;
        for (int k = 1; k <= kCells; ++k)
            turned(m[static_cast<std::size_t>(k)]) = board(k);
        const int there = scanChoice(data, turned);
        if (there == 0)
            continue;
        // Finds the board cell that the map sends to the chosen one: if m[5] is 12 and the scan
        // takes 12 on the turned board, back is 5.
        int back = 1;
        while (m[static_cast<std::size_t>(back)] != there)
            ++back;
        if (back != now && std::find(out.begin(), out.end(), back) == out.end())
            out.push_back(back);
    }
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

bool usable(const GameData &data) {
    return checkData(data, "candidate").empty() && tieSafe(data) &&
           (sevenLineCellsFirst(data) || fallbackMeetsEveryLine(data));
}

std::optional<GameData> loadStart(const std::string &path, std::string &error) {
    LoadResult r = readDataFile(path);
    if (r.data && usable(*r.data))
        return *r.data;
    // A file that loads but fails usable gets the rule it broke; one that does not load keeps the
    // reader's error.
    error = r.data ? path + ": must be tie-safe, with the 16 seven-line cells first in its fallback list or a "
                            "fallback list that meets every line"
                   : r.error;
    return std::nullopt;
}

void writeTable(const GameData &data, const std::string &path) {
    const std::string tmp = path + ".tmp";
    std::ofstream out(tmp);
    out << formatData(data);
    // Closed before the check, so buffered text is flushed and a failed write shows in the stream
    // state before the rename can replace the table.
    out.close();
    if (!out || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str()); // a half-written table must not take the place of a whole one
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace ttt::bench
