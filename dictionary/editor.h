// The dictionary editor window "Dictionary Edit": search, add, delete and import words.
#pragma once

namespace wl {

struct Board;

void Dict_Click(Board& b);  // the "Dictionary" menu entry

namespace dictf {
void AddNew(Board& b);
void Command1_Click(Board& b);  // Close
void Command2_Click(Board& b);  // Import
void Command3_Click(Board& b);  // Search
void Command4_Click(Board& b);  // Add
void Command5_Click(Board& b);  // Delete
}  // namespace dictf

// What the import question's Help button shows.
extern const char* const kImportHelp;

}  // namespace wl
