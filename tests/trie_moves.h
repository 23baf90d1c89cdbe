#pragma once

#include <functional>

#include "computer/expert.h"

namespace wl {
class WordTrie;
}

namespace wl::test {

// Every legal move by the plain trie walk, for comparison with the expert's generator.
void trieMoves(const ExpertPosition& p, const WordTrie& trie,
               const std::function<void(const ExpertMove&)>& visit);

}  // namespace wl::test
