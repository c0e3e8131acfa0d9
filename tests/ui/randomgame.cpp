#include "randomgame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <thread>

#include "bank/bankruptcy.h"
#include "media/commondialog.h"
#include "media/helpviewer.h"
#include "support/instantpacer.h"
#include "ui/main/frmpay.h"
#include "ui/main/frmpelnoslot.h"
#include "ui/startup/frmgreeting.h"
#include "ui/startup/gamewindows.h"
#include "ui/toolkit/gamescreen.h"

namespace pelno::test {

namespace {

constexpr std::size_t kRecentKept = 40;
const QString kPlayerPattern = QStringLiteral("*.pln");
const QString kMachineFileName = QStringLiteral("Reel.plt");

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The records as the files hold them, read back by the test's own reading: little-endian, no gaps.
std::int32_t int32At(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + k])) << (8 * k);
    return static_cast<std::int32_t>(v);
}
std::int16_t int16At(const QByteArray& b, int at) {
    const auto lo = static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]));
    const auto hi = static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at + 1]));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

struct PlayerFields {
    std::int32_t cash = 0, bets = 0, wins = 0, loan = 0;
    std::int16_t repay = 0, tax = 0;
    bool operator==(const PlayerFields&) const = default;
};

PlayerFields playerFields(const QByteArray& b) {
    if (b.size() < 20) return {};
    return {int32At(b, 0), int32At(b, 4), int32At(b, 8), int32At(b, 12), int16At(b, 16), int16At(b, 18)};
}

std::string describe(const PlayerFields& p) {
    std::ostringstream out;
    out << "{cash " << p.cash << ", bets " << p.bets << ", wins " << p.wins << ", loan " << p.loan
        << ", repay " << p.repay << ", fee " << p.tax << "}";
    return out.str();
}

struct MachineFields {
    std::array<std::int16_t, 4> stops{};
    std::int32_t coins = 0, paidOut = 0, best = 0;
    QByteArray bestName = QByteArray(15, '\0');
    std::array<std::int16_t, kQuotaCount> quota{};
};

MachineFields machineFields(const QByteArray& b) {
    MachineFields m;
    if (b.size() < 75) return m;
    for (int r = 0; r < 4; ++r) m.stops[static_cast<std::size_t>(r)] = int16At(b, 2 * r);
    m.coins = int32At(b, 8);
    m.paidOut = int32At(b, 12);
    m.bestName = b.mid(16, 15);
    m.best = int32At(b, 31);
    for (int q = 0; q < kQuotaCount; ++q) m.quota[static_cast<std::size_t>(q)] = int16At(b, 35 + 2 * q);
    return m;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The nearest whole number, a half to the even one, as the records keep cash and loan.
std::int32_t nearestInt(double x) {
    const double r = std::nearbyint(x);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

QByteArray latin1Upper(const std::string& latin1) {
    QByteArray out = QByteArray::fromStdString(latin1);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) ch = static_cast<char>(c - 0x20);
    }
    return out;
}

// A caption as the number it shows; NaN when it shows none.
double shown(const QString& caption) {
    bool ok = false;
    const double value = caption.trimmed().toDouble(&ok);
    return ok ? value : std::nan("");
}

// Labels show amounts to 15 significant digits: 28.799999999999997 shows as 28.8.
bool showsAmount(double shownValue, double amount) {
    return std::fabs(shownValue - amount) <= 1e-9 * std::max(1.0, std::fabs(amount));
}

// A label of cash or loan shows the amount, or its whole coins only.
bool showsAmountOrWhole(double shownValue, double amount) {
    return shownValue == std::floor(amount) || showsAmount(shownValue, amount);
}

std::string text(const QString& s) {
    return s.toStdString();
}

std::string number(double x) {
    std::ostringstream out;
    out.precision(17);
    out << x;
    return out.str();
}

bool clickable(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->isEnabled();
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

QMdiSubWindow* frameOf(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

std::uint64_t mix(std::uint64_t h, const std::string& s) {
    for (const char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    return h;
}

}  // namespace

struct RandomGame::Program {
    std::unique_ptr<GameState> state;
    std::unique_ptr<GameScreen> screen;
    std::unique_ptr<SeededRandom> random;
    std::unique_ptr<InstantPacer> pacer;
    std::unique_ptr<GameWindows> windows;
};

std::string RandomGameStats::summary() const {
    std::ostringstream out;
    out << actions << " actions: " << pulls << " pulls, " << wins << " wins (" << ledger.won
        << " coins: " << ledger.toCash << " to the cash, " << ledger.repaid << " to repayments, "
        << ledger.fee << " to fees; " << ledger.feesEnded << " fees ended, " << ledger.payOffs
        << " loans paid off, " << ledger.forgiven << " written off, " << ledger.dropped
        << " cash fractions dropped), " << loans << " loans (" << lent << " coins), " << bankruptcies
        << " bankruptcies, " << restarts << " restarts, " << games << " games, " << playersAdded
        << " players added, " << playersRemoved << " removed, " << payoutTables << " payout tables, "
        << helpShown << " help viewers, " << settlementTicks << " settlement ticks, " << closedWhileCounting
        << " closes while counting, " << betsLeftStanding << " bets left standing at a close ("
        << coinsLeftStanding << " coins), " << betsCarriedOver
        << " games begun on the last game's standing bet, " << fractionalStakes
        << " MaxBET stakes with a fraction (" << stakeOverBet << " coins paid over the coins bet)";
    return out.str();
}

RandomGame::RandomGame(std::uint64_t seed, QString directory)
    : random_(seed), seed_(seed), directory_(std::move(directory)), dialogs_(random_) {
    dialogs_.whileUp = [this] { ticksWhileABoxIsUp(); };
}

RandomGame::~RandomGame() {
    if (program_) endProgram();
}

int RandomGame::below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

bool RandomGame::chance(double p) {
    return std::bernoulli_distribution(p)(random_);
}

void RandomGame::fail(const std::string& what) {
    if (fault_.empty()) fault_ = "action " + std::to_string(stats_.actions) + " (" + action_ + "): " + what;
}

std::string RandomGame::recentActions() const {
    std::lock_guard lock(recentLock_);
    std::string out;
    for (const std::string& line : recent_) out += line + "\n";
    return out;
}

GameState& RandomGame::state() const {
    return *program_->state;
}

frmPelnoSlot* RandomGame::liveMain() const {
    if (!program_) return nullptr;
    frmPelnoSlot* main = program_->windows->mainWindow();
    return main != nullptr && main->isLoaded() ? main : nullptr;
}

FrmGreeting* RandomGame::liveStartup() const {
    if (!program_) return nullptr;
    FrmGreeting* startup = program_->windows->startupWindow();
    return startup != nullptr && startup->isLoaded() ? startup : nullptr;
}

RandomGame::Money RandomGame::money() const {
    const GameState& s = state();
    return {s.CashOnHand, s.LoanOwed,  s.SpinWin, s.CurrentBet,
            s.TotalBets,  s.TotalWins, s.TaxFlag, s.RepayFlag};
}

// ---------------------------------------------------------------------------------------------------
// The program

void RandomGame::startProgram() {
    program_ = std::make_unique<Program>();
    Program& p = *program_;
    p.state = std::make_unique<GameState>();
    p.screen = std::make_unique<GameScreen>();
    GameScreen* screen = p.screen.get();
    screen->show();
    // As the program places the help viewer: on the game screen, beside the game.
    CommonDialog::setWindowHost([screen](QWidget* viewer) {
        QMdiSubWindow* window =
            screen->addWindow(viewer,
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint,
                              GameScreen::Role::Aid);
        window->resize(window->sizeHint());
        window->move(screen->width() - window->width(), 0);
    });
    p.random = std::make_unique<SeededRandom>(random_);
    p.pacer = std::make_unique<InstantPacer>();
    StartupEnvironment environment;
    environment.programDir = directory_;
    environment.endProgram = [this] { ended_ = true; };
    environment.screenHeightTwips = [screen] { return screen->HeightTwips(); };
    p.windows = std::make_unique<GameWindows>(*screen, *p.state, *p.random, dialogs_, *p.pacer, environment);
    ended_ = false;
    p.windows->showStartup();
}

// As at the end of the process: the windows go without their unloads, nothing more is written.
void RandomGame::endProgram() {
    if (inGame_) fail("the program ended while a game was still open");
    inGame_ = false;
    CommonDialog::setWindowHost({});
    program_->windows.reset();
    program_->screen.reset();
    program_.reset();
    hooked_ = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Actions

void RandomGame::play(long actions) {
    startProgram();
    std::atomic<bool> done{false};
    const long hangSeconds = qEnvironmentVariableIsSet("PELNO_RANDOMGAME_HANG_S")
                                 ? qEnvironmentVariableIntValue("PELNO_RANDOMGAME_HANG_S")
                                 : 120;
    std::thread watchdog([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::int64_t started = actionStartedMs_;
            if (started != 0 && nowMs() - started > hangSeconds * 1000) {
                std::fprintf(stderr, "random game: one action has run for over %ld s: a hang. Seed %llu.\n%s",
                             hangSeconds, static_cast<unsigned long long>(seed_), recentActions().c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    });
    for (long i = 0; i < actions && fault_.empty(); ++i) step();
    done = true;
    watchdog.join();
    stats_.ledger = ledger_.totals();
    inGame_ = false;  // the test ends here, as the process may at any moment
    if (program_) endProgram();
}

void RandomGame::step() {
    std::vector<Choice> list = choices();
    // Something must always be there to do besides waiting, or the player is stuck.
    idleActions_ = list.size() > 1 ? 0 : idleActions_ + 1;
    if (idleActions_ > 100) fail("the screen has offered nothing to do for 100 actions");
    std::vector<double> weights;
    for (const Choice& c : list) weights.push_back(c.weight);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    Choice& choice = list[pick(random_)];

    ++stats_.actions;
    action_ = choice.name;
    boxesAtAction_ = dialogs_.count();
    FrmGreeting* startup = liveStartup();
    selectedBefore_ = startup != nullptr ? startup->Text2->Text() : QString();
    frmPelnoSlot* main = liveMain();
    payBefore_ = main != nullptr ? main->payoutTable() : nullptr;
    helpBefore_ = CommonDialog::viewer();
    if (verbose) std::fprintf(stderr, "#%ld %s\n", stats_.actions, action_.c_str());

    actionStartedMs_ = nowMs();
    choice.run();
    afterAction();
    if (verbose)
        std::fprintf(stderr, "#%ld took %lld ms\n", stats_.actions,
                     static_cast<long long>(nowMs() - actionStartedMs_));
    actionStartedMs_ = 0;

    std::string line = "#" + std::to_string(stats_.actions) + " " + action_;
    for (const RandomDialogs::Box& box : dialogs_.since(boxesAtAction_))
        line += "; " + dialogs_.describe(box);
    if (program_ && inGame_) {
        const Money m = money();
        line += " | cash " + number(m.cash) + " loan " + number(m.loan) + " bet " + std::to_string(m.bet) +
                " to count " + std::to_string(m.spinWin);
    }
    trace_ = mix(trace_, line);
    std::lock_guard lock(recentLock_);
    recent_.push_back(line);
    if (recent_.size() > kRecentKept) recent_.pop_front();
}

std::vector<RandomGame::Choice> RandomGame::choices() {
    std::vector<Choice> list;
    frmPelnoSlot* main = liveMain();
    const bool counting = main != nullptr && main->Timer2->Interval() != 0;
    list.push_back({"time passes", counting ? 40.0 : 3.0, [this] { letTimePass(); }});
    if (FrmGreeting* startup = liveStartup(); startup != nullptr && startup->Visible())
        startupChoices(startup, list);
    if (main != nullptr) {
        mainChoices(main, list);
        if (frmPay* pay = main->payoutTable(); pay != nullptr && pay->isLoaded()) payChoices(pay, list);
    }
    if (HelpViewer* viewer = CommonDialog::viewer(); viewer != nullptr && viewer->isVisible())
        helpChoices(viewer, list);
    for (QMdiSubWindow* window : program_->screen->area()->subWindowList()) {
        if (window->isMinimized() && window->isEnabled())
            list.push_back(
                {"restore " + text(window->windowTitle()), 2.0, [window] { window->showNormal(); }});
    }
    keyChoices(list);
    return list;
}

// Clicks on the controls that have no part in the action lists: labels, pictures, frames, boxes.
void RandomGame::controlChoices(QWidget* client, const std::string& window, double weight,
                                std::vector<Choice>& list) {
    std::vector<QWidget*> others;
    for (QWidget* w : client->findChildren<QWidget*>()) {
        if (dynamic_cast<Control*>(w) != nullptr && qobject_cast<QAbstractButton*>(w) == nullptr &&
            qobject_cast<FileListBox*>(w) == nullptr && clickable(w))
            others.push_back(w);
    }
    for (QWidget* w : others) {
        const std::string name =
            w->objectName().isEmpty() ? w->metaObject()->className() : text(w->objectName());
        QPointer<QWidget> target(w);
        list.push_back(
            {"click " + window + " " + name, weight / static_cast<double>(others.size()), [target] {
                 if (target) click(target);
             }});
    }
}

void RandomGame::startupChoices(FrmGreeting* startup, std::vector<Choice>& list) {
    const auto button = [&](CommandButton* b, const char* name, double weight) {
        if (clickable(b)) list.push_back({std::string("click ") + name, weight, [b] { click(b); }});
    };
    button(startup->Command1, "Accept", 6);
    button(startup->Command2, "Exit", 0.25);
    button(startup->Command4, "Add New Player", 3);
    button(startup->Command5, "Remove Player", 1.2);
    button(startup->Command6, "Play", 6);
    FileListBox* files = startup->File1;
    if (clickable(files) && files->count() > 0) {
        for (int row = 0; row < files->count(); ++row) {
            list.push_back({"click entry \"" + text(files->item(row)->text()) + "\"", 6.0 / files->count(),
                            [files, row] {
                                QListWidgetItem* item = files->item(row);
                                files->scrollToItem(item);
                                QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                  files->visualItemRect(item).center());
                            }});
        }
    }
    controlChoices(startup->client(), "start-up", 0.8, list);
    if (startup->subWindow()->isEnabled()) {
        list.push_back(
            {"close box of the start-up window", 0.15, [startup] { startup->subWindow()->close(); }});
        list.push_back({"resize the start-up window", 0.2,
                        [this, startup] { startup->subWindow()->resize(40 + below(600), 30 + below(450)); }});
    }
}

void RandomGame::mainChoices(frmPelnoSlot* main, std::vector<Choice>& list) {
    const auto button = [&](CommandButton* b, const std::string& name, double weight) {
        if (clickable(b)) list.push_back({"click " + name, weight, [b] { click(b); }});
    };
    // Three pulls in four run with the screen's updates held: the reels take every step as always and
    // the window is painted once they stand. The fourth paints every step, as the program does. Painting
    // every step costs most of the game's time, and the checks look at the game, not at its pixels.
    if (clickable(main->Command1)) {
        list.push_back({"click PULL", 4, [this, main] {
                            GameScreen& screen = *program_->screen;
                            const bool held = chance(0.75);
                            if (held) screen.setUpdatesEnabled(false);
                            click(main->Command1);
                            if (held) screen.setUpdatesEnabled(true);
                        }});
    }
    button(main->Command3, "BET", 10);
    button(main->Command5, "MaxBET", 5);
    for (std::size_t i = 0; i < main->Command2.size(); ++i)
        button(main->Command2[i], "Hold " + std::to_string(i + 1), 2);
    controlChoices(main->client(), "game window", 1.5, list);

    if (clickable(main->menuBar())) {
        list.push_back({"menu Game: eXit", 0.25, [main] { main->mnuexit->trigger(); }});
        list.push_back({"menu Game: New Player", 0.35, [main] { main->mnunew->trigger(); }});
        list.push_back({"menu Help: About", 0.3, [main] { main->mnuabout->trigger(); }});
        list.push_back({"menu Help: Help", 0.3, [main] { main->mnumhelp->trigger(); }});
    }
    if (clickable(main->Image3)) {
        list.push_back({"mouse over the payout thumbnail", 1.2, [this, main] {
                            const QRect r = main->Image3->rect();
                            QTest::mouseMove(main->Image3, QPoint(1 + below(std::max(1, r.width() - 2)),
                                                                  1 + below(std::max(1, r.height() - 2))));
                        }});
    }
    QMdiSubWindow* frame = main->subWindow();
    if (frame->isEnabled() && !frame->isMinimized()) {
        list.push_back({"close box of the game window", 0.15, [frame] { frame->close(); }});
        list.push_back({"minimize the game window", 0.2, [frame] { frame->showMinimized(); }});
    }
}

void RandomGame::payChoices(frmPay* pay, std::vector<Choice>& list) {
    if (clickable(pay->Command1)) list.push_back({"click Done", 4, [pay] { click(pay->Command1); }});
    if (clickable(pay->Picture1))
        list.push_back({"click the payout table", 0.5, [pay] { click(pay->Picture1); }});
    if (pay->subWindow()->isEnabled()) {
        list.push_back({"Ctrl+F4 on the payout table", 1,
                        [pay] { QTest::keyClick(pay->Command1, Qt::Key_F4, Qt::ControlModifier); }});
        list.push_back({"resize the payout table", 0.2,
                        [this, pay] { pay->subWindow()->resize(40 + below(600), 30 + below(450)); }});
    }
}

void RandomGame::helpChoices(HelpViewer* viewer, std::vector<Choice>& list) {
    if (clickable(viewer->contentsButton()))
        list.push_back({"help: Contents", 0.6, [viewer] { click(viewer->contentsButton()); }});
    if (clickable(viewer->backButton()))
        list.push_back({"help: Back", 0.6, [viewer] { click(viewer->backButton()); }});
    QTextBrowser* browser = viewer->browser();
    std::vector<int> links;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isAnchor())
                links.push_back(fragment.position() + fragment.length() / 2);
        }
    }
    if (!links.empty() && clickable(browser)) {
        list.push_back({"help: a link", 0.8, [this, browser, links] {
                            QTextCursor at(browser->document());
                            at.setPosition(
                                links[static_cast<std::size_t>(below(static_cast<int>(links.size())))]);
                            browser->setTextCursor(at);
                            browser->ensureCursorVisible();
                            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier,
                                              browser->cursorRect().center());
                        }});
    }
    if (QMdiSubWindow* frame = frameOf(viewer); frame != nullptr && !frame->isMinimized()) {
        list.push_back({"close box of the help viewer", 1.2, [frame] { frame->close(); }});
        list.push_back({"minimize the help viewer", 0.1, [frame] { frame->showMinimized(); }});
    }
}

// Keys go to the focus of the window in front, as the keyboard's do.
void RandomGame::keyChoices(std::vector<Choice>& list) {
    QMdiSubWindow* active = program_->screen->area()->activeSubWindow();
    if (active == nullptr || active->widget() == nullptr || !active->isEnabled()) return;
    QWidget* form = active->widget();
    QWidget* focus = form->focusWidget();
    QPointer<QWidget> target(clickable(focus) ? focus : form);
    const auto key = [&](const char* name, double weight, Qt::Key k, Qt::KeyboardModifiers mods) {
        list.push_back({std::string("key ") + name, weight, [target, k, mods] {
                            if (target) QTest::keyClick(target, k, mods);
                        }});
    };
    key("Tab", 1.0, Qt::Key_Tab, Qt::NoModifier);
    key("Down", 0.3, Qt::Key_Down, Qt::NoModifier);
    key("Up", 0.3, Qt::Key_Up, Qt::NoModifier);
    key("Ctrl+F4", 0.06, Qt::Key_F4, Qt::ControlModifier);
    key("Alt+F4", 0.04, Qt::Key_F4, Qt::AltModifier);
    if (qobject_cast<QAbstractButton*>(focus) != nullptr && clickable(focus))
        key("Space", 1.5, Qt::Key_Space, Qt::NoModifier);
}

// The event loop's timers for a while: the count every 50 ms while it runs, the blink every 250 ms.
void RandomGame::letTimePass() {
    static constexpr int kSpans[] = {50, 100, 250, 500, 1000, 2000, 5000};
    const int span = kSpans[below(7)];
    for (int t = 50; t <= span && fault_.empty(); t += 50) {
        frmPelnoSlot* main = liveMain();
        if (main == nullptr) return;
        if (main->Timer2->Interval() != 0) tickSettlement(main);
        if (t % 250 == 0) tickBlink(main);
    }
}

// A modal box runs the event loop: the game window's timers go on ticking behind it.
void RandomGame::ticksWhileABoxIsUp() {
    frmPelnoSlot* main = liveMain();
    if (main == nullptr || main != hooked_) return;
    const int ticks = below(4);
    for (int i = 0; i < ticks; ++i) {
        if (main->Timer2->Interval() != 0) {
            if (inTick_)
                tickInsideATick(main);
            else
                tickSettlement(main);
        }
        tickBlink(main);
    }
}

// ---------------------------------------------------------------------------------------------------
// The game window

void RandomGame::hook(frmPelnoSlot* main) {
    hooked_ = main;
    // The test ticks the timers itself, as the event loop would, so that a seed replays the game.
    main->Timer1->setEnabled(false);
    main->Timer2->setEnabled(false);
    QObject::connect(main, &Form::unloaded, main, [this] { mainUnloaded(); });
    // Connected after the window's own handlers, so these run once the click has been handled.
    QObject::connect(main->Command1, &QAbstractButton::pressed, main, [this] { pullPressed(); });
    QObject::connect(main->Command1, &QAbstractButton::clicked, main, [this] { pullClicked(); });
    QObject::connect(main->Command3, &QAbstractButton::pressed, main, [this] { betPressed(); });
    QObject::connect(main->Command3, &QAbstractButton::clicked, main, [this] { betClicked(false); });
    QObject::connect(main->Command5, &QAbstractButton::pressed, main, [this] { betPressed(); });
    QObject::connect(main->Command5, &QAbstractButton::clicked, main, [this] { betClicked(true); });
    beginGame();
}

// Play has read the files: the game must start on what the last save wrote.
void RandomGame::beginGame() {
    inGame_ = true;
    ++stats_.games;
    const GameState& s = state();
    const QString file = QString::fromStdString(s.PlayerFile);
    if (file != selectedBefore_ + QStringLiteral(".pln"))
        fail("Play on \"" + text(selectedBefore_) + "\" opened the game of \"" + s.PlayerFile + "\"");
    const auto known = playerFiles_.find(file);
    if (known == playerFiles_.end()) {
        fail("a game began on \"" + s.PlayerFile + "\", a file the game never made");
    } else {
        const PlayerFields saved = playerFields(known->second);
        const PlayerFields loaded{nearestInt(s.CashOnHand), s.TotalBets, s.TotalWins,
                                  nearestInt(s.LoanOwed),   s.RepayFlag, s.TaxFlag};
        PlayerFields expected = saved;
        expected.repay = (saved.repay != 0 || saved.loan > 0) ? kFlagSet : kFlagClear;
        expected.tax = saved.tax != 0 ? kFlagSet : kFlagClear;
        if (loaded != expected || s.CashOnHand != saved.cash || s.LoanOwed != saved.loan)
            fail("the game began on " + describe(loaded) + " but its file holds " + describe(saved));
    }
    const MachineFields machine = machineFields(machineFile_);
    const std::array<std::int16_t, 4> stops{s.ReelStop1, s.ReelStop2, s.ReelStop3, s.ReelStop4};
    if (stops != machine.stops || s.MachinePaidOut != machine.paidOut || s.BestScore != machine.best ||
        QByteArray(s.BestScoreName.chars().data(), 15) != machine.bestName)
        fail("the machine began otherwise than \"Reel.plt\" was written");
    // A machine that had taken no coin starts a new cycle.
    if (machine.coins != 0 && (s.MachineCoins != machine.coins || s.Quota != machine.quota))
        fail("the machine's coins or quotas began otherwise than \"Reel.plt\" was written");
    if (s.SpinWin != 0) fail("a game began with " + std::to_string(s.SpinWin) + " coins still to count");

    bestBefore_ = s.BestScore;
    betLabelStale_ = s.CurrentBet != 0;
    if (s.CurrentBet != 0) ++stats_.betsCarriedOver;
    coinsCounted_ = 0;
    ledger_.start(s);
}

void RandomGame::checkLedger(const char* when) {
    if (const std::string d = ledger_.differences(state()); !d.empty())
        fail(std::string("the money differs from the ledger ") + when + ":" + d);
}

// One tick of the count, checked coin by coin against the ledger and the labels.
void RandomGame::tickSettlement(frmPelnoSlot* main) {
    if (!inGame_) return;
    checkLedger("before a tick of the count");
    const Money before = money();
    const std::int64_t boxes = dialogs_.count();
    inTick_ = true;
    main->Timer2_Timer();
    inTick_ = false;
    ++stats_.settlementTicks;
    const Money after = money();

    if (before.spinWin <= 0) {
        if (!(after == before)) fail("a tick with nothing to count moved money");
        if (main->Timer2->Interval() != 0) fail("the count goes on with nothing to count");
        return;
    }
    if (after.spinWin != before.spinWin - 1)
        fail("a tick counted " + std::to_string(before.spinWin - after.spinWin) + " coins, not one");
    const WinLedger::Coin coin = ledger_.countCoin();
    checkLedger("after a tick of the count");

    bool feeTold = false;
    bool payOffTold = false;
    for (const RandomDialogs::Box& box : dialogs_.since(boxes)) {
        feeTold |= box.prompt.startsWith(QStringLiteral("On the TOP Right"));
        payOffTold |= box.prompt.startsWith(QStringLiteral("Your loan has been payed off"));
    }
    if (feeTold != (coin == WinLedger::Coin::LastFee)) fail("the end of the bank's fee was told wrongly");
    if (payOffTold != (coin == WinLedger::Coin::PayOff)) fail("the loan's pay-off was told wrongly");

    const bool fee = coin == WinLedger::Coin::Fee || coin == WinLedger::Coin::LastFee;
    if (!fee) ++coinsCounted_;
    const bool half = coin == WinLedger::Coin::Repayment || coin == WinLedger::Coin::PayOff;
    const double cashShown = shown(main->Label8->Caption());
    if (half ? cashShown != std::floor(after.cash) : !showsAmount(cashShown, after.cash))
        fail("the cash shows \"" + text(main->Label8->Caption()) + "\" for " + number(after.cash));
    if (shown(main->Label13->Caption()) != std::floor(after.loan))
        fail("the loan shows \"" + text(main->Label13->Caption()) + "\" for " + number(after.loan));
    if (fee ? main->Label3->Caption() != QStringLiteral("TAX")
            : shown(main->Label3->Caption()) != coinsCounted_)
        fail("the win's count shows \"" + text(main->Label3->Caption()) + "\" after " +
             std::to_string(coinsCounted_) + " coins");
    const bool over = after.spinWin == 0;
    if (over != (main->Timer2->Interval() == 0)) fail("the count's timer does not stop with the last coin");
    if (over && (!main->Command3->Enabled() || !main->Command5->Enabled()))
        fail("BET and MaxBET stay disabled after the count");
}

// A tick that comes while a box of the count itself is up must wait for it.
void RandomGame::tickInsideATick(frmPelnoSlot* main) {
    const Money before = money();
    main->Timer2_Timer();
    if (!(money() == before)) fail("a tick counted coins while the count's own box was up");
}

void RandomGame::tickBlink(frmPelnoSlot* main) {
    const Money before = inGame_ ? money() : Money{};
    main->Timer1_Timer();
    if (inGame_ && !(money() == before)) fail("the blink moved money");
}

void RandomGame::pullPressed() {
    if (!inGame_) return;
    checkLedger("as PULL went down");
    pressed_ = money();
    spinsAtPress_ = program_->pacer->starts;
}

void RandomGame::pullClicked() {
    if (!inGame_ || program_->pacer->starts == spinsAtPress_) return;  // the reels did not turn
    ++stats_.pulls;
    const Money after = money();
    if (pressed_.spinWin != 0)
        fail("a pull threw away " + std::to_string(pressed_.spinWin) +
             " coins of the last win not yet counted");
    if (after.bet != 0 || after.cash != pressed_.cash || after.loan != pressed_.loan ||
        after.totalBets != pressed_.totalBets || after.totalWins != pressed_.totalWins)
        fail("the pull moved money or left a bet");
    ledger_.addWin(after.spinWin - pressed_.spinWin);
    if (after.spinWin > 0) ++stats_.wins;
    coinsCounted_ = 0;
    betLabelStale_ = false;
}

void RandomGame::betPressed() {
    if (!inGame_) return;
    checkLedger("as a bet went down");
    pressed_ = money();
    boxesAtPress_ = dialogs_.count();
    betDown_ = true;
}

void RandomGame::betClicked(bool maxBet) {
    if (!betDown_) return;
    betDown_ = false;
    const Money& before = pressed_;
    const Money after = money();
    const std::string button = maxBet ? "MaxBET" : "BET";
    bool loanAsked = false;
    const RandomDialogs::Box* office = nullptr;
    bool bankrupt = false;
    std::deque<RandomDialogs::Box> boxes = dialogs_.since(boxesAtPress_);
    for (const RandomDialogs::Box& box : boxes) {
        loanAsked |= box.title == QStringLiteral("No Money");
        bankrupt |= box.title == QString::fromLatin1(kBankruptcyTitle);
        if (box.title == QStringLiteral("PelnoSoft Loan Office")) office = &box;
    }
    if (bankrupt) {
        ++stats_.bankruptcies;
        const bool broke = maxBet ? std::floor(before.cash) < 1 : before.cash <= 1;
        if (!(before.loan > 200 && broke))
            fail(button + " declared bankrupt on cash " + number(before.cash) + " and loan " +
                 number(before.loan));
        if (inGame_) fail("the game window stayed after the bankruptcy");
        return;
    }
    if (loanAsked) {
        if (!(std::floor(before.cash) < 1))
            fail("the loan office opened on a cash of " + number(before.cash));
        double lent = 0;
        if (office != nullptr) lent = std::clamp(office->typed.leadingValue, 0.0, 200.0);
        if (after.loan != before.loan + lent || after.cash != before.cash + lent || after.bet != before.bet)
            fail("a loan of \"" + (office ? text(office->typed.text.left(40)) : std::string()) +
                 "\" gave cash " + number(after.cash) + ", loan " + number(after.loan) + " from cash " +
                 number(before.cash) + ", loan " + number(before.loan));
        if (lent > 0) {
            if (after.tax != kFlagSet || after.repay != kFlagSet) fail("a loan left its terms unset");
            ++stats_.loans;
            stats_.lent += lent;
        }
    } else if (!maxBet) {
        const bool taken = before.bet < 9;
        const int coins = taken ? 1 : 0;
        if (after.bet != before.bet + coins || after.cash != before.cash - coins ||
            after.totalBets != before.totalBets + coins || after.loan != before.loan)
            fail("BET on bet " + std::to_string(before.bet) + " and cash " + number(before.cash) +
                 " made bet " + std::to_string(after.bet) + " and cash " + number(after.cash));
    } else {
        // A stake with a fraction is bet, and counted, as its nearest whole number of coins.
        const double stake = before.cash - after.cash;
        const int coins = after.bet - before.bet;
        if (stake != coins) ++stats_.fractionalStakes;
        stats_.stakeOverBet += stake - coins;
        if (stake < 0 || coins < 0 || std::fabs(stake - coins) > 0.5 ||
            std::fabs(after.totalBets - before.totalBets - stake) > 0.5 || after.loan != before.loan ||
            (before.bet >= 9 && coins != 0))
            fail("MaxBET on bet " + std::to_string(before.bet) + " and cash " + number(before.cash) +
                 " made bet " + std::to_string(after.bet) + " and cash " + number(after.cash));
    }
    if (after.spinWin != before.spinWin) fail(button + " changed the coins still to count");
    if (after.bet != before.bet) betLabelStale_ = false;
    ledger_.adopt(state());
}

// The close counts what is left of the win at once, sets the best score and writes both files.
void RandomGame::mainUnloaded() {
    if (!inGame_) {
        fail("a game window closed with no game in it");
        return;
    }
    inGame_ = false;
    const GameState& s = state();
    if (ledger_.pending() > 0) ++stats_.closedWhileCounting;
    ledger_.countAll();
    // A bankruptcy leaves the player a clean slate: the record's counters and terms are cleared.
    if (s.CleanSlate != kFlagSet) {
        checkLedger("after the close counted the rest of the win");
    } else if (s.SpinWin != 0 || s.CashOnHand != ledger_.cash() || s.LoanOwed != ledger_.loan()) {
        fail("the money changed at the close after a bankruptcy");
    }

    bool congratulated = false;
    for (const RandomDialogs::Box& box : dialogs_.since(boxesAtAction_))
        congratulated |= box.title == QStringLiteral("Congratulations");
    const double net = ledger_.cash() - ledger_.loan();
    if (net > bestBefore_) {
        if (!congratulated || s.BestScore != nearestInt(net) ||
            QByteArray::fromStdString(s.BestScoreName.trimmed()) != latin1Upper(s.PlayerName.trimmed()))
            fail("a net score of " + number(net) + " over the best " + std::to_string(bestBefore_) +
                 " did not become the best score");
    } else if (congratulated || s.BestScore != bestBefore_) {
        fail("a net score of " + number(net) + " changed the best score " + std::to_string(bestBefore_));
    }

    PlayerFields expected;
    if (s.CleanSlate != kFlagSet) {
        expected = {nearestInt(ledger_.cash()), s.TotalBets, ledger_.totalWins(),
                    nearestInt(ledger_.loan()), s.RepayFlag, s.TaxFlag};
    }
    const QString file = QString::fromStdString(s.PlayerFile);
    const QByteArray written = readAll(QDir(directory_).filePath(file));
    if (written.size() != 20 || playerFields(written) != expected)
        fail("\"" + s.PlayerFile + "\" holds " + std::to_string(written.size()) + " bytes " +
             describe(playerFields(written)) + ", not " + describe(expected));
    playerFiles_[file] = written;

    const QByteArray machine = readAll(QDir(directory_).filePath(kMachineFileName));
    const MachineFields m = machineFields(machine);
    if (machine.size() != 75 ||
        m.stops != std::array<std::int16_t, 4>{s.ReelStop1, s.ReelStop2, s.ReelStop3, s.ReelStop4} ||
        m.coins != s.MachineCoins || m.paidOut != s.MachinePaidOut || m.best != s.BestScore ||
        m.bestName != QByteArray(s.BestScoreName.chars().data(), 15) || m.quota != s.Quota)
        fail("\"Reel.plt\" does not hold the machine as it was closed");
    machineFile_ = machine;

    if (s.CurrentBet != 0) {
        ++stats_.betsLeftStanding;
        stats_.coinsLeftStanding += s.CurrentBet;
    }
    stats_.ledger = ledger_.totals();
}

// ---------------------------------------------------------------------------------------------------
// Checks after every action

void RandomGame::afterAction() {
    if (!ended_) {
        if (frmPelnoSlot* main = liveMain(); main != nullptr && main != hooked_) hook(main);
    }
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (ended_ || !program_->screen->isVisible()) {
        endProgram();
        checkFiles();
        startProgram();
        ++stats_.restarts;
        return;
    }
    if (frmPelnoSlot* main = liveMain(); main != nullptr) {
        if (frmPay* pay = main->payoutTable(); pay != nullptr && pay != payBefore_) ++stats_.payoutTables;
    }
    if (HelpViewer* viewer = CommonDialog::viewer(); viewer != nullptr && viewer != helpBefore_)
        ++stats_.helpShown;
    checkInvariants();
    checkFiles();
    if (FrmGreeting* startup = liveStartup()) checkPlayerList(startup);
}

void RandomGame::checkInvariants() {
    const GameState& s = state();
    if (!(s.CashOnHand >= 0)) fail("the cash is " + number(s.CashOnHand));
    if (!(s.LoanOwed >= 0)) fail("the loan is " + number(s.LoanOwed));
    if (s.CurrentBet < 0 || s.CurrentBet > 9) fail("the bet is " + std::to_string(s.CurrentBet));
    if (s.TaxFlag == kFlagSet && s.RepayFlag != kFlagSet) fail("the bank's fee is due with no loan to repay");
    frmPelnoSlot* main = liveMain();
    if (inGame_ != (main != nullptr))
        fail(inGame_ ? "the game is open without its window" : "a game window is open with no game");
    if (FrmGreeting* startup = liveStartup();
        startup != nullptr && (!startup->Visible() || !startup->Enabled()))
        fail("the start-up window is loaded but cannot be used");
    if (!inGame_ || main == nullptr) return;
    // The game window takes no input exactly while the payout table is open over it.
    if (main->Enabled() == (main->payoutTable() != nullptr))
        fail(main->Enabled() ? "the game window takes input under the payout table"
                             : "the game window takes no input with no payout table over it");
    checkLedger("after the action");
    checkWindowShowsTheMoney(main);
}

void RandomGame::checkWindowShowsTheMoney(frmPelnoSlot* main) {
    const GameState& s = state();
    if (!showsAmountOrWhole(shown(main->Label8->Caption()), s.CashOnHand))
        fail("the cash shows \"" + text(main->Label8->Caption()) + "\" for " + number(s.CashOnHand));
    if (!showsAmountOrWhole(shown(main->Label13->Caption()), s.LoanOwed))
        fail("the loan shows \"" + text(main->Label13->Caption()) + "\" for " + number(s.LoanOwed));
    if (shown(main->Label11->Caption()) != s.TotalBets)
        fail("the total bets show \"" + text(main->Label11->Caption()) + "\"");
    if (shown(main->Label12->Caption()) != s.TotalWins)
        fail("the total wins show \"" + text(main->Label12->Caption()) + "\"");
    if (!betLabelStale_ && shown(main->Label7->Caption()) != s.CurrentBet)
        fail("the bet shows \"" + text(main->Label7->Caption()) + "\" for " + std::to_string(s.CurrentBet));
    const bool counting = s.SpinWin > 0;
    if (counting != (main->Timer2->Interval() != 0))
        fail("the count's timer runs without a win, or a win waits without it");
    if (counting && (main->Command1->Enabled() || main->Command3->Enabled() || main->Command5->Enabled()))
        fail("PULL, BET or MaxBET is enabled while a win is being counted");
}

// Every record file on disk is whole and holds what the game last wrote to it.
void RandomGame::checkFiles() {
    const QDir dir(directory_);
    bool added = false;
    bool removed = false;
    for (const RandomDialogs::Box& box : dialogs_.since(boxesAtAction_)) {
        added |= box.title == QStringLiteral("New player") && box.kind == RandomDialogs::Box::Kind::Input;
        removed |= box.title == QStringLiteral("Remove Player") && box.answer == vbYes;
    }
    const QStringList onDisk =
        dir.entryList({kPlayerPattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : onDisk) {
        const QByteArray bytes = readAll(dir.filePath(name));
        const auto known = playerFiles_.find(name);
        if (known == playerFiles_.end()) {
            if (!added || bytes != QByteArray(20, '\0'))
                fail("\"" + text(name) + "\" appeared holding " + std::to_string(bytes.size()) + " bytes");
            playerFiles_[name] = bytes;
            ++stats_.playersAdded;
            added = false;  // one new player per Add
        } else if (bytes != known->second) {
            fail("\"" + text(name) + "\" holds " + std::to_string(bytes.size()) +
                 " bytes other than the game last wrote");
        }
    }
    for (auto it = playerFiles_.begin(); it != playerFiles_.end();) {
        if (onDisk.contains(it->first)) {
            ++it;
            continue;
        }
        if (!removed || it->first != selectedBefore_ + QStringLiteral(".pln"))
            fail("\"" + text(it->first) + "\" vanished");
        ++stats_.playersRemoved;
        it = playerFiles_.erase(it);
    }
    // Play makes the machine's file, empty, before the first game ever closes.
    if (dir.exists(kMachineFileName)) {
        const QByteArray bytes = readAll(dir.filePath(kMachineFileName));
        if (bytes != machineFile_ && !(bytes.isEmpty() && machineFile_.isEmpty()))
            fail("\"Reel.plt\" holds " + std::to_string(bytes.size()) +
                 " bytes other than the game last wrote");
    } else if (!machineFile_.isEmpty()) {
        fail("\"Reel.plt\" vanished");
    }
    if (const QStringList left = dir.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
        !left.isEmpty())
        fail("a save left \"" + text(left.front()) + "\" behind");
}

void RandomGame::checkPlayerList(FrmGreeting* startup) {
    QStringList listed;
    for (int row = 0; row < startup->File1->count(); ++row) listed << startup->File1->item(row)->text();
    QStringList onDisk = QDir(directory_).entryList({kPlayerPattern}, QDir::Files);
    listed.sort();
    onDisk.sort();
    if (listed != onDisk)
        fail("the player list shows " + text(listed.join(QStringLiteral(", "))) + " for the files " +
             text(onDisk.join(QStringLiteral(", "))));
}

}  // namespace pelno::test
