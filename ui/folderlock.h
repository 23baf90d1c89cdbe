// One running copy a data folder: the copy that starts first holds a lock file there, and
// a later one, told so, can ask it to come to the front instead of opening the same files.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <filesystem>
#include <functional>

namespace wl {

class FolderLock : public QObject {
  public:
    explicit FolderLock(const std::filesystem::path& folder);
    // This copy holds the folder; a lock whose holder is no longer running is taken over.
    bool held() const { return held_; }
    // Another running copy holds the folder. A lock file that cannot be made at all (a
    // folder that cannot be written) is no other copy's: the game starts as it did.
    bool heldElsewhere() const { return !held_ && lock_.error() == QLockFile::LockFailedError; }
    // Asks the copy that holds the folder to show its window; true when it was asked.
    bool askHolderToShow();
    // Runs in the holding copy when a later one asks it to show itself.
    std::function<void()> onShowRequested;

  private:
    QLockFile lock_;
    QLocalServer server_;
    QString serverName_;
    bool held_ = false;
};

}  // namespace wl
