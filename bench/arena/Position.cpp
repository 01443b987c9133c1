/*
 * Keeps the cube's lines and a board with per-line mark counts for the reference opponents, plus
 * queries built on them. Geometry is computed once from straightLines and maps each cell to the
 * lines through it. Position updates its counts in play and undo through that map, and the win,
 * threat and fork queries read only those counts and the cells. cubeMaps builds the cube's cell
 * maps once, on first use.
 */
#include "bench/arena/Position.h"

namespace ttt::bench {

const Geometry &Geometry::get() {
    // A local static, built on the first call; C++ runs that initialisation once even when several
    // threads call at the same time.
    static const Geometry g = [] {
        Geometry out;
        out.lines = straightLines();
        for (int i = 0; i < kLines; ++i)
            for (int cell : out.lines[static_cast<std::size_t>(i)])
                out.through[static_cast<std::size_t>(cell)].push_back(i);
        return out;
    }();
    return g;
}

Position::Position(const Board &board) {
    for (int k = 1; k <= kCells; ++k)
        if (board(k) != kEmpty)
            play(k, board(k));
}

void Position::play(int cell, int16 side) {
    cells[static_cast<std::size_t>(cell)] = side;
    // Any side other than kUser is counted in o.
    for (int line : Geometry::get().through[static_cast<std::size_t>(cell)])
        ++(side == kUser ? x : o)[static_cast<std::size_t>(line)];
}

void Position::undo(int cell) {
    // The side is read before the cell is cleared, so undo must follow a play on the same cell.
    const int16 side = cells[static_cast<std::size_t>(cell)];
    cells[static_cast<std::size_t>(cell)] = kEmpty;
    for (int line : Geometry::get().through[static_cast<std::size_t>(cell)])
        --(side == kUser ? x : o)[static_cast<std::size_t>(line)];
}

int Position::gap(int line) const {
    // A line with mixed marks or fewer than three of one side gives 0 without its cells being
    // looked at.
    if (!((xs(line) == 3 && os(line) == 0) || (os(line) == 3 && xs(line) == 0)))
        return 0;
    for (int cell : Geometry::get().lines[static_cast<std::size_t>(line)])
        if (empty(cell))
            return cell;
    return 0;
}

bool Position::completed(int cell) const {
    const int16 side = cells[static_cast<std::size_t>(cell)];
    for (int line : Geometry::get().through[static_cast<std::size_t>(cell)])
        if (count(line, side) == 4)
            return true;
    return false;
}

Board swapSides(const Board &board) {
    Board out;
    for (int k = 1; k <= kCells; ++k)
        out(k) = board(k) == kEmpty ? kEmpty : other(board(k));
    return out;
}

std::vector<int> winningCells(const Position &p, int16 side) {
    std::vector<int> out;
    for (int line = 0; line < kLines; ++line)
        if (p.count(line, side) == 3 && p.count(line, other(side)) == 0)
            out.push_back(p.gap(line));
    return out;
}

int threatsMade(const Position &p, int cell, int16 side) {
    int n = 0;
    for (int line : Geometry::get().through[static_cast<std::size_t>(cell)])
        n += p.count(line, side) == 2 && p.count(line, other(side)) == 0;
    return n;
}

const std::vector<CellMap> &cubeMaps() {
    static const std::vector<CellMap> maps = [] {
        // With the reversal 4321 applied per axis, these give all 8 orders that commute with it.
        const int orders[4][4] = {{1, 2, 3, 4}, {1, 3, 2, 4}, {2, 1, 4, 3}, {3, 1, 4, 2}};
        const int axes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        std::vector<CellMap> out;
        for (const auto &order : orders)
            for (const auto &axis : axes)
                for (int flips = 0; flips < 8; ++flips) {
                    CellMap m{};
                    for (int k = 1; k <= kCells; ++k) {
                        // The zero-based coordinates are the digits of k - 1 in base 4, most
                        // significant first: cell 1 is (0,0,0) and cell 64 is (3,3,3).
                        const int from[3] = {(k - 1) / 16, (k - 1) / 4 % 4, (k - 1) % 4};
                        int to[3];
                        for (int i = 0; i < 3; ++i) {
                            // Output axis i takes the coordinate of input axis axis[i], reorders
                            // it through order, and bit i of flips reverses it: with identity
                            // order and axes and flips 1, cell 1 goes to 16*3 + 1 = 49.
                            const int v = order[from[axis[i]]] - 1;
                            to[i] = flips >> i & 1 ? 3 - v : v;
                        }
                        m[static_cast<std::size_t>(k)] = 16 * to[0] + 4 * to[1] + to[2] + 1;
                    }
                    // 4 orders times 6 axis permutations times 8 flip sets make 192 maps, and the
                    // first, all identities, sends each cell to itself.
                    out.push_back(m);
                }
        return out;
    }();
    return maps;
}

std::vector<int> forkCells(const Position &p, int16 side) {
    std::vector<int> out;
    for (int k = 1; k <= kCells; ++k)
        if (p.empty(k) && threatsMade(p, k, side) >= 2)
            out.push_back(k);
    return out;
}

} // namespace ttt::bench
