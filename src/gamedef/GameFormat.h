#pragma once
// The names and defaults of a game definition file, read by the program,
// checked by the checker and written by the game maker.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TIniFile;

// The numbered sections of the card parameters.
inline constexpr std::u16string_view kParamSections = u"Param%02d";
// The numbered sections of the card list's columns, of the deck list's and
// of the deck layers, unless the System keys CardListFormat, DeckListFormat
// and DeckLayerFormat name others.
inline constexpr std::u16string_view kCardListSections = u"CardListSection%02d";
inline constexpr std::u16string_view kDeckListSections = u"DeckListSection%02d";
inline constexpr std::u16string_view kDeckLayerSections = u"DeckLayer%02d";

// The System keys UniqueKey and TextKey when the file lacks them.
inline constexpr std::u16string_view kDefaultUniqueKey = u"No";
inline constexpr std::u16string_view kDefaultTextKey = u"Text";

// A parameter's and a column's width when the file gives none.
inline constexpr int32_t kDefaultColumnWidth = 100;

// The deck rules beyond each layer's own limits, in a section of their own
// that older game definitions lack (then there are none). Rules never refuse
// a card; the deck is measured against them after each change.
inline constexpr std::u16string_view kDeckRulesSection = u"DeckRules";
// At most CopyLimit copies of one card in the layers that count together,
// CopyLimitLayers (layer indexes from 0, separated by commas; every layer
// when absent). A card's own Limit raises or lowers it for that card.
inline constexpr std::u16string_view kCopyLimitKey = u"CopyLimit";
inline constexpr std::u16string_view kCopyLimitLayersKey = u"CopyLimitLayers";
// The parameter whose plain value makes cards one card for the copy limit
// (the printings of one name); the card key when absent.
inline constexpr std::u16string_view kSameCardKey = u"SameCardKey";
// Followed by a layer's index (MinCards0, ExactCards1): the fewest cards the
// layer must hold, or exactly how many.
inline constexpr std::u16string_view kMinCardsKey = u"MinCards";
inline constexpr std::u16string_view kExactCardsKey = u"ExactCards";
// The opening hand and the cards drawn each turn, for the sample hand and the odds.
inline constexpr std::u16string_view kHandSizeKey = u"HandSize";
inline constexpr std::u16string_view kDrawsPerTurnKey = u"DrawsPerTurn";
inline constexpr int32_t kDefaultHandSize = 7;
inline constexpr int32_t kDefaultDrawsPerTurn = 1;

// The size of the game's cards in print, for the proxy sheets and the shape
// of the deck picture's cards, in a section of its own that older game
// definitions lack (then cards are 63 by 88 mm, the common size). Millimetres
// with at most one decimal (59, 59.5), kept in tenths of a millimetre.
inline constexpr std::u16string_view kPrintSection = u"Print";
inline constexpr std::u16string_view kCardWidthKey = u"CardWidth";
inline constexpr std::u16string_view kCardHeightKey = u"CardHeight";
inline constexpr int32_t kDefaultCardWidth = 630;
inline constexpr int32_t kDefaultCardHeight = 880;

// The names of the card data files: the System key CardList, of whose value
// only the part after the last folder separator counts. Without the key the
// game definition is its own card data file: its bare file name, one item
// even when it holds a blank, a comma or a quotation mark.
std::vector<std::u16string> CardListNames(TIniFile& file);

// Where the card data files lie: in the game definition's folder, each name
// matched ignoring letter case.
std::vector<std::u16string> CardDataFiles(std::u16string_view definition, const std::vector<std::u16string>& names);
