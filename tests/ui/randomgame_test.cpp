// The random game: ten thousand actions of a random player on the real windows and files, from a
// seed that is printed, so that any failure can be replayed:
//   PELNO_RANDOMGAME_SEED=<seed> [PELNO_RANDOMGAME_ACTIONS=<n>] [PELNO_RANDOMGAME_LOG=1] ui_randomgame_tests
#include "randomgame.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdio>
#include <random>

#include "gamedatadir.h"

namespace pelno::test {
namespace {

std::uint64_t seedToPlay() {
    const QByteArray given = qgetenv("PELNO_RANDOMGAME_SEED");
    if (!given.isEmpty()) return given.toULongLong();
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

long actionsToPlay(long otherwise) {
    const QByteArray given = qgetenv("PELNO_RANDOMGAME_ACTIONS");
    return given.isEmpty() ? otherwise : given.toLong();
}

std::string replayLine(std::uint64_t seed) {
    return "replay with PELNO_RANDOMGAME_SEED=" + std::to_string(seed);
}

TEST(RandomGame, TenThousandActionsKeepEveryCoinEveryBetAndEveryFileWhole) {
    const std::uint64_t seed = seedToPlay();
    const long actions = actionsToPlay(10000);
    std::printf("random game: seed %llu, %ld actions\n", static_cast<unsigned long long>(seed), actions);
    std::fflush(stdout);

    GameDataDir data;
    RandomGame game(seed, data.path());
    game.verbose = !qgetenv("PELNO_RANDOMGAME_LOG").isEmpty();
    game.play(actions);

    const RandomGameStats& stats = game.stats();
    std::printf("random game: %s\n", stats.summary().c_str());
    EXPECT_EQ(game.fault(), "") << replayLine(seed) << "\nThe last actions:\n" << game.recentActions();
    EXPECT_EQ(stats.actions, actions);
    // The random player must have played: a game that never got going proves nothing.
    if (actions >= 10000) {
        EXPECT_GT(stats.games, 10) << replayLine(seed);
        EXPECT_GT(stats.pulls, 300) << replayLine(seed);
        EXPECT_GT(stats.wins, 30) << replayLine(seed);
        EXPECT_GT(stats.loans, 10) << replayLine(seed);
        EXPECT_GT(stats.restarts, 3) << replayLine(seed);
    }
}

// The printed seed is worth something only if it plays the same game again.
TEST(RandomGame, TheSameSeedPlaysTheSameGameAgain) {
    constexpr long kActions = 400;
    const std::uint64_t seed = seedToPlay();
    std::uint64_t traces[2] = {};
    RandomGameStats stats[2];
    for (int run = 0; run < 2; ++run) {
        GameDataDir data;
        RandomGame game(seed, data.path());
        game.play(kActions);
        ASSERT_EQ(game.fault(), "") << replayLine(seed) << "\n" << game.recentActions();
        traces[run] = game.trace();
        stats[run] = game.stats();
    }
    EXPECT_EQ(traces[0], traces[1]) << "seed " << seed;
    EXPECT_EQ(stats[0].summary(), stats[1].summary()) << "seed " << seed;

    GameDataDir data;
    RandomGame other(seed + 1, data.path());
    other.play(kActions);
    EXPECT_NE(other.trace(), traces[0]) << "seeds " << seed << " and " << seed + 1 << " played alike";
}

}  // namespace
}  // namespace pelno::test
