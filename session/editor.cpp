#include "session/editor.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/board.h"
#include "core/text.h"
#include "core/textfile.h"
#include "dictionary/wordstore.h"
#include "session/words.h"

namespace wl {

const char* const kImportHelp =
    "Import reads the file WORDLIST.CSV in the game's folder. Words are separated by commas "
    "or line ends; a word may stand in double quotes, which are not stored. Every word that "
    "is not in the dictionary is added, and every word that is there already is rewritten "
    "with the file's spelling. The computer uses the new words from the next start of the "
    "game on.";

void onDictionaryMenu(Board& b) {
    b.ui.dictionaryWindow = DictWindow{};
    b.ui.dictionaryWindow.loaded = true;
    b.ui.dictionaryWindow.visible = true;
    b.ui.raise(b.ui.dictionaryWindow);
}

namespace {

// Reads the fields of a word-list file: separated by commas and line ends, a field in
// double quotes without its quotes, blanks around an unquoted field dropped. A quote
// left open ends at the line end, so it cannot swallow the rest of the file; NUL bytes
// are dropped.
std::vector<std::string> readFields(std::istream& in) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false, inQuotes = false, any = false;
    auto finish = [&] {
        if (!quoted) {
            size_t a = field.find_first_not_of(" \t");
            size_t e = field.find_last_not_of(" \t");
            field = a == std::string::npos ? std::string() : field.substr(a, e - a + 1);
        }
        if (!field.empty()) fields.push_back(field);
        field.clear();
        quoted = inQuotes = any = false;
    };
    char c;
    while (in.get(c)) {
        if (c == '\0') continue;
        if (inQuotes && c != '\n' && c != '\r') {
            if (c == '"')
                inQuotes = false;
            else
                field += c;
        } else if (!inQuotes && c == '"' && field.find_first_not_of(" \t") == std::string::npos) {
            field.clear();
            quoted = inQuotes = true;
        } else if (c == ',' || c == '\n' || c == '\r') {
            if (any || quoted) finish();
        } else if (!quoted) {
            field += c;
            any = true;
        }
    }
    if (any || quoted) finish();
    return fields;
}

// Whether every field reads as UTF-8: then the file is converted to the game's 8-bit text
// as the first-start fill is; otherwise it is taken to be in the game's own code page.
bool allUtf8(const std::vector<std::string>& fields) {
    for (const std::string& f : fields)
        for (size_t i = 0; i < f.size();) {
            const unsigned char c = static_cast<unsigned char>(f[i]);
            const size_t len = c < 0x80         ? 1
                               : (c >> 5) == 6  ? 2
                               : (c >> 4) == 14 ? 3
                               : (c >> 3) == 30 ? 4
                                                : 0;
            if (len == 0 || i + len > f.size()) return false;
            for (size_t k = 1; k < len; ++k)
                if ((static_cast<unsigned char>(f[i + k]) & 0xC0) != 0x80) return false;
            i += len;
        }
    return true;
}

std::filesystem::path findWordList(const Board& b) {
    std::filesystem::path exact = b.file("WORDLIST.CSV");
    if (checkPath(exact).kind != PathKind::Missing) return exact;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(b.folder, ec)) {
        std::string name = entry.path().filename().string();
        std::string up;
        for (char ch : name) up += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::error_code typeError;
        if (up == "WORDLIST.CSV" && entry.is_regular_file(typeError)) return entry.path();
    }
    return {};
}

}  // namespace

void addEnteredWord(Board& b) {
    const std::string word = b.ui.dictionaryWindow.word;
    if (word.empty()) {
        b.host.message("Please enter a word");
        return;
    }
    addWordToStore(b, word);
}

void onDictionaryClose(Board& b) {
    b.ui.dictionaryWindow = DictWindow{};
}

void onDictionarySearch(Board& b) {
    const std::string word = b.ui.dictionaryWindow.word;
    if (word.empty()) {
        b.host.message("Please enter a word");
        return;
    }
    WordStore* store = openStore(b, true);
    if (!store) return;
    try {
        if (store->seek(word)) {
            b.host.message(word + " found");
            return;
        }
    } catch (const std::exception& e) {
        storeFailed(b, e);
        return;
    }
    if (!b.host.ask(word + " not found. Do you want to add it to the dictionary? ")) return;
    addEnteredWord(b);
}

void onDictionaryAdd(Board& b) {
    if (b.host.ask("Do you want to add " + b.ui.dictionaryWindow.word + " to the dictionary?"))
        addEnteredWord(b);
}

void onDictionaryDelete(Board& b) {
    const std::string word = b.ui.dictionaryWindow.word;
    const bool yes = b.host.ask("Do you want to delete " + word + "?");
    if (word.empty() || !yes) return;
    WordStore* store = openStore(b, true);
    if (!store) return;
    try {
        std::optional<long long> row = store->seek(word);
        if (!row) {
            b.host.message(word + " not found");
            return;
        }
        store->remove(*row);
        b.host.message(word + " deleted from dictionary");
    } catch (const std::exception& e) {
        storeFailed(b, e);
    }
}

void onDictionaryImport(Board& b) {
    WordStore* store = openStore(b, true);
    if (!store) return;
    if (!b.host.askWithHelp("Do you want to Import words from wordlist.csv?", "Import Words",
                            kImportHelp))
        return;
    std::filesystem::path path = findWordList(b);
    if (path.empty()) {
        b.host.message("Wordlist.csv not found");
        return;
    }
    FileReader file(path);
    std::string content, piece;
    while (file.next(piece, 1 << 16)) content += piece;
    if (!file.failure().empty()) {
        b.host.message(path.filename().string() + " cannot be read: " + file.failure() + ".");
        return;
    }
    std::istringstream in(content);
    std::vector<std::string> fields = readFields(in);
    long added = 0, rewritten = 0, skipped = 0;
    if (allUtf8(fields))
        for (std::string& field : fields) field = utf8ToLatin1(field).value_or("");
    try {
        // Taken at once, so a store another program holds is found before any word.
        sql::Transaction tx(store->database(), sql::Transaction::Immediate);
        for (const std::string& field : fields) {
            if (field.empty()) {  // no 8-bit form
                ++skipped;
                continue;
            }
            try {
                if (std::optional<long long> row = store->seek(field)) {
                    store->rewrite(*row, field);
                    ++rewritten;
                } else {
                    store->add(field);
                    ++added;
                }
            } catch (const sql::Error&) {
                ++skipped;  // the import goes on past a word it cannot store
            }
        }
        tx.commit();
    } catch (const sql::Error& e) {
        dropStore(b);
        b.host.message(e.plain(kStoreFile) + " Nothing was imported.");
        return;
    }
    b.host.message("DONE: " + std::to_string(added) + " words added, " + std::to_string(rewritten) +
                   " already there, " + std::to_string(skipped) + " skipped.");
}

}  // namespace wl
