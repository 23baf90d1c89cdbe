/*
 * Builds the statistics dialog and the line charts that it and the game-over box show, reading the
 * kept games through GamesDb. lineChart is the shared builder: scoreChart feeds it both sides'
 * totals turn by turn from turn 0, and refresh feeds it each finished game's two scores from game
 * 1. StatisticsWindow lays out a summary label, a ten-column table and the buttons, then refresh
 * fills them. refresh runs again after Reset has called forget_, and it replaces the chart it made
 * before.
 */
#include "ui/gameswindow.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "session/gamesdb.h"

namespace wl {

namespace {

// A chart of one or more lines over whole-numbered steps from `first`, with its axes titled.
QWidget* lineChart(const std::vector<std::pair<QString, std::vector<long long>>>& lines, int first,
                   const QString& stepsTitle, const QString& valuesTitle, QWidget* parent) {
    auto* chart = new QChart;
    // The y range starts as 0 to 10 and only ever widens, so all-zero lines still get a usable
    // axis and negative values pull the bottom down. steps ends as the longest line's length.
    long long low = 0, high = 10;
    size_t steps = 1;
    for (const auto& [name, values] : lines) {
        auto* series = new QLineSeries;
        series->setName(name);
        // Point markers appear only on short lines: 39 values show them, 40 do not.
        series->setPointsVisible(values.size() < 40);
        for (size_t i = 0; i < values.size(); ++i) {
            series->append(static_cast<double>(first) + static_cast<double>(i),
                           static_cast<double>(values[i]));
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
        steps = std::max(steps, values.size());
        chart->addSeries(series);
    }
    auto* x = new QValueAxis;
    x->setTitleText(stepsTitle);
    x->setLabelFormat("%d");
    // The span is at least 1, so a single value (or no line at all) still gives a range from first
    // to first+1.
    const double span = static_cast<double>(std::max<size_t>(steps - 1, 1));
    x->setRange(first, first + span);
    // Ticks on whole steps only, at most about ten of them.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(first);
    // For example, 25 values from 1 give a span of 24 and an interval of ceil(2.4) = 3, with ticks
    // at 1, 4, 7 and on up to 25.
    x->setTickInterval(std::max(1.0, std::ceil(span / 10)));
    auto* y = new QValueAxis;
    y->setTitleText(valuesTitle);
    y->setLabelFormat("%d");
    y->setRange(static_cast<double>(low), static_cast<double>(high));
    // This may widen the range to round bounds, and it acts on the data range set just before.
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Each series is bound to both axes, and only after both axes have been added to the chart.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(460, 280);
    return view;
}

// Items are enabled but neither selectable nor editable. Numbers are right-aligned, while text
// such as the opponent or the best move keeps the default alignment.
QTableWidgetItem* cell(const QString& text, bool number = true) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

QWidget* scoreChart(const std::vector<std::array<long long, 2>>& totals, const QString& upperName,
                    QWidget* parent) {
    std::vector<long long> one, two;
    for (const auto& t : totals) {
        one.push_back(t[0]);
        two.push_back(t[1]);
    }
    // Turns are numbered from 0, the totals before the first move.
    return lineChart({{"Player One", one}, {upperName, two}}, 0, "Turn", "Total", parent);
}

StatisticsWindow::StatisticsWindow(std::filesystem::path gamesFile, std::function<void()> forget,
                                   QWidget* parent)
    : QDialog(parent), gamesFile_(std::move(gamesFile)), forget_(std::move(forget)) {
    setWindowTitle("Statistics");
    layout_ = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    layout_->addWidget(summary_);
    table_ = new QTableWidget(this);
    table_->setColumnCount(10);
    table_->setHorizontalHeaderLabels({"Opponent", "Games", "Won", "Drawn", "Lost", "Average",
                                       "Best score", "Best move", "Bingos a game",
                                       "Equity given up"});
    // Column 9 has a header item here because the labels were set just above.
    table_->horizontalHeaderItem(9)->setToolTip(
        "A turn's average, over the turns the review judged");
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout_->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* reset = buttons->addButton("Reset...", QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(reset, &QPushButton::clicked, this, [this] {
        QMessageBox box(QMessageBox::Question, "Statistics",
                        "Forget every game kept? Their statistics go, and so do their turns "
                        "for review. The game in play is kept.",
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        // Any answer but Yes, including closing the box, leaves the kept games as they are.
        if (box.exec() != QMessageBox::Yes) return;
        forget_();
        refresh();
    });
    layout_->addWidget(buttons);
    resize(900, 560);
    // Refresh runs after the buttons are added, so the chart it inserts at index 2 lands between
    // the table and the buttons.
    refresh();
}

void StatisticsWindow::refresh() {
    std::vector<OpponentRecord> records;
    std::vector<KeptGame> finished;
    QString problem;
    std::error_code ec;
    // A missing games file is no error: the records and games stay empty and the summary says none
    // are kept. The error_code overload keeps exists from throwing.
    if (std::filesystem::exists(gamesFile_, ec)) {
        try {
            GamesDb db(gamesFile_, false);
            records = db.records();
            finished = db.finishedGames();
        } catch (const sql::Error& e) {
            // A database error leaves the table empty and shows the error's text, built from the
            // file path and kGamesSubject, in place of the summary.
            problem = QString::fromStdString(e.plain(gamesFile_.string(), kGamesSubject));
        }
    }
    table_->setRowCount(static_cast<int>(records.size()));
    for (int row = 0; row < static_cast<int>(records.size()); ++row) {
        const OpponentRecord& r = records[static_cast<size_t>(row)];
        // A best move of 0 shows "-". Otherwise the cell shows the words and the score: words QUIZ
        // with 42 give "QUIZ for 42".
        const QString bestMove =
            r.bestMove
                ? QString("%1 for %2").arg(QString::fromStdString(r.bestMoveWords)).arg(r.bestMove)
                : QString("-");
        table_->setItem(row, 0, cell(QString::fromStdString(opponentLabel(r.opponent)), false));
        table_->setItem(row, 1, cell(QString::number(r.games)));
        table_->setItem(row, 2, cell(QString::number(r.wins)));
        table_->setItem(row, 3, cell(QString::number(r.draws)));
        table_->setItem(row, 4, cell(QString::number(r.losses)));
        table_->setItem(row, 5, cell(QString::number(r.averageScore, 'f', 1)));
        table_->setItem(row, 6, cell(QString::number(r.bestScore)));
        table_->setItem(row, 7, cell(bestMove, false));
        table_->setItem(row, 8, cell(QString::number(r.bingosPerGame, 'f', 2)));
        // A negative average shows "-" instead of a number.
        table_->setItem(
            row, 9,
            cell(r.averageGaveUp < 0 ? QString("-") : QString::number(r.averageGaveUp, 'f', 1)));
    }
    // A problem message takes precedence. Otherwise one game reads "One game played to the end..."
    // and three read "3 games played to the end...".
    summary_->setText(!problem.isEmpty() ? problem
                      : finished.empty()
                          ? "No game played to the end is kept yet."
                          : QString("%1 played to the end. Your score and your opponent's, "
                                    "game by game, oldest first:")
                                .arg(finished.size() == 1
                                         ? QString("One game")
                                         : QString("%1 games").arg(finished.size())));
    // The previous chart is taken out and deleted first. Refreshing after Reset therefore never
    // stacks charts, and an emptied database leaves none.
    if (chart_) {
        layout_->removeWidget(chart_);
        delete chart_;
        chart_ = nullptr;
    }
    if (finished.empty()) return;
    std::vector<long long> mine, theirs;
    for (const KeptGame& g : finished) {
        const auto [own, other] = totalsFromHere(g);
        mine.push_back(own);
        theirs.push_back(other);
    }
    chart_ =
        lineChart({{"Your score", mine}, {"Opponent's score", theirs}}, 1, "Game", "Score", this);
    // The chart gets stretch 1, so it takes the height that the window gains.
    layout_->insertWidget(2, chart_, 1);
}

}  // namespace wl
