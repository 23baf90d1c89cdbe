/*
 * Turns the journal's turns and kept positions into lines of a "[History]" section and reads them
 * back. turnText writes a Turn as twenty fields joined by '|', and modelText writes a GameModel as
 * fifteen fields joined by ';': packed tiles, one digit per board square, the score boxes, then
 * flags and counters. turnOfText and modelOfText parse exactly those layouts and reject a wrong
 * field count, a field that is not a number, or a value out of range. historyLines writes no
 * section when any turn would not read back, and historyOf refuses the whole history when any line
 * fails or a position points past the turns or move lines it is given.
 */
#include "session/historyfile.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/text.h"
#include "session/journal.h"

namespace wl {

namespace {

// getline gives no part after a trailing separator, so one is added: "a|b|" gives three parts and
// "a||b" keeps its empty middle, so field counts stay right; empty text gives no parts.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!text.empty() && text.back() == by) parts.emplace_back();
    return parts;
}

// The whole string must be a number: "", " 12" and "12x" fail, while a leading '-' is accepted.
std::optional<long long> number(const std::string& s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// An empty box is written "-", and boxOfText reads "-" back as an empty box.
std::string boxOf(const ScoreBox& b) {
    return b ? std::to_string(*b) : "-";
}

std::optional<ScoreBox> boxOfText(const std::string& s) {
    if (s == "-") return ScoreBox{};
    if (const auto v = number(s)) return ScoreBox{*v};
    return std::nullopt;
}

// A turn's fields are letters, numbers and "E, a blank": no separator can hide in them,
// but a turn that would not read back is not written.
bool readsBack(const std::string& text) {
    // Twenty fields need exactly nineteen separators, so a '|' inside words, rack, placed or
    // changed makes the turn unreadable.
    return text.find_first_of(";\r\n") == std::string::npos &&
           std::count(text.begin(), text.end(), '|') == 19;
}

}  // namespace

std::string turnText(const Turn& t) {
    std::vector<std::string> tiles;
    for (int n : t.tiles) tiles.push_back(std::to_string(n));
    // Fields 2, 13, 14 and 16 to 19 hold text and lists; every other field is a number, as
    // turnOfText expects.
    return joined({std::to_string(index(t.mover)),
                   std::to_string(static_cast<int>(t.kind)),
                   joined(t.words, ","),
                   t.acrossOnly ? "1" : "0",
                   std::to_string(t.wordsScore),
                   t.doubled ? "1" : "0",
                   std::to_string(t.bonus),
                   std::to_string(t.gained[0]),
                   std::to_string(t.gained[1]),
                   std::to_string(t.totals[0]),
                   std::to_string(t.totals[1]),
                   std::to_string(t.leftOnRack[0]),
                   std::to_string(t.leftOnRack[1]),
                   t.lettersLeft[0],
                   t.lettersLeft[1],
                   std::to_string(t.wentOut),
                   joined(tiles, ","),
                   t.rack,
                   t.placed,
                   t.changed},
                  "|");
}

std::optional<Turn> turnOfText(const std::string& text) {
    const std::vector<std::string> f = split(text, '|');
    if (f.size() != 20) return std::nullopt;
    std::vector<long long> n;
    // n holds the numeric fields in this order, so n[2] is field 3 and n[12] is field 15, wentOut.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15}) {
        const auto v = number(f[static_cast<size_t>(i)]);
        if (!v) return std::nullopt;
        n.push_back(*v);
    }
    // Only the mover and the kind are range-checked here; tile numbers are checked below, other
    // numbers are taken as they are.
    if (n[0] < 0 || n[0] > 1 || n[1] < 0 || n[1] > static_cast<int>(TurnKind::Tally))
        return std::nullopt;
    Turn t;
    t.mover = n[0] ? Side::Upper : Side::PlayerOne;
    t.kind = static_cast<TurnKind>(n[1]);
    if (!f[2].empty()) t.words = split(f[2], ',');
    t.acrossOnly = n[2] != 0;
    t.wordsScore = n[3];
    t.doubled = n[4] != 0;
    t.bonus = n[5];
    t.gained = {n[6], n[7]};
    t.totals = {n[8], n[9]};
    t.leftOnRack = {static_cast<int>(n[10]), static_cast<int>(n[11])};
    t.lettersLeft = {f[13], f[14]};
    t.wentOut = static_cast<int>(n[12]);
    if (!f[16].empty())
        for (const std::string& s : split(f[16], ',')) {
            const auto tile = number(s);
            // Each tile must lie between 1 and kTileCount.
            if (!tile || *tile < 1 || *tile > kTileCount) return std::nullopt;
            t.tiles.push_back(static_cast<int>(*tile));
        }
    t.rack = f[17], t.placed = f[18], t.changed = f[19];
    return t;
}

std::string modelText(const GameModel& m) {
    std::string tiles;
    // Six characters per tile: place kind, side and slot as digits, column and row as letters
    // counted from 'a' (column 0 gives 'a'), then the blank's letter or '-'.
    for (int n = 1; n <= kTileCount; ++n) {
        const TileState& t = m.tiles[n];
        tiles += static_cast<char>('0' + static_cast<int>(t.place.kind));
        tiles += static_cast<char>('0' + index(t.place.side));
        tiles += static_cast<char>('0' + t.place.slot);
        tiles += static_cast<char>('a' + t.place.column);
        tiles += static_cast<char>('a' + t.place.row);
        tiles += t.blankLetter ? t.blankLetter : '-';
    }
    std::string premiums;
    // Column by column, so square (c, r) lands at (c - 1) * kBoardSize + r - 1, the index
    // modelOfText reads back.
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            premiums += static_cast<char>('0' + static_cast<int>(m.premiums[c][r]));
    std::vector<std::string> f{tiles, premiums};
    for (const SideScores& s : m.scores)
        for (const ScoreBox* b : {&s.round, &s.bonus, &s.total}) f.push_back(boxOf(*b));
    for (long long v :
         {static_cast<long long>(index(m.toMove)), static_cast<long long>(m.gameOn),
          static_cast<long long>(m.gameOver), static_cast<long long>(m.firstScoreDoubles),
          static_cast<long long>(m.firstWordPlayed), static_cast<long long>(m.scorelessTurns),
          static_cast<long long>(m.tilesAtHandOver)})
        f.push_back(std::to_string(v));
    return joined(f, ";");
}

std::optional<GameModel> modelOfText(const std::string& text) {
    const std::vector<std::string> f = split(text, ';');
    if (f.size() != 15 || f[0].size() != 6 * kTileCount ||
        f[1].size() != static_cast<size_t>(kBoardSize * kBoardSize))
        return std::nullopt;
    GameModel m;
    for (int n = 1; n <= kTileCount; ++n) {
        const char* t = f[0].data() + 6 * (n - 1);
        const int kind = t[0] - '0', side = t[1] - '0', slot = t[2] - '0', column = t[3] - 'a',
                  row = t[4] - 'a';
        // Every packed character is checked before use, so a damaged line cannot put a tile
        // outside the rack or grid ranges.
        if (kind < 0 || kind > static_cast<int>(Place::Kind::OutOfPlay) || side < 0 || side > 1 ||
            slot < 0 || slot > kRackSlots || column < 0 || column > kGridSize || row < 0 ||
            row > kGridSize || (t[5] != '-' && (t[5] < 'A' || t[5] > 'Z')))
            return std::nullopt;
        m.tiles[n].place = {static_cast<Place::Kind>(kind), side ? Side::Upper : Side::PlayerOne,
                            static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(column),
                            static_cast<std::uint8_t>(row)};
        m.tiles[n].blankLetter = t[5] == '-' ? 0 : t[5];
    }
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            const int p = f[1][static_cast<size_t>((c - 1) * kBoardSize + r - 1)] - '0';
            if (p < 0 || p > static_cast<int>(Premium::TripleWord)) return std::nullopt;
            m.premiums[c][r] = static_cast<Premium>(p);
        }
    size_t i = 2;
    for (SideScores& s : m.scores)
        for (ScoreBox* b : {&s.round, &s.bonus, &s.total}) {
            const auto box = boxOfText(f[i++]);
            if (!box) return std::nullopt;
            *b = *box;
        }
    // The numbers after the score boxes are read in the order modelText wrote them.
    std::vector<long long> v;
    for (; i < f.size(); ++i) {
        const auto n = number(f[i]);
        if (!n) return std::nullopt;
        v.push_back(*n);
    }
    m.toMove = v[0] ? Side::Upper : Side::PlayerOne;
    m.gameOn = v[1] != 0, m.gameOver = v[2] != 0;
    m.firstScoreDoubles = v[3] != 0, m.firstWordPlayed = v[4] != 0;
    m.scorelessTurns = static_cast<int>(v[5]);
    m.tilesAtHandOver = static_cast<int>(v[6]);
    // A model whose fields all parse is still refused when its problem() check finds something.
    if (m.problem()) return std::nullopt;
    return m;
}

std::vector<std::string> historyLines(const Journal& j) {
    // A journal with neither turns nor positions writes no section at all.
    if (j.turns.empty() && j.points.empty()) return {};
    std::vector<std::string> lines{"[History]"};
    for (const Turn& t : j.turns) {
        const std::string text = turnText(t);
        if (!readsBack(text)) return {};  // nothing rather than a history read wrong
        lines.push_back("Turn=" + text);
    }
    for (const Journal::Point& p : j.points)
        lines.push_back("Point=" + std::to_string(p.turns) + "|" + std::to_string(p.moveLines) +
                        "|" + modelText(p.model));
    return lines;
}

std::optional<KeptHistory> historyOf(const std::vector<std::string>& companion, size_t moveLines) {
    KeptHistory h;
    bool in = false, found = false;
    // A line starting with '[' opens a section; only lines inside "[History]" are read, and there
    // lines other than Turn= and Point= are skipped.
    for (const std::string& line : companion) {
        if (!line.empty() && line.front() == '[') {
            in = line == "[History]";
            found = found || in;
            continue;
        }
        if (!in) continue;
        if (line.rfind("Turn=", 0) == 0) {
            const std::optional<Turn> t = turnOfText(line.substr(5));
            if (!t) return std::nullopt;
            h.turns.push_back(*t);
        } else if (line.rfind("Point=", 0) == 0) {
            const std::vector<std::string> f = split(line.substr(6), '|');
            if (f.size() != 3) return std::nullopt;
            const auto turns = number(f[0]), lines = number(f[1]);
            const std::optional<GameModel> model = modelOfText(f[2]);
            if (!turns || !lines || !model || *turns < 0 || *lines < 0) return std::nullopt;
            h.points.push_back({*model, static_cast<size_t>(*turns), static_cast<size_t>(*lines)});
        }
    }
    // A history is present only when its section header was found, even if the section holds no
    // lines.
    if (!found) return std::nullopt;
    // Each position lies within the history; the companion's fingerprint has tied it to
    // the game file already.
    for (const KeptHistory::Point& p : h.points)
        if (p.turns > h.turns.size() || p.moveLines > moveLines) return std::nullopt;
    return h;
}

}  // namespace wl
