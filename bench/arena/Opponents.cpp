/*
 * Builds opponents by name and holds helpers the players share. makeOpponent parses a name:
 * "NAME#N" becomes a Member wrapping a family drawn once. The four fixed levels and the
 * "alphabeta:N" and "threats:N" forms go to makeHeuristic or makeSearcher, and any other name is
 * tried as a family. opponentNames expands member ranges and checks each name by building it;
 * playingO wraps a player so it plays O.
 */
#include "bench/arena/Opponents.h"

#include "bench/arena/opponents/Players.h"

#include <stdexcept>

namespace ttt::bench {

// Draws a uniform index into cells, which must hold at least one cell.
int pick(const std::vector<int> &cells, std::mt19937 &rng) {
    return cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(rng)];
}

std::vector<int> emptyCells(const Position &p) {
    std::vector<int> out;
    for (int k = 1; k <= kCells; ++k)
        if (p.empty(k))
            out.push_back(k);
    return out;
}

double uniform(std::mt19937 &rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

int below(std::mt19937 &rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

namespace {

// The one list of families. Making one is cheap: the tables family reads its files at its first game.
std::unique_ptr<Opponent> makeFamily(const std::string &name) {
    if (name == "heuristics")
        return makeHeuristic(2, Family::Heuristics);
    if (name == "forklevel")
        return makeHeuristic(2, Family::ForkLevel);
    if (name == "searchers")
        return makeSearcher(2, SearchFamily::Searchers);
    if (name == "shallow")
        return makeSearcher(2, SearchFamily::Shallow);
    if (name == "deep")
        return makeSearcher(4, SearchFamily::Deep);
    if (name == "tables")
        return makeTableFamily();
    if (name == "mcts")
        return makeMonteCarloFamily();
    return nullptr;
}

// One member of a family, drawn once from its number and kept for every game: a player of its own,
// as fixed as `forks`, so a line it wins on is won again and again.
class Member : public Opponent {
  public:
    Member(std::unique_ptr<Opponent> family, int number) : family_(std::move(family)) {
        // The member number times 2654435761, wrapping in 32 bits, seeds this draw of the family's
        // parameters; Member keeps the base newGame, which does nothing, so member 7 stays the
        // same player in every game and every run.
        std::mt19937 rng(static_cast<std::uint32_t>(number) * 2654435761u);
        family_->newGame(rng);
    }
    int choose(const Board &board, std::mt19937 &rng) override { return family_->choose(board, rng); }

  private:
    std::unique_ptr<Opponent> family_;
};

class PlayingO : public Opponent {
  public:
    explicit PlayingO(std::unique_ptr<Opponent> player) : player_(std::move(player)) {}
    void newGame(std::mt19937 &rng) override { player_->newGame(rng); }
    // The wrapped player decides as X on the swapped board, and its cell is returned as is, since
    // swapping marks moves no cell.
    int choose(const Board &board, std::mt19937 &rng) override { return player_->choose(swapSides(board), rng); }

  private:
    std::unique_ptr<Opponent> player_;
};

} // namespace

std::unique_ptr<Opponent> playingO(std::unique_ptr<Opponent> player) { return std::make_unique<PlayingO>(std::move(player)); }

std::unique_ptr<Opponent> makeOpponent(const std::string &name) {
    // The member form is tried first, so "forklevel#7" never meets the level names; an unknown
    // family or a bad number gives nullptr.
    if (const auto hash = name.find('#'); hash != std::string::npos) { // "forklevel#7": member 7
        const int number = memberNumber(name.substr(hash + 1));
        auto family = makeFamily(name.substr(0, hash));
        if (!family || number < 0)
            return nullptr;
        return std::make_unique<Member>(std::move(family), number);
    }
    const char *levels[] = {"random", "greedy", "forks", "threats"};
    // The position in this list is the level passed on: random 0, greedy 1, forks 2, threats 3.
    for (int level = 0; level < 4; ++level)
        if (name == levels[level])
            return makeHeuristic(level, Family::None);
    // "alphabeta:N", N plies deep; "threats:N", forcing chains of up to N moves.
    const auto depth = [&](const std::string &prefix, char most) {
        // The name must be the prefix plus exactly one digit from 1 up to `most`: "alphabeta:6"
        // gives 6, while "alphabeta:7" or "alphabeta:12" give 0 and fall through to makeFamily,
        // which returns nullptr for them.
        const bool ok = name.size() == prefix.size() + 1 && name.rfind(prefix, 0) == 0 && name.back() >= '1' && name.back() <= most;
        return ok ? name.back() - '0' : 0;
    };
    if (const int d = depth("alphabeta:", '6'))
        return makeSearcher(d, SearchFamily::None);
    if (const int d = depth("threats:", '8'))
        return makeHeuristic(3, Family::None, d);
    return makeFamily(name);
}

// Builds and drops a family just to learn whether the name is one; making a family reads no files.
bool isFamily(const std::string &name) { return makeFamily(name) != nullptr; }

int memberNumber(const std::string &digits) {
    // At most six digits keeps stoi inside int, so 999999 is the largest number; "007" gives 7.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(digits);
}

std::vector<std::string> opponentNames(const std::string &item) {
    const std::size_t hash = item.find('#');
    // A dash counts only after the '#', so a plain name with a dash stays one item; in
    // "searchers#5001-5008" the hash is at 9 and the dash at 14, giving 5001 to 5008 and eight
    // names "searchers#5001" to "searchers#5008".
    const std::size_t dash = hash == std::string::npos ? hash : item.find('-', hash);
    std::vector<std::string> out;
    if (dash == std::string::npos) {
        out.push_back(item);
    } else {
        const int from = memberNumber(item.substr(hash + 1, dash - hash - 1));
        const int to = memberNumber(item.substr(dash + 1));
        if (from < 0 || to < from)
            throw std::invalid_argument("bad member range: " + item);
        for (int n = from; n <= to; ++n)
            out.push_back(item.substr(0, hash + 1) + std::to_string(n));
    }
    // Every name is built once here, so a list with any unknown family or level throws rather than
    // being returned.
    for (const std::string &name : out)
        if (!makeOpponent(name))
            throw std::invalid_argument("unknown opponent: " + name);
    return out;
}

} // namespace ttt::bench
