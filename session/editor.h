// The dictionary editor window "Dictionary Edit": search, add, delete and import words.
#pragma once

namespace wl {

struct Board;

void onDictionaryMenu(Board& b);  // the "Dictionary" menu entry

void addEnteredWord(Board& b);
void onDictionaryClose(Board& b);   // Close
void onDictionaryImport(Board& b);  // Import
void onDictionarySearch(Board& b);  // Search
void onDictionaryAdd(Board& b);     // Add
void onDictionaryDelete(Board& b);  // Delete

// What the import question's Help button shows.
extern const char* const kImportHelp;

}  // namespace wl
