// One line of a text source for the sound builder: a leading word and key=value settings.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelno::soundbuilder {

// Thrown with "file:line: what is wrong".
class SourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class RecipeLine {
  public:
    // Splits a line into words, dropping a comment (from a word that begins with "#"); empty when nothing is
    // left.
    RecipeLine(const std::string& text, std::string where);

    bool empty() const { return words_.empty(); }
    const std::string& word(std::size_t index) const;
    std::size_t size() const { return words_.size(); }
    const std::vector<std::string>& words() const { return words_; }
    const std::string& where() const { return where_; }

    // key=value settings after the leading word; every key must be used or the line is refused.
    double number(const std::string& key, double fallback);
    std::string text(const std::string& key, const std::string& fallback);
    void checkAllUsed() const;

    [[noreturn]] void fail(const std::string& message) const;

  private:
    std::vector<std::string> words_;
    std::map<std::string, std::string> settings_;
    std::map<std::string, bool> used_;
    std::string where_;
};

double parseNumber(const std::string& text, const RecipeLine& line);

}  // namespace pelno::soundbuilder
