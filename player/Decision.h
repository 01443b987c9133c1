#pragma once

#include "model/Cells.h"

namespace ttt {

// What one turn of the computer decided, read off the pattern search once. mymove() applies it;
// whatever watches the computer play (the strength bench) reads it instead of the status caption.
struct Decision {
    enum class Outcome { UserWins, ComputerWins, Tie, Move };
    Outcome outcome = Outcome::Tie;
    int16 line = 0;         // the completed line, on a win
    int16 cell = 0;         // the cell taken, on a move
    int16 row = 0;          // the pattern row that matched; 0 where the fallback cells or the tie decided
    bool lastCell = false;  // the move fills the board, which ends the game in a tie
    bool endsGame() const { return outcome != Outcome::Move || lastCell; }
};

} // namespace ttt
