#include "model/exactperspective.h"

#include "model/numbers.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr int kUnbounded = std::numeric_limits<int>::max() / 4;

// The results a match can still have, as a set of bits.
enum Result : std::uint8_t {
    HomeWin = 1,
    Draw = 2,
    AwayWin = 4,
    AnyResult = HomeWin | Draw | AwayWin,
};
constexpr Result kResults[] = {HomeWin, Draw, AwayWin};

int homePoints(Result result)
{
    return result == HomeWin ? 3 : result == Draw ? 1 : 0;
}

int awayPoints(Result result)
{
    return result == AwayWin ? 3 : result == Draw ? 1 : 0;
}

// The least and the most points a set of results gives the home side, the
// away side and both together.
struct Spread {
    int homeLeast = kUnbounded, homeMost = -1;
    int awayLeast = kUnbounded, awayMost = -1;
    int bothLeast = kUnbounded, bothMost = -1;
};

Spread computeSpread(std::uint8_t results)
{
    Spread spread;
    for (const Result result : kResults) {
        if (!(results & result))
            continue;
        const int home = homePoints(result);
        const int away = awayPoints(result);
        spread.homeLeast = std::min(spread.homeLeast, home);
        spread.homeMost = std::max(spread.homeMost, home);
        spread.awayLeast = std::min(spread.awayLeast, away);
        spread.awayMost = std::max(spread.awayMost, away);
        spread.bothLeast = std::min(spread.bothLeast, home + away);
        spread.bothMost = std::max(spread.bothMost, home + away);
    }
    return spread;
}

// Worked out once for each of the eight sets: the search asks millions of times.
const Spread &spreadOf(std::uint8_t results)
{
    static const std::array<Spread, 8> spreads = [] {
        std::array<Spread, 8> all;
        for (std::uint8_t results = 0; results < 8; ++results)
            all[results] = computeSpread(results);
        return all;
    }();
    return spreads[results];
}

// Dinic's maximum flow on a graph of a few hundred nodes.
class Flow {
public:
    explicit Flow(int nodes) : m_first(nodes, -1), m_level(nodes), m_next(nodes) {}

    void addEdge(int from, int to, long long capacity)
    {
        m_edges.push_back({to, m_first[from], capacity});
        m_first[from] = static_cast<int>(m_edges.size()) - 1;
        m_edges.push_back({from, m_first[to], 0});
        m_first[to] = static_cast<int>(m_edges.size()) - 1;
    }

    long long maximum(int source, int sink)
    {
        long long total = 0;
        while (levels(source, sink)) {
            m_next = m_first;
            while (const long long pushed = push(source, sink, kUnbounded))
                total += pushed;
        }
        return total;
    }

private:
    struct Edge {
        int to;
        int next;
        long long capacity;
    };

    bool levels(int source, int sink)
    {
        std::fill(m_level.begin(), m_level.end(), -1);
        std::vector<int> queue{source};
        m_level[source] = 0;
        for (std::size_t at = 0; at < queue.size(); ++at) {
            for (int e = m_first[queue[at]]; e != -1; e = m_edges[e].next) {
                if (m_edges[e].capacity > 0 && m_level[m_edges[e].to] < 0) {
                    m_level[m_edges[e].to] = m_level[queue[at]] + 1;
                    queue.push_back(m_edges[e].to);
                }
            }
        }
        return m_level[sink] >= 0;
    }

    long long push(int node, int sink, long long limit)
    {
        if (node == sink)
            return limit;
        for (int &e = m_next[node]; e != -1; e = m_edges[e].next) {
            Edge &edge = m_edges[e];
            if (edge.capacity <= 0 || m_level[edge.to] != m_level[node] + 1)
                continue;
            const long long pushed = push(edge.to, sink, std::min(limit, edge.capacity));
            if (pushed > 0) {
                edge.capacity -= pushed;
                m_edges[e ^ 1].capacity += pushed;
                return pushed;
            }
        }
        return 0;
    }

    std::vector<Edge> m_edges;
    std::vector<int> m_first;
    std::vector<int> m_level;
    std::vector<int> m_next;
};

// Whether the matches can end so that every team's final points lie within
// its bounds. Exact: a depth-first search over the matches, each node
// narrowed by bounds reasoning on every team's points and checked by two
// flows that any set of results must satisfy.
class BoundedSeason {
public:
    BoundedSeason(std::vector<int> points, std::vector<Pairing> games)
        : m_start(std::move(points)), m_games(std::move(games)),
          m_lower(m_start.size(), -kUnbounded), m_upper(m_start.size(), kUnbounded)
    {
    }

    std::vector<int> &lower() { return m_lower; }
    std::vector<int> &upper() { return m_upper; }

    // With `search` false, only the reasoning at the root: false then proves
    // that no results fit, true proves nothing.
    bool fits(bool search)
    {
        m_bounded.assign(m_start.size(), false);
        for (std::size_t team = 0; team < m_start.size(); ++team)
            m_bounded[team] = m_lower[team] > -kUnbounded || m_upper[team] < kUnbounded;
        Node root{std::vector<std::uint8_t>(m_games.size(), AnyResult), m_start};
        if (!narrow(root))
            return false;
        return !search || explore(root);
    }

private:
    // Matches still open, with the results each can have; 0 once decided,
    // its points then counted in `points`.
    struct Node {
        std::vector<std::uint8_t> results;
        std::vector<int> points;
    };

    int teamCount() const { return static_cast<int>(m_start.size()); }

    // The least and the most points each team can still add.
    void reach(const Node &node, std::vector<int> &least, std::vector<int> &most) const
    {
        least.assign(teamCount(), 0);
        most.assign(teamCount(), 0);
        for (std::size_t g = 0; g < m_games.size(); ++g) {
            if (!node.results[g])
                continue;
            const Spread &spread = spreadOf(node.results[g]);
            least[m_games[g].home] += spread.homeLeast;
            most[m_games[g].home] += spread.homeMost;
            least[m_games[g].away] += spread.awayLeast;
            most[m_games[g].away] += spread.awayMost;
        }
    }

    bool withinBounds(int team, int points, int least, int most) const
    {
        return points + least <= m_upper[team] && points + most >= m_lower[team];
    }

    // Takes out every result that would put a team beyond its bounds
    // whatever the other matches do, settles a match left with one result,
    // until nothing changes; then the flows. False when no results fit.
    bool narrow(Node &node) const
    {
        std::vector<int> least;
        std::vector<int> most;
        bool changed = true;
        while (changed) {
            changed = false;
            reach(node, least, most);
            for (int team = 0; team < teamCount(); ++team) {
                if (!withinBounds(team, node.points[team], least[team], most[team]))
                    return false;
            }
            for (std::size_t g = 0; g < m_games.size(); ++g) {
                const std::uint8_t results = node.results[g];
                if (!results)
                    continue;
                const int home = m_games[g].home;
                const int away = m_games[g].away;
                if (!m_bounded[home] && !m_bounded[away])
                    continue;
                const Spread &old = spreadOf(results);
                std::uint8_t kept = 0;
                for (const Result result : kResults) {
                    if (!(results & result))
                        continue;
                    const int homeLeast = least[home] - old.homeLeast + homePoints(result);
                    const int homeMost = most[home] - old.homeMost + homePoints(result);
                    const int awayLeast = least[away] - old.awayLeast + awayPoints(result);
                    const int awayMost = most[away] - old.awayMost + awayPoints(result);
                    if (withinBounds(home, node.points[home], homeLeast, homeMost) &&
                        withinBounds(away, node.points[away], awayLeast, awayMost))
                        kept |= result;
                }
                if (!kept)
                    return false;
                if (kept == results)
                    continue;
                changed = true;
                const Spread &now = spreadOf(kept);
                least[home] += now.homeLeast - old.homeLeast;
                most[home] += now.homeMost - old.homeMost;
                least[away] += now.awayLeast - old.awayLeast;
                most[away] += now.awayMost - old.awayMost;
                node.results[g] = kept;
                if (now.homeLeast == now.homeMost && now.awayLeast == now.awayMost) {
                    least[home] -= now.homeLeast;
                    most[home] -= now.homeLeast;
                    least[away] -= now.awayLeast;
                    most[away] -= now.awayLeast;
                    node.points[home] += now.homeLeast;
                    node.points[away] += now.awayLeast;
                    node.results[g] = 0;
                }
            }
        }
        return roomSuffices(node, least) && supplySuffices(node, least);
    }

    // Every open match hands out at least its least total; beyond what each
    // side gets at least, the rest may go to either side. The teams with an
    // upper bound must have room for all of it that cannot go to a team
    // without one.
    bool roomSuffices(const Node &node, const std::vector<int> &least) const
    {
        // By pair of teams, the first of the two the lower index.
        std::vector<long long> pairs(teamCount() * teamCount(), 0);
        std::vector<int> used;
        long long needed = 0;
        for (std::size_t g = 0; g < m_games.size(); ++g) {
            if (!node.results[g])
                continue;
            const int home = m_games[g].home;
            const int away = m_games[g].away;
            if (m_upper[home] >= kUnbounded || m_upper[away] >= kUnbounded)
                continue;
            const Spread &spread = spreadOf(node.results[g]);
            const int rest = spread.bothLeast - spread.homeLeast - spread.awayLeast;
            if (rest <= 0)
                continue;
            const int key = std::min(home, away) * teamCount() + std::max(home, away);
            if (!pairs[key])
                used.push_back(key);
            pairs[key] += rest;
            needed += rest;
        }
        if (needed == 0)
            return true;
        const int source = 0;
        const int sink = 1;
        const int firstTeam = 2;
        const int firstPair = firstTeam + teamCount();
        Flow flow(firstPair + static_cast<int>(used.size()));
        for (int team = 0; team < teamCount(); ++team) {
            if (m_upper[team] < kUnbounded)
                flow.addEdge(firstTeam + team, sink,
                             m_upper[team] - node.points[team] - least[team]);
        }
        int pairNode = firstPair;
        for (const int key : used) {
            flow.addEdge(source, pairNode, pairs[key]);
            flow.addEdge(pairNode, firstTeam + key / teamCount(), pairs[key]);
            flow.addEdge(pairNode, firstTeam + key % teamCount(), pairs[key]);
            ++pairNode;
        }
        return flow.maximum(source, sink) == needed;
    }

    // The teams with a lower bound must be able to collect what they still
    // need from the open matches, no match handing out more than its most.
    bool supplySuffices(const Node &node, const std::vector<int> &least) const
    {
        long long needed = 0;
        std::vector<long long> need(teamCount(), 0);
        for (int team = 0; team < teamCount(); ++team) {
            if (m_lower[team] <= -kUnbounded)
                continue;
            need[team] = std::max(0, m_lower[team] - node.points[team] - least[team]);
            needed += need[team];
        }
        if (needed == 0)
            return true;
        struct Supply {
            long long both = 0;
            long long first = 0;
            long long second = 0;
        };
        std::vector<Supply> pairs(teamCount() * teamCount());
        std::vector<int> used;
        for (std::size_t g = 0; g < m_games.size(); ++g) {
            if (!node.results[g])
                continue;
            const int home = m_games[g].home;
            const int away = m_games[g].away;
            if (!need[home] && !need[away])
                continue;
            const Spread &spread = spreadOf(node.results[g]);
            const int key = std::min(home, away) * teamCount() + std::max(home, away);
            Supply &supply = pairs[key];
            if (!supply.both)
                used.push_back(key);
            supply.both += spread.bothMost - spread.homeLeast - spread.awayLeast;
            const long long toHome = spread.homeMost - spread.homeLeast;
            const long long toAway = spread.awayMost - spread.awayLeast;
            supply.first += home < away ? toHome : toAway;
            supply.second += home < away ? toAway : toHome;
        }
        const int source = 0;
        const int sink = 1;
        const int firstTeam = 2;
        const int firstPair = firstTeam + teamCount();
        Flow flow(firstPair + static_cast<int>(used.size()));
        for (int team = 0; team < teamCount(); ++team) {
            if (need[team] > 0)
                flow.addEdge(firstTeam + team, sink, need[team]);
        }
        int pairNode = firstPair;
        for (const int key : used) {
            const Supply &supply = pairs[key];
            flow.addEdge(source, pairNode, supply.both);
            flow.addEdge(pairNode, firstTeam + key / teamCount(), supply.first);
            flow.addEdge(pairNode, firstTeam + key % teamCount(), supply.second);
            ++pairNode;
        }
        return flow.maximum(source, sink) == needed;
    }

    // Branches on a match of the team nearest to one of its bounds, against
    // the opponent farthest from its own, first on the result that moves the
    // team away from its bound: a team short of points wins first, a team
    // near its ceiling loses first.
    bool explore(const Node &node) const
    {
        std::vector<int> least;
        std::vector<int> most;
        reach(node, least, most);
        std::vector<int> slack(teamCount(), kUnbounded);
        std::vector<bool> wantsPoints(teamCount(), false);
        for (int team = 0; team < teamCount(); ++team) {
            const int above = m_upper[team] >= kUnbounded
                                  ? kUnbounded
                                  : m_upper[team] - node.points[team] - least[team];
            const int below = m_lower[team] <= -kUnbounded
                                  ? kUnbounded
                                  : node.points[team] + most[team] - m_lower[team];
            slack[team] = std::min(above, below);
            wantsPoints[team] = below < above;
        }
        int chosen = -1;
        int tight = -1;
        int loose = -1;
        for (std::size_t g = 0; g < m_games.size(); ++g) {
            if (!node.results[g])
                continue;
            const int home = m_games[g].home;
            const int away = m_games[g].away;
            const int team = slack[home] <= slack[away] ? home : away;
            const int other = team == home ? away : home;
            if (chosen < 0 || slack[team] < slack[tight] ||
                (slack[team] == slack[tight] && slack[other] > slack[loose])) {
                chosen = static_cast<int>(g);
                tight = team;
                loose = other;
            }
        }
        if (chosen < 0)
            return true;
        const bool homeFirst = wantsPoints[tight] == (tight == m_games[chosen].home);
        const Result order[3] = {homeFirst ? HomeWin : AwayWin, Draw,
                                 homeFirst ? AwayWin : HomeWin};
        for (const Result result : order) {
            if (!(node.results[chosen] & result))
                continue;
            Node child = node;
            child.results[chosen] = 0;
            child.points[m_games[chosen].home] += homePoints(result);
            child.points[m_games[chosen].away] += awayPoints(result);
            if (narrow(child) && explore(child))
                return true;
        }
        return false;
    }

    std::vector<int> m_start;
    std::vector<Pairing> m_games;
    std::vector<int> m_lower;
    std::vector<int> m_upper;
    std::vector<bool> m_bounded; // whether a team has either bound, for the search under way
};

// The fixtures of the other teams, and the points with the team's own
// matches settled: all won (`won` true) or all lost.
struct Settled {
    std::vector<int> points;
    std::vector<Pairing> others;
    std::vector<int> left; // open matches of each team among the others
};

Settled settle(const SeasonState &state, int team, bool won)
{
    Settled settled{state.points, {}, std::vector<int>(state.points.size(), 0)};
    for (const Pairing &fixture : state.fixtures) {
        if (fixture.home == team || fixture.away == team) {
            const int other = fixture.home == team ? fixture.away : fixture.home;
            if (won)
                settled.points[team] += 3;
            else
                settled.points[other] += 3;
            continue;
        }
        settled.others.push_back(fixture);
        ++settled.left[fixture.home];
        ++settled.left[fixture.away];
    }
    return settled;
}

// Whether at most `budget` of the undecided teams, contested[from..], can be
// let past their bound so that the others keep it and the remaining matches
// fit. `bound` is the season's lower or upper bounds; a team kept gets
// `value`, a team let go `unbounded`.
bool passWithin(BoundedSeason &season, std::vector<int> &bound, const std::vector<int> &contested,
                std::size_t from, int budget, int value, int unbounded)
{
    if (budget == 0 || from == contested.size()) {
        for (std::size_t k = from; k < contested.size(); ++k)
            bound[contested[k]] = value;
        const bool fits = season.fits(true);
        for (std::size_t k = from; k < contested.size(); ++k)
            bound[contested[k]] = unbounded;
        return fits;
    }
    if (!season.fits(false))
        return false;
    const int team = contested[from];
    bound[team] = value;
    const bool kept = passWithin(season, bound, contested, from + 1, budget, value, unbounded);
    bound[team] = unbounded;
    return kept || passWithin(season, bound, contested, from + 1, budget - 1, value, unbounded);
}

// The fewest contested teams that must pass their bound, found by trying
// budgets 0, 1, 2, ... The bound of every contested team kept is `value`: an
// upper bound when `upper`, a lower one otherwise.
int fewestPassing(BoundedSeason &season, const std::vector<int> &contested, int value, bool upper)
{
    std::vector<int> &bound = upper ? season.upper() : season.lower();
    const int unbounded = upper ? kUnbounded : -kUnbounded;
    for (int budget = 0; budget < static_cast<int>(contested.size()); ++budget) {
        if (passWithin(season, bound, contested, 0, budget, value, unbounded))
            return budget;
    }
    return static_cast<int>(contested.size());
}

// Whether `wanted` of the undecided teams, contested[from..], can finish at
// `value` points or above and the rest at `value` or below, the remaining
// matches fitting.
bool splitFits(BoundedSeason &season, const std::vector<int> &contested, std::size_t from,
               int wanted, int value)
{
    const int undecided = static_cast<int>(contested.size() - from);
    if (wanted < 0 || wanted > undecided)
        return false;
    if (undecided == 0)
        return season.fits(true);
    if (!season.fits(false))
        return false;
    const int team = contested[from];
    season.lower()[team] = value;
    const bool above = splitFits(season, contested, from + 1, wanted - 1, value);
    season.lower()[team] = -kUnbounded;
    if (above)
        return true;
    season.upper()[team] = value;
    const bool below = splitFits(season, contested, from + 1, wanted, value);
    season.upper()[team] = kUnbounded;
    return below;
}

} // namespace

ExactPerspective::ExactPerspective(SeasonState state) : m_state(std::move(state)) {}

PlaceRange ExactPerspective::range(int team) const
{
    PlaceRange range;
    {
        // Best: the team wins all its matches; the fewest others above it.
        const Settled settled = settle(m_state, team, true);
        const int value = settled.points[team];
        int above = 0;
        std::vector<int> contested;
        for (int other = 0; other < teams(); ++other) {
            if (other == team)
                continue;
            if (settled.points[other] > value)
                ++above;
            else if (settled.points[other] + 3 * settled.left[other] > value)
                contested.push_back(other);
        }
        BoundedSeason season(settled.points, settled.others);
        range.best = 1 + above + fewestPassing(season, contested, value, true);
    }
    {
        // Worst: the team loses all its matches; the most others level or above.
        const Settled settled = settle(m_state, team, false);
        const int value = settled.points[team];
        int above = 0;
        std::vector<int> contested;
        for (int other = 0; other < teams(); ++other) {
            if (other == team)
                continue;
            if (settled.points[other] >= value)
                ++above;
            else if (settled.points[other] + 3 * settled.left[other] >= value)
                contested.push_back(other);
        }
        BoundedSeason season(settled.points, settled.others);
        const int failing = fewestPassing(season, contested, value, false);
        range.worst = 1 + above + static_cast<int>(contested.size()) - failing;
    }
    return range;
}

bool ExactPerspective::canFinish(int team, int place) const
{
    if (team < 0 || team >= teams() || place < 1 || place > teams())
        return false;
    const PlaceRange bounds = range(team);
    if (place < bounds.best || place > bounds.worst)
        return false;
    if (place == bounds.best || place == bounds.worst)
        return true;
    // In between, the place may still be out of reach when the team's own
    // results make it jump over several teams at once. The team finishes
    // there with some total when `place - 1` others can finish level or
    // above it and all the rest level or below.
    std::vector<int> left(m_state.points.size(), 0);
    for (const Pairing &fixture : m_state.fixtures) {
        ++left[fixture.home];
        ++left[fixture.away];
    }
    const int open = left[team];
    const int now = m_state.points[team];
    std::vector<bool> tried(3 * open + 1, false);
    for (int wins = 0; wins <= open; ++wins) {
        for (int draws = 0; wins + draws <= open; ++draws) {
            const int gained = 3 * wins + draws;
            if (tried[gained])
                continue;
            tried[gained] = true;
            const int value = now + gained;
            int above = 0;
            std::vector<int> contested;
            for (int other = 0; other < teams(); ++other) {
                if (other == team)
                    continue;
                if (m_state.points[other] > value)
                    ++above;
                else if (m_state.points[other] + 3 * left[other] >= value)
                    contested.push_back(other);
            }
            BoundedSeason season(m_state.points, m_state.fixtures);
            season.lower()[team] = value;
            season.upper()[team] = value;
            for (int other = 0; other < teams(); ++other) {
                if (other != team && m_state.points[other] > value)
                    season.lower()[other] = value;
            }
            if (splitFits(season, contested, 0, place - 1 - above, value))
                return true;
        }
    }
    return false;
}

std::vector<int> ExactPerspective::contenders(int place) const
{
    std::vector<int> found;
    for (int team = 0; team < teams(); ++team) {
        if (canFinish(team, place))
            found.push_back(team);
    }
    return found;
}

Outcome<SeasonState> remainingSeason(const League &league)
{
    const Table &table = league.table;
    const Outcome<int> count = teamCount(table.teamCount);
    if (!count.ok())
        return count.refusal();
    SeasonState state;
    QHash<QString, int> index;
    for (int row = 1; row <= count.value(); ++row) {
        const QString &text = table.cell(row, Points);
        const std::optional<long long> points = readWhole(text, -100000, 100000);
        if (!points) {
            return Outcome<SeasonState>::refusal(
                QStringLiteral("Не удаётся прочитать очки (%1): «%2»")
                    .arg(rowDescription(row, table.name(row)), text));
        }
        if (index.contains(table.name(row))) {
            return Outcome<SeasonState>::refusal(
                QStringLiteral("Команда «%1» стоит в таблице дважды: по календарю не понять, "
                               "какая из них играет")
                    .arg(table.name(row)));
        }
        index.insert(table.name(row), row - 1);
        state.points.push_back(static_cast<int>(*points));
    }
    QHash<QString, int> played;
    for (const Match &match : league.matches)
        ++played[match.home + QChar(u'\n') + match.away];
    for (const Fixture &fixture : league.calendar) {
        for (const QString &side : {fixture.home, fixture.away}) {
            if (!index.contains(side)) {
                return Outcome<SeasonState>::refusal(
                    QStringLiteral("В календаре (%1 тур) названа команда «%2», которой нет в "
                                   "таблице")
                        .arg(fixture.round)
                        .arg(side));
            }
        }
        int &left = played[fixture.home + QChar(u'\n') + fixture.away];
        if (left > 0) {
            --left;
            continue;
        }
        state.fixtures.push_back({index.value(fixture.home), index.value(fixture.away)});
    }
    // The answer is exact only over the whole season: a calendar that holds
    // a few rounds so far would call a place decided that the rounds still
    // to be drawn can change.
    if (const std::optional<int> games = readGamesPerTeam(table.gamesPerTeam)) {
        QList<int> left(static_cast<qsizetype>(state.points.size()), 0);
        for (const Pairing &fixture : state.fixtures) {
            ++left[fixture.home];
            ++left[fixture.away];
        }
        for (int row = 1; row <= count.value(); ++row) {
            const int played = readGamesPerTeam(table.cell(row, Games)).value_or(0);
            if (played + left[row - 1] != *games) {
                return Outcome<SeasonState>::refusal(
                    QStringLiteral("Календарь не сходится с таблицей: у команды «%1» сыграно "
                                   "%2 и осталось по календарю %3, а игр у каждой команды %4")
                        .arg(table.name(row))
                        .arg(played)
                        .arg(left[row - 1])
                        .arg(*games));
            }
        }
    }
    return Outcome<SeasonState>::success(state);
}

QString decidedPlaceText(const PlaceRange &range, int teams)
{
    if (range.best == 1 && range.worst == 1)
        return QStringLiteral("Чемпион досрочно");
    QStringList decided;
    if (range.worst < teams)
        decided << QStringLiteral("Место не ниже %1-го гарантировано").arg(range.worst);
    if (range.best > 1)
        decided << QStringLiteral("Не может подняться выше %1-го").arg(range.best);
    return decided.join(QStringLiteral("; "));
}
