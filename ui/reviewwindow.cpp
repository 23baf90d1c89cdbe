/*
 * Shows a kept game from the games database turn by turn and judges the player's own turns in the
 * background. review() loads a game into game_ and refills the game list, the turn table, the
 * summary and a score chart; showTurn() moves the board, caption and table row together.
 * startAnalysis() starts a worker thread on copies of the game and the words, and each judgement
 * comes back to the UI thread through a queued call to judged(), which shows it and writes it to
 * the database when allowed. generation_ stamps each run so that results from a replaced game or
 * analysis are dropped, and joinWorker() ends the thread before the game or the window changes.
 */
#include "ui/reviewwindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordgraph.h"
#include "ui/gameswindow.h"

namespace wl {

// The board as it stood after a turn, the tiles that turn laid marked.
class ReviewBoard : public QWidget {
  public:
    // Each square is kSquare pixels, and one extra pixel leaves room for the last grid line; the
    // size is fixed.
    explicit ReviewBoard(QWidget* parent) : QWidget(parent) {
        setMinimumSize(kSquare * kBoardSize + 1, kSquare * kBoardSize + 1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Both models are copied, so the window's game may change afterwards. With no before, no tile
    // is marked new.
    void show(const GameModel& board, const GameModel* before) {
        board_ = board;
        before_ = before ? std::optional<GameModel>(*before) : std::nullopt;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(kSquare * 3 / 5);
        p.setFont(font);
        for (int column = 1; column <= kBoardSize; ++column)
            for (int row = 1; row <= kBoardSize; ++row) {
                const QRect square((column - 1) * kSquare, (row - 1) * kSquare, kSquare, kSquare);
                const int n = board_.tileOnBoard(column, row);
                // A tile is new if its square was empty or held another tile before this turn;
                // tiles are compared by their number.
                const bool fresh = n && before_ && before_->tileOnBoard(column, row) != n;
                p.fillRect(square, n ? (fresh ? QColor(250, 214, 90) : QColor(238, 222, 180))
                                     : premiumColour(board_.premiums[column][row]));
                p.setPen(QColor(120, 110, 90));
                p.drawRect(square);
                if (!n) continue;
                // A blank carries the letter it stands for and is drawn in red with that letter;
                // other tiles show their type's letter.
                const char blank = board_.tiles[n].blankLetter;
                p.setPen(blank ? QColor(170, 40, 40) : Qt::black);
                p.drawText(square, Qt::AlignCenter,
                           QString(QChar(blank ? blank : tileType(n).letter)));
            }
    }

  private:
    static constexpr int kSquare = 26;
    // Any premium not matched falls through to the plain square colour.
    static QColor premiumColour(Premium premium) {
        switch (premium) {
            case Premium::TripleWord:
                return {214, 74, 62};
            case Premium::DoubleWord:
                return {238, 166, 160};
            case Premium::TripleLetter:
                return {70, 130, 200};
            case Premium::DoubleLetter:
                return {168, 206, 236};
            case Premium::None:
                break;
        }
        return {214, 226, 206};
    }
    GameModel board_ = freshGame();
    std::optional<GameModel> before_;
};

namespace {

// Cells are selectable but not editable, and numbers are right-aligned.
QTableWidgetItem* cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The letters a side gave back are its own to see: the other side's are only counted.
QString playOf(const KeptTurn& t, bool own) {
    if (t.kind == "word") return QString::fromStdString(t.words + "  " + t.placed);
    if (t.kind == "rejected") return QString::fromStdString(t.words + " rejected");
    if (t.kind == "pass") return "pass";
    if (t.kind == "tally") return "the tally";
    // Any other kind counts as a trade if it is named so, and as a change otherwise.
    const QString verb = t.kind == "trade" ? "traded " : "changed ";
    if (own) return verb + QString::fromStdString(t.tiles);
    // The other side's tiles show only as a count: 1 gives "1 tile" and 3 gives "3 tiles".
    return verb +
           (t.tiles.size() == 1 ? QString("1 tile") : QString("%1 tiles").arg(t.tiles.size()));
}

// Columns follows the last column, so it is the column count, 8.
enum Column { Number, Player, Rack, Play, Points, Total, Best, GaveUp, Columns };

}  // namespace

ReviewWindow::ReviewWindow(std::filesystem::path gamesFile, long long game, ReviewWords words,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), gamesFile_(std::move(gamesFile)), words_(std::move(words)) {
    setWindowTitle("Game Review");
    auto* layout = new QVBoxLayout(this);
    games_ = new QComboBox(this);
    layout->addWidget(games_);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->hide();
    layout->addWidget(problem_);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);

    auto* middle = new QHBoxLayout;
    turns_ = new QTableWidget(this);
    turns_->setColumnCount(Columns);
    turns_->setHorizontalHeaderLabels(
        {"#", "Side", "Rack", "Play", "Points", "Total", "Best by equity", "Gave up"});
    turns_->verticalHeader()->hide();
    turns_->setSelectionBehavior(QAbstractItemView::SelectRows);
    turns_->setSelectionMode(QAbstractItemView::SingleSelection);
    turns_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    turns_->setFocusPolicy(Qt::NoFocus);
    turns_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The Best by equity column takes the spare width; the others fit their contents.
    turns_->horizontalHeader()->setSectionResizeMode(Best, QHeaderView::Stretch);
    middle->addWidget(turns_, 1);
    auto* right = new QVBoxLayout;
    board_ = new ReviewBoard(this);
    right->addWidget(board_);
    caption_ = new QLabel(this);
    right->addWidget(caption_);
    chartBox_ = new QVBoxLayout;
    right->addLayout(chartBox_, 1);
    middle->addLayout(right);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setFormat("The master's judgement: %v of %m turns");
    bottom->addWidget(progress_, 1);
    stop_ = new QPushButton("Stop", this);
    stop_->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(stop_);
    layout->addLayout(bottom);

    connect(turns_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { showTurn(row); });
    // One button stops a running analysis and resumes a stopped one.
    connect(stop_, &QPushButton::clicked, this, [this] {
        if (analysing())
            stopAnalysis();
        else
            startAnalysis();
    });
    connect(games_, &QComboBox::activated, this,
            [this](int i) { review(games_->itemData(i).toLongLong()); });
    // The keys step through the turns wherever in the window the focus is.
    const auto last = [this] { return game_ ? static_cast<int>(game_->turns.size()) : 0; };
    for (const auto& [keys, to] :
         std::initializer_list<std::pair<QList<int>, std::function<int()>>>{
             {{Qt::Key_Left, Qt::Key_Up}, [this] { return shown_ - 1; }},
             {{Qt::Key_Right, Qt::Key_Down}, [this] { return shown_ + 1; }},
             {{Qt::Key_Home}, [] { return 0; }},
             {{Qt::Key_End}, last}})
        for (int key : keys)
            connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                    [this, to] { showTurn(to()); });
    resize(1100, 640);
    // An id of 0 opens the newest kept game.
    review(game);
}

ReviewWindow::~ReviewWindow() {
    // The worker uses this window, so it must end before the members are destroyed.
    joinWorker();
}

// New words take effect at the next startAnalysis; a run already going keeps its own copy.
void ReviewWindow::setWords(ReviewWords words) {
    words_ = std::move(words);
}

void ReviewWindow::joinWorker() {
    // The worker checks stopping_ before each turn, so the join waits at most for the turn being
    // judged.
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    finished_ = true;
}

void ReviewWindow::stopAnalysis() {
    joinWorker();
    stop_->setText("Go on");
}

void ReviewWindow::told(const QString& problem) {
    if (problem_->isVisible()) return;  // once
    problem_->setText(problem);
    problem_->show();
}

// Returns 0 when no game is shown.
long long ReviewWindow::gameShown() const {
    return game_ ? game_->game.id : 0;
}

void ReviewWindow::review(long long id) {
    joinWorker();
    // A new generation makes results still queued from the previous game be dropped.
    ++generation_;
    game_.reset();
    std::vector<KeptGame> all;
    std::error_code ec;
    if (std::filesystem::exists(gamesFile_, ec)) {
        try {
            GamesDb db(gamesFile_, false);
            all = db.games();
            // With no id given, the newest kept game (the last listed) is reviewed.
            if (!id && !all.empty()) id = all.back().id;
            if (id) game_ = reviewOf(db, id);
        } catch (const sql::Error& e) {
            told(QString::fromStdString(e.plain(gamesFile_.string(), kGamesSubject)));
        }
    }
    games_->clear();
    // Games are listed newest first, and the one being reviewed is selected.
    for (auto g = all.rbegin(); g != all.rend(); ++g) {
        games_->addItem(QString::fromStdString(gameLine(*g)), QVariant::fromValue(g->id));
        if (g->id == id) games_->setCurrentIndex(games_->count() - 1);
    }
    fillTurns();
    fillSummary();
    if (chart_) {
        chartBox_->removeWidget(chart_);
        delete chart_;
        chart_ = nullptr;
    }
    if (game_ && !game_->turns.empty()) {
        // The chart's first point is the score before the first turn: that turn's totals less its
        // points for the side that played it. A first turn by side two scoring 20, with totals 0
        // and 20, starts the chart at 0 and 0; a tally is not subtracted.
        std::vector<std::array<long long, 2>> totals{game_->turns.front().totals};
        const KeptTurn& first = game_->turns.front();
        if (first.kind != "tally") totals[0][first.side == "two" ? 1 : 0] -= first.points;
        for (const KeptTurn& t : game_->turns) totals.push_back(t.totals);
        chart_ = scoreChart(totals, QString::fromStdString(game_->game.upperName), this);
        chart_->setMinimumSize(420, 240);
        chartBox_->addWidget(chart_);
    }
    // The review opens at the final board.
    showTurn(game_ ? static_cast<int>(game_->turns.size()) : 0);
    startAnalysis();
}

void ReviewWindow::fillTurns() {
    // Row 0 is the game's start, so turn i sits in row i + 1; with no game the table is empty.
    const int rows = game_ ? static_cast<int>(game_->turns.size()) + 1 : 0;
    // Signals are blocked so that refilling the table does not fire currentCellChanged and redraw
    // the board mid-fill.
    const QSignalBlocker quiet(turns_);
    turns_->setRowCount(rows);
    if (!game_) return;
    turns_->setItem(0, Number, cell(""));
    turns_->setItem(
        0, Play,
        cell(game_->game.began == "loaded" ? "the game as it was loaded" : "the game begins"));
    for (int c : {Player, Rack, Points, Total, Best, GaveUp}) turns_->setItem(0, c, cell(""));
    for (size_t i = 0; i < game_->turns.size(); ++i) fillTurn(i);
}

void ReviewWindow::fillTurn(size_t i) {
    const KeptTurn& t = game_->turns[i];
    const int row = static_cast<int>(i) + 1;
    const bool own = ownTurn(game_->game, t);
    const QString upper =
        QString::fromStdString(game_->game.upperName.empty() ? "Computer" : game_->game.upperName);
    turns_->setItem(row, Number, cell(QString::number(t.number), true));
    turns_->setItem(row, Player,
                    cell(t.kind == "tally" ? QString()
                         : t.side != "two" ? QString("Player One")
                                           : upper));
    // The other side's rack before its turn is not this player's to see.
    turns_->setItem(row, Rack, cell(own ? QString::fromStdString(t.rack) : QString()));
    turns_->setItem(row, Play, cell(playOf(t, own)));
    turns_->setItem(row, Points, cell(QString::number(t.points), true));
    turns_->setItem(row, Total, cell(QString("%1 - %2").arg(t.totals[0]).arg(t.totals[1]), true));
    // judgements run parallel to turns. An empty entry is not judged yet and shows as "..." on the
    // player's own turns.
    const std::optional<KeptJudgement>& j = game_->judgements[i];
    turns_->setItem(row, Best,
                    cell(!own ? QString()
                         : j  ? QString("%1 for %2 (equity %3)")
                                   .arg(QString::fromStdString(j->best))
                                   .arg(j->bestScore)
                                   .arg(j->bestEquity, 0, 'f', 1)
                             : QString("...")));
    // A matched judgement shows "the best"; otherwise the cell shows, to one decimal, what the
    // move gave up against the best.
    turns_->setItem(row, GaveUp,
                    cell(!own || !j     ? QString()
                         : j->matched() ? QString("the best")
                                        : QString::number(j->gaveUp, 'f', 1),
                         true));
}

void ReviewWindow::fillSummary() {
    if (!game_) {
        summary_->setText("No game is kept yet: games are kept as they are played.");
        return;
    }
    summary_->setText(QString::fromStdString(summaryText(*game_, Side::PlayerOne) + "\n" +
                                             summaryText(*game_, Side::Upper)));
}

void ReviewWindow::showTurn(int turn) {
    if (!game_) {
        board_->show(freshGame(), nullptr);
        caption_->clear();
        return;
    }
    // Any turn number is clamped to 0..turns. boards[i] is the board after i turns, and boards[0]
    // is the start.
    shown_ = std::clamp(turn, 0, static_cast<int>(game_->turns.size()));
    const size_t i = static_cast<size_t>(shown_);
    board_->show(game_->boards[i], shown_ ? &game_->boards[i - 1] : nullptr);
    caption_->setText(shown_ ? QString("After turn %1 of %2").arg(shown_).arg(game_->turns.size())
                             : QString("As the game began"));
    // Blocking signals keeps setCurrentCell from calling showTurn again. The current column is
    // kept, or 0 when there is none.
    const QSignalBlocker quiet(turns_);
    turns_->setCurrentCell(shown_, turns_->currentColumn() < 0 ? 0 : turns_->currentColumn());
    turns_->scrollToItem(turns_->item(shown_, 0));
}

void ReviewWindow::startAnalysis() {
    joinWorker();
    // Collects the player's own turns that are not yet judged; turns already judged count as done
    // on the bar.
    std::vector<size_t> todo;
    int own = 0;
    if (game_)
        for (size_t i = 0; i < game_->turns.size(); ++i) {
            if (!ownTurn(game_->game, game_->turns[i])) continue;
            ++own;
            if (!game_->judgements[i]) todo.push_back(i);
        }
    // The range is at least 1, because a bar with range 0..0 would show as busy instead of as a
    // count.
    progress_->setRange(0, std::max(own, 1));
    progress_->setValue(own - static_cast<int>(todo.size()));
    progress_->setVisible(own > 0);
    stop_->setVisible(!todo.empty());
    stop_->setText("Stop");
    // Judged against no words, every move would be the best.
    const bool noWords = !words_.graph && (!words_.words || words_.words->empty());
    // Judgements are kept only if the game names no word list or names the one loaded now;
    // otherwise they are only shown.
    keepJudgements_ = !game_ || game_->game.wordList.empty() || game_->game.wordList == words_.list;
    note_->setText(noWords ? "The word list is not loaded, so the moves are not judged."
                   : keepJudgements_
                       ? QString()
                       : QString("This game was played with the %1 words and the %2 words are "
                                 "loaded now: the moves are judged by them, but the judgements "
                                 "are not kept.")
                             .arg(QString::fromStdString(game_->game.wordList),
                                  QString::fromStdString(words_.list)));
    // The note shows only while there is something left to judge.
    note_->setVisible(!note_->text().isEmpty() && !todo.empty());
    if (todo.empty() || noWords) {
        stop_->hide();
        return;
    }
    stopping_ = false;
    finished_ = false;
    const int generation = ++generation_;
    // The thread works on its own copies of the game, the turns to judge and the words. It touches
    // the window only through queued calls, which run on the UI thread.
    worker_ = std::thread([this, game = *game_, todo, words = words_, generation] {
        std::shared_ptr<const WordGraph> graph = words.graph;
        // With no graph, one is built from the word list here, off the UI thread, and offered back
        // to the window.
        if (!graph) {
            graph = std::make_shared<const WordGraph>(*words.words);
            // Built once for this window, whatever it reviews next.
            QMetaObject::invokeMethod(
                this,
                [this, graph, list = words.list] {
                    // The graph is cached only if none arrived meanwhile and the same list is
                    // still loaded.
                    if (!words_.graph && words_.list == list) words_.graph = graph;
                },
                Qt::QueuedConnection);
        }
        for (size_t i : todo) {
            // stopping_ is read between turns, so a stop waits for the current judgement to
            // finish.
            if (stopping_) return;
            std::optional<KeptJudgement> j = judgeKeptTurn(game, i, graph);
            QMetaObject::invokeMethod(
                this,
                [this, i, j = std::move(j), generation] {
                    // A result from an earlier run is dropped once review() or startAnalysis() has
                    // moved generation_ on.
                    if (generation == generation_) judged(i, j);
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation != generation_) return;
                // The last queued call marks the run as finished and hides the Stop button.
                finished_ = true;
                stop_->hide();
            },
            Qt::QueuedConnection);
    });
}

void ReviewWindow::judged(size_t i, const std::optional<KeptJudgement>& j) {
    // A stopped analysis's last word may come after the next one judged the turn again.
    if (i >= game_->judgements.size() || game_->judgements[i]) return;
    // The bar counts every answer, even one that brings no judgement.
    progress_->setValue(progress_->value() + 1);
    if (!j) return;
    game_->judgements[i] = j;
    // The database is opened for writing the first time it is needed. After one failure, unkept_
    // stops any further writes for this window.
    if (keepJudgements_ && !unkept_) try {
            if (!db_) db_ = std::make_unique<GamesDb>(gamesFile_, true);
            db_->addJudgement(game_->game.id, *j, game_->turns[i]);
        } catch (const sql::Error& e) {
            unkept_ = true;
            db_.reset();
            told(QString::fromStdString(e.plain(gamesFile_.string(), kGamesSubject)) +
                 " The judgements are shown but not kept.");
        }
    // Refilling the row and the summary with signals blocked keeps the selection and the board as
    // they are.
    const QSignalBlocker quiet(turns_);
    fillTurn(i);
    fillSummary();
}

}  // namespace wl
