// The expert opponent's words in a trie over A..Z: a node per prefix, 26 child links each.
// Walking it letter by letter is what move generation does most, and at the size of the
// default word list the plain arrays stay well within memory.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wl {

class WordTrie {
  public:
    static constexpr int kRoot = 0;
    static constexpr int kNone = -1;

    WordTrie();
    // Adds a word of letters A..Z; anything else is ignored.
    void add(std::string_view word);

    int child(int node, int letter) const { return nodes_[node].next[letter]; }  // letter 0..25
    bool isWord(int node) const { return nodes_[node].word; }
    bool contains(std::string_view word) const;
    size_t nodeCount() const { return nodes_.size(); }
    size_t bytes() const { return nodes_.capacity() * sizeof(Node); }

  private:
    struct Node {
        int32_t next[26];
        bool word = false;
    };
    std::vector<Node> nodes_;
};

// Whether a stored word is one the expert may play: as the classic computer's filter
// (a lower-case start, a vowel, no apostrophe) without its length cap, 2..15 letters A..Z.
bool admittedForExpert(std::string_view word);

}  // namespace wl
