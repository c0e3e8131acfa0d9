// What the random game's files share: the test's own reading of the records and the labels, the
// clicks, and the program under test as one bundle.
#pragma once

#include <QByteArray>
#include <QMdiSubWindow>
#include <QString>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "randomgame.h"
#include "support/instantpacer.h"
#include "ui/startup/gamewindows.h"
#include "ui/toolkit/gamescreen.h"

namespace pelno::test::randomgame {

inline constexpr std::size_t kRecentKept = 40;
inline const QString kPlayerPattern = QStringLiteral("*.pln");
inline const QString kMachineFileName = QStringLiteral("Reel.plt");

// Only differences between two calls mean anything: the steady clock has no fixed starting date,
// but it never jumps back.
inline std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The records as the files hold them, read back by the test's own reading: little-endian, no gaps.
inline std::int32_t int32At(const QByteArray& b, int at) {
    // Each byte is made unsigned before it is widened, or a byte from 0x80 up would spread its
    // sign over the higher ones. The bytes 2C 01 00 00 give 300.
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + k])) << (8 * k);
    return static_cast<std::int32_t>(v);
}
inline std::int16_t int16At(const QByteArray& b, int at) {
    const auto lo = static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]));
    const auto hi = static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at + 1]));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// Filled by position here and in the window's checks, so the order of the members must stay.
struct PlayerFields {
    std::int32_t cash = 0, bets = 0, wins = 0, loan = 0;
    std::int16_t repay = 0, tax = 0;
    bool operator==(const PlayerFields&) const = default;
};

// A short record reads as zeros; a caller that must tell it from a real record of zeros has to
// test the size.
inline PlayerFields playerFields(const QByteArray& b) {
    if (b.size() < 20) return {};
    return {int32At(b, 0), int32At(b, 4), int32At(b, 8), int32At(b, 12), int16At(b, 16), int16At(b, 18)};
}

inline std::string describe(const PlayerFields& p) {
    std::ostringstream out;
    out << "{cash " << p.cash << ", bets " << p.bets << ", wins " << p.wins << ", loan " << p.loan
        << ", repay " << p.repay << ", fee " << p.tax << "}";
    return out.str();
}

struct MachineFields {
    std::array<std::int16_t, 4> stops{};
    std::int32_t coins = 0, paidOut = 0, best = 0;
    // Fifteen zero bytes and not an empty array, so that it can equal a 15-byte name that was
    // never set.
    QByteArray bestName = QByteArray(15, '\0');
    std::array<std::int16_t, kQuotaCount> quota{};
};

inline MachineFields machineFields(const QByteArray& b) {
    MachineFields m;
    if (b.size() < 75) return m;
    for (int r = 0; r < 4; ++r) m.stops[static_cast<std::size_t>(r)] = int16At(b, 2 * r);
    m.coins = int32At(b, 8);
    m.paidOut = int32At(b, 12);
    m.bestName = b.mid(16, 15);
    m.best = int32At(b, 31);
    // The quotas fill the record from byte 35 to its end: 20 of two bytes each make 75.
    for (int q = 0; q < kQuotaCount; ++q) m.quota[static_cast<std::size_t>(q)] = int16At(b, 35 + 2 * q);
    return m;
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, which the callers' size checks then report.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The nearest whole number, a half to the even one, as the records keep cash and loan.
inline std::int32_t nearestInt(double x) {
    // Rounds by the current floating-point mode, by default a half to even: 2.5 gives 2 and 3.5
    // gives 4. The limits are tested before the cast, which is undefined for values out of range.
    const double r = std::nearbyint(x);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

inline QByteArray latin1Upper(const std::string& latin1) {
    QByteArray out = QByteArray::fromStdString(latin1);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        // Latin-1 capitals lie 0x20 below their small letters, so 0xE9 becomes 0xC9. 0xF7 is the
        // division sign, and 0xDF and 0xFF have no capital in Latin-1, so they stay.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) ch = static_cast<char>(c - 0x20);
    }
    return out;
}

// A caption as the number it shows; NaN when it shows none.
inline double shown(const QString& caption) {
    bool ok = false;
    const double value = caption.trimmed().toDouble(&ok);
    // NaN equals nothing, so a caption without a number fails every comparison with an amount.
    return ok ? value : std::nan("");
}

// Labels show amounts to 15 significant digits: 28.799999999999997 shows as 28.8.
inline bool showsAmount(double shownValue, double amount) {
    // The tolerance grows with the amount: 1e-9 up to 1, but 0.001 for a million.
    return std::fabs(shownValue - amount) <= 1e-9 * std::max(1.0, std::fabs(amount));
}

// A label of cash or loan shows the amount, or its whole coins only.
inline bool showsAmountOrWhole(double shownValue, double amount) {
    return shownValue == std::floor(amount) || showsAmount(shownValue, amount);
}

inline std::string text(const QString& s) {
    return s.toStdString();
}

inline std::string number(double x) {
    std::ostringstream out;
    // Seventeen digits tell any two doubles apart, so a message cannot show two unequal amounts as
    // the same.
    out.precision(17);
    out << x;
    return out.str();
}

inline bool clickable(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->isEnabled();
}

inline void click(QWidget* w) {
    // Sends a press and a release, so both the pressed and the clicked checks run.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

inline QMdiSubWindow* frameOf(QWidget* w) {
    // Starts at the parent, so w itself is never taken for its own frame.
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

inline std::uint64_t mix(std::uint64_t h, const std::string& s) {
    // One XOR and one multiplication for each byte, in the manner of FNV-1a. Passing the last
    // result in as h makes the order of the strings count.
    for (const char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    return h;
}

}  // namespace pelno::test::randomgame

namespace pelno::test {

// Members are destroyed from last to first, so the windows go before the state. Keep this order,
// as a closing window's checks still read the game state.
struct RandomGame::Program {
    std::unique_ptr<GameState> state;
    std::unique_ptr<GameScreen> screen;
    std::unique_ptr<SeededRandom> random;
    std::unique_ptr<InstantPacer> pacer;
    std::unique_ptr<GameWindows> windows;
};

}  // namespace pelno::test
