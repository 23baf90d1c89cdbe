/*
 * Builds the computer's word list at load and holds its exact-membership index. CompileWrds shows
 * the loading panel, has makeDefaultStore build the store from the system word list when the store
 * file is missing, then reads the stored words in key order, keeps those admittedForComputer
 * passes, upper-cases them and joins them into one comma-bounded text for the game state and a new
 * WordIndex.
 */
#include "dictionary/wordlist.h"

#include <algorithm>

#include "dictionary/wordstore.h"
#include "game/board.h"
#include "game/text.h"

namespace wl {

// Each entry is the text between two neighbouring commas, and nothing before the first comma or
// after the last is entered: for ",OX,AB," the commas at 0, 3 and 6 give OX and AB. The views
// point into text_, so they hold only while text_ is unchanged.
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

// The commas on both sides make a word match only a whole entry, so OX is not found in ",BOX,".
bool containsBySearch(std::string_view text, std::string_view word) {
    std::string key;
    key.reserve(word.size() + 2);
    key += ',';
    key += word;
    key += ',';
    return text.find(key) != std::string_view::npos;
}

// The vowel test looks for lower-case vowels only, and the size test runs before w[0] is read, so
// w has at least two bytes there.
bool admittedForComputer(std::string_view w) {
    if (w.find_first_of("aeiouy") == std::string_view::npos) return false;
    if (w.size() > 8 || w.size() < 2) return false;
    if (w.find('\'') != std::string_view::npos) return false;
    return static_cast<unsigned char>(w[0]) >= 91;
}

namespace {

// Without the system list nothing is written, so CompileWrds goes on to an empty list; a failed
// build is reported, and buildStore leaves no store behind.
void makeDefaultStore(Board& b) {
    if (!std::filesystem::exists(b.systemWordList)) {
        b.host.message("There is no dictionary yet, and the system word list " +
                       b.systemWordList.string() +
                       " it is made from is missing. Install it (on Debian: apt-get install "
                       "wamerican) and start the game again. Until then the dictionary is empty; "
                       "words can be added from the Dictionary menu.");
        return;
    }
    b.ui.LoadDF.Progress = "Preparing the dictionary";
    b.host.yield();
    try {
        fillStoreFromWordList(b.file(kStoreFile), b.systemWordList, [&b](long n) {
            b.ui.LoadDF.Progress = "Preparing the dictionary: " + std::to_string(n) + " words";
            b.host.yield();
        });
    } catch (const std::exception& e) {
        b.host.message(std::string("The dictionary ") + kStoreFile +
                       " could not be made: " + e.what() + ".");
    }
}

}  // namespace

// Two admitted words apple and ox give ",APPLE,OX,"; with no store, or on a read error, which
// drops the words read so far, the text stays "," and the index is empty.
void CompileWrds(Board& b) {
    b.ui.LoadDF.Visible = true;
    b.ui.LoadDF.Progress.clear();
    b.host.yield();
    if (!std::filesystem::exists(b.file(kStoreFile))) makeDefaultStore(b);

    std::string text = ",";
    if (std::filesystem::exists(b.file(kStoreFile))) {
        if (std::unique_ptr<WordStore> store = openStore(b, false)) {
            b.ui.LoadDF.Progress = "Reading the dictionary";
            try {
                store->forEach([&](std::string_view w) {
                    b.host.yield();
                    if (!admittedForComputer(w)) return;
                    text += upper(w);
                    text += ',';
                });
            } catch (const sql::Error& e) {
                b.host.message(std::string("The dictionary ") + kStoreFile +
                               " cannot be read: " + e.what() + ".");
                text = ",";
            }
        }
    }
    b.gs.DictionaryText = text;
    b.words = std::make_unique<WordIndex>(std::move(text));
    b.ui.LoadDF.Visible = false;
    b.ui.LoadDF.Progress.clear();
}

}  // namespace wl
