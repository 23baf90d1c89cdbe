// The charts and the statistics of the games kept in Games.db.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace wl {

// Both sides' totals turn by turn, from the totals the game started with.
QWidget* scoreChart(const std::vector<std::array<long long, 2>>& totals, const QString& upperName,
                    QWidget* parent);

// Games, "Statistics": how Player One fared against each kind of opponent, and a chart of
// the results over time. `forget` forgets every game kept but the one in play.
class StatisticsWindow : public QDialog {
    Q_OBJECT
  public:
    StatisticsWindow(std::filesystem::path gamesFile, std::function<void()> forget,
                     QWidget* parent);
    void refresh();

  private:
    std::filesystem::path gamesFile_;
    std::function<void()> forget_;
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    QWidget* chart_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
};

}  // namespace wl
