#pragma once
// The deck file: a small text file in code page 932 that names the game and
// lists, layer by layer, how many copies of which card key the deck holds.
//
//   =GAME=
//
//   [LAYER]
//    3<TAB>KEY        one line per entry, the count at least two wide
//
// It is written with CR LF; a line feed alone is read too. Reading never
// touches the deck: a file that fails leaves the deck as it was, and one that
// reads is added to an emptied deck under the same limits as copies added by
// hand, with every copy that could not be kept told.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TCardListReference;
class TDeckData;

// Why a deck file does not load; each front end tells it in its own words.
enum class TDeckLoadError {
  kCannotOpen,      // the file cannot be read
  kSecondGameName,  // a header line after the first, or after a layer line
  kWrongGame,       // the header names another game
  kWrongLayer,      // a layer line's name is not that of the layer at its place, or a card line has no layer
};

inline constexpr std::size_t kMaxDeckFileSize = std::size_t{64} << 20;
// A line is read into a buffer of 1024 bytes; a longer one arrives in pieces.
inline constexpr std::size_t kDeckPieceBytes = 1023;
inline constexpr std::size_t kMaxDeckKeyBytes = 127;

// One card line: copies of a key in a layer (by index).
struct TDeckFileCard {
  int32_t layer = 0;
  std::u16string key;
  int32_t count = 0;
};

struct TDeckFileContents {
  std::optional<TDeckLoadError> error;  // none when the file reads
  std::u16string game;        // what the header names, also when it is another game
  std::vector<TDeckFileCard> cards;  // in file order, counts above 0 only
};

// Reads a deck file's bytes for the game of that name and the deck's layers.
TDeckFileContents ReadDeckFile(std::string_view bytes, std::u16string_view game, const TDeckData& deck);
// The game that the first header line names, or none without a header line.
std::optional<std::u16string> DeckFileGame(std::string_view bytes);

// The layers part of the file, with line feeds, holding only what code page 932 can.
std::u16string DeckLayersText(const TDeckData& deck);
// The whole file with line feeds: the header line, then the layers part.
std::u16string DeckFileText(std::u16string_view game, const TDeckData& deck);
// The whole file as it is written.
std::string DeckFileBytes(std::u16string_view game, const TDeckData& deck);

// A card of a deck file that did not load as the file has it: copies that a
// limit cut, or a key that the card list does not hold (kept all the same, so
// that a deck survives a change of the card list).
struct TDeckLoadNote {
  int32_t layer = 0;
  std::u16string key;
  int64_t inFile = 0;  // copies in the file, over all its lines of that key in that layer
  int64_t kept = 0;
  bool known = true;  // the card list holds the key

  friend bool operator==(const TDeckLoadNote&, const TDeckLoadNote&) = default;
};
// By layer, each key in the order of its first line.
using TDeckLoadReport = std::vector<TDeckLoadNote>;

// Adds the file's cards to the deck, line by line, as copies added one at a
// time would be: under the card's own limit when the card list holds the key,
// else the layer's item limit, and the layer's total limit.
TDeckLoadReport AddDeckFileCards(const std::vector<TDeckFileCard>& cards, const TCardListReference& catalogue,
                                 TDeckData& deck);
