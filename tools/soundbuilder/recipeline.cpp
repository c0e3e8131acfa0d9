// Splitting the builder's text sources into words and key=value settings.
#include "recipeline.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace pelno::soundbuilder {

// Cuts one source line at spaces and sorts the pieces into bare words and settings. number and
// text mark a key as used when they find it, so checkAllUsed has to run after the last read, where
// a key nobody asked for is an error. Failures go through fail, which throws SourceError with the
// line's position in front.
RecipeLine::RecipeLine(const std::string& text, std::string where) : where_(std::move(where)) {
    // A comment is a word that begins with "#"; a sharp inside a word (F#4) is not one.
    std::size_t comment = 0;
    while (comment < text.size() &&
           !(text[comment] == '#' &&
             (comment == 0 || std::isspace(static_cast<unsigned char>(text[comment - 1])))))
        ++comment;
    std::istringstream in(text.substr(0, comment));
    std::string word;
    while (in >> word) {
        const auto equals = word.find('=');
        // The first word stays bare even if it holds "=". After it, "a=b=c" gives key "a" and
        // value "b=c", and a repeated key keeps its last value.
        if (!words_.empty() && equals != std::string::npos && equals > 0) {
            settings_[word.substr(0, equals)] = word.substr(equals + 1);
            used_[word.substr(0, equals)] = false;
        } else {
            words_.push_back(word);
        }
    }
    if (words_.empty() && !settings_.empty()) fail("a line of settings needs a leading word");
}

const std::string& RecipeLine::word(std::size_t index) const {
    if (index >= words_.size()) fail("missing word " + std::to_string(index + 1));
    return words_[index];
}

double RecipeLine::number(const std::string& key, double fallback) {
    auto found = settings_.find(key);
    if (found == settings_.end()) return fallback;
    used_[key] = true;
    return parseNumber(found->second, *this);
}

std::string RecipeLine::text(const std::string& key, const std::string& fallback) {
    auto found = settings_.find(key);
    if (found == settings_.end()) return fallback;
    used_[key] = true;
    return found->second;
}

void RecipeLine::checkAllUsed() const {
    for (const auto& [key, used] : used_)
        if (!used) fail("unknown setting \"" + key + "\"");
}

void RecipeLine::fail(const std::string& message) const {
    throw SourceError(where_ + ": " + message);
}

double parseNumber(const std::string& text, const RecipeLine& line) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" leaves end on the "x". Empty
    // text would pass that test and needs its own.
    if (text.empty() || *end != '\0') line.fail("\"" + text + "\" is not a number");
    return value;
}

}  // namespace pelno::soundbuilder
