#include "bot/BoardSolver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <queue>
#include <stdexcept>

namespace Game::Bot {

using Level::BoardLayout;

namespace {

constexpr uint8_t kNone = 0xFF;  // an empty slot in a row
constexpr int kMax = BoardSolver::kMaxShelves;

// A shelf in the search: its row as a sorted triple of kinds (empty slots last) and its next layer.
struct Shelf {
    uint8_t k[3] = {kNone, kNone, kNone};
    uint8_t next = 0;
};

struct State {
    std::array<Shelf, kMax> shelf{};
    int16_t goods = 0;
};

using Key = std::array<uint32_t, kMax>;

struct Layer {
    uint8_t k[3] = {kNone, kNone, kNone};
    int count = 0;
    int cost = 0;  // goods of it that must move: all but those of its most frequent kind
    bool triple = false;
};

int RowCount(const uint8_t* k) {
    return (k[0] != kNone) + (k[1] != kNone) + (k[2] != kNone);
}

// Goods of a sorted row that must move before it can merge: all but the most frequent kind.
int RowCost(const uint8_t* k) {
    const int n = RowCount(k);
    if (n <= 1) return 0;
    if (n == 2) return k[0] == k[1] ? 0 : 1;
    if (k[0] == k[2]) return 0;
    return (k[0] == k[1] || k[1] == k[2]) ? 1 : 2;
}

void SortRow(uint8_t* k) {
    if (k[0] > k[1]) std::swap(k[0], k[1]);
    if (k[1] > k[2]) std::swap(k[1], k[2]);
    if (k[0] > k[1]) std::swap(k[0], k[1]);
}

class Problem {
public:
    explicit Problem(const BoardLayout& board) {
        if (board.shelves.size() > size_t(kMax))
            throw std::invalid_argument("BoardSolver: more than 16 shelves");
        shelves = int(board.shelves.size());
        for (int s = 0; s < shelves; ++s) {
            const auto& in = board.shelves[size_t(s)];
            for (const auto& row : in.layers) {
                Layer layer;
                for (int i = 0; i < 3; ++i) layer.k[i] = Kind(row[size_t(i)]);
                SortRow(layer.k);
                layer.count = RowCount(layer.k);
                layer.cost = RowCost(layer.k);
                layer.triple = layer.count == 3 && layer.k[0] == layer.k[2];
                layers[s].push_back(layer);
            }
            suffixCost[s].assign(layers[s].size() + 1, 0);
            suffixGoods[s].assign(layers[s].size() + 1, 0);
            for (int i = int(layers[s].size()) - 1; i >= 0; --i) {
                suffixCost[s][size_t(i)] = suffixCost[s][size_t(i) + 1] + layers[s][size_t(i)].cost;
                suffixGoods[s][size_t(i)] = suffixGoods[s][size_t(i) + 1] + layers[s][size_t(i)].count;
            }
        }
    }

    // The state a board shows once its pending steps have run.
    State Start(const BoardLayout& board) {
        State st;
        for (int s = 0; s < shelves; ++s) {
            const auto& in = board.shelves[size_t(s)];
            Shelf& sh = st.shelf[size_t(s)];
            for (int i = 0; i < 3; ++i) sh.k[i] = Kind(in.front[size_t(i)]);
            SortRow(sh.k);
            st.goods = int16_t(st.goods + RowCount(sh.k) + suffixGoods[s][0]);
        }
        for (int s = 0; s < shelves; ++s) {
            Shelf& sh = st.shelf[size_t(s)];
            if (RowCount(sh.k) == 3 && sh.k[0] == sh.k[2]) {
                Clear(st, s);
                Advance(st, s);
            } else if (RowCount(sh.k) == 0 && board.shelves[size_t(s)].advancePending) {
                Advance(st, s);
            }
        }
        return st;
    }

    bool Exhausted(const State& st, int s) const { return suffixGoods[s][st.shelf[size_t(s)].next] == 0; }

    int Heuristic(const State& st) const {
        int h = 0;
        for (int s = 0; s < shelves; ++s)
            h += RowCost(st.shelf[size_t(s)].k) + suffixCost[s][st.shelf[size_t(s)].next];
        return h;
    }

    // Shelves with nothing behind their rows are interchangeable: their rows enter the key as a sorted
    // set, so boards that differ only by which of them holds what are one state.
    Key KeyOf(const State& st) const {
        Key key{};
        std::array<uint32_t, kMax> spare{};
        int spares = 0;
        for (int s = 0; s < shelves; ++s) {
            const Shelf& sh = st.shelf[size_t(s)];
            const uint32_t row = uint32_t(sh.k[0]) | uint32_t(sh.k[1]) << 8 | uint32_t(sh.k[2]) << 16;
            if (Exhausted(st, s))
                spare[size_t(spares++)] = row | 0xFF000000u;
            else
                key[size_t(s)] = row | uint32_t(sh.next) << 24;
        }
        std::sort(spare.begin(), spare.begin() + spares);
        int next = 0;
        for (int s = 0; s < shelves; ++s)
            if (Exhausted(st, s)) key[size_t(s)] = spare[size_t(next++)];
        return key;
    }

    // Moves one good of `kind` from shelf a to shelf b and runs what follows at once.
    void Apply(State& st, int a, uint8_t kind, int b) const {
        Shelf& from = st.shelf[size_t(a)];
        Shelf& to = st.shelf[size_t(b)];
        int i = 0;
        while (i < 3 && from.k[i] != kind) ++i;
        for (; i < 2; ++i) from.k[i] = from.k[i + 1];
        from.k[2] = kNone;
        to.k[2] = kind;  // b has a free slot, so its last one is empty
        SortRow(to.k);
        if (to.k[2] != kNone && to.k[0] == to.k[2]) {
            Clear(st, b);
            Advance(st, b);
        }
        if (from.k[0] == kNone) Advance(st, a);
    }

    std::vector<int> ids;  // internal kind -> the good's ID
    int shelves = 0;
    std::array<std::vector<Layer>, kMax> layers;
    std::array<std::vector<int>, kMax> suffixCost, suffixGoods;

private:
    uint8_t Kind(int id) {
        if (id == BoardLayout::kEmpty) return kNone;
        auto it = std::find(ids.begin(), ids.end(), id);
        if (it != ids.end()) return uint8_t(it - ids.begin());
        if (ids.size() >= 254) throw std::invalid_argument("BoardSolver: more than 254 kinds");
        ids.push_back(id);
        return uint8_t(ids.size() - 1);
    }
    void Clear(State& st, int s) const {
        Shelf& sh = st.shelf[size_t(s)];
        st.goods = int16_t(st.goods - RowCount(sh.k));
        sh.k[0] = sh.k[1] = sh.k[2] = kNone;
    }
    // The empty row takes the next layer; one that arrives matched merges and the next follows.
    void Advance(State& st, int s) const {
        Shelf& sh = st.shelf[size_t(s)];
        while (sh.next < layers[s].size()) {
            const Layer& layer = layers[s][sh.next++];
            if (layer.triple) {
                st.goods = int16_t(st.goods - 3);
                continue;
            }
            std::memcpy(sh.k, layer.k, 3);
            return;
        }
    }
};

struct KeyHash {
    size_t operator()(const Key& key) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (size_t i = 0; i < key.size(); i += 2) {
            uint64_t v = uint64_t(key[i]) | uint64_t(key[i + 1]) << 32;
            v *= 0xBF58476D1CE4E5B9ull;
            v ^= v >> 31;
            h = (h ^ v) * 0x94D049BB133111EBull;
        }
        return size_t(h ^ (h >> 29));
    }
};

// Visited states: an open-addressing table from key to node.
class Table {
public:
    explicit Table(size_t capacity = 1 << 12) { Resize(capacity); }
    // The node stored under `key`, or -1.
    int Find(const Key& key, size_t hash, const std::vector<Key>& keys) const {
        for (size_t i = hash & _mask;; i = (i + 1) & _mask) {
            const int n = _slots[i];
            if (n < 0) return -1;
            if (keys[size_t(n)] == key) return n;
        }
    }
    void Put(const Key& key, size_t hash, int node, const std::vector<Key>& keys) {
        if ((_used + 1) * 2 > _slots.size()) Grow(keys);
        for (size_t i = hash & _mask;; i = (i + 1) & _mask) {
            const int n = _slots[i];
            if (n < 0) {
                _slots[i] = node;
                ++_used;
                return;
            }
            if (keys[size_t(n)] == key) {
                _slots[i] = node;
                return;
            }
        }
    }

private:
    void Resize(size_t capacity) {
        _slots.assign(capacity, -1);
        _mask = capacity - 1;
        _used = 0;
    }
    void Grow(const std::vector<Key>& keys) {
        std::vector<int> old;
        old.swap(_slots);
        Resize(old.size() * 2);
        KeyHash hash;
        for (int n : old)
            if (n >= 0) Put(keys[size_t(n)], hash(keys[size_t(n)]), n, keys);
    }
    std::vector<int> _slots;
    size_t _mask = 0, _used = 0;
};

struct Node {
    State state;
    int parent = -1;
    uint8_t from = 0, kind = 0, to = 0;
    uint16_t g = 0, h = 0;
};

struct SearchResult {
    enum { Found, Exhausted, OutOfBudget } how = OutOfBudget;
    std::vector<BoardSolver::Move> plan;
    int lowerBound = 0;  // A*: every plan not found is at least this long
    long expanded = 0;
    bool outOfBudget = false;
};

// Best-first search over the states reachable from `start`. Greedy orders by the bound alone and stops
// at the first win; otherwise it is A* (f = g + h, deeper first on ties), which skips every state that
// cannot beat `bestKnown` and stops once nothing left can.
SearchResult Search(const Problem& p, const State& start, bool greedy, long budget, int bestKnown = 1 << 30,
                    int weight = 1) {
    SearchResult out;
    std::vector<Node> nodes;
    std::vector<Key> keys;
    nodes.reserve(1024);
    keys.reserve(1024);
    Table table;
    KeyHash hasher;
    using Entry = std::pair<uint32_t, int>;  // priority, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    auto priority = [&](const Node& n) {
        const uint32_t first = greedy ? n.h : uint32_t(n.g + weight * n.h);
        return first << 16 | uint32_t(0xFFFF - n.g);
    };
    int goal = -1;
    bool outOfBudget = false;
    auto add = [&](const Node& node) {
        Key key = p.KeyOf(node.state);
        const size_t hash = hasher(key);
        const int seen = table.Find(key, hash, keys);
        if (seen >= 0 && nodes[size_t(seen)].g <= node.g) return;
        nodes.push_back(node);
        keys.push_back(key);
        const int index = int(nodes.size()) - 1;
        table.Put(key, hash, index, keys);
        if (node.state.goods == 0) {
            if (goal < 0 || node.g < nodes[size_t(goal)].g) goal = index;
            return;
        }
        open.emplace(priority(node), index);
    };
    Node root;
    root.state = start;
    root.h = uint16_t(p.Heuristic(start));
    add(root);
    out.lowerBound = root.h;

    while (!open.empty()) {
        const auto [prio, index] = open.top();
        const int best = goal >= 0 ? nodes[size_t(goal)].g : bestKnown;
        if (!greedy && weight == 1 && int(prio >> 16) >= best) break;  // nothing left can be shorter
        if ((greedy || weight > 1) && goal >= 0) break;
        open.pop();
        const Key& key = keys[size_t(index)];
        if (table.Find(key, hasher(key), keys) != index) continue;  // reached again more cheaply
        if (out.expanded >= budget) {
            outOfBudget = true;
            if (!greedy) out.lowerBound = int(prio >> 16);
            break;
        }
        ++out.expanded;
        const State st = nodes[size_t(index)].state;
        const uint16_t g = nodes[size_t(index)].g;
        for (int a = 0; a < p.shelves; ++a) {
            const Shelf& from = st.shelf[size_t(a)];
            if (from.k[0] == kNone) continue;
            const bool aSpare = p.Exhausted(st, a);
            bool twin = false;  // an earlier spare shelf holds the same row: its moves are these
            for (int c = 0; c < a && aSpare && !twin; ++c)
                twin = p.Exhausted(st, c) && std::memcmp(st.shelf[size_t(c)].k, from.k, 3) == 0;
            if (twin) continue;
            for (int i = 0; i < 3 && from.k[i] != kNone; ++i) {
                if (i > 0 && from.k[i] == from.k[i - 1]) continue;
                for (int b = 0; b < p.shelves; ++b) {
                    if (b == a) continue;
                    const Shelf& to = st.shelf[size_t(b)];
                    if (to.k[2] != kNone) continue;
                    if (p.Exhausted(st, b)) {
                        bool same = false;
                        for (int c = 0; c < b && !same; ++c)
                            same = c != a && p.Exhausted(st, c) &&
                                   std::memcmp(st.shelf[size_t(c)].k, to.k, 3) == 0;
                        if (same) continue;
                    }
                    Node child;
                    child.state = st;
                    p.Apply(child.state, a, from.k[i], b);
                    child.parent = index;
                    child.from = uint8_t(a);
                    child.kind = from.k[i];
                    child.to = uint8_t(b);
                    child.g = uint16_t(g + 1);
                    child.h = uint16_t(p.Heuristic(child.state));
                    if (!greedy && weight == 1 &&
                        child.g + child.h >= (goal >= 0 ? nodes[size_t(goal)].g : bestKnown))
                        continue;
                    add(child);
                }
            }
        }
    }
    out.outOfBudget = outOfBudget;
    if (goal >= 0) {
        out.how = SearchResult::Found;
        for (int n = goal; nodes[size_t(n)].parent >= 0; n = nodes[size_t(n)].parent)
            out.plan.push_back({nodes[size_t(n)].from, p.ids[nodes[size_t(n)].kind], nodes[size_t(n)].to});
        std::reverse(out.plan.begin(), out.plan.end());
    } else {
        out.how = outOfBudget ? SearchResult::OutOfBudget : SearchResult::Exhausted;
    }
    return out;
}

// Depth-first search for any plan, trying at each state first the moves that merge, then those that
// lower the bound, keep the most slots free or pair a good with its kind; states already seen are
// never entered again, so running out of moves means no plan exists from `start`.
SearchResult DepthFirst(const Problem& p, const State& start, long budget, size_t maxDepth, bool& cut) {
    SearchResult out;
    struct Child {
        State state;
        int score;
        uint8_t from, kind, to;
    };
    struct Frame {
        std::vector<Child> children;
        size_t next = 0;
        int h = 0;
    };
    std::vector<Key> keys;
    keys.reserve(1024);
    Table table;
    KeyHash hasher;
    auto visit = [&](const State& st) {
        Key key = p.KeyOf(st);
        const size_t hash = hasher(key);
        if (table.Find(key, hash, keys) >= 0) return false;
        keys.push_back(key);
        table.Put(key, hash, int(keys.size()) - 1, keys);
        return true;
    };
    std::vector<Frame> stack;
    std::vector<BoardSolver::Move> path;
    auto expand = [&](const State& st, int h) {
        Frame frame;
        frame.h = h;
        for (int a = 0; a < p.shelves; ++a) {
            const Shelf& from = st.shelf[size_t(a)];
            if (from.k[0] == kNone) continue;
            for (int i = 0; i < 3 && from.k[i] != kNone; ++i) {
                if (i > 0 && from.k[i] == from.k[i - 1]) continue;
                for (int b = 0; b < p.shelves; ++b) {
                    const Shelf& to = st.shelf[size_t(b)];
                    if (b == a || to.k[2] != kNone) continue;
                    Child c{st, 0, uint8_t(a), from.k[i], uint8_t(b)};
                    p.Apply(c.state, a, from.k[i], b);
                    int free = 0;
                    for (int s = 0; s < p.shelves; ++s) free += c.state.shelf[size_t(s)].k[2] == kNone;
                    const bool pairs = to.k[0] == from.k[i] || to.k[1] == from.k[i];
                    const int merged = st.goods - c.state.goods;
                    c.score = -100 * merged + 10 * (p.Heuristic(c.state) - h) - 3 * pairs - free;
                    frame.children.push_back(c);
                }
            }
        }
        std::stable_sort(frame.children.begin(), frame.children.end(),
                         [](const Child& x, const Child& y) { return x.score < y.score; });
        return frame;
    };
    visit(start);
    stack.push_back(expand(start, p.Heuristic(start)));
    out.expanded = 1;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.children.size()) {
            stack.pop_back();
            if (!path.empty()) path.pop_back();
            continue;
        }
        const Child& c = top.children[top.next++];
        if (!visit(c.state)) continue;
        path.push_back({c.from, p.ids[c.kind], c.to});
        if (c.state.goods == 0) {
            out.how = SearchResult::Found;
            out.plan = path;
            return out;
        }
        if (out.expanded >= budget) {
            out.outOfBudget = true;
            out.how = SearchResult::OutOfBudget;
            return out;
        }
        if (path.size() >= maxDepth) {  // too long a plan to want: look elsewhere first
            cut = true;
            path.pop_back();
            continue;
        }
        ++out.expanded;
        const State next = c.state;
        stack.push_back(expand(next, p.Heuristic(next)));
    }
    out.how = SearchResult::Exhausted;
    return out;
}

bool HasMove(const Problem& p, const State& st) {
    bool goods = false, free = false;
    int goodsShelves = 0, freeShelf = -1, freeShelves = 0;
    for (int s = 0; s < p.shelves; ++s) {
        const Shelf& sh = st.shelf[size_t(s)];
        if (sh.k[0] != kNone) {
            goods = true;
            ++goodsShelves;
        }
        if (sh.k[2] == kNone) {
            free = true;
            freeShelf = s;
            ++freeShelves;
        }
    }
    if (!goods || !free) return false;
    // A good can go to a free slot of another shelf unless the only free slots and goods share one.
    return goodsShelves > 1 || freeShelves > 1 || st.shelf[size_t(freeShelf)].k[0] == kNone;
}

// A plan in the search's own kinds.
struct Step {
    uint8_t from, kind, to;
};

// Plays `plan` from `start` by the rules, stopping at the first move the board does not allow. Returns
// whether every move was allowed and the board ends cleared; `states`, when given, receives the state
// before each move and the last one.
bool Replay(const Problem& p, const State& start, const std::vector<Step>& plan, std::vector<State>* states) {
    State st = start;
    if (states) states->assign(1, st);
    for (const Step& m : plan) {
        const Shelf& from = st.shelf[m.from];
        if (m.from == m.to || st.shelf[m.to].k[2] != kNone ||
            (from.k[0] != m.kind && from.k[1] != m.kind && from.k[2] != m.kind))
            return false;
        p.Apply(st, m.from, m.kind, m.to);
        if (states) states->push_back(st);
    }
    return st.goods == 0;
}

bool SameState(const Problem& p, const State& a, const State& b) {
    if (a.goods != b.goods) return false;
    for (int s = 0; s < p.shelves; ++s)
        if (std::memcmp(&a.shelf[size_t(s)], &b.shelf[size_t(s)], sizeof(Shelf)) != 0) return false;
    return true;
}

uint64_t HashOf(const Problem& p, const State& st) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int s = 0; s < p.shelves; ++s) {
        const Shelf& sh = st.shelf[size_t(s)];
        uint64_t v =
            uint64_t(sh.k[0]) | uint64_t(sh.k[1]) << 8 | uint64_t(sh.k[2]) << 16 | uint64_t(sh.next) << 24;
        h = (h ^ v) * 0x94D049BB133111EBull;
        h ^= h >> 29;
    }
    return h;
}

// Shortens a plan the depth-first search found, which can carry detours on a large board: a good
// parked on a shelf and later taken on from there goes straight to where it ends up (moved at either
// of the two times, whichever the rest of the plan allows), and where one move leads from a state of
// the plan to a later one, the moves between go. Repeated until neither finds anything; every change
// is checked by playing the whole plan again.
void Shorten(const Problem& p, const State& start, std::vector<Step>& plan, long& work) {
    std::vector<State> states;
    std::vector<Step> trial;
    auto accept = [&](std::vector<Step>& candidate) {
        work += long(candidate.size());
        if (!Replay(p, start, candidate, nullptr)) return false;
        plan.swap(candidate);
        return true;
    };
    for (bool changed = true; changed;) {
        changed = false;
        // Detours: step i puts a good on shelf b, step j is the next to take that kind from b.
        for (size_t i = 0; i < plan.size() && !changed; ++i) {
            for (size_t j = i + 1; j < plan.size(); ++j) {
                if (plan[j].from == plan[i].to && plan[j].kind == plan[i].kind) {
                    const Step direct{plan[i].from, plan[i].kind, plan[j].to};
                    for (int at = 0; at < 2 && !changed; ++at) {
                        trial.clear();
                        for (size_t k = 0; k < plan.size(); ++k) {
                            if (k == i || k == j) {
                                if ((k == i) == (at == 0) && direct.from != direct.to)
                                    trial.push_back(direct);
                            } else {
                                trial.push_back(plan[k]);
                            }
                        }
                        changed = accept(trial);
                    }
                    break;
                }
            }
        }
        if (changed) continue;
        // Shortcuts: one move from the state before step i to a state the plan reaches later.
        Replay(p, start, plan, &states);
        std::vector<std::pair<uint64_t, size_t>> index;  // state hash, step
        for (size_t j = 0; j < states.size(); ++j) index.emplace_back(HashOf(p, states[j]), j);
        std::sort(index.begin(), index.end());
        for (size_t i = 0; i + 2 < states.size() && !changed; ++i) {
            const State& st = states[i];
            for (int a = 0; a < p.shelves && !changed; ++a) {
                const Shelf& from = st.shelf[size_t(a)];
                for (int x = 0; x < 3 && from.k[x] != kNone && !changed; ++x) {
                    if (x > 0 && from.k[x] == from.k[x - 1]) continue;
                    for (int b = 0; b < p.shelves && !changed; ++b) {
                        if (b == a || st.shelf[size_t(b)].k[2] != kNone) continue;
                        State next = st;
                        p.Apply(next, a, from.k[x], b);
                        ++work;
                        const uint64_t hash = HashOf(p, next);
                        auto it =
                            std::lower_bound(index.begin(), index.end(), std::make_pair(hash, size_t(0)));
                        size_t j = 0;
                        for (; it != index.end() && it->first == hash; ++it)
                            if (it->second > i + 1 && SameState(p, states[it->second], next)) j = it->second;
                        if (j == 0) continue;
                        trial.assign(plan.begin(), plan.begin() + long(i));
                        trial.push_back({uint8_t(a), from.k[x], uint8_t(b)});
                        trial.insert(trial.end(), plan.begin() + long(j), plan.end());
                        changed = accept(trial);
                    }
                }
            }
        }
    }
}

BoardLayout ToLayout(const Problem& p, const State& st) {
    BoardLayout out;
    out.shelves.resize(size_t(p.shelves));
    auto id = [&](uint8_t k) { return k == kNone ? BoardLayout::kEmpty : p.ids[k]; };
    // Rows in order of the goods' IDs, empty slots last: the same situation always reads the same.
    auto sorted = [](BoardLayout::Row row) {
        std::sort(row.begin(), row.end(), [](int x, int y) {
            return (x == BoardLayout::kEmpty) != (y == BoardLayout::kEmpty) ? y == BoardLayout::kEmpty
                                                                            : x < y;
        });
        return row;
    };
    for (int s = 0; s < p.shelves; ++s) {
        auto& sh = out.shelves[size_t(s)];
        for (int i = 0; i < 3; ++i) sh.front[size_t(i)] = id(st.shelf[size_t(s)].k[i]);
        sh.front = sorted(sh.front);
        for (size_t l = st.shelf[size_t(s)].next; l < p.layers[s].size(); ++l) {
            BoardLayout::Row row;
            for (int i = 0; i < 3; ++i) row[size_t(i)] = id(p.layers[s][l].k[i]);
            sh.layers.push_back(sorted(row));
        }
    }
    return out;
}

}  // namespace

BoardSolver::Result BoardSolver::Solve(const BoardLayout& board, const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    Result result;
    Problem p(board);
    const State start = p.Start(board);
    result.lowerBound = p.Heuristic(start);
    auto finish = [&] {
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return result;
    };
    if (start.goods == 0) {
        result.outcome = Outcome::Winnable;
        result.fewestProven = true;
        return finish();
    }
    if (!HasMove(p, start)) {
        result.noMove = true;
        result.outcome = Outcome::Unwinnable;
        return finish();
    }

    // Plans no longer than a bound that grows: a depth-first search left to itself can wander into
    // plans of hundreds of moves. Only a search that cut nothing off proves a board dead.
    SearchResult any;
    const int h = result.lowerBound;
    const int slacks[] = {h / 3 + 6, h / 2 + 12, h + 20, 2 * h + 40, 4 * h + 80, 1 << 20};
    constexpr int kRounds = int(sizeof slacks / sizeof slacks[0]);
    for (int round = 0; round < kRounds; ++round) {
        const bool last = round == kRounds - 1;
        if (round == 3) {
            // Where the short depth-first rounds fail, a best-first search weighing the bound three
            // times the moves made copes better with wide plateaus before plans grow long.
            SearchResult weighted = Search(
                p, start, false, std::min(options.searchBudget - result.expanded, options.searchBudget / 4),
                1 << 30, 3);
            result.expanded += weighted.expanded;
            if (weighted.how == SearchResult::Found) {
                any = std::move(weighted);
                break;
            }
        }
        const long left = options.searchBudget - result.expanded;
        bool cut = false;
        any = DepthFirst(p, start, last ? left : std::min(left, options.searchBudget / 8),
                         size_t(result.lowerBound + slacks[round]), cut);
        result.expanded += any.expanded;
        if (any.how == SearchResult::Found) break;
        if (any.how == SearchResult::Exhausted && !cut) break;  // nothing cut off: no plan at all
        any.how = SearchResult::OutOfBudget;
        if (result.expanded >= options.searchBudget) break;
    }
    if (any.how == SearchResult::Exhausted) {
        result.outcome = Outcome::Unwinnable;
    } else if (any.how == SearchResult::Found) {
        result.outcome = Outcome::Winnable;
        result.plan = std::move(any.plan);
        if (options.shorten && int(result.plan.size()) > result.lowerBound) {
            std::vector<Step> steps;
            for (const Move& m : result.plan)
                steps.push_back({uint8_t(m.from),
                                 uint8_t(std::find(p.ids.begin(), p.ids.end(), m.kind) - p.ids.begin()),
                                 uint8_t(m.to)});
            long work = 0;
            Shorten(p, start, steps, work);
            result.plan.clear();
            for (const Step& m : steps) result.plan.push_back({m.from, p.ids[m.kind], m.to});
        }
        result.fewestProven = int(result.plan.size()) == result.lowerBound;
        // A* closes small gaps; on a large board a wide one would only spend the budget.
        if (options.fewest && !result.fewestProven &&
            int(result.plan.size()) - result.lowerBound <= options.fewestGap) {
            SearchResult shorter = Search(p, start, false, options.fewestBudget, int(result.plan.size()));
            result.expanded += shorter.expanded;
            if (shorter.how == SearchResult::Found && shorter.plan.size() < result.plan.size())
                result.plan = std::move(shorter.plan);
            if (shorter.outOfBudget)
                result.lowerBound = std::max(result.lowerBound, shorter.lowerBound);
            else
                result.fewestProven = true;  // A* ran out of shorter candidates
            if (result.fewestProven) result.lowerBound = int(result.plan.size());
        }
    }

    if (options.firstMoves) {
        // Every distinct first move, judged on its own: does any plan go on from there?
        std::vector<Key> seen;
        for (int a = 0; a < p.shelves; ++a) {
            const Shelf& from = start.shelf[size_t(a)];
            for (int i = 0; i < 3 && from.k[i] != kNone; ++i) {
                if (i > 0 && from.k[i] == from.k[i - 1]) continue;
                for (int b = 0; b < p.shelves; ++b) {
                    if (b == a || start.shelf[size_t(b)].k[2] != kNone) continue;
                    State child = start;
                    p.Apply(child, a, from.k[i], b);
                    const Key key = p.KeyOf(child);
                    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
                    seen.push_back(key);
                    ++result.firstMoves;
                    if (child.goods == 0) continue;
                    bool cut = false;
                    SearchResult r = DepthFirst(p, child, options.firstMoveBudget, size_t(1) << 20, cut);
                    result.expanded += r.expanded;
                    if (r.how == SearchResult::Exhausted) ++result.deadFirstMoves;
                    if (r.how == SearchResult::OutOfBudget) ++result.undecidedFirstMoves;
                }
            }
        }
    }
    return finish();
}

BoardLayout BoardSolver::Settle(const BoardLayout& board) {
    Problem p(board);
    return ToLayout(p, p.Start(board));
}

BoardLayout BoardSolver::Apply(const BoardLayout& settled, const Move& move) {
    Problem p(settled);
    State st = p.Start(settled);
    auto kind = std::find(p.ids.begin(), p.ids.end(), move.kind);
    if (kind == p.ids.end() || move.from == move.to || move.from < 0 || move.to < 0 ||
        move.from >= p.shelves || move.to >= p.shelves)
        throw std::invalid_argument("BoardSolver::Apply: not a move of this board");
    p.Apply(st, move.from, uint8_t(kind - p.ids.begin()), move.to);
    return ToLayout(p, st);
}

}  // namespace Game::Bot
