// What goes beyond the classic game, chosen by the player and kept in "Wordlark.conf".
// The classic files do not hold any of it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/apply.h"

namespace wl {

// The game's word list: the spell-checker lists of American or British English, in their
// usual size or a large one.
enum class WordListChoice : std::uint8_t { American, British, AmericanLarge, BritishLarge };

struct WordListInfo {
    WordListChoice choice;
    const char* key;      // as Wordlark.conf writes it
    const char* name;     // as Setup offers it
    const char* variant;  // the regional list read beside the common one
    int size;             // the largest size of the lists read
};
inline constexpr std::array<WordListInfo, 4> kWordLists = {{
    {WordListChoice::American, "american", "American", "american", 70},
    {WordListChoice::British, "british", "British", "british", 70},
    {WordListChoice::AmericanLarge, "american-large", "American, large", "american", 80},
    {WordListChoice::BritishLarge, "british-large", "British, large", "british", 80},
}};
inline const WordListInfo& wordListInfo(WordListChoice choice) {
    return kWordLists[static_cast<size_t>(choice)];
}
inline const char* wordListKey(WordListChoice choice) {
    return wordListInfo(choice).key;
}
inline std::optional<WordListChoice> wordListOfKey(std::string_view key) {
    for (const WordListInfo& list : kWordLists)
        if (key == list.key) return list.choice;
    return std::nullopt;
}

struct Preferences {
    bool standardRules = false;   // [Game] Rules=standard
    bool expertOpponent = false;  // [Game] Opponent=expert
    bool masterOpponent = false;  // [Game] Opponent=master
    double thinkSeconds = 2;      // [Game] ThinkSeconds: the master's time for a move
    bool coach = true;            // [Game] Coach=on: the best move shown after each move
    bool checkWordsLive = true;   // [Game] CheckWords=on: the live score marks unknown words
    // [Game] Lexicon=american, british, american-large or british-large
    bool britishWords = false;
    bool largeWordList = false;
    int windowWidth = 0;        // [Window] Width, Height in pixels; 0 for the designed size
    int windowHeight = 0;       // (the width without the options panel)
    bool windowPlaced = false;  // [Window] Left, Top: where its frame stood, when known
    int windowLeft = 0;
    int windowTop = 0;
    bool movesWindowOpen = false;  // [Window] Moves=open
    bool welcomeSeen = false;      // [Window] Welcome=seen
};

inline WordListChoice wordListOf(const Preferences& prefs) {
    if (prefs.britishWords)
        return prefs.largeWordList ? WordListChoice::BritishLarge : WordListChoice::British;
    return prefs.largeWordList ? WordListChoice::AmericanLarge : WordListChoice::American;
}

// As Wordlark.conf writes them.
inline const char* rulesKey(const Preferences& prefs) {
    return prefs.standardRules ? "standard" : "classic";
}
inline const char* opponentKey(const Preferences& prefs) {
    return prefs.masterOpponent ? "master" : prefs.expertOpponent ? "expert" : "classic";
}

inline RuleSet ruleSetOf(const Preferences& prefs) {
    return prefs.standardRules ? RuleSet::Standard : RuleSet::Classic;
}

}  // namespace wl
