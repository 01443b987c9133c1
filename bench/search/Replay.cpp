/*
 * Replays one game for a table. While the table's answers match an earlier log, the user's moves
 * are read from that log. From the first differing answer on, they come from an opponent built for
 * the game. Every user move draws from a generator seeded by seed, game, opening and move number,
 * so no move's draws depend on how many draws earlier moves made.
 */
#include "bench/search/Replay.h"

#include <memory>

namespace ttt::bench {

namespace {

std::mt19937 moveRng(const ReplayGame &g, int move) {
    std::seed_seq seq{static_cast<std::uint32_t>(g.seed), static_cast<std::uint32_t>(g.seed >> 32),
                      static_cast<std::uint32_t>(g.game), static_cast<std::uint32_t>(g.userOpens),
                      static_cast<std::uint32_t>(move) + 1000u};
    return std::mt19937(seq);
}

} // namespace

GameLog replay(const GameData &data, const ReplayGame &g, const GameLog *before, bool *diverged) {
    std::unique_ptr<Opponent> user; // made only once the game leaves the log
    GameLog log;
    bool following = before != nullptr;
    const auto userMove = [&](const Board &board) {
        const std::size_t i = log.moves.size();
        int m;
        if (following) {
            m = before->moves[i];
        } else {
            if (!user) {
                user = makeOpponent(g.opponent);
                // The member that newGame draws depends only on the game's seed, number and
                // opening, not on where the log diverged.
                std::mt19937 rng = gameRng(g.seed, g.game, g.userOpens);
                user->newGame(rng);
            }
            std::mt19937 rng = moveRng(g, static_cast<int>(i));
            m = user->choose(board, rng);
        }
        log.moves.push_back(m);
        return m;
    };
    const auto turn = [&](const Decision &d) {
        using O = Decision::Outcome;
        // Encodes each computer turn: a turn that does not end the game is its cell, a user win
        // 100, a computer win 200, any other end 300.
        const int kind = !d.endsGame() ? 0 : d.outcome == O::UserWins ? 1 : d.outcome == O::ComputerWins ? 2 : 3;
        log.moves.push_back(kind * 100 + (kind == 0 ? d.cell : 0));
        const std::size_t i = log.moves.size() - 1;
        // Once an entry differs or the old log runs out, following stays false for the rest of the
        // game.
        following = following && i < before->moves.size() && before->moves[i] == log.moves[i];
    };
    log.outcome = playTurns(data, g.userOpens, nullptr, false, userMove, turn).outcome;
    if (diverged)
        *diverged = before == nullptr || !following;
    return log;
}

} // namespace ttt::bench
