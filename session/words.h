// The game's use of its word store and the computer's word list.
#pragma once

#include <exception>
#include <string>

namespace wl {

struct Board;
class WordStore;

// The game's store, opened on first use and kept. With `create` an empty store is made
// where there is none. On failure the reason is shown and nothing is returned.
WordStore* openStore(Board& b, bool create);
// Forgets the open store after an error, so the next use opens it again.
void dropStore(Board& b);
// Tells the player what went wrong with the store, in words, and forgets it. A damaged
// store is offered to be kept aside and made anew.
void storeFailed(Board& b, const std::exception& e);
// Whether the store may be written: not while a damaged one is kept for the run. When it
// may not, the player is told so.
bool storeWritable(Board& b);

// Looks a player's word up, ignoring case; a store that cannot be read answers no.
bool storeHasWord(Board& b, const std::string& word);
// Adds a word, saying so, or that it was there already.
void addWordToStore(Board& b, const std::string& word);

// Reads the store's suitable words into the computer's word list, with the splash window
// showing. Makes the store from the system word list first when there is none.
void loadComputerWords(Board& b);

}  // namespace wl
