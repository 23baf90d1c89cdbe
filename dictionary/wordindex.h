// The computer's word list: the suitable words of the store in one comma-separated text,
// ",APPLE,OX,RHYTHM,", and an exact-membership index that answers as a search for
// "," + W + "," in that text would.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace wl {

class WordIndex {
  public:
    WordIndex() = default;
    explicit WordIndex(std::string dictionaryText);
    WordIndex(const WordIndex&) = delete;
    WordIndex& operator=(const WordIndex&) = delete;

    // True exactly when the text contains "," + word + ",".
    bool contains(std::string_view word) const;
    const std::string& text() const { return text_; }
    // Answer by the plain substring search instead, to measure what the index saves.
    void setUseIndex(bool on) { useIndex_ = on; }

  private:
    std::string text_;
    std::unordered_set<std::string_view> entries_;
    bool useIndex_ = true;
};

// The plain substring search the index stands in for.
bool containsBySearch(std::string_view dictionaryText, std::string_view word);

// Whether a stored word is one the computer may play.
bool admittedForComputer(std::string_view word);

}  // namespace wl
