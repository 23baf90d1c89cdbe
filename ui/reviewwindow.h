// Games, "Review": a kept game turn by turn beside the main window, the board as it stood
// after the chosen turn, and the master's judgement of this machine's player's turns, made
// beside the window and kept in Games.db so that it is made once.
#pragma once

#include <QWidget>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "play/review.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace wl {

class WordGraph;
class ReviewBoard;

// The words the judgements are made with: the graph when it is built, else the words to
// build it from beside the window.
struct ReviewWords {
    std::shared_ptr<const WordGraph> graph;
    std::shared_ptr<const std::vector<std::string>> words;
    std::string list;  // which list, as the games kept name it: "american", ...
};

class ReviewWindow : public QWidget {
    Q_OBJECT
  public:
    // `game` 0 reviews the newest game kept.
    ReviewWindow(std::filesystem::path gamesFile, long long game, ReviewWords words,
                 QWidget* parent);
    ~ReviewWindow() override;  // stops the analysis and waits for it

    void review(long long game);
    // The words loaded now, for the judgements still to make.
    void setWords(ReviewWords words);
    long long gameShown() const;
    // 0: the board as the game began; i: after the i-th turn.
    void showTurn(int turn);
    int turnShown() const { return shown_; }
    bool analysing() const { return worker_.joinable() && !finished_; }
    // Stops the analysis after the turn it is judging.
    void stopAnalysis();

  private:
    void fillGames();
    void fillTurns();
    void fillTurn(size_t i);
    void fillSummary();
    void startAnalysis();
    void joinWorker();
    void judged(size_t i, const std::optional<KeptJudgement>& j);
    void told(const QString& problem);

    std::filesystem::path gamesFile_;
    ReviewWords words_;
    std::optional<ReviewedGame> game_;
    std::unique_ptr<GamesDb> db_;  // opened to keep the first judgement
    bool unkept_ = false;          // it could not be: the judgements are only shown
    int shown_ = 0;
    QComboBox* games_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* turns_ = nullptr;
    ReviewBoard* board_ = nullptr;
    QLabel* caption_ = nullptr;
    QWidget* chart_ = nullptr;
    QVBoxLayout* chartBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* note_ = nullptr;  // why the judgements are not made, or not kept
    std::thread worker_;
    std::atomic<bool> stopping_{false};
    bool finished_ = true;
    int generation_ = 0;  // of the analysis: what an earlier one still sends is dropped
    bool keepJudgements_ = true;
};

}  // namespace wl
