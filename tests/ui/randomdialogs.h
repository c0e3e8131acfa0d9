// Message and input boxes answered at random from the random game's generator: Yes or No, OK, Cancel,
// and typed text of every kind a player may type, each with the amount the game should read from it.
#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "ui/toolkit/dialogs.h"

namespace pelno::test {

// A typed reply and the number it begins with (0 for none, or one too large for a double).
struct TypedReply {
    QString text;
    double leadingValue = 0;
};

// Replies to the loan office: whole amounts mostly, then fractions, negatives, letters, blanks, odd signs
// and exponents, and very long texts.
TypedReply randomAmountReply(std::mt19937_64& random);
// Names for a new player: a few that come back often, odd characters, names that must be refused,
// names too long for the record, very long texts.
QString randomNameReply(std::mt19937_64& random);

class RandomDialogs final : public Dialogs {
  public:
    struct Box {
        enum class Kind { Message, Input } kind;
        QString title;
        QString prompt;
        int buttons = 0;
        int answer = 0;    // message boxes: vbOK, vbYes or vbNo
        TypedReply typed;  // input boxes: the text, empty for Cancel
    };

    explicit RandomDialogs(std::mt19937_64& random) : random_(random) {}

    int MsgBox(const QString& prompt, int buttons, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

    // What the event loop does while a modal box is up: the test's timers tick.
    std::function<void()> whileUp;

    // Every box so far, counted; the latest ones kept.
    std::int64_t count() const { return count_; }
    // The box with this number (0 the first), if it is still kept.
    const Box* box(std::int64_t number) const;
    // The boxes from this number on.
    std::deque<Box> since(std::int64_t number) const;
    std::string describe(const Box& box) const;

  private:
    void keep(Box box);

    std::mt19937_64& random_;
    std::deque<Box> kept_;
    std::int64_t count_ = 0;
};

}  // namespace pelno::test
