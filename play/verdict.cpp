/*
 * Checks each word a laid move forms against the word store, giving one WordCheck per word looked
 * at. Found words are Known; a missing one is Refused under the standard rules, which end the list
 * there, or under the classic rules is asked about and, on Yes, added. A store that cannot answer
 * ends everything with a message and no result.
 */
#include "play/verdict.h"

#include <string>

#include "session/words.h"
#include "table/table.h"

namespace wl {

std::optional<std::vector<WordCheck>> judgeMove(Table& b) {
    const RuleSet rules = ruleSetOf(b.prefs);
    std::vector<WordCheck> checks;
    for (const std::string& word : wordsToJudge(b.play.game, rules).words) {
        WordCheck check = WordCheck::Known;
        switch (lookUpWord(b.ui, b.lexicon, b.host, b.folder, word)) {
            case Lookup::Unavailable:
                // A move whose words the store could not answer for is not played.
                b.host.message(
                    computerToMove(b.play)
                        ? "The dictionary could not be read, so the computer's move was not "
                          "played."
                        : "The move is kept on the board: score it again once the dictionary "
                          "can be read.");
                // Checks already made are dropped, so none of the move's words counts as judged.
                return std::nullopt;
            case Lookup::Found:
                break;
            case Lookup::Missing:
                if (rules == RuleSet::Standard)
                    check = WordCheck::Refused;
                else if (!b.host.askNoByDefault(
                             word + " not found. Do you want to add it to the dictionary?"))
                    check = WordCheck::Refused;
                else if (addWordToStore(b.ui, b.lexicon, b.host, b.folder, word))
                    check = WordCheck::Added;
                else
                    check = WordCheck::AddFailed;
                break;
        }
        checks.push_back(check);
        // The standard rules refuse the move at the first word the list lacks.
        if (rules == RuleSet::Standard && check == WordCheck::Refused) break;
    }
    return checks;
}

}  // namespace wl
