#include "dictionary/wordindex.h"

#include <algorithm>

#include "core/text.h"

namespace wl {

WordIndex::WordIndex(std::string dictionaryText) : text_(std::move(dictionaryText)) {
    std::string_view t = text_;
    entries_.reserve(static_cast<size_t>(std::count(t.begin(), t.end(), ',')));
    size_t start = t.find(',');
    while (start != std::string_view::npos) {
        size_t next = t.find(',', start + 1);
        if (next == std::string_view::npos) break;
        entries_.insert(t.substr(start + 1, next - start - 1));
        start = next;
    }
}

bool WordIndex::contains(std::string_view word) const {
    // A comma-free word matches only a whole entry. Anything else (a comma inside, or
    // the empty word, which matches ",,") falls back to the search itself.
    if (!useIndex_ || word.empty() || word.find(',') != std::string_view::npos)
        return containsBySearch(text_, word);
    return entries_.contains(word);
}

bool containsBySearch(std::string_view text, std::string_view word) {
    std::string key;
    key.reserve(word.size() + 2);
    key += ',';
    key += word;
    key += ',';
    return text.find(key) != std::string_view::npos;
}

bool admittedForComputer(std::string_view w) {
    if (w.find_first_of("aeiouy") == std::string_view::npos) return false;
    if (w.size() > 8 || w.size() < 2) return false;
    if (w.find('\'') != std::string_view::npos) return false;
    // In the comma-separated list a word with a comma would read as two, neither stored.
    if (w.find(',') != std::string_view::npos) return false;
    return static_cast<unsigned char>(w[0]) >= 91;
}

}  // namespace wl
