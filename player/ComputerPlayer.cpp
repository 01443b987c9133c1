/*
 * Runs the computer's turn. analyze() sums each line of state_.board into linesum and then scans
 * the pattern rows through matchRow(), which leaves patnum and choice. decide() calls analyze()
 * first, turns those two values into a Decision and keeps it in decision_. mymove() applies that
 * Decision to state_ and view_. lineHolds() is the membership test that matchRow() uses to tie its
 * nested lines together.
 */
#include "player/ComputerPlayer.h"

namespace ttt {

// For example, 123 becomes " 123" and -5 stays "-5".
std::string coordText(int16 coordinate) {
    // Numbers in messages carry a blank where a minus sign would stand.
    return (coordinate >= 0 ? " " : "") + std::to_string(coordinate);
}

bool ComputerPlayer::lineHolds(int line, int cell) const {
    for (int j = 4 * line - 3; j <= 4 * line; ++j)
        if (data_.lines(j) == cell)
            return true;
    return false;
}

bool ComputerPlayer::matchRow(int a, int b, int c) {
    const auto &board = state_.board;
    for (int L1 = 1; L1 <= kLines; ++L1) {
        if (linesum(L1) != a)
            continue;
        // Rows 1 and 2 match on the sum alone, even with no empty cell on the line, so choice
        // holds a line number here rather than a cell.
        if (patnum <= 2) {
            choice = static_cast<int16>(L1);
            return true;
        }
        for (int j = 4 * L1 - 3; j <= 4 * L1; ++j) {
            const int16 X = data_.lines(j);
            if (board(X) != kEmpty)
                continue;
            // With b negative, the first empty cell of the first line whose sum is a is taken.
            if (b < 0) {
                choice = X;
                return true;
            }
            for (int L2 = 1; L2 <= kLines; ++L2) {
                // L2 must be a different line that still passes through X.
                if (linesum(L2) != b || L2 == L1 || !lineHolds(L2, X))
                    continue;
                if (c < 0) {
                    choice = X;
                    return true;
                }
                // second may be X itself, since X is empty and lies on L2.
                for (int i = 4 * L2 - 3; i <= 4 * L2; ++i) {
                    const int16 second = data_.lines(i);
                    if (board(second) != kEmpty)
                        continue;
                    for (int L3 = 1; L3 <= kLines; ++L3) {
                        if (linesum(L3) == c && L3 != L1 && L3 != L2 && lineHolds(L3, second)) {
                            choice = X;
                            return true;
                        }
                    }
                }
            }
        }
    }
    return false;
}

void ComputerPlayer::analyze() {
    for (int L = 1; L <= kLines; ++L) {
        int sum = 0;
        for (int j = 4 * L - 3; j <= 4 * L; ++j)
            sum += state_.board(data_.lines(j));
        linesum(L) = static_cast<int16>(sum);
    }
    for (int k = 1; k <= kPatternRows; ++k) {
        patnum = static_cast<int16>(k);
        const int a = data_.patterns(1, k);
        if (a < 0)
            continue;
        if (matchRow(a, data_.patterns(2, k), data_.patterns(3, k)))
            return;
    }
    choice = 0;
}

Decision ComputerPlayer::decide() {
    analyze();
    Decision d;
    // patnum 1 is the user's finished line and patnum 2 the line the computer can finish; choice
    // is a line here.
    if (patnum <= 2) {
        d.outcome = patnum <= 1 ? Decision::Outcome::UserWins : Decision::Outcome::ComputerWins;
        d.line = choice;
        d.row = patnum;
        return decision_ = d;
    }
    if (choice >= 1) {
        d.row = patnum;
    } else {
        bool found = false;
        // The first fallback cell whose board value is below 1 is taken. If none qualifies, choice
        // is left at the last fallback cell read.
        for (int i = 1; i <= kPrefCells && !found; ++i) {
            choice = data_.prefcells(i);
            found = state_.board(choice) < 1;
        }
        if (!found) {
            d.outcome = Decision::Outcome::Tie; // even with empty cells left elsewhere
            return decision_ = d;
        }
    }
    d.outcome = Decision::Outcome::Move;
    d.cell = choice;
    // The board has not changed yet, so a count of 1 means the chosen cell is the last empty one.
    int empty = 0;
    for (int k = 1; k <= kCells; ++k)
        empty += state_.board(k) == kEmpty;
    d.lastCell = empty == 1;
    return decision_ = d;
}

void ComputerPlayer::mymove() {
    const Decision d = decide();
    if (d.outcome == Decision::Outcome::UserWins || d.outcome == Decision::Outcome::ComputerWins) {
        std::string coords;
        for (int i = 1; i <= 4; ++i) {
            // 4 * (d.line - 1) + i runs through entries 4L-3 to 4L, the same layout that
            // lineHolds() reads.
            wincells(i) = data_.lines(4 * (d.line - 1) + i);
            wincoords(i) = cellcoord(wincells(i));
            coords += coordText(wincoords(i));
        }
        // On a user win nothing is drawn, and the status colour is not touched.
        if (d.outcome == Decision::Outcome::UserWins) {
            view_.setStatusCaption("you win on " + coords);
            state_.gameover = 1;
            return;
        }
        view_.setStatusCaption("I win on " + coords);
        view_.setStatusColor(kGreen);
        // The win is drawn as four green O over the line, the still-empty cell included, while
        // state_.board stays as it was.
        state_.drawmark = "O";
        state_.drawcolor = kGreen;
        for (int i = 1; i <= 4; ++i) {
            state_.drawcell = wincells(i);
            view_.graph(state_);
        }
        state_.gameover = 1;
        return;
    }
    if (d.outcome == Decision::Outcome::Tie) {
        view_.setStatusCaption("tie game");
        state_.gameover = 1;
        return;
    }

    state_.board(d.cell) = kComputer;
    view_.setStatusCaption("my move is " + coordText(cellcoord(d.cell)));
    state_.drawmark = "O";
    state_.drawcolor = kRed;
    state_.drawcell = d.cell;
    view_.graph(state_);
    state_.lastmymove = d.cell;

    // A move into the last empty cell ends the game; otherwise it would wait for a move that
    // cannot be made.
    if (d.lastCell) {
        view_.setStatusCaption("tie game");
        state_.gameover = 1;
    }
}

} // namespace ttt
