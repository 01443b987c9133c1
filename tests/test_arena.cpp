#include "TestBoards.h"
#include "bench/arena/Match.h"
#include "bench/arena/Report.h"
#include "bench/arena/Rule.h"
#include "bench/arena/opponents/Players.h"
#include "bench/search/Candidates.h"
#include "bench/search/Panel.h"
#include "bench/search/Replay.h"
#include "model/DataFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <numeric>
#include <set>

namespace ttt::bench {
namespace {

GameData shipped() { return *readDataFile(TTT_SHIPPED_DATA).data; }

struct Must {
    const char *why, *board;
    int cell;
    std::vector<std::string> who;
};

const std::vector<std::string> kAll = {"greedy", "forks", "threats", "alphabeta:1", "alphabeta:3", "heuristics",
                                       "forklevel", "forklevel#7", "searchers", "searchers#2", "shallow", "deep", "mcts"};

// Boards found by brute force: a cell each player must take, whatever member a family draws.
const Must kMust[] = {
    {"completes its own line first", "XXX.|....|....|....  OOO.|....|....|....  ....|....|....|....  ....|....|....|....", 4,
     {"greedy", "forks", "threats", "alphabeta:1", "alphabeta:3", "heuristics", "forklevel", "searchers", "deep", "mcts",
      "tables"}},
    {"blocks three O", "X...|X...|....|....  OOO.|....|....|....  ....|....|....|....  ....|....|....|....", 20, kAll},
    {"makes a double threat", "....|....|O..X|....  ....|....|O.X.|....  ....|....|....|..O.  ....|....|.X.X|....", 57,
     {"forks", "threats", "alphabeta:3", "forklevel", "forklevel#3", "deep"}},
    {"starts a forcing chain", "O..X|....|X.O.|....  ...X|.X..|X...|....  ....|..O.|.O.X|....  ....|...X|OO..|.O..", 64,
     {"threats", "threats:2"}},
    {"blocks the computer's double-threat cell", "....|OO..|....|...X  ....|X.O.|..X.|....  ....|.O..|....|....  ..X.|....|....|....",
     8, {"forks"}},
};

TEST(Opponents, EveryMemberWinsAndBlocksTheForkersForkFamiliesOpenAnywhere) {
    for (const Must &m : kMust)
        for (const std::string &name : m.who)
            for (std::uint32_t seed = 0; seed < 8; ++seed) {
                auto player = makeOpponent(name);
                std::mt19937 rng(seed);
                player->newGame(rng);
                GameState s;
                test::setBoard(s, m.board);
                EXPECT_EQ(player->choose(s.board, rng), m.cell) << name << " " << m.why << ", seed " << seed;
            }
    // That chain is two moves long: a player that looks one move ahead does not see it.
    GameState s;
    test::setBoard(s, kMust[3].board);
    std::mt19937 rng(1);
    EXPECT_NE(makeOpponent("threats:1")->choose(s.board, rng), kMust[3].cell);
    EXPECT_FALSE(makeOpponent("nobody") || makeOpponent("forks#1") || makeOpponent("forklevel#") || makeOpponent("forklevel#x"));
    // A family opens on most of the 64 cells over many games, so no table meets only the openings it
    // was tuned on; a fixed player opens only on the cells it likes best. 60 draws from anywhere would
    // show some 39 cells, 150 draws 57: a family gets 150.
    for (const char *name : {"forklevel", "searchers", "shallow", "alphabeta:3", "forks"}) {
        auto player = makeOpponent(name);
        std::set<int> firsts;
        for (std::uint32_t seed = 0; seed < (isFamily(name) ? 150u : 60u); ++seed) {
            std::mt19937 rng(seed);
            player->newGame(rng);
            firsts.insert(player->choose(Board{}, rng));
        }
        EXPECT_EQ(isFamily(name), firsts.size() > 32) << name << " opened on " << firsts.size() << " cells";
    }
}

// The tables family draws by index, so its list must not follow the directory's order, which
// differs from one file system to the next (tmpfs lists the newest file first, ext4 by a hash).
TEST(Opponents, StoredTablesAreTakenInNameOrder) {
    const auto files = tableFiles(TTT_BENCH_TABLES);
    EXPECT_TRUE(files.size() > 2 && std::is_sorted(files.begin(), files.end()));
}

// Games follow the rules and repeat exactly, and a panel's score is the same however its games are
// split between threads.
TEST(Match, RepeatableWithinTheRulesAndAlikeOnAnyThreads) {
    const GameData data = shipped();
    for (const char *name : {"random", "heuristics", "searchers", "tables", "mcts"}) {
        const Tally a = playMatch(data, name, true, 3, 42);
        EXPECT_EQ(a.moves, playMatch(data, name, true, 3, 42).moves) << name;
        // Every user mark is answered by one turn; the last turn ends the game, with the winning
        // cell counted when the computer wins. Each turn is put down to one row, or to none.
        EXPECT_TRUE(a.wins + a.losses + a.ties == 3 && a.openTies == 0 && a.moves == 2 * a.turns - a.games + a.wins &&
                    std::accumulate(a.rows.begin(), a.rows.end(), 0L) == a.turns && a.rows[0] == 0) << name;
    }
    // No row matches the empty board: the computer's opening is a fallback cell's, not row 14's.
    EXPECT_EQ(playMatch(data, "random", false, 1, 1).rows[kPatternRows + 1], 1);
    std::vector<Tally> one, two;
    const Panel panel = parsePanel("forks*2,heuristics", 3);
    EXPECT_EQ(panelScore(data, panel, 5, 13, 1, &one), panelScore(data, panel, 5, 13, 2, &two));
    EXPECT_EQ(one[0].moves, playMatch(data, "forks", true, 13, 3, false, 5).moves);
    EXPECT_THROW(heldOutPanels("forklevel#2", "forklevel#2", 1), std::invalid_argument); // a family may be on both
    // A member range is one entry per member and opening, each with the range's weights.
    const Panel range = parsePanel("searchers#9-11*0.25/0,forks", 1);
    ASSERT_EQ(range.entries.size(), 5U);
    EXPECT_TRUE(range.entries[0].opponent == "searchers#9" && range.entries[2].opponent == "searchers#11" &&
                range.entries[2].userOpens && range.entries[2].weight == 0.25 && range.entries[3].opponent == "forks");
    for (const char *bad : {"searchers#9-", "searchers#11-9", "searchers#9-x", "forks*", "forks*2x", "forks*-1", "forks*1/"})
        EXPECT_THROW(parsePanel(bad, 1), std::invalid_argument) << bad;
    // Dealt out in parts, a match still adds up to the games of one match.
    const auto all = playAll(data, {{"forks", true}, {"greedy", false}}, 40, 11, 2, false);
    EXPECT_TRUE(all[1].moves == playMatch(data, "greedy", false, 40, 11).moves &&
                all[0].losses == playMatch(data, "forks", true, 40, 11).losses);
}

// The shipping rule: a candidate passes only when its score is lower by more than the margin, no
// held-out fixed player's row is worse beyond the guard, and the floors against greedy and random hold.
TEST(Rule, PassesOnlyWhenEveryConditionHolds) {
    EXPECT_TRUE(meanOfWorst({5, 40, 10, 30, 20}, 3) == 30 && meanOfWorst({5, 40}, 3) == 22.5);
    RuleFigures base;
    base.rows = {{"forks", true, 30, true}, {"forklevel", true, 30, false}, {"worst 3", true, 50, false}};
    base.greedyWins[0] = base.greedyWins[1] = 100;
    base.randomAll[0] = base.randomAll[1] = true;
    const RuleTerms terms;
    const auto with = [&](double forks, double family, double worst) {
        RuleFigures c = base;
        c.rows[0].loss = forks, c.rows[1].loss = family, c.rows[2].loss = worst;
        return c;
    };
    EXPECT_TRUE(judgeRule(base, with(29, 29, 48), terms).passes && !judgeRule(base, base, terms).passes); // 1.33 lower
    EXPECT_EQ(judgeRule(base, with(31, 31, 51), terms).reasons,
              std::vector<std::string>{"score 37.667 against the shipped 36.667: 1.000 higher, not lower by more than 1.0"});
    EXPECT_FALSE(judgeRule(base, with(29, 29, 49), terms).passes); // exactly the margin
    // A family may pay; a held-out fixed player may not, beyond the guard.
    EXPECT_TRUE(judgeRule(base, with(30, 35, 40), terms).passes && judgeRule(base, with(32, 20, 40), terms).passes);
    const RuleVerdict paid = judgeRule(base, with(32.5, 20, 40), terms);
    ASSERT_EQ(paid.reasons.size(), 1u);
    EXPECT_NE(paid.reasons[0].find("forks, user opens"), std::string::npos) << paid.reasons[0];
    RuleFigures floor = with(20, 20, 20);
    floor.greedyWins[1] = 99.4;
    EXPECT_FALSE(judgeRule(base, floor, terms).passes);
    floor.greedyWins[1] = 99.5, floor.randomAll[0] = false;
    const RuleVerdict lost = judgeRule(base, floor, terms);
    EXPECT_EQ(lost.reasons, std::vector<std::string>{"random, user opens: a game not won"});
    EXPECT_TRUE(formatRule(base, with(32.5, 20, 40), paid).find("| 30.0 | 32.5 | +2.5 |") != std::string::npos &&
                formatRule(base, floor, lost).find("does not pass") != std::string::npos);
}

// Every level's table loads, declares a tie only once no line is left, and the levels are ordered
// where a beginner notices: greedy beats easy often, medium seldom, the shipped table about once in
// 250 games; only easy ever loses to random.
TEST(Levels, LoadWithoutPrematureTiesAndInOrder) {
    std::map<std::string, long> greedyWins;
    for (const std::string level : {"easy", "medium", "hard"}) {
        const LoadResult r = readDataFile(level == "hard" ? TTT_SHIPPED_DATA : TTT_LEVELS "/" + level + "/kubix.dat");
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_TRUE(tieSafe(*r.data)) << level;
        for (bool userOpens : {true, false}) {
            const Tally random = playMatch(*r.data, "random", userOpens, 100, 77), greedy = playMatch(*r.data, "greedy", userOpens, 100, 77);
            EXPECT_TRUE(random.openTies == 0 && greedy.openTies == 0) << level;
            EXPECT_GE(random.wins, level == "easy" ? 95 : 100) << level;
            greedyWins[level] += greedy.losses;
        }
    }
    EXPECT_TRUE(greedyWins["easy"] > 30 && greedyWins["medium"] < 10 && greedyWins["hard"] <= 1)
        << greedyWins["easy"] << " " << greedyWins["medium"] << " " << greedyWins["hard"];
}

// A game replayed from another table's log is the game that table plays from scratch: the record is
// followed only while the answers agree, and the opponent resumes with its own random draws.
TEST(Replay, FollowingALogPlaysTheSameGameAsPlayingItAll) {
    const GameData a = shipped(), b = *readDataFile(TTT_BENCH_TABLES "/baseline.dat").data;
    int differ = 0;
    for (const char *name : {"forks", "alphabeta:2", "heuristics", "forklevel#4", "searchers", "tables", "mcts"})
        for (bool userOpens : {true, false}) {
            const ReplayGame g{name, userOpens, 9, 0};
            const GameLog first = replay(a, g);
            bool changed = true;
            EXPECT_TRUE(replay(a, g, &first, &changed).moves == first.moves && !changed) << name;
            const GameLog fresh = replay(b, g), followed = replay(b, g, &first, &changed);
            EXPECT_TRUE(followed.moves == fresh.moves && followed.outcome == fresh.outcome) << name << " " << userOpens;
            differ += changed;
        }
    EXPECT_GT(differ, 0);
}

// Random changes keep a table loadable, and those that could tie too early are caught. Without a
// row for the empty lines, a tie is safe only if the fallback list meets every line.
TEST(Changes, KeepTablesLoadableAndTiesSafe) {
    GameData d = shipped();
    std::mt19937 rng(3);
    int unsafe = 0;
    for (int i = 0; i < 2000; ++i) {
        GameData next = d;
        const std::string what = mutate(next, rng);
        ASSERT_EQ(checkData(next, "changed"), "") << "step " << i;
        int from = 0, to = 0; // a moved row lands in its place and the rows between shift down by one
        for (int k = std::sscanf(what.c_str(), "move row %d to %d", &from, &to) == 2 ? to : 1; k <= from; ++k)
            for (int v = 1; v <= 3; ++v)
                ASSERT_EQ(next.patterns(v, k), d.patterns(v, k == to ? from : k - 1)) << what;
        unsafe += !tieSafe(next);
        if (tieSafe(next))
            d = next;
    }
    EXPECT_GT(unsafe, 0) << "some changes must be caught as unsafe";
    d = *readDataFile(TTT_BENCH_TABLES "/shipped-907e01b.dat").data;
    for (int k = 3; k <= kPatternRows; ++k) // the catch-all for the empty lines goes
        if (d.patterns(1, k) == 0 && d.patterns(2, k) < 0)
            d.patterns(1, k) = -1;
    EXPECT_FALSE(tieSafe(d));
    const int meets[kPrefCells] = {1, 8, 10, 15, 19, 22, 27, 28, 29, 36, 37, 43, 46, 50, 52, 55, 57, 61, 64, 39};
    for (int i = 1; i <= kPrefCells; ++i)
        d.prefcells(i) = static_cast<int16>(meets[i - 1]);
    EXPECT_TRUE(usable(d) && playMatch(d, "random", true, 100, 7).wins == 100);
    d.prefcells(2) = 1; // 8 alone met a line
    EXPECT_FALSE(tieSafe(d));
}

} // namespace
} // namespace ttt::bench
