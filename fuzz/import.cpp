// The dictionary import: any WORDLIST.CSV into an empty store. The import ends with its
// summary, and the store then holds the words it counted as added, each a field the file
// could hold: not empty, not too long, without a separator, and none twice.
#include <cstdint>
#include <fstream>
#include <set>

#include "core/text.h"
#include "dictionary/wordstore.h"
#include "fuzz/harness.h"
#include "session/editor.h"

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
    {
        Host host;
        wl::NullSocket socket;
        wl::Board b(host, socket, folder);
        wl::onDictionaryImport(b);
        const std::string& said = host.last;
        require(said.rfind("DONE: ", 0) == 0, "the import ended with: " + said);
        added = static_cast<long>(wl::leadingNumber(said.substr(6)));
        require(b.ui.splash.visible == false, "the splash window stayed up");
    }
    wl::WordStore store(folder / wl::kStoreFile, false);
    std::set<std::string> seen;
    long rows = 0;
    store.forEach([&](std::string_view word) {
        ++rows;
        require(!word.empty() && word.size() <= 1024,
                "a stored word of " + std::to_string(word.size()) + " bytes");
        require(word.find_first_of(std::string_view(",\r\n\0", 4)) == std::string_view::npos,
                "a stored word holds a separator");
        std::string folded(word);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        require(seen.insert(folded).second, "a word stored twice: " + std::string(word));
    });
    require(rows == added, "the import counted " + std::to_string(added) +
                               " words added, the store holds " + std::to_string(rows));
    return 0;
}
