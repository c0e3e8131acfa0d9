// The random game: the whole program on real files, driven by one seeded generator through its real
// windows, checked after every action for money, bets, the count of every win and the files on disk.
#pragma once

#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "randomdialogs.h"
#include "randomgameledger.h"
#include "state/gamestate.h"
#include "state/random.h"

class QWidget;

namespace pelno {
class frmPelnoSlot;
class FrmGreeting;
class frmPay;
class HelpViewer;
}  // namespace pelno

namespace pelno::test {

// Real random numbers from a seed; where the program would start a new sequence from the clock, it
// takes the next seed of the test's generator instead, so that a seed replays the whole game.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::mt19937_64& seeds) : seeds_(seeds), engine_(seeds()) {}
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    void seedFromClock() override { engine_.seed(seeds_()); }

  private:
    std::mt19937_64& seeds_;
    std::mt19937_64 engine_;
};

struct RandomGameStats {
    long actions = 0;
    long pulls = 0;
    long wins = 0;
    long loans = 0;
    double lent = 0;
    long bankruptcies = 0;
    long restarts = 0;
    long games = 0;  // games begun by Play
    long playersAdded = 0;
    long playersRemoved = 0;
    long payoutTables = 0;
    long helpShown = 0;
    long settlementTicks = 0;
    long closedWhileCounting = 0;
    long betsLeftStanding = 0;  // games closed with a bet placed and not pulled
    long coinsLeftStanding = 0;
    long betsCarriedOver = 0;   // games begun on the standing bet of the game before (none: a close refunds)
    long fractionalStakes = 0;  // MaxBET stakes of whole cash with a fraction
    double stakeOverBet = 0;    // what those stakes paid over the coins they bet
    LedgerTotals ledger;

    std::string summary() const;
};

class RandomGame {
  public:
    // The program's directory must hold the data files the build made.
    RandomGame(std::uint64_t seed, QString directory);
    ~RandomGame();
    RandomGame(const RandomGame&) = delete;
    RandomGame& operator=(const RandomGame&) = delete;

    // Plays this many actions, or fewer when a check fails.
    void play(long actions);

    // The first failed check, with the action it came in; empty while all held.
    const std::string& fault() const { return fault_; }
    std::string recentActions() const;
    const RandomGameStats& stats() const { return stats_; }
    // A digest of every action and the money after it: equal for equal games.
    std::uint64_t trace() const { return trace_; }

    // Writes each action to standard error as it is taken.
    bool verbose = false;

  private:
    struct Program;
    struct Money {
        double cash = 0;
        double loan = 0;
        std::int32_t spinWin = 0;
        std::int32_t bet = 0;
        std::int32_t totalBets = 0;
        std::int32_t totalWins = 0;
        Flag tax = kFlagClear;
        Flag repay = kFlagClear;
        bool operator==(const Money&) const = default;
    };
    struct Choice {
        std::string name;
        double weight;
        std::function<void()> run;
    };

    // The program's life: started on the directory's files, ended as the process would end.
    void startProgram();
    void endProgram();
    GameState& state() const;
    frmPelnoSlot* liveMain() const;
    FrmGreeting* liveStartup() const;

    // One action: chosen among what the screen offers now, taken, then checked.
    void step();
    std::vector<Choice> choices();
    void startupChoices(FrmGreeting* startup, std::vector<Choice>& list);
    void mainChoices(frmPelnoSlot* main, std::vector<Choice>& list);
    void payChoices(frmPay* pay, std::vector<Choice>& list);
    void helpChoices(HelpViewer* viewer, std::vector<Choice>& list);
    void keyChoices(std::vector<Choice>& list);
    void controlChoices(QWidget* client, const std::string& window, double weight, std::vector<Choice>& list);
    void letTimePass();
    void ticksWhileABoxIsUp();

    // The game window and its money, watched from the window's own signals.
    void hook(frmPelnoSlot* main);
    void beginGame();
    void tickSettlement(frmPelnoSlot* main);
    void tickInsideATick(frmPelnoSlot* main);
    void tickBlink(frmPelnoSlot* main);
    void pullPressed();
    void pullClicked();
    void betPressed();
    void betClicked(bool maxBet);
    void mainUnloaded();

    void afterAction();
    void checkInvariants();
    void checkWindowShowsTheMoney(frmPelnoSlot* main);
    void checkFiles();
    void checkPlayerList(FrmGreeting* startup);
    void checkLedger(const char* when);
    Money money() const;

    void fail(const std::string& what);
    int below(int n);
    bool chance(double p);

    std::mt19937_64 random_;
    std::uint64_t seed_;
    QString directory_;
    RandomDialogs dialogs_;
    std::unique_ptr<Program> program_;
    bool ended_ = false;
    int idleActions_ = 0;

    // The game under way: begun by Play, ended by the game window's unload.
    QPointer<frmPelnoSlot> hooked_;
    bool inGame_ = false;
    WinLedger ledger_;
    std::int32_t bestBefore_ = 0;
    int coinsCounted_ = 0;  // the coins of the present win counted on Label3
    bool betLabelStale_ = false;
    int standingBet_ = 0;  // the bet that stood after the last action, which a close gives back

    // Snapshots taken as a button goes down, for the check when it is released.
    Money pressed_;
    int spinsAtPress_ = 0;
    std::int64_t boxesAtPress_ = 0;
    bool betDown_ = false;
    bool inTick_ = false;

    // What the action started on.
    std::int64_t boxesAtAction_ = 0;
    QString selectedBefore_;
    QPointer<frmPay> payBefore_;
    QPointer<HelpViewer> helpBefore_;

    // What the files must hold: each player file's record as last written, and the machine's.
    std::map<QString, QByteArray> playerFiles_;
    QByteArray machineFile_;

    std::string fault_;
    std::string action_;
    std::deque<std::string> recent_;
    mutable std::mutex recentLock_;  // the watchdog reads the recent actions from its own thread
    std::atomic<std::int64_t> actionStartedMs_{0};
    RandomGameStats stats_;
    std::uint64_t trace_ = 1469598103934665603ull;
};

}  // namespace pelno::test
