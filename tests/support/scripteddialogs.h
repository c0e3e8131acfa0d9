// Message and input boxes answered from a script; every box asked is recorded.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "ui/toolkit/dialogs.h"

namespace pelno::test {

class ScriptedDialogs final : public pelno::Dialogs {
  public:
    struct Asked {
        enum class Kind { Message, Input } kind;
        QString prompt;
        QString title;
        int buttons = 0;      // message boxes
        QString defaultText;  // input boxes
    };

    // The answers, in order: vbYes / vbNo for Yes / No boxes (OK boxes take none), texts for input
    // boxes; cancelInput() for Cancel, which gives the empty text.
    void answerYes() { answers_.push_back({vbYes, {}}); }
    void answerNo() { answers_.push_back({vbNo, {}}); }
    void answerText(const QString& text) { answers_.push_back({0, text}); }
    void cancelInput() { answers_.push_back({0, QString()}); }

    int MsgBox(const QString& prompt, int buttons, const QString& title) override {
        asked.push_back({Asked::Kind::Message, prompt, title, buttons, {}});
        if (onAsk) onAsk(asked.back());
        if (buttons != vbYesNo) return vbOK;
        return take().code;
    }
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
        asked.push_back({Asked::Kind::Input, prompt, title, 0, defaultText});
        if (onAsk) onAsk(asked.back());
        return take().text;
    }

    std::size_t answersLeft() const { return answers_.size(); }

    std::vector<Asked> asked;
    // Runs as each box comes up, before it is answered: a test can look at the game meanwhile.
    std::function<void(const Asked&)> onAsk;

  private:
    struct Answer {
        int code;
        QString text;
    };
    Answer take() {
        if (answers_.empty()) throw std::out_of_range("no scripted answer left for a dialog");
        Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    std::deque<Answer> answers_;
};

}  // namespace pelno::test
