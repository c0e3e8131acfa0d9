// One tile of a reel strip: a symbol, or one of reel 4's two special tiles.
#pragma once

#include "reels/symbol.h"

namespace pelno {

enum class TileKind { Symbol, Wild, Double };

struct Tile {
    TileKind kind = TileKind::Symbol;
    Symbol symbol = Symbol::Ace;  // meaningful only for TileKind::Symbol

    constexpr bool shows(Symbol s) const { return kind == TileKind::Symbol && symbol == s; }
    constexpr bool operator==(const Tile&) const = default;
};

constexpr Tile symbolTile(Symbol s) {
    return Tile{TileKind::Symbol, s};
}
inline constexpr Tile kWildTile{TileKind::Wild, Symbol::Ace};
inline constexpr Tile kDoubleTile{TileKind::Double, Symbol::Ace};

}  // namespace pelno
