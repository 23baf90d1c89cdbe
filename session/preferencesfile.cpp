/*
 * Turns the lines of the preferences file into a Preferences value and back, and ties both to the
 * Table at start-up and close. parsePreferences starts from a default Preferences and changes only
 * the fields whose section and key it recognizes, so a damaged or partial file still yields a
 * complete set. preferencesLines writes a fixed layout of the same sections and keys.
 * readPreferences and writePreferences share the Table's preferencesFileKept flag: a file that
 * exists but fails to read sets it, and every later write is then skipped so that the file stays
 * on disk as it was.
 */
#include "session/preferencesfile.h"

#include <charconv>
#include <optional>
#include <variant>

#include "core/text.h"
#include "core/textfile.h"
#include "table/table.h"

namespace wl {

namespace {

// Strips only spaces and tabs from both ends; an all-blank line becomes empty, which the parser
// skips.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// A window side in pixels: kept when it lies in 200..10000, else 0. For example, 150 gives 0, and
// preferencesLines then leaves both the width and the height out of the file.
int dimension(const std::string& value) {
    const long long n = leadingNumber(value);
    return n >= 200 && n <= 10000 ? static_cast<int>(n) : 0;
}

// The master's time for a move: 0.1 to 60 seconds; anything else keeps the default.
// Read and written without the locale, which may want a decimal comma.
double seconds(const std::string& value) {
    double s = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), s);
    // The whole value must be the number, so "1.5s" keeps the default. Values arrive lowered, so
    // "1E1" reads as 10, and "nan" parses but fails both comparisons and keeps the default.
    const bool whole = error == std::errc{} && end == value.data() + value.size();
    return whole && s >= 0.1 && s <= 60 ? s : Preferences{}.thinkSeconds;
}

// to_chars gives the shortest text that reads back to the same double, with a point whatever the
// locale: 2.5 becomes "2.5".
std::string secondsText(double s) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, s);
    return error == std::errc{} ? std::string(text, end) : "2";
}

// A place on the desktop, which may lie left of or above the first screen.
std::optional<int> position(const std::string& value) {
    const size_t digit = value.find_first_of("0123456789");
    // The number must start the value or follow a single leading minus: "-120" and "40" pass,
    // while "+40", "x40" and "--40" are refused, and the key then keeps its earlier value.
    if (digit == std::string::npos || digit > 1 || (digit == 1 && value[0] != '-'))
        return std::nullopt;
    const long long n = leadingNumber(value);
    // Positions beyond 20000 either way are refused rather than clamped.
    if (n < -20000 || n > 20000) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

Preferences parsePreferences(const std::vector<std::string>& lines) {
    Preferences p;
    std::string section;
    std::optional<int> left, top;
    for (const std::string& raw : lines) {
        const std::string line = trim(raw);
        // Comment lines start with ';' or '#' after trimming; a line without '=' that is not a
        // section header is skipped as well.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            // Section names and keys are compared in lower case, so [GAME] and ThinkSeconds match.
            // A key before any header sits in the empty section and is ignored.
            section = lower(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = lower(trim(line.substr(0, eq)));
        // Values are lowered too, so Rules=Standard counts; any other rules value sets
        // standardRules to false.
        const std::string value = lower(trim(line.substr(eq + 1)));
        if (section == "game" && key == "rules") p.standardRules = value == "standard";
        if (section == "game" && key == "opponent") {
            // Both flags come from the one value: "expert", "master", or anything else, which
            // clears both.
            p.expertOpponent = value == "expert";
            p.masterOpponent = value == "master";
        }
        if (section == "game" && key == "thinkseconds") p.thinkSeconds = seconds(value);
        // Only "off" turns the coach and live checking off; any other value, even a misspelt one,
        // turns them on.
        if (section == "game" && key == "coach") p.coach = value != "off";
        if (section == "game" && key == "checkwords") p.checkWordsLive = value != "off";
        // An unknown word-list key leaves both word-list flags as they were.
        if (section == "game" && key == "lexicon")
            if (const std::optional<WordListChoice> list = wordListOfKey(value)) {
                p.britishWords =
                    *list == WordListChoice::British || *list == WordListChoice::BritishLarge;
                p.largeWordList =
                    *list == WordListChoice::AmericanLarge || *list == WordListChoice::BritishLarge;
            }
        if (section == "window" && key == "width") p.windowWidth = dimension(value);
        if (section == "window" && key == "height") p.windowHeight = dimension(value);
        if (section == "window" && (key == "left" || key == "top")) {
            // Left and top are only collected here, and a later line with the same key overwrites
            // an earlier one.
            if (const std::optional<int> at = position(value)) (key == "left" ? left : top) = *at;
        }
        if (section == "window" && key == "moves") p.movesWindowOpen = value == "open";
        if (section == "window" && key == "welcome") p.welcomeSeen = value == "seen";
    }
    // The window counts as placed only when both coordinates were read; one alone leaves
    // windowPlaced and both coordinates at their defaults.
    if (left && top) {
        p.windowPlaced = true;
        p.windowLeft = *left;
        p.windowTop = *top;
    }
    return p;
}

std::vector<std::string> preferencesLines(const Preferences& p) {
    std::vector<std::string> lines = {
        "[Game]",
        std::string("Rules=") + rulesKey(p),
        std::string("Opponent=") + opponentKey(p),
        "ThinkSeconds=" + secondsText(p.thinkSeconds),
        std::string("Coach=") + (p.coach ? "on" : "off"),
        std::string("CheckWords=") + (p.checkWordsLive ? "on" : "off"),
        std::string("Lexicon=") + wordListKey(wordListOf(p)),
        "[Window]",
    };
    // A size is written only when both sides are known, so a 0 from dimension drops the pair from
    // the file.
    if (p.windowWidth > 0 && p.windowHeight > 0) {
        lines.push_back("Width=" + std::to_string(p.windowWidth));
        lines.push_back("Height=" + std::to_string(p.windowHeight));
    }
    if (p.windowPlaced) {
        lines.push_back("Left=" + std::to_string(p.windowLeft));
        lines.push_back("Top=" + std::to_string(p.windowTop));
    }
    lines.push_back(std::string("Moves=") + (p.movesWindowOpen ? "open" : "closed"));
    lines.push_back(std::string("Welcome=") + (p.welcomeSeen ? "seen" : "new"));
    return lines;
}

void readPreferences(Table& b) {
    const std::filesystem::path path = b.file(kPreferencesFile);
    // A missing file is no error: b.prefs keeps what it holds, and the file is created at the next
    // write.
    if (checkPath(path).kind == PathKind::Missing) return;  // the defaults, written at close
    auto read = readLines(path, ReadLimits{64 * 1024, 1000, 4096});
    if (const ReadFailure* failure = std::get_if<ReadFailure>(&read)) {
        // Setting this flag makes writePreferences leave the unreadable file untouched at close.
        b.preferencesFileKept = true;
        b.host.message(std::string("The preferences file ") + kPreferencesFile +
                       " cannot be read: " + failure->reason +
                       ". The game runs on its own preferences this time and leaves the file as "
                       "it is.");
        return;
    }
    // The parsed value replaces b.prefs whole, so a field the file lacks goes back to the
    // Preferences default instead of keeping an earlier value.
    b.prefs = parsePreferences(std::get<std::vector<std::string>>(read));
}

std::optional<std::string> writePreferences(Table& b) {
    // The player was told at start-up; what the file holds may still be wanted.
    if (b.preferencesFileKept) return std::nullopt;
    // Passes up the reason writeLinesAtomically gives on failure; a kept file also returns no
    // reason, just as a successful write does.
    return writeLinesAtomically(b.file(kPreferencesFile), preferencesLines(b.prefs));
}

}  // namespace wl
