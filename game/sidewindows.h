// The small windows beside the board: remaining tiles, chat, rules, about and help.
#pragma once

#include <string>

namespace wl {

struct Board;

// Remaining tiles.
void Til_Click(Board& b);
void ShowTIles(Board& b);
void Tilesx_Close(Board& b);

// Chat.
void Chat_Click(Board& b);
void ChatBox_Load(Board& b);
void ChatBox_Close(Board& b);
void ChatBox_Text2_Enter(Board& b);  // Enter in the input line
void ChatBox_Receive(Board& b, const std::string& line);

// Rules, About, Help.
void Rules_Click(Board& b);
void Rulesx_Close(Board& b);
void ABT_Click(Board& b);
void HLP_Click(Board& b);
const std::string& aboutText();
const std::string& helpText();
const std::string& rulesText();

}  // namespace wl
