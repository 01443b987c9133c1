/*
 * Turns comma-separated opponent lists into panels and scores a table against one. parsePanel
 * splits each item into a name and an optional weight pair. It adds one entry for each member
 * opponentNames gives and each opening with a positive weight. heldOutPanels parses both lists
 * under distinct seeds before checking them apart. panelScore cuts every entry's games into
 * slices, plays them on shared threads with playMatch, and folds the tallies back per entry into
 * one weighted sum.
 */
#include "bench/search/Panel.h"

#include <algorithm>
#include <atomic>
#include <sstream>
#include <stdexcept>

namespace ttt::bench {

namespace {

double parseWeight(const std::string &text, const std::string &item) {
    std::size_t used = 0;
    double w = -1;
    try {
        w = std::stod(text, &used);
    } catch (const std::exception &) {
    }
    // For "2x" used is 1 of 2. For an empty weight, as in "forks*", stod throws, used 0 matches
    // the size, but w stays -1 and fails. !(w >= 0) also rejects NaN.
    if (used != text.size() || !(w >= 0))
        throw std::invalid_argument("bad weight in: " + item);
    return w;
}

} // namespace

Panel parsePanel(const std::string &names, std::uint64_t seed) {
    Panel panel;
    panel.seed = seed;
    std::stringstream list(names);
    for (std::string item; std::getline(list, item, ',');) {
        const std::size_t star = item.find('*');
        const std::string name = item.substr(0, star);
        // "*U/C" weighs the two openings apart: U when the user opens, C when the computer does.
        double weight[2] = {1.0, 1.0};
        if (star != std::string::npos) {
            const std::string w = item.substr(star + 1);
            const std::size_t slash = w.find('/');
            weight[0] = parseWeight(w.substr(0, slash), item);
            // Without a slash one weight serves both openings: "forks*3" gives 3 and 3,
            // "forks*3/6" gives 3 and 6.
            weight[1] = slash == std::string::npos ? weight[0] : parseWeight(w.substr(slash + 1), item);
        }
        for (const std::string &member : opponentNames(name)) {
            const double tie = member == "random" || member == "greedy" ? 1.0 : 0.2;
            // An opening weighed 0 is left out rather than played for nothing: a slow searcher can
            // be trained on one opening alone.
            for (bool userOpens : {true, false})
                if (const double w = weight[userOpens ? 0 : 1]; w > 0)
                    panel.entries.push_back({member, userOpens, w, tie});
        }
    }
    return panel;
}

std::pair<Panel, Panel> heldOutPanels(const std::string &train, const std::string &select, std::uint64_t seed) {
    // The two seeds differ for any seed (27 and 1000000033 for seed 13), so the panels never play
    // under the same seed.
    auto out = std::make_pair(parsePanel(train, seed * 2 + 1), parsePanel(select, seed * 2 + 1000000007ULL));
    for (const auto &t : out.first.entries)
        for (const auto &s : out.second.entries)
            if (t.opponent == s.opponent && !isFamily(t.opponent)) // a family draws other members there
                throw std::invalid_argument(t.opponent + " is on both panels: selection must be held out from training");
    return out;
}

double panelScore(const GameData &data, const Panel &panel, int first, int games, int threads,
                  std::vector<Tally> *tallies) {
    // Work in slices of a few games, so the threads stay busy however uneven the opponents are.
    constexpr int kSlice = 10;
    struct Task {
        std::size_t entry;
        int from, n;
    };
    std::vector<Task> tasks;
    for (std::size_t e = 0; e < panel.entries.size(); ++e)
        for (int from = first; from < first + games; from += kSlice)
            tasks.push_back({e, from, std::min(kSlice, first + games - from)});
    std::vector<Tally> parts(tasks.size());
    std::atomic<std::size_t> next{0};
    // Each thread claims task indices from the shared counter and writes only its own parts slot,
    // so the slots need no lock.
    const auto work = [&] {
        for (std::size_t t; (t = next++) < tasks.size();)
            parts[t] = playMatch(data, panel.entries[tasks[t].entry].opponent, panel.entries[tasks[t].entry].userOpens,
                                 tasks[t].n, panel.seed, false, tasks[t].from);
    };
    onThreads(threads, work);
    std::vector<Tally> sums(panel.entries.size());
    for (std::size_t t = 0; t < tasks.size(); ++t)
        sums[tasks[t].entry].add(parts[t]);
    double score = 0;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const auto &e = panel.entries[i];
        // An entry with no games divides by 1 and adds 0. With weight 2, tieWeight 0.2, and 3
        // losses and 10 ties in 100 games, it adds 2 * (3 + 2) / 100 = 0.1.
        score += e.weight * (sums[i].losses + e.tieWeight * sums[i].ties) / static_cast<double>(std::max(1L, sums[i].games));
    }
    if (tallies)
        *tallies = sums;
    return score;
}

} // namespace ttt::bench
