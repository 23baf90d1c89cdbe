// The platform for the game on Qt: modal dialogs, the event loop, clock and random numbers.
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <random>

#include "core/host.h"

namespace wl {

class LanFinder;

class QtHost : public Host {
  public:
    QtHost();
    ~QtHost() override;  // waits for work beside the window, which was told to stop

    // Renders the game's controls; called before events run and before every dialog.
    void setRender(std::function<void()> render) { render_ = std::move(render); }
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const std::string& text) override;
    void showMessageAside(const std::string& text) override;
    bool ask(const std::string& text) override;
    bool askNoByDefault(const std::string& text) override;
    bool askWithHelp(const std::string& text, const std::string& title,
                     const std::string& helpText) override;
    void gameOver(const std::string& text, const std::vector<std::array<long long, 2>>& totals,
                  const std::string& upperName, long long keptGame) override;
    // What "Review this game" at the end of a game opens.
    void setReview(std::function<void(long long game)> review) { review_ = std::move(review); }
    std::optional<std::string> input(const std::string& prompt) override;
    std::optional<int> choose(const std::string& prompt,
                              const std::vector<std::string>& options) override;
    void later(std::function<void()> f) override;
    void after(double seconds, std::function<void()> f) override;
    void inBackground(std::function<void()> work, std::function<void()> done) override;
    void announceGame(int port) override;
    void lookForGames(bool on) override;
    std::vector<GameFound> gamesFound() override;
    double secondsSinceMidnight() override;
    void randomize() override;
    double random() override;
    void quit() override;

  private:
    void render();
    bool askWith(const std::string& text, bool yesByDefault);

    std::function<void()> render_;
    std::function<void(long long)> review_;
    std::unique_ptr<LanFinder> finder_;  // made when first asked
    // A dialog belongs to the window the player is working in, a side window as well as
    // the main one: closed, it gives that window back rather than raising the main one.
    QWidget* owner() const;
    QPointer<QWidget> parent_;
    std::mutex rngLock_;
    std::mt19937_64 rng_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    std::atomic<int> working_{0};
};

}  // namespace wl
