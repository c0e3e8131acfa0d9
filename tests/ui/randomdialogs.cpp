#include "randomdialogs.h"

#include <array>
#include <utility>

namespace pelno::test {

namespace {

constexpr std::size_t kBoxesKept = 200;

int below(std::mt19937_64& random, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
}

bool chance(std::mt19937_64& random, double p) {
    return std::bernoulli_distribution(p)(random);
}

// Picks an index by weight.
template <std::size_t N>
std::size_t weighted(std::mt19937_64& random, const std::array<double, N>& weights) {
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return pick(random);
}

QString repeated(QChar c, int n) {
    return QString(n, c);
}

QString oneOf(std::mt19937_64& random, std::initializer_list<const char*> texts) {
    const auto* it = texts.begin() + below(random, static_cast<int>(texts.size()));
    return QString::fromUtf8(*it);
}

}  // namespace

TypedReply randomAmountReply(std::mt19937_64& random) {
    static constexpr std::array<double, 12> kWeights{40, 4, 6, 4, 4, 4, 4, 3, 3, 3, 3, 2};
    switch (weighted(random, kWeights)) {
        case 0: {
            const int n = 1 + below(random, 200);
            return {QString::number(n), static_cast<double>(n)};
        }
        case 1: {
            const int n = 201 + below(random, 100000);
            return {QString::number(n), static_cast<double>(n)};
        }
        case 2: {
            switch (below(random, 3)) {
                case 0: {
                    const int n = below(random, 150);
                    return {QString::number(n) + QStringLiteral(".5"), n + 0.5};
                }
                case 1:
                    return {QStringLiteral("0.3"), 0.3};
                default:
                    return {QStringLiteral(".75"), 0.75};
            }
        }
        case 3: {
            if (chance(random, 0.2)) return {QStringLiteral("-0.5"), -0.5};
            const int n = 1 + below(random, 300);
            return {QStringLiteral("-") + QString::number(n), -static_cast<double>(n)};
        }
        case 4:
            return {QStringLiteral("0"), 0};
        case 5:
            return {oneOf(random, {"abc", "ten", "lots", "yes", "O", "NaN", "inf"}), 0};
        case 6: {
            const int n = 1 + below(random, 60);
            if (chance(random, 0.5))
                return {QStringLiteral("  ") + QString::number(n) + QStringLiteral(" coins"), double(n)};
            return {QStringLiteral("\t") + QString::number(n), static_cast<double>(n)};
        }
        case 7: {
            switch (below(random, 4)) {
                case 0:
                    return {QStringLiteral("+12"), 12};
                case 1:
                    return {QStringLiteral("--3"), 0};
                case 2:
                    return {QStringLiteral("+-3"), 0};
                default:
                    return {QStringLiteral("- 5"), 0};
            }
        }
        case 8: {
            switch (below(random, 5)) {
                case 0:
                    return {QStringLiteral("1e2"), 100};
                case 1:
                    return {QStringLiteral("2E1x"), 20};
                case 2:
                    return {QStringLiteral("1e"), 1};
                case 3:
                    return {QStringLiteral("1e400"), 0};  // beyond a double: no amount
                default:
                    return {QStringLiteral("5e-1"), 0.5};
            }
        }
        case 9: {
            switch (below(random, 5)) {
                case 0:
                    return {QStringLiteral("0x1F"), 0};
                case 1:
                    return {QStringLiteral("1,5"), 1};
                case 2:
                    return {QString::fromUtf8("５０"), 0};  // full-width digits are no digits
                case 3:
                    return {QStringLiteral("1 000"), 1};
                default:
                    return {QString::fromUtf8("٣"), 0};
            }
        }
        case 10: {
            const int n = 256 + below(random, 20000);
            switch (below(random, 4)) {
                case 0:
                    return {repeated(QLatin1Char('x'), n), 0};
                case 1:
                    return {QStringLiteral("7") + repeated(QLatin1Char('z'), n), 7};
                case 2:
                    return {repeated(QLatin1Char('9'), 400 + below(random, 4000)), 0};  // too large
                default:
                    return {QStringLiteral("1") + repeated(QLatin1Char('0'), 300), 1e300};
            }
        }
        default:
            return {QStringLiteral("   "), 0};
    }
}

QString randomNameReply(std::mt19937_64& random) {
    static constexpr std::array<double, 5> kWeights{60, 24, 10, 5, 2};
    switch (weighted(random, kWeights)) {
        case 0:
            return oneOf(random, {"Ann", "Bob", "Cy", "Dee", "Ed"});
        case 1:
            return oneOf(random, {" Ann", "Zoë", "ÅSA ÿ", "Mary Ann", "Ann   ", "O'Brien", "x*?", "Reel",
                                  "Reel.plt", "Ann.pln", "\u00A0nbsp", "CON", "-5", "#1 & <b>", "%s%n",
                                  "a b c", "ÀÉÎÕÜ", " .x", "Ann            Z"});
        case 2:
            return oneOf(random, {"名前", "a/b", "a\\b", ".hidden", "..", ".", "Tab\tName", "😀",
                                  "Ann\xC2\x85", "\x01", "\xff\xfe"});
        case 3:
            switch (below(random, 3)) {
                case 0:
                    return QStringLiteral("AVeryLongNameOfAPlayer");
                case 1:
                    return QStringLiteral("12345678901234567890");
                default:
                    return repeated(QLatin1Char('N'), 1000 + below(random, 9000));
            }
        default:
            return QStringLiteral("   ");
    }
}

int RandomDialogs::MsgBox(const QString& prompt, int buttons, const QString& title) {
    if (whileUp && chance(random_, 0.3)) whileUp();
    Box box{Box::Kind::Message, title, prompt, buttons, vbOK, {}};
    if (buttons == vbYesNo) {
        double yes = 0.5;
        if (title == QStringLiteral("No Money")) yes = 0.8;
        if (title == QStringLiteral("Call it a day!")) yes = 0.45;
        box.answer = chance(random_, yes) ? vbYes : vbNo;
    }
    const int answer = box.answer;
    keep(std::move(box));
    return answer;
}

QString RandomDialogs::InputBox(const QString& prompt, const QString& title, const QString&) {
    if (whileUp && chance(random_, 0.3)) whileUp();
    Box box{Box::Kind::Input, title, prompt, 0, 0, {}};
    if (!chance(random_, 0.08)) {
        if (title == QStringLiteral("New player"))
            box.typed = {randomNameReply(random_), 0};
        else
            box.typed = randomAmountReply(random_);
    }
    QString text = box.typed.text;
    keep(std::move(box));
    return text;
}

void RandomDialogs::keep(Box box) {
    kept_.push_back(std::move(box));
    ++count_;
    if (kept_.size() > kBoxesKept) kept_.pop_front();
}

const RandomDialogs::Box* RandomDialogs::box(std::int64_t number) const {
    const std::int64_t first = count_ - static_cast<std::int64_t>(kept_.size());
    if (number < first || number >= count_) return nullptr;
    return &kept_[static_cast<std::size_t>(number - first)];
}

std::deque<RandomDialogs::Box> RandomDialogs::since(std::int64_t number) const {
    std::deque<Box> out;
    for (std::int64_t n = number; n < count_; ++n)
        if (const Box* b = box(n)) out.push_back(*b);
    return out;
}

std::string RandomDialogs::describe(const Box& b) const {
    std::string text = (b.kind == Box::Kind::Message ? "box \"" : "input \"") + b.title.toStdString() + "\"";
    if (b.kind == Box::Kind::Message) {
        if (b.buttons == vbYesNo) text += b.answer == vbYes ? " -> Yes" : " -> No";
    } else {
        const QString shown =
            b.typed.text.size() > 40
                ? b.typed.text.left(20) + QStringLiteral("...(%1 chars)").arg(b.typed.text.size())
                : b.typed.text;
        text += b.typed.text.isEmpty() ? " -> Cancel" : " -> \"" + shown.toStdString() + "\"";
    }
    return text;
}

}  // namespace pelno::test
