// The dictionary import: any WORDLIST.CSV into an empty store. The import ends with its
// summary, and the store then holds the words it counted as added, each a field the file
// could hold: not empty, not too long, within one line, and none twice. The computer's
// word list read from the store names only stored words.
#include <cstdint>
#include <fstream>
#include <set>

#include "core/text.h"
#include "dictionary/wordindex.h"
#include "dictionary/wordstore.h"
#include "fuzz/harness.h"
#include "session/editor.h"
#include "session/words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace wl::fuzz;
    static const std::filesystem::path folder = scratch("import");
    std::error_code ec;
    for (const char* name : {"Dict1.db", "Dict1.db-journal", "Dict1.db-wal", "Dict1.db-shm"})
        std::filesystem::remove(folder / name, ec);
    {
        std::ofstream out(folder / "WORDLIST.CSV", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    long added = -1;
    std::string computerWords;
    {
        Host host;
        wl::NullSocket socket;
        wl::Table b(host, socket, folder);
        b.lexicon.gameListFolder = folder / "no-word-lists";
        wl::onDictionaryImport(b);
        const std::string& said = host.last;
        require(said.rfind("DONE: ", 0) == 0, "the import ended with: " + said);
        added = static_cast<long>(wl::leadingNumber(said.substr(6)));
        require(b.ui.splash.visible == false, "the splash window stayed up");
        wl::dropStore(b.lexicon);
        wl::loadComputerWords(b);
        computerWords = b.lexicon.index->text();
    }
    wl::WordStore store(folder / wl::kStoreFile, false);
    std::set<std::string> seen;
    long rows = 0;
    store.forEach([&](std::string_view word) {
        ++rows;
        require(wl::isGameWord(word), "a stored word is not 2 to 15 letters: " + std::string(word));
        std::string folded(word);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        require(seen.insert(folded).second, "a word stored twice: " + std::string(word));
    });
    std::set<std::string> stored;
    for (const std::string& w : seen) stored.insert(wl::upper(w));
    require(
        computerWords.size() >= 1 && computerWords.front() == ',' && computerWords.back() == ',',
        "the computer's word list is not framed by commas");
    for (size_t at = 0, next; (next = computerWords.find(',', at + 1)) != std::string::npos;
         at = next) {
        const std::string entry = computerWords.substr(at + 1, next - at - 1);
        require(stored.contains(entry),
                "the computer's word list names a word not stored: " + entry);
    }
    require(rows == added, "the import counted " + std::to_string(added) +
                               " words added, the store holds " + std::to_string(rows));
    return 0;
}
