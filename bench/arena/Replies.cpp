/*
 * Measures how a table does after each possible answer to its opening move, and prints the results
 * grouped by symmetry. studyReplies finds the opening by letting the table move on an empty board.
 * It then plays a match for every other cell and every opponent from that opening, recording how
 * often the user won. formatReplies groups the cells that the cube maps fixing the opening send
 * into one another, and averages losses over the answers on seven lines.
 */
#include "bench/arena/Replies.h"

#include "bench/arena/Position.h"
#include "player/ComputerPlayer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>

namespace ttt::bench {

namespace {

// A fresh game holding only the user's cell, or no mark for 0, so the result is the table's first
// move from that position, read back from state.lastmymove.
int tableReply(const GameData &data, int user) {
    GameState state;
    SilentView view;
    ComputerPlayer computer(data, state, view);
    if (user)
        state.board(user) = kUser;
    computer.mymove();
    return state.lastmymove;
}

std::string coord(int cell) { return cell ? std::to_string(cellcoord(static_cast<int16>(cell))) : "none"; }

} // namespace

ReplyStudy studyReplies(const GameData &data, const std::vector<std::string> &opponents, int games,
                        std::uint64_t seed, int threads) {
    // loss is indexed by cell 1 to kCells, then by opponent; the opening's own row stays all
    // zeros, since it gets no jobs.
    ReplyStudy s{tableReply(data, 0), opponents, std::vector<std::vector<double>>(kCells + 1)};
    std::vector<std::pair<int, std::size_t>> jobs;
    for (int u = 1; u <= kCells; ++u) {
        s.loss[static_cast<std::size_t>(u)].resize(opponents.size());
        for (std::size_t o = 0; o < opponents.size() && u != s.opening; ++o)
            jobs.emplace_back(u, o);
    }
    std::atomic<std::size_t> next{0};
    // Each thread takes the next job index from the atomic counter until none are left, and each
    // job writes its own slot of loss, so no two threads share one.
    onThreads(threads, [&] {
        for (std::size_t j; (j = next++) < jobs.size();) {
            const auto [u, o] = jobs[j];
            const Opening opening{s.opening, u};
            // userOpens false with the opening means the computer has opened and the user answered
            // u, so play goes on with the computer's turn; every job uses the same seed and first
            // game 0, so all answers meet the same game sources.
            const Tally t = playMatch(data, opponents[o], false, games, seed, false, 0, &opening);
            // loss holds the percentage of games the user won: 3 losses in 200 games gives 1.5.
            s.loss[static_cast<std::size_t>(u)][o] = 100.0 * static_cast<double>(t.losses) / static_cast<double>(t.games);
        }
    });
    return s;
}

std::string formatReplies(const ReplyStudy &s) {
    std::vector<const CellMap *> fixing;
    for (const CellMap &m : cubeMaps())
        if (m[static_cast<std::size_t>(s.opening)] == s.opening)
            fixing.push_back(&m);
    std::string out = "computer's first move " + coord(s.opening) + "; answers alike under the " +
                      std::to_string(fixing.size()) + " maps that keep it:\n";
    std::vector<double> played(s.opponents.size()), best(s.opponents.size());
    int onSeven = 0;
    std::set<int> seen{s.opening};
    char buf[64];
    for (int u = 1; u <= kCells; ++u) {
        if (seen.count(u))
            continue;
        std::set<int> alike;
        // The identity map is among them, so alike always holds u; the whole class is marked seen,
        // so each class prints once, in ascending cell order.
        for (const CellMap *m : fixing)
            alike.insert((*m)[static_cast<std::size_t>(u)]);
        seen.insert(alike.begin(), alike.end());
        const bool seven = onSevenLines(u); // the maps keep how many lines a cell lies on
        for (std::size_t o = 0; o < s.opponents.size(); ++o) {
            out += s.opponents[o] + ":";
            double sum = 0, least = 100;
            for (int v : alike) {
                const double l = s.loss[static_cast<std::size_t>(v)][o];
                std::snprintf(buf, sizeof buf, " %s %.1f", coord(v).c_str(), l);
                out += buf;
                sum += l;
                least = std::min(least, l);
            }
            if (seven) {
                played[o] += sum;
                // best scores every answer in the class as if it did as well as the class's best
                // one, so the summary compares actual play with always choosing each class's best
                // answer.
                best[o] += least * static_cast<double>(alike.size());
            }
            out += "\n";
        }
        if (seven)
            onSeven += static_cast<int>(alike.size());
    }
    for (std::size_t o = 0; o < s.opponents.size(); ++o) {
        // Both averages are per answer on seven lines, dividing by onSeven, the number of such
        // answers other than the opening.
        std::snprintf(buf, sizeof buf, "%s, answers on seven lines: as played %.1f, ", s.opponents[o].c_str(),
                      played[o] / onSeven);
        out += buf;
        std::snprintf(buf, sizeof buf, "each class as its best %.1f\n", best[o] / onSeven);
        out += buf;
    }
    return out;
}

} // namespace ttt::bench
