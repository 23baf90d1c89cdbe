/*
 * A trie of A..Z words: add makes a node for each new prefix with every link kNone and marks the
 * last node, and contains walks the same links.
 */
#include "dictionary/wordtrie.h"

#include <algorithm>

namespace wl {

WordTrie::WordTrie() {
    nodes_.reserve(1 << 16);
    nodes_.emplace_back();
    std::fill(std::begin(nodes_[0].next), std::end(nodes_[0].next), kNone);
}

// A byte outside A..Z stops the add there, leaving the nodes made for the letters before it in
// place but unmarked; the empty word marks the root.
void WordTrie::add(std::string_view word) {
    int node = kRoot;
    for (char ch : word) {
        const int letter = ch - 'A';
        if (letter < 0 || letter >= 26) return;
        if (nodes_[node].next[letter] == kNone) {
            nodes_[node].next[letter] = static_cast<int32_t>(nodes_.size());
            nodes_.emplace_back();
            std::fill(std::begin(nodes_.back().next), std::end(nodes_.back().next), kNone);
        }
        node = nodes_[node].next[letter];
    }
    nodes_[node].word = true;
}

bool WordTrie::contains(std::string_view word) const {
    int node = kRoot;
    for (char ch : word) {
        const int letter = ch - 'A';
        if (letter < 0 || letter >= 26) return false;
        node = nodes_[node].next[letter];
        if (node == kNone) return false;
    }
    return nodes_[node].word;
}

// Only the first byte must be lower case, later letters may be either case, and the vowel test
// looks for lower-case vowels.
bool admittedForExpert(std::string_view w) {
    if (w.size() < 2 || w.size() > 15) return false;
    if (w[0] < 'a' || w[0] > 'z') return false;
    if (w.find_first_of("aeiouy") == std::string_view::npos) return false;
    return std::all_of(w.begin(), w.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace wl
