// The word graph the expert generates moves from: the time and memory to build it from a
// word list file, for each list given (default: the system list and the large one).
//
//   build/bench/wordgraph_bench [word list...]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "dictionary/wordgraph.h"
#include "dictionary/wordtrie.h"

namespace {

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> lists(argv + 1, argv + argc);
    if (lists.empty())
        lists = {"/usr/share/dict/american-english", "/usr/share/dict/american-english-huge"};
    for (const std::string& list : lists) {
        std::ifstream in(list);
        if (!in) {
            std::printf("%s: cannot be read\n", list.c_str());
            continue;
        }
        std::vector<std::string> words;
        for (std::string w; std::getline(in, w);)
            if (wl::admittedForExpert(w)) words.push_back(wl::upper(w));
        const long before = peakKilobytes();
        double best = 1e9;
        size_t nodes = 0, arcs = 0, bytes = 0;
        for (int run = 0; run < 3; ++run) {
            const auto t = std::chrono::steady_clock::now();
            const wl::WordGraph graph(words);
            best = std::min(best, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - t)
                                      .count());
            nodes = graph.nodeCount(), arcs = graph.arcCount(), bytes = graph.bytes();
        }
        std::printf(
            "%s: %zu words, %zu nodes, %zu arcs, %.1f MB; built in %.1f ms (best of 3), "
            "peak memory grew %.1f MB\n",
            list.c_str(), words.size(), nodes, arcs, bytes / 1048576.0, best,
            (peakKilobytes() - before) / 1024.0);
    }
    return 0;
}
