/*
 * Fills an area with tiles by depth-first search with backtracking, narrowed by arc consistency.
 * DoCSPFilling checks the run state, draws the noise and runs Search, which keeps a stack of
 * CSPState frames. A trial writes a tile into mapIndicies, then AC3Modified removes neighbouring
 * candidates that lost their support and records them for PutBack. Positions count from the area's
 * corner until Write adds bounds_.position. AddPreexistingToMAC has to run before the filling if
 * edge tables and tiles already placed are to limit the candidates from the start.
 */
#include "tilegen/ConstraintSearch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/NumberText.h"
#include "platform/time/Clocks.h"
#include "tilegen/RemainingCells.h"

namespace Lorvane {
namespace {

using D = Direction;

// Arcs queued when a cell changed: (neighbour offset, the direction in which the cell lies
// seen from that neighbour), in queueing order.
struct Arc {
    std::int32_t dx, dy;
    Direction dir;
};
// Example: when (2, 3) changes, the cell below it, (2, 2), is rechecked towards Top, since y grows
// upwards.
const std::vector<Arc> kFourWayArcs{
    {0, -1, D::Top}, {0, 1, D::Bottom}, {-1, 0, D::Right}, {1, 0, D::Left}};
const std::vector<Arc> kEightWayArcs{
    {0, -1, D::Top},       {0, 1, D::Bottom},   {-1, 0, D::Right},       {1, 0, D::Left},
    {-1, -1, D::TopRight}, {1, -1, D::TopLeft}, {-1, 1, D::BottomRight}, {1, 1, D::BottomLeft}};
// Odd rows sit half a cell to the right, so their diagonal neighbours are in columns x and x + 1;
// for even rows they are in x - 1 and x.
const std::vector<Arc> kHexOddArcs{{-1, 0, D::Right},     {1, 0, D::Left},
                                   {1, -1, D::TopLeft},   {0, -1, D::TopRight},
                                   {1, 1, D::BottomLeft}, {0, 1, D::BottomRight}};
const std::vector<Arc> kHexEvenArcs{{-1, 0, D::Right},     {1, 0, D::Left},
                                    {0, -1, D::TopLeft},   {-1, -1, D::TopRight},
                                    {0, 1, D::BottomLeft}, {-1, 1, D::BottomRight}};
const std::vector<Arc> kNoArcs{};

/// The arcs queued when pos changed.
const std::vector<Arc>& ArcsOf(Connectivity con, std::int32_t startY, platform::Cell pos) {
    switch (con) {
    case Connectivity::FourWay:
        return kFourWayArcs;
    case Connectivity::EightWay:
        return kEightWayArcs;
    case Connectivity::Hexagonal:
        return IsOddRow(startY, pos.y) ? kHexOddArcs : kHexEvenArcs;
    }
    return kNoArcs;
}

constexpr float kNoScore = 99999.0f;
constexpr float kEdgeBonus = 99999.0f;

} // namespace

ConstraintSearch::ConstraintSearch(const CSPConnectivity& connectivity,
                                   const std::vector<LayeredTile>& tiles,
                                   const platform::CellBox& boundsToFill, SearchSettings settings,
                                   std::vector<platform::TileMap*> mapToFill,
                                   platform::Random& random, Clock clock)
    : connectivity_(connectivity), tiles_(tiles), bounds_(boundsToFill), settings_(settings),
      mapToFill_(std::move(mapToFill)), random_(random),
      clock_(clock ? std::move(clock) : Clock(&platform::monotonic_ms)),
      w_(std::max(boundsToFill.size.x, 0)), h_(std::max(boundsToFill.size.y, 0)) {
    // Taken once: what the tables learn later does not reach these rows. With more than 64 tiles
    // support_ stays empty and Revise reads the byte tables instead.
    support_ = connectivity_.TileBits();
}

const std::vector<std::uint8_t>* ConstraintSearch::EdgeTableFor(platform::Cell pos,
                                                                Direction dir) const {
    const DirectionalBools& e = connectivity_.enforceBorderConnectivity;
    const CSPConnectivity& c = connectivity_;
    switch (dir) {
    case D::Bottom:
        return e.bottom ? &c.bottomBorderConnectivity : nullptr;
    case D::Top:
        return e.top ? &c.topBorderConnectivity : nullptr;
    case D::Left:
        return e.left ? &c.leftBorderConnectivity : nullptr;
    case D::Right:
        return e.right ? &c.rightBorderConnectivity : nullptr;
    case D::BottomLeft:
    case D::BottomRight:
        // A hexagonal diagonal can also leave the area through its left or right side. The bottom
        // table therefore applies in row 0 only, where the diagonal crosses the bottom; the top
        // table is limited to the last row in the same way.
        if (c.con == Connectivity::Hexagonal && pos.y == 0 && e.bottom)
            return &c.bottomBorderConnectivity;
        return nullptr;
    case D::TopLeft:
    case D::TopRight:
        if (c.con == Connectivity::Hexagonal && pos.y == h_ - 1 && e.top)
            return &c.topBorderConnectivity;
        return nullptr;
    }
    return nullptr;
}

// Walks the set bits of `members`, whose positions are tile numbers. With members 0110 and 1000
// present, allowed[1] = 1000 lets tile 1 pass, but allowed[2] = 0001 leaves tile 2 without a
// partner, so the result is true. No members give false.
bool ConstraintSearch::AnyUnsupported(std::uint64_t members,
                                      const std::vector<std::uint64_t>& allowed,
                                      std::uint64_t present) {
    for (; members != 0; members &= members - 1)
        if ((allowed[std::size_t(__builtin_ctzll(members))] & present) == 0) return true;
    return false;
}

// Read-only test that spares Revise its loop over the members. True means nothing would be
// removed; false can also mean that the bits cannot answer, so the caller still has to run Revise.
bool ConstraintSearch::KeepsAll(platform::Cell pos, Direction dir,
                                const std::vector<std::int32_t>& mapIndicies,
                                const DomainGrid& domains) const {
    if (support_.empty()) return false;
    const std::vector<std::uint64_t>& allowed = support_[std::size_t(dir)];
    platform::Cell p;
    if (allowed.empty() || !NeighbourPosition(connectivity_.con, dir, pos, bounds_.position.y, p) ||
        !Inside(p))
        return false;
    const std::int32_t n = connectivity_.uniqueCount;
    const SparseSet& set = domains.At(pos.x, pos.y);
    const SparseSet& other = domains.At(p.x, p.y);
    const std::int32_t k = mapIndicies[CellIndex(p)];
    if (set.capacity != n || k >= n || (k < 0 && other.capacity != n)) return false;
    const std::uint64_t present = k >= 0 ? std::uint64_t(1) << k : other.bits;
    return !AnyUnsupported(set.bits, allowed, present);
}

// Removes from pos the candidates without a partner in direction `dir`. Partners are the tile
// assigned there, otherwise the neighbour's candidates; outside the area the edge table decides.
// Removed values are appended, so one list can collect a whole propagation, and the result tells
// whether there were any.
bool ConstraintSearch::Revise(platform::Cell pos, Direction dir,
                              const std::vector<std::int32_t>& mapIndicies, DomainGrid& domains,
                              std::vector<Assignment>& removed) {
    platform::Cell p;
    if (!NeighbourPosition(connectivity_.con, dir, pos, bounds_.position.y, p)) return false;
    const std::int32_t n = connectivity_.uniqueCount;
    SparseSet& set = domains.At(pos.x, pos.y);
    auto check = [&](std::int32_t v) {
        if (v < 0 || v >= n)
            throw std::out_of_range("ConstraintSearch: candidate " + std::to_string(v) + " of " +
                                    std::to_string(n));
    };
    // keep(v) tells whether candidate v stays; removals move the last member into the freed
    // position, which is examined next.
    auto filter = [&](auto keep) {
        bool any = false;
        std::int32_t i = 0;
        while (i < set.count) {
            std::int32_t v = set.denseArr[std::size_t(i)];
            check(v);
            if (keep(v)) {
                ++i;
                continue;
            }
            set.RemoveAt(i);
            removed.push_back({pos, v});
            any = true;
        }
        return any;
    };
    if (Inside(p)) {
        // The assigned tile has to be asked for first: a trial is recorded in mapIndicies and does
        // not cut the cell's candidate set down to that tile, so the set alone would allow too
        // much.
        const std::int32_t k = mapIndicies[CellIndex(p)];
        if (!support_.empty() && !support_[std::size_t(dir)].empty()) {
            // The tiles that may stand beside pos as bits: v stays when it allows any of them.
            const std::vector<std::uint64_t>& allowed = support_[std::size_t(dir)];
            std::uint64_t present = 0;
            const SparseSet& other = domains.At(p.x, p.y);
            if (k >= 0) {
                check(k);
                present = std::uint64_t(1) << k;
            } else if (other.capacity == n) {
                present = other.bits;
            } else {
                for (std::int32_t u : other)
                    if (u < n) present |= std::uint64_t(1) << u;
            }
            return filter([&](std::int32_t v) { return (allowed[std::size_t(v)] & present) != 0; });
        }
        const std::vector<std::uint8_t>& table = connectivity_.Table(dir);
        // Rows start at v * n, so a table of another size would be read at the wrong places or
        // past its end.
        if (table.size() != std::size_t(n) * std::size_t(n))
            throw std::out_of_range("ConstraintSearch: the adjacency table does not fit the tiles");
        if (k >= 0) {
            check(k);
            return filter([&](std::int32_t v) {
                return table[std::size_t(v) * std::size_t(n) + std::size_t(k)] != 0;
            });
        }
        const SparseSet& other = domains.At(p.x, p.y);
        return filter([&](std::int32_t v) {
            const std::size_t row = std::size_t(v) * std::size_t(n);
            for (std::int32_t u : other)
                if (u < n && table[row + std::size_t(u)] != 0) return true;
            return false;
        });
    }
    // Propagate gets here only for arcs queued by AddPreexistingToMAC; the arcs from Enqueue look
    // back at a cell of the area.
    const std::vector<std::uint8_t>* edge = EdgeTableFor(pos, dir);
    if (!edge) return false;
    if (edge->size() != std::size_t(n))
        throw std::out_of_range("ConstraintSearch: the edge table does not fit the tiles");
    return filter([&](std::int32_t v) { return (*edge)[std::size_t(v)] != 0; });
}

void ConstraintSearch::EnqueueNext(platform::Cell pos, std::deque<ReviseItem>& frontier) const {
    for (const Arc& a : ArcsOf(connectivity_.con, bounds_.position.y, pos)) {
        platform::Cell n{pos.x + a.dx, pos.y + a.dy};
        if (Inside(n)) frontier.push_back({n, a.dir});
    }
}

void ConstraintSearch::Enqueue(platform::Cell pos) {
    for (const Arc& a : ArcsOf(connectivity_.con, bounds_.position.y, pos)) {
        platform::Cell n{pos.x + a.dx, pos.y + a.dy};
        if (Inside(n)) queue_.push_back({n, a.dir});
    }
}

// Works through queue_ while it grows, as a cell that lost candidates queues its neighbours again.
// It ends because requeueing needs a removal and nothing is added back meanwhile. On false a cell
// has run out of candidates, and `removed` holds the removals so far for the caller to undo.
bool ConstraintSearch::Propagate(const std::vector<std::int32_t>& mapIndicies, DomainGrid& domains,
                                 std::vector<Assignment>& removed) {
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        // A copy, because Enqueue appends to the same queue below.
        const ReviseItem item = queue_[head];
        if (KeepsAll(item.pos, item.dir, mapIndicies, domains)) continue; // most arcs
        if (!Revise(item.pos, item.dir, mapIndicies, domains, removed)) continue;
        if (domains.At(item.pos.x, item.pos.y).Count() == 0) return false;
        Enqueue(item.pos);
    }
    return true;
}

// Pass byScore only if the scores were refreshed after these removals; a failed trial never
// reported them. All candidates return before the first Refresh, so a cell listed several times is
// whole again by then.
void ConstraintSearch::PutBack(std::vector<Assignment>& removed, DomainGrid& domains,
                               RemainingCells* byScore) {
    for (const Assignment& a : removed) domains.At(a.pos.x, a.pos.y).Add(a.index);
    if (byScore)
        for (const Assignment& a : removed) byScore->Refresh(a.pos);
    removed.clear();
}

// Queues every cell in every used direction, outward ones included, which is how the edge tables
// come to act on the candidates. On success the removals are permanent, as no frame records them;
// on false they are undone.
bool ConstraintSearch::AddPreexistingToMAC(const std::vector<std::int32_t>& mapIndicies,
                                           DomainGrid& domains) {
    if (mapIndicies.size() != std::size_t(w_) * std::size_t(h_) || domains.width != w_ ||
        domains.height != h_)
        throw std::invalid_argument(
            "ConstraintSearch: the map state or candidate grid does not fit the area");
    std::vector<Assignment> removed;
    queue_.clear();
    for (std::int32_t x = 0; x < w_; ++x)
        for (std::int32_t y = 0; y < h_; ++y)
            for (Direction d : connectivity_.Directions()) queue_.push_back({{x, y}, d});
    if (Propagate(mapIndicies, domains, removed)) return true;
    PutBack(removed, domains);
    return false;
}

// mapIndicies must already hold the trial tile at pos. Removals stay in place on false too, so the
// caller has to run PutBack before the next trial.
bool ConstraintSearch::AC3Modified(platform::Cell pos, const std::vector<std::int32_t>& mapIndicies,
                                   DomainGrid& domains,
                                   std::vector<Assignment>& domainValuesRemoved) {
    queue_.clear();
    Enqueue(pos);
    return Propagate(mapIndicies, domains, domainValuesRemoved);
}

// The strict comparison keeps the first of equally scored cells; an empty list gives a default
// Cell.
platform::Cell ConstraintSearch::GetLRVVariable(const std::vector<platform::Cell>& remaining,
                                                const std::vector<std::int32_t>& engineCollapsedTo,
                                                const DomainGrid& domains,
                                                const std::vector<float>& noise) const {
    platform::Cell best{};
    float bestScore = kNoScore;
    for (const platform::Cell& c : remaining) {
        const float score = LRVScore(domains.At(c.x, c.y), engineCollapsedTo.at(CellIndex(c)),
                                     noise.at(CellIndex(c)));
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

// Fewest candidates first, with noise to break ties, but rim cells ahead of inner ones: an inner
// cell with 2 candidates and noise 0.4 scores 2.4, a rim cell with 30 and noise 0.7 scores
// -99968.3 and wins. Starting from the front entry gives a non-empty list a result even if no
// score is below kNoScore.
HighPriority ConstraintSearch::GetLRVHighPriority(const std::vector<HighPriority>& highPriority,
                                                  const DomainGrid& domains,
                                                  const std::vector<float>& noise) const {
    const HighPriority* best = highPriority.empty() ? nullptr : &highPriority.front();
    float bestScore = kNoScore;
    for (const HighPriority& entry : highPriority) {
        const platform::Cell c = entry.pos;
        float score = noise.at(CellIndex(c)) + float(domains.At(c.x, c.y).Count());
        if (c.x == 0 || c.y == 0 || c.x == w_ - 1 || c.y == h_ - 1) score -= kEdgeBonus;
        if (score < bestScore) {
            bestScore = score;
            best = &entry;
        }
    }
    if (!best) throw std::out_of_range("ConstraintSearch: no high-priority entry");
    return *best;
}

// High-priority entries go before remaining cells whatever their scores. The frame keeps its own
// copy of the entry, so Search can erase it from the list and push it back on failure.
CSPState ConstraintSearch::NextFrame(const RemainingCells& remaining,
                                     const std::vector<std::int32_t>& engineCollapsedTo,
                                     std::vector<std::int32_t>& mapIndicies, DomainGrid& domains,
                                     GeneratorEngine& engine,
                                     std::vector<HighPriority>& highPriority,
                                     const std::vector<float>& noise) const {
    if (!highPriority.empty())
        return CSPState(GetLRVHighPriority(highPriority, domains, noise), domains, connectivity_,
                        bounds_, engine, settings_.temperature, mapIndicies, &support_);
    platform::Cell c = remaining.Best(); // the cell GetLRVVariable would choose
    return CSPState(c, engineCollapsedTo.at(CellIndex(c)), domains, connectivity_, bounds_, engine,
                    settings_.temperature, mapIndicies, &support_);
}

// Writes only cells that have a frame, so tiles placed before the search are left alone on the
// maps.
void ConstraintSearch::Write(const std::vector<CSPState>& stack,
                             const std::vector<std::int32_t>& mapIndicies) const {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        std::int32_t k = mapIndicies[CellIndex(it->pos)];
        if (k < 0 || std::size_t(k) >= tiles_.size())
            throw std::out_of_range("ConstraintSearch: no unique tile " + std::to_string(k));
        // Example: pos (2, 1) in an area at (10, -4) is map cell (12, -3).
        const platform::Cell3 cell{bounds_.position.x + it->pos.x, bounds_.position.y + it->pos.y,
                                   0};
        for (std::size_t l = 0; l < mapToFill_.size(); ++l)
            if (mapToFill_[l])
                mapToFill_[l]->set_tile(cell, tiles_[std::size_t(k)].Layer(std::int32_t(l)));
    }
}

SearchResult ConstraintSearch::DoCSPFilling(std::vector<platform::Cell>& remaining,
                                            const std::vector<std::int32_t>& engineCollapsedTo,
                                            std::vector<std::int32_t>& mapIndicies,
                                            DomainGrid& domains, GeneratorEngine& engine,
                                            std::vector<HighPriority>& highPriority) {
    const std::size_t cells = std::size_t(w_) * std::size_t(h_);
    if (mapIndicies.size() != cells || engineCollapsedTo.size() != cells || domains.width != w_ ||
        domains.height != h_)
        throw std::invalid_argument("ConstraintSearch: the run state does not fit the area");
    // One draw per cell, column by column, even when nothing is open: an area of 3 by 2 takes 6
    // numbers from random_. The values stay fixed for the run, so backtracking does not change how
    // ties break.
    std::vector<float> noise(cells);
    for (std::int32_t x = 0; x < w_; ++x)
        for (std::int32_t y = 0; y < h_; ++y) noise[CellIndex({x, y})] = random_.value01();
    if (remaining.empty() && highPriority.empty()) return SearchResult::Solved; // nothing open

    // The remaining list by score; told of every change of candidates that lasts until the
    // next choice (a failed trial puts everything back before it). It holds the list while
    // the search runs and hands it back however the search ends.
    RemainingCells byScore(remaining, engineCollapsedTo, domains, noise);
    try {
        const SearchResult result =
            Search(byScore, engineCollapsedTo, mapIndicies, domains, engine, highPriority, noise);
        remaining = byScore.List();
        return result;
    } catch (...) {
        remaining = byScore.List();
        throw;
    }
}

// Each pass takes the top frame and either assigns its next workable candidate or gives its cell
// back. A frame that gave up is not pushed again, so the next pass finds the frame below it and
// moves that one on.
SearchResult ConstraintSearch::Search(RemainingCells& remaining,
                                      const std::vector<std::int32_t>& engineCollapsedTo,
                                      std::vector<std::int32_t>& mapIndicies, DomainGrid& domains,
                                      GeneratorEngine& engine,
                                      std::vector<HighPriority>& highPriority,
                                      const std::vector<float>& noise) {
    std::vector<CSPState> stack;
    stack.reserve(std::size_t(w_) * std::size_t(h_) + highPriority.size() + 1); // no moves
    stack.push_back(
        NextFrame(remaining, engineCollapsedTo, mapIndicies, domains, engine, highPriority, noise));
    const std::int64_t start = clock_();
    bool timedOut = false;
    const float limitMs = settings_.timeoutSeconds * 1000.0f;
    // No tile has been written at this point, while mapIndicies and the candidates keep the
    // unfinished assignment.
    auto abort = [&] {
        platform::log_error("ABORTED. Generation time exceeded timeout maximum of " +
                            platform::shortest_text(settings_.timeoutSeconds) + " seconds.");
        return SearchResult::TimedOut;
    };
    while (true) {
        if (!remaining.Empty()) {
            if (timedOut) return abort();
        } else if (highPriority.empty()) {
            Write(stack, mapIndicies); // complete: written even if the limit passed meanwhile
            return SearchResult::Solved;
        } else if (timedOut) {
            return abort();
        }
        // Takes effect at the head of the next pass. With a timeout of 2 seconds, 2000 ms still
        // goes on and 2001 ms stops the search.
        if (settings_.useTimeout) timedOut = float(clock_() - start) > limitMs;
        // The bottom frame has run out of candidates too; this surfaces as an exception, not as a
        // SearchResult.
        if (stack.empty()) throw std::invalid_argument(kExhaustedError);

        CSPState frame = std::move(stack.back());
        stack.pop_back();
        // Being on top again means the frame above found no workable candidate. The cell left the
        // lists on its first visit, so only the removals are undone, along with the scores that
        // were refreshed for them.
        if (frame.expectingReturn) {
            PutBack(frame.toRestoreDomain, domains, &remaining);
        } else {
            remaining.Erase(frame.pos); // its first entry, if any
            if (frame.isHighPriority) {
                auto h = std::find_if(highPriority.begin(), highPriority.end(),
                                      [&](const HighPriority& e) { return e.pos == frame.pos; });
                if (h != highPriority.end()) highPriority.erase(h);
            }
        }
        bool assigned = false;
        while (frame.iterIndex < std::int32_t(frame.domain.size())) {
            // The tile has to be in place before AC3Modified, whose revisions read it as the
            // neighbours' only partner here. iterIndex advances before the test, so a frame
            // returned to goes on with the next candidate: with 7, 4, 9 and 7 spent, it resumes at
            // 4.
            mapIndicies[CellIndex(frame.pos)] = frame.domain[std::size_t(frame.iterIndex)];
            frame.iterIndex += 1;
            if (AC3Modified(frame.pos, mapIndicies, domains, frame.toRestoreDomain)) {
                for (const Assignment& a : frame.toRestoreDomain) remaining.Refresh(a.pos);
                assigned = true;
                break;
            }
            PutBack(frame.toRestoreDomain, domains); // the scores are as before the trial
        }
        if (assigned) {
            frame.expectingReturn = true;
            stack.push_back(std::move(frame));
            // With no cell remaining and no high-priority entry left, nothing is pushed and the
            // next pass writes the stack.
            if (!remaining.Empty())
                stack.push_back(NextFrame(remaining, engineCollapsedTo, mapIndicies, domains,
                                          engine, highPriority, noise));
            continue;
        }
        // Out of candidates: the cell is open again, and its index returns to -1 so that Revise
        // goes by its candidate set instead of the last tile tried.
        remaining.Append(frame.pos);
        if (frame.isHighPriority) highPriority.push_back(frame.hp);
        mapIndicies[CellIndex(frame.pos)] = -1;
    }
}

} // namespace Lorvane
