#include "dictionary/wordgraph.h"

#include <algorithm>
#include <compare>
#include <string>

namespace wl {

namespace {

// A word's entry at one square: the codes 1..27 (letter + 1, the turn as 27) of its at
// most 16 symbols, five bits each, the first in the highest bits and zero padded, so that
// comparing entries as numbers orders them as strings.
struct Entry {
    uint64_t high = 0;  // symbols 0..11
    uint64_t low = 0;   // symbols 12..15
    auto operator<=>(const Entry&) const = default;

    int at(int i) const {
        return static_cast<int>(i < 12 ? high >> (55 - 5 * i) & 31
                                       : low >> (15 - 5 * (i - 12)) & 31);
    }
    void set(int i, int code) {
        if (i < 12)
            high |= static_cast<uint64_t>(code) << (55 - 5 * i);
        else
            low |= static_cast<uint64_t>(code) << (15 - 5 * (i - 12));
    }
};

std::vector<Entry> entriesOf(const std::vector<std::string>& words) {
    std::vector<Entry> entries;
    size_t total = 0;
    for (const std::string& w : words) total += w.size();
    entries.reserve(total);
    for (const std::string& w : words) {
        const int n = static_cast<int>(w.size());
        if (n < 2 || n > 15 ||
            !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            continue;
        for (int split = 1; split <= n; ++split) {
            Entry e;
            int k = 0;
            for (int i = split - 1; i >= 0; --i) e.set(k++, w[i] - 'A' + 1);
            if (split < n) {
                e.set(k++, WordGraph::kTurn + 1);
                for (int i = split; i < n; ++i) e.set(k++, w[i] - 'A' + 1);
            }
            entries.push_back(e);
        }
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

// A node still being built: on the path of the last entry added, so its arcs may grow.
struct Open {
    uint32_t mask = 0;
    uint32_t child[27] = {};
};

struct Node {
    uint32_t mask = 0;  // bit 31: a word ends here
    uint32_t firstArc = 0;
};

// The graph laid out in one array in depth-first order, each node's mask followed by its
// arcs, and its first child right after them: the order a search visits them.
std::vector<uint32_t> laidOut(const std::vector<Node>& nodes, const std::vector<uint32_t>& arcs) {
    std::vector<uint32_t> at(nodes.size(), WordGraph::kNone);
    std::vector<uint32_t> order;
    order.reserve(nodes.size());
    std::vector<uint32_t> stack{WordGraph::kRoot};
    uint32_t size = 0;
    while (!stack.empty()) {
        const uint32_t id = stack.back();
        stack.pop_back();
        if (at[id] != WordGraph::kNone) continue;
        at[id] = size;
        order.push_back(id);
        const int n = bitCount(nodes[id].mask & WordGraph::kSymbols);
        size += 1 + static_cast<uint32_t>(n);
        for (int i = n - 1; i >= 0; --i)
            if (at[arcs[nodes[id].firstArc + i]] == WordGraph::kNone)
                stack.push_back(arcs[nodes[id].firstArc + i]);
    }
    // How many letters, at the fewest, a node's entries still put after the turn, first
    // read as the rest of a word (after the turn) and then as its start (before it). A
    // node's arcs lead to nodes closed before it, so lower numbers come first; the root,
    // number 0, was closed last.
    constexpr uint8_t kFar = 15;
    std::vector<uint8_t> rest(nodes.size(), kFar), start(nodes.size(), kFar);
    auto measure = [&](uint32_t id) {
        const Node& x = nodes[id];
        const bool ends = x.mask >> 31;
        int r = ends ? 0 : kFar, s = ends ? 0 : kFar;
        for (uint32_t m = x.mask & WordGraph::kSymbols, i = x.firstArc; m; m &= m - 1, ++i) {
            const uint32_t child = arcs[i];
            if (__builtin_ctz(m) == WordGraph::kTurn) {
                s = std::min<int>(s, rest[child]);
            } else {
                r = std::min(r, rest[child] + 1);
                s = std::min<int>(s, start[child]);
            }
        }
        rest[id] = static_cast<uint8_t>(std::min<int>(r, kFar));
        start[id] = static_cast<uint8_t>(std::min<int>(s, kFar));
    };
    for (uint32_t id = 1; id < nodes.size(); ++id) measure(id);
    measure(WordGraph::kRoot);

    std::vector<uint32_t> data;
    data.reserve(size);
    for (const uint32_t id : order) {
        data.push_back(nodes[id].mask | static_cast<uint32_t>(start[id]) << 27);
        const int n = bitCount(nodes[id].mask & WordGraph::kSymbols);
        for (int i = 0; i < n; ++i) data.push_back(at[arcs[nodes[id].firstArc + i]]);
    }
    return data;
}

}  // namespace

// Built from the sorted entries in one pass, sharing equal endings as soon as an entry's
// path is left for good (incremental construction of a minimal acyclic automaton).
WordGraph::WordGraph(const std::vector<std::string>& words) {
    std::vector<Node> nodes;
    std::vector<uint32_t> arcs;
    const std::vector<Entry> entries = entriesOf(words);
    nodes.reserve(entries.size() / 4 + 16);
    arcs.reserve(entries.size() / 2 + 16);
    nodes.push_back({});  // the root's place; it is written last

    // The closed nodes by their arcs, for sharing: open addressing over node numbers.
    auto hashOf = [&](uint32_t id) {
        const Node& x = nodes[id];
        uint64_t h = x.mask * 0x9E3779B97F4A7C15ull;
        const int n = bitCount(x.mask & kSymbols);
        for (int i = 0; i < n; ++i) h = (h ^ arcs[x.firstArc + i]) * 0x100000001B3ull;
        return h ^ h >> 29;
    };
    auto same = [&](uint32_t a, uint32_t b) {
        const Node &x = nodes[a], &y = nodes[b];
        return x.mask == y.mask &&
               std::equal(arcs.begin() + x.firstArc,
                          arcs.begin() + x.firstArc + bitCount(x.mask & kSymbols),
                          arcs.begin() + y.firstArc);
    };
    std::vector<uint32_t> table(1 << 16, kNone);
    size_t used = 0;
    auto slotOf = [&](uint32_t id) {
        size_t i = hashOf(id) & (table.size() - 1);
        while (table[i] != kNone && !same(table[i], id)) i = (i + 1) & (table.size() - 1);
        return i;
    };

    auto close = [&](const Open& open) -> uint32_t {
        const uint32_t first = static_cast<uint32_t>(arcs.size());
        for (uint32_t m = open.mask & kSymbols; m; m &= m - 1)
            arcs.push_back(open.child[__builtin_ctz(m)]);
        nodes.push_back({open.mask, first});
        const uint32_t id = static_cast<uint32_t>(nodes.size() - 1);
        const size_t slot = slotOf(id);
        if (table[slot] != kNone) {
            nodes.pop_back();
            arcs.resize(first);
            return table[slot];
        }
        table[slot] = id;
        if (++used * 2 > table.size()) {
            std::vector<uint32_t> old(table.size() * 2, kNone);
            old.swap(table);
            for (uint32_t kept : old)
                if (kept != kNone) table[slotOf(kept)] = kept;
        }
        return id;
    };

    Open path[17];
    int lastSymbols[16] = {};
    int lastLength = 0;
    auto closeDownTo = [&](int depth) {
        for (int d = lastLength; d > depth; --d) {
            path[d - 1].child[lastSymbols[d - 1] - 1] = close(path[d]);
            path[d].mask = 0;  // its children are written again before they are read
        }
    };
    for (const Entry& e : entries) {
        int symbols[16];
        int length = 0;
        for (int code; length < 16 && (code = e.at(length)) != 0; ++length) symbols[length] = code;
        int common = 0;
        while (common < length && common < lastLength && symbols[common] == lastSymbols[common])
            ++common;
        closeDownTo(common);
        for (int d = common; d < length; ++d) path[d].mask |= 1u << (symbols[d] - 1);
        path[length].mask |= 1u << 31;
        std::copy(symbols, symbols + length, lastSymbols);
        lastLength = length;
    }
    closeDownTo(0);
    const uint32_t first = static_cast<uint32_t>(arcs.size());
    for (uint32_t m = path[0].mask & kSymbols; m; m &= m - 1)
        arcs.push_back(path[0].child[__builtin_ctz(m)]);
    nodes[kRoot] = {path[0].mask, first};
    nodeCount_ = nodes.size();
    data_ = laidOut(nodes, arcs);
}

bool WordGraph::contains(std::string_view word) const {
    if (word.size() < 2) return false;
    uint32_t node = kRoot;
    for (auto it = word.rbegin(); it != word.rend() && node != kNone; ++it) {
        const int letter = *it - 'A';
        if (letter < 0 || letter >= 26) return false;
        node = child(node, letter);
    }
    return node != kNone && ends(node);
}

}  // namespace wl
