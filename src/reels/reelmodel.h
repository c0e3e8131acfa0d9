// The two reel strips tile by tile, and what a stop shows on each payline.
#pragma once

#include <array>

#include "reels/symbol.h"
#include "reels/tile.h"

namespace pelno {

inline constexpr int kTileCount = 37;
inline constexpr int kReelCount = 4;

// Strip A is on reels 1 to 3, strip B on reel 4.
enum class Strip { A, B };

// The value is how many rows below the top of the reel window the line lies.
enum class Payline { One = 0, Two = 1, Three = 2 };

inline constexpr std::array<Payline, 3> kPaylines{Payline::One, Payline::Two, Payline::Three};

namespace detail {

constexpr std::array<Tile, kTileCount> makeStripA() {
    using enum Symbol;
    constexpr std::array<Symbol, kTileCount> symbols{
        Ace,    Jackpot, Bar, King,   Grape, Cross,  Cherry, Grape,  Queen, Jackpot,  // 0-9
        Cherry, Light,   Bar, Dollar, Queen, Cherry, Grape,  Ace,    King,  King,     // 10-19
        Ace,    Queen,   Bar, King,   Light, Cherry, Grape,  Dollar, King,  Queen,    // 20-29
        Cherry, Dollar,  Bar, Dollar, Queen, Light,  Grape,                           // 30-36
    };
    std::array<Tile, kTileCount> tiles{};
    for (int i = 0; i < kTileCount; ++i) tiles[i] = symbolTile(symbols[i]);
    return tiles;
}

constexpr std::array<Tile, kTileCount> makeStripB() {
    auto tiles = makeStripA();
    tiles[12] = kWildTile;
    tiles[33] = kDoubleTile;
    tiles[35] = symbolTile(Symbol::Grape);
    tiles[36] = symbolTile(Symbol::Light);
    return tiles;
}

}  // namespace detail

inline constexpr std::array<Tile, kTileCount> kStripA = detail::makeStripA();
inline constexpr std::array<Tile, kTileCount> kStripB = detail::makeStripB();

constexpr const std::array<Tile, kTileCount>& stripTiles(Strip strip) {
    return strip == Strip::A ? kStripA : kStripB;
}

// Reel r, 1 to 4.
constexpr Strip stripOfReel(int reel) {
    return reel == kReelCount ? Strip::B : Strip::A;
}

// Tile numbers wrap: index i of the evaluation and stop s on a line both name tile (37 - i) mod 37.
constexpr int tileOfIndex(int index) {
    const int t = (kTileCount - index) % kTileCount;
    return t < 0 ? t + kTileCount : t;
}

// The index the evaluation sees for a reel at this stop on this line.
constexpr int indexAt(int stop, Payline line) {
    return stop - static_cast<int>(line);
}

// The tile a strip resting at this stop shows on this line.
constexpr int tileAt(int stop, Payline line) {
    return tileOfIndex(indexAt(stop, line));
}

struct StopView {
    int tile = 0;
    Tile shows;
};

constexpr StopView shownAt(Strip strip, int stop, Payline line) {
    const int t = tileAt(stop, line);
    return StopView{t, stripTiles(strip)[t]};
}

}  // namespace pelno
