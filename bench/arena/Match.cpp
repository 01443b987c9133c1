/*
 * Plays single games and whole matches between a table-driven computer and an opponent, and sums
 * their results. playTurns is the loop under every table game, which playGame feeds with an
 * Opponent's choices and an optional observer. playSeatGame pits the same user against a second
 * Opponent in the computer's seat, with its own win check. playMatch seeds each game with gameRng
 * from the match seed and the game's number, then adds each GameRecord to a Tally. onThreads runs
 * one piece of work on several threads at once.
 */
#include "bench/arena/Match.h"

#include "player/ComputerPlayer.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace ttt::bench {

GameRecord playTurns(const GameData &data, bool userOpens, const Opening *opening, bool timed,
                     const std::function<int(const Board &)> &userMove,
                     const std::function<void(const Decision &)> &turn) {
    GameState state;
    SilentView view;
    ComputerPlayer computer(data, state, view);
    GameRecord r;
    // The opening's two marks are set straight on the board, so they count toward moves but not
    // toward the computer's turns.
    if (opening) {
        state.board(opening->computer) = kComputer;
        state.board(opening->answer) = kUser;
    }
    const auto computerTurn = [&] {
        const auto start = std::chrono::steady_clock::now();
        computer.mymove();
        if (timed) {
            const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
            r.turnNanos += ns;
            r.worstTurnNanos = std::max(r.worstTurnNanos, ns);
        }
        const Decision &d = computer.decision();
        ++r.turns;
        // Row numbers index the counts directly, and a decision with row 0 goes to the last slot,
        // kPatternRows + 1.
        ++r.rows[d.row == 0 ? kPatternRows + 1 : static_cast<std::size_t>(d.row)];
        if (turn)
            turn(d);
    };
    // The computer moves first when the user does not open, and also after an opening, where the
    // user's answer is already on the board.
    if (!userOpens || opening)
        computerTurn();
    // Each pass ends with the computer's turn, and that turn is what sets gameover, also when the
    // user's own move completed a line.
    while (state.gameover == 0) {
        if (state.boardFull())
            throw std::logic_error("the game goes on with a full board");
        const int m = userMove(state.board);
        if (m < 1 || m > kCells || state.board(m) != kEmpty)
            throw std::logic_error("an opponent chose an occupied cell");
        state.board(m) = kUser;
        computerTurn();
    }
    // Moves are counted from the final board rather than during play, so an opening's two marks
    // are included.
    for (int k = 1; k <= kCells; ++k)
        r.moves += state.board(k) != kEmpty;
    switch (computer.decision().outcome) {
    case Decision::Outcome::UserWins:
        r.outcome = Outcome::UserWins;
        break;
    case Decision::Outcome::ComputerWins:
        r.outcome = Outcome::ComputerWins;
        ++r.moves; // the winning cell is drawn, not entered
        break;
    default:
        r.outcome = Outcome::Tie;
        r.openTie = state.lineStillOpen();
    }
    return r;
}

GameRecord playGame(const GameData &data, Opponent &user, bool userOpens, std::mt19937 &rng, bool timed,
                    MoveObserver *observer, const Opening *opening) {
    // The user's member for this game is drawn from the game's source before any move, so
    // replaying gameRng for the same game gives the same member.
    user.newGame(rng);
    return playTurns(
        data, userOpens, opening, timed,
        [&](const Board &board) {
            const int m = user.choose(board, rng);
            if (observer)
                observer->userMoved(m);
            return m;
        },
        [&](const Decision &d) {
            if (observer)
                observer->computerTurn(d);
        });
}

GameRecord playSeatGame(Opponent &seat, Opponent &user, bool userOpens, std::mt19937 &rng) {
    user.newGame(rng);
    // The seat draws its member and moves from a source seeded by one draw of the game's, made
    // after the user's member is drawn, so that draw leaves the user's member unchanged.
    std::mt19937 own(static_cast<std::uint32_t>(rng()));
    seat.newGame(own);
    Board board{};
    GameRecord r;
    // With no opening here, r.moves is also the number of filled cells, so the loop stops at a
    // full board.
    for (bool userMoves = userOpens; r.moves < kCells; userMoves = !userMoves) {
        int m;
        if (userMoves) {
            m = user.choose(board, rng);
        } else {
            m = seat.choose(board, own);
            ++r.turns;
        }
        if (m < 1 || m > kCells || board(m) != kEmpty)
            throw std::logic_error("a player chose an occupied cell");
        board(m) = userMoves ? kUser : kComputer;
        ++r.moves;
        // A Position is rebuilt from the whole board after each move, and completed checks only
        // the lines through the new mark.
        if (Position(board).completed(m)) {
            r.outcome = userMoves ? Outcome::UserWins : Outcome::ComputerWins;
            return r;
        }
    }
    return r; // a full board without a line: a tie
}

void Tally::add(const GameRecord &g) {
    ++games;
    wins += g.outcome == Outcome::ComputerWins;
    losses += g.outcome == Outcome::UserWins;
    ties += g.outcome == Outcome::Tie;
    openTies += g.openTie;
    moves += g.moves;
    turns += g.turns;
    turnNanos += g.turnNanos;
    worstTurnNanos = std::max(worstTurnNanos, g.worstTurnNanos);
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] += g.rows[k];
}

// Counts add up, while the worst turn time is the larger of the two.
void Tally::add(const Tally &t) {
    games += t.games;
    wins += t.wins;
    losses += t.losses;
    ties += t.ties;
    openTies += t.openTies;
    moves += t.moves;
    turns += t.turns;
    turnNanos += t.turnNanos;
    worstTurnNanos = std::max(worstTurnNanos, t.worstTurnNanos);
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] += t.rows[k];
}

Tally playMatch(const GameData &data, const std::string &opponent, bool userOpens, int games, std::uint64_t seed,
                bool timed, int first, const Opening *opening, const std::string &seat) {
    auto user = makeOpponent(opponent);
    if (!user)
        throw std::invalid_argument("unknown opponent: " + opponent);
    auto reference = seat.empty() ? nullptr : makeOpponent(seat);
    if (!seat.empty() && !reference)
        throw std::invalid_argument("unknown player: " + seat);
    // The reference player is written for the user's side, so it is wrapped to see the board with
    // the marks swapped and play as O.
    if (reference)
        reference = playingO(std::move(reference));
    Tally t;
    for (int i = first; i < first + games; ++i) {
        // Each game's source depends only on the seed, its number and who opens, so a match played
        // in parts with `first` gives the same games as one run.
        std::mt19937 rng = gameRng(seed, i, userOpens);
        t.add(reference ? playSeatGame(*reference, *user, userOpens, rng)
                        : playGame(data, *user, userOpens, rng, timed, nullptr, opening));
    }
    return t;
}

// The calling thread does one share itself, so a count of 1 or less starts no thread and runs work
// once here; work must split the load itself, as studyReplies does with an atomic job counter.
void onThreads(int threads, const std::function<void()> &work) {
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto &t : pool)
        t.join();
}

std::mt19937 gameRng(std::uint64_t seed, int game, bool userOpens) {
    // seed_seq takes 32-bit words, so the 64-bit seed goes in as its low and high halves, followed
    // by the game number and the opener flag.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      static_cast<std::uint32_t>(game), static_cast<std::uint32_t>(userOpens)};
    return std::mt19937(seq);
}

} // namespace ttt::bench
