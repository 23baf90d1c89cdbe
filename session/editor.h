// The dictionary editor window "Dictionary Edit": search, add, delete and import words.
#pragma once

#include <filesystem>
#include <vector>

namespace wl {

struct Table;
struct Controls;
class Host;
struct Lexicon;

void onDictionaryMenu(Table& b);  // the "Dictionary" menu entry

void addEnteredWord(Controls& ui, Lexicon& lexicon, Host& host,
                    const std::filesystem::path& folder);
void onDictionaryClose(Table& b);   // Close
void onDictionaryImport(Table& b);  // Import
// Word Lists: one of the word lists installed on the system, chosen and added to the store.
void onDictionaryWordLists(Table& b);
// The word lists in a folder (as /usr/share/dict), each file once, notes left out.
std::vector<std::filesystem::path> installedWordLists(const std::filesystem::path& folder);
void onDictionarySearch(Table& b);  // Search
void onDictionaryAdd(Table& b);     // Add
void onDictionaryDelete(Table& b);  // Delete

// What the import question's Help button shows.
extern const char* const kImportHelp;

}  // namespace wl
