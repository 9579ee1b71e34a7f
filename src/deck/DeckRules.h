#pragma once
// Deck rules beyond each layer's own limits, from the game definition's
// DeckRules section (its keys are in gamedef/GameFormat.h): a copy limit over
// the layers that count together, the fewest or exactly so many cards in a
// layer, and the opening hand and the draws per turn. Rules never refuse a
// card: players build over a limit and trim afterwards, so the deck is
// measured against the rules after each change and every broken rule is told.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedef/GameFormat.h"

class TCardListReference;
class TCardParams;
class TDeckData;
class TIniFile;
class TSectionList;

struct TDeckRules {
  // Whether the game has a rule of a deck's make-up (the hand alone is none).
  bool HasRules() const;

  std::optional<int32_t> copyLimit;  // none: no copy limit across layers
  std::vector<int32_t> copyLayers;   // the layers that count together, in layer order
  std::u16string sameCardKey;        // the parameter whose plain value makes one card; empty: the card key
  std::vector<std::optional<int32_t>> minCards;    // by layer
  std::vector<std::optional<int32_t>> exactCards;  // by layer
  int32_t handSize = kDefaultHandSize;
  int32_t drawsPerTurn = kDefaultDrawsPerTurn;
};

// What of the section the rules could not use, for the checker to tell.
struct TDeckRulesProblem {
  enum class Kind {
    kUnknownKey,   // no rule has this key
    kUnreadable,   // the value is no whole number of 0 or more (or no list of them); the rule is left out
    kNoLayer,      // value: the index of a layer that the deck does not have
    kNoParameter,  // value: the SameCardKey that names no parameter; cards count by their card key
  };
  Kind kind;
  std::u16string key;  // as the file writes it
  std::u16string value;

  friend bool operator==(const TDeckRulesProblem&, const TDeckRulesProblem&) = default;
};

struct TDeckRulesRead {
  TDeckRules rules;
  std::vector<TDeckRulesProblem> problems;  // in the order of the keys in the file
};

// Reads the section for a deck of layerCount layers; a file without it has no rules.
TDeckRulesRead ReadDeckRules(TIniFile& file, int32_t layerCount, const TCardParams& params);

enum class TDeckRuleKind { kCopyLimit, kMinCards, kExactCards };

// One broken rule with the cards and numbers it concerns.
struct TDeckRuleBreak {
  TDeckRuleKind kind = TDeckRuleKind::kCopyLimit;
  std::vector<int32_t> layers;          // the layers counted together, or the one layer
  std::vector<std::u16string> cardKeys;  // copy limit: the card keys that count as the one card, in deck order
  std::u16string sameCard;               // copy limit: the plain value they share; empty when counted by card key
  int64_t count = 0;                     // the copies of the card, or the cards in the layer
  int32_t limit = 0;                     // the most copies, the fewest cards or the exact number

  friend bool operator==(const TDeckRuleBreak&, const TDeckRuleBreak&) = default;
};

// The rules the deck breaks: the copy limit by card in the order the cards
// first appear, then the layers' sizes in layer order. It looks at the deck's
// entries only, each card found once in the card database.
std::vector<TDeckRuleBreak> BrokenDeckRules(const TDeckRules& rules, const TDeckData& deck,
                                            const TCardListReference& cards);

// The card a copy-limit break is about, as players know it: the value its
// printings share, else what the first visible card-list column shows of the
// first of them, else its key.
std::u16string RuleBreakCardName(const TDeckRuleBreak& rule, const TCardListReference& cards,
                                 const TSectionList& cardSections);
// The break in the program's own words, one line:
// "焔の晶石: 5 枚 (上限 4, メインデッキとサイドデッキの合計)", "メインデッキ: 35 枚 (40 枚以上)".
std::u16string DescribeRuleBreak(const TDeckRuleBreak& rule, const TDeckData& deck, const TCardListReference& cards,
                                 const TSectionList& cardSections);
