// The game's use of its word store and the computer's word list.
#pragma once

#include <filesystem>

#include <exception>
#include <string>

namespace wl {

struct Table;
struct Controls;
class Host;
struct Lexicon;
class WordStore;

// The game's store, opened on first use and kept. With `create` an empty store is made
// where there is none. On failure the reason is shown and nothing is returned.
WordStore* openStore(Controls& ui, Lexicon& lexicon, Host& host,
                     const std::filesystem::path& folder, bool create);
// Forgets the open store after an error, so the next use opens it again.
void dropStore(Lexicon& lexicon);
// Tells the player what went wrong with the store, in words, and forgets it. A damaged
// store is offered to be kept aside and made anew.
void storeFailed(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                 const std::exception& e);
// Whether the store may be written: not while a damaged one is kept for the run. When it
// may not, the player is told so.
bool storeWritable(const Lexicon& lexicon, Host& host);

// Looks a player's word up, ignoring case. A store another program holds is waited for
// and, when the player says so, tried again: it is Unavailable only once the player gives
// up, or when it cannot be read at all, never a word it does not hold.
enum class Lookup { Found, Missing, Unavailable };
Lookup lookUpWord(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                  const std::string& word);
// The store holds the word; one that cannot be read answers no.
bool storeHasWord(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                  const std::string& word);
// Adds a word, saying so, or that it was there already. True when the store holds it now.
bool addWordToStore(Controls& ui, Lexicon& lexicon, Host& host, const std::filesystem::path& folder,
                    const std::string& word);

// Reads the store's suitable words into the computer's word list, with the splash window
// showing. Makes the store from the game's chosen list first when there is none, or when
// it was made from another list (the player's own words kept); `justChosen`: the player
// has just chosen the list, so a store made before the game had its lists is remade without
// asking. The making and the reading run beside the window: what follows them is a step
// after them (`Table::playout`).
void loadComputerWords(Table& b, bool justChosen = false);
// The player chose another word list: the store is made from it and the computer's words
// read again.
void useChosenWordList(Table& b);

}  // namespace wl
