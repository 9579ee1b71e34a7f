/*
 * Reads the game definition's DeckRules section into a TDeckRules and checks a deck against the
 * result. ReadDeckRules passes each key and value to a RulesReader, which keeps what it can parse
 * and records every other key as a problem; its Done supplies the default copy layers and must
 * come last. BrokenDeckRules first sums copies per card with a CopyCounter over the layers that
 * count together, grouping printings by a shared parameter value, then compares each layer's total
 * with its minimum and exact counts. RuleBreakCardName and DescribeRuleBreak turn one break into
 * the text shown to the player.
 */
#include "deck/DeckRules.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "cards/CardListReference.h"
#include "cards/CardParams.h"
#include "cards/Markup.h"
#include "cards/Sections.h"
#include "common/Decimal.h"
#include "common/Text.h"
#include "deck/Deck.h"
#include "gamedef/IniFile.h"

namespace {

using Problem = TDeckRulesProblem;

// A number of cards: a whole number of 0 or more.
std::optional<int32_t> ParseCount(std::u16string_view text) {
  const std::optional<int32_t> count = ParseDecimal(text);
  // A parsed negative number is refused like unreadable text, so "-1" gives no count.
  return count && *count >= 0 ? count : std::nullopt;
}

// The layer that a key of a per-layer rule names ("MinCards12": 12), or
// nothing for a key of another name. Digits past any layer name none.
std::optional<int32_t> LayerOfKey(std::u16string_view key, std::u16string_view rule) {
  // The key must be longer than the rule's name, so the bare name without digits is not this rule
  // and ends as an unknown key.
  if (key.size() <= rule.size() || !EqualsIgnoreCase(key.substr(0, rule.size()), rule)) return std::nullopt;
  const std::u16string_view digits = key.substr(rule.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) return std::nullopt;
  // Digits that ParseDecimal cannot return become the largest int32_t, which is never below any
  // layer count, so such a key is still this rule's and is later noted as naming no layer.
  return ParseDecimal(digits).value_or(std::numeric_limits<int32_t>::max());
}

// Reads the section key by key; what it cannot use it leaves out and notes.
class RulesReader {
 public:
  RulesReader(int32_t layerCount, const TCardParams& params) : layerCount_(layerCount), params_(params) {
    // Both per-layer vectors get one slot per layer, so any layer below layerCount_ is a valid
    // index in ReadLayerCount.
    read_.rules.minCards.resize(static_cast<std::size_t>(layerCount));
    read_.rules.exactCards.resize(static_cast<std::size_t>(layerCount));
  }

  void Read(const std::u16string& key, const std::u16string& value) {
    TDeckRules& rules = read_.rules;
    // Plain keys are tried before the per-layer prefixes. A key given twice ends with the later
    // readable value.
    if (EqualsIgnoreCase(key, kCopyLimitKey)) {
      ReadCount(key, value, rules.copyLimit);
    } else if (EqualsIgnoreCase(key, kCopyLimitLayersKey)) {
      ReadLayers(key, value);
    } else if (EqualsIgnoreCase(key, kSameCardKey)) {
      // A SameCardKey that names no parameter leaves sameCardKey empty, so copies are counted by
      // card key.
      if (params_.Find(value) != nullptr) {
        rules.sameCardKey = value;
      } else {
        Note(Problem::Kind::kNoParameter, key, value);
      }
    } else if (EqualsIgnoreCase(key, kHandSizeKey)) {
      ReadCount(key, value, rules.handSize);
    } else if (EqualsIgnoreCase(key, kDrawsPerTurnKey)) {
      ReadCount(key, value, rules.drawsPerTurn);
    } else if (const auto layer = LayerOfKey(key, kMinCardsKey)) {
      ReadLayerCount(key, value, *layer, rules.minCards);
    } else if (const auto layer = LayerOfKey(key, kExactCardsKey)) {
      ReadLayerCount(key, value, *layer, rules.exactCards);
    } else if (!key.starts_with(u';')) {  // a line that begins with ";" is the author's note
      Note(Problem::Kind::kUnknownKey, key, value);
    }
  }

  TDeckRulesRead Done() {
    // Without an accepted CopyLimitLayers list, every layer from 0 to layerCount_ - 1 counts
    // together. Done moves read_ out, so it is called once, after the last Read.
    if (!layersRead_) {
      for (int32_t layer = 0; layer < layerCount_; ++layer) read_.rules.copyLayers.push_back(layer);
    }
    return std::move(read_);
  }

 private:
  void Note(Problem::Kind kind, const std::u16string& key, std::u16string value) {
    read_.problems.push_back({kind, key, std::move(value)});
  }

  template <class Count>
  void ReadCount(const std::u16string& key, const std::u16string& value, Count& count) {
    if (const auto read = ParseCount(value)) {
      // On failure count keeps what it held, the default or an earlier key's value. The template
      // lets this one routine fill both int32_t and optional fields.
      count = *read;
    } else {
      Note(Problem::Kind::kUnreadable, key, value);
    }
  }

  void ReadLayerCount(const std::u16string& key, const std::u16string& value, int32_t layer,
                      std::vector<std::optional<int32_t>>& counts) {
    if (layer >= layerCount_) {
      // The noted value is the layer number rather than the file's value.
      Note(Problem::Kind::kNoLayer, key, IntToText(layer));
      return;
    }
    ReadCount(key, value, counts[static_cast<std::size_t>(layer)]);
  }

  // A list with an item that cannot be read is left out whole, so that every
  // layer counts; a layer that the deck does not have holds no card to count.
  void ReadLayers(const std::u16string& key, const std::u16string& value) {
    const std::vector<std::u16string> items = ReadCommaList(value);
    std::vector<int32_t> layers;
    for (const std::u16string& item : items) {
      if (const auto layer = ParseCount(item)) layers.push_back(*layer);
    }
    // One bad item, or an empty list, rejects the whole list and leaves layersRead_ false, so Done
    // falls back to all layers.
    if (items.empty() || layers.size() != items.size()) {
      Note(Problem::Kind::kUnreadable, key, value);
      return;
    }
    // Sorting and removing duplicates gives layer order, e.g. "2, 0, 2" becomes 0, 2.
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    // Layers past the deck are noted and dropped while the rest are kept. With 2 layers, "0, 3"
    // keeps {0} and notes 3.
    for (const int32_t layer : layers) {
      if (layer < layerCount_) {
        read_.rules.copyLayers.push_back(layer);
      } else {
        Note(Problem::Kind::kNoLayer, key, IntToText(layer));
      }
    }
    // Set even when no listed layer exists; copyLayers then stays empty and the copy limit counts
    // nothing.
    layersRead_ = true;
  }

  int32_t layerCount_;
  const TCardParams& params_;
  TDeckRulesRead read_;
  // Whether a CopyLimitLayers list was accepted.
  bool layersRead_ = false;
};

// The copies of one card in the layers that count together.
struct CardCopies {
  // The card keys grouped as this card, in the order each was first added.
  std::vector<std::u16string> keys;
  std::u16string sameCard;
  int64_t count = 0;
  int32_t ownLimit = 0;  // the highest Limit of its cards that carry one; 0: none
};

// Gathers the copies by card, each card key looked up once.
class CopyCounter {
 public:
  CopyCounter(const TDeckRules& rules, const TCardListReference& cards) : rules_(rules), cards_(cards) {}

  void Add(const TDeckItem& entry) {
    // The placeholder 0 is replaced only for a new key, so PlaceOf, and with it the card-list
    // lookup, runs once per key. Counts of the same key from several layers add up.
    const auto [known, fresh] = byKey_.try_emplace(entry.Key(), 0);
    if (fresh) known->second = PlaceOf(entry.Key());
    copies_[known->second].count += entry.Count();
  }

  const std::vector<CardCopies>& Copies() const { return copies_; }

 private:
  // The card that the key is a printing of, made when it is the first.
  std::size_t PlaceOf(const std::u16string& key) {
    const TCardItem* card = cards_.Find(key);
    const std::u16string same =
        card != nullptr && !rules_.sameCardKey.empty() ? card->PlainValue(rules_.sameCardKey) : std::u16string();
    std::size_t place = copies_.size();
    // A card without the value, or not in the card list, is a card of its own.
    if (!same.empty()) place = bySameCard_.try_emplace(same, place).first->second;
    // A new group is appended only when no existing group was found.
    if (place == copies_.size()) copies_.push_back({{}, same, 0, 0});
    CardCopies& copies = copies_[place];
    copies.keys.push_back(key);
    const int32_t limit = card != nullptr ? CardLimit(*card) : 0;
    // Only nonzero limits count, and the largest one wins: printings limited to 2 and 5 give 5,
    // while 3 and none give 3.
    if (limit != 0) copies.ownLimit = copies.ownLimit == 0 ? limit : std::max(copies.ownLimit, limit);
    return place;
  }

  const TDeckRules& rules_;
  const TCardListReference& cards_;
  std::vector<CardCopies> copies_;
  std::unordered_map<std::u16string, std::size_t> byKey_;
  std::unordered_map<std::u16string, std::size_t> bySameCard_;
};

void AddCopyLimitBreaks(const TDeckRules& rules, const TDeckData& deck, const TCardListReference& cards,
                        std::vector<TDeckRuleBreak>& breaks) {
  if (!rules.copyLimit) return;
  CopyCounter counter(rules, cards);
  for (const int32_t layer : rules.copyLayers) {
    // A listed layer the deck does not have is skipped.
    if (layer >= deck.LayerCount()) continue;
    for (const TDeckItem& entry : deck.Layer(layer).Entries()) counter.Add(entry);
  }
  for (const CardCopies& card : counter.Copies()) {
    // A card's own limit raises or lowers the rule's, as it does a layer's item limit.
    const int32_t limit = card.ownLimit != 0 ? card.ownLimit : *rules.copyLimit;
    if (card.count > limit) {
      // The break names every counted layer, including any skipped because the deck lacks it.
      breaks.push_back({TDeckRuleKind::kCopyLimit, rules.copyLayers, card.keys, card.sameCard, card.count, limit});
    }
  }
}

void AddLayerSizeBreaks(const TDeckRules& rules, const TDeckData& deck, std::vector<TDeckRuleBreak>& breaks) {
  // The smallest of the three sizes keeps every index below valid in both vectors and in the deck.
  const std::size_t layers = std::min({static_cast<std::size_t>(deck.LayerCount()), rules.minCards.size(),
                                       rules.exactCards.size()});
  for (std::size_t i = 0; i < layers; ++i) {
    const int32_t layer = static_cast<int32_t>(i);
    const int64_t total = deck.Layer(layer).TotalCount();
    // One layer can break both rules: with 40 as the minimum and as the exact count, 35 cards give
    // two breaks.
    if (const auto least = rules.minCards[i]; least && total < *least) {
      breaks.push_back({TDeckRuleKind::kMinCards, {layer}, {}, {}, total, *least});
    }
    if (const auto exact = rules.exactCards[i]; exact && total != *exact) {
      breaks.push_back({TDeckRuleKind::kExactCards, {layer}, {}, {}, total, *exact});
    }
  }
}

std::u16string LayerName(const TDeckData& deck, int32_t layer) {
  // A layer the deck does not have is shown by its number.
  return layer >= 0 && layer < deck.LayerCount() ? deck.Layer(layer).Name() : IntToText(layer);
}

}  // namespace

TDeckRulesRead ReadDeckRules(TIniFile& file, int32_t layerCount, const TCardParams& params) {
  RulesReader reader(layerCount, params);
  // A file without the section has no keys here, so the rules stay unset and every layer counts
  // together. Problems follow the order of the keys.
  for (const std::u16string& key : file.Keys(kDeckRulesSection)) {
    reader.Read(key, file.ReadString(kDeckRulesSection, key, u""));
  }
  return reader.Done();
}

std::vector<TDeckRuleBreak> BrokenDeckRules(const TDeckRules& rules, const TDeckData& deck,
                                            const TCardListReference& cards) {
  std::vector<TDeckRuleBreak> breaks;
  // Copy-limit breaks come before layer-size breaks.
  AddCopyLimitBreaks(rules, deck, cards, breaks);
  AddLayerSizeBreaks(rules, deck, breaks);
  return breaks;
}

bool TDeckRules::HasRules() const {
  // The hand size and draws per turn are never tested here, so they alone make no rules.
  const auto set = [](const std::optional<int32_t>& size) { return size.has_value(); };
  return copyLimit || std::any_of(minCards.begin(), minCards.end(), set) ||
         std::any_of(exactCards.begin(), exactCards.end(), set);
}

std::u16string RuleBreakCardName(const TDeckRuleBreak& rule, const TCardListReference& cards,
                                 const TSectionList& cardSections) {
  if (!rule.sameCard.empty()) return rule.sameCard;
  // Layer-size breaks have no card keys and so no card name.
  if (rule.cardKeys.empty()) return {};
  return CardName(rule.cardKeys.front(), cards, cardSections);
}

std::u16string DescribeRuleBreak(const TDeckRuleBreak& rule, const TDeckData& deck, const TCardListReference& cards,
                                 const TSectionList& cardSections) {
  const std::u16string count = IntToText(rule.count);
  const std::u16string limit = IntToText(rule.limit);
  // Empty when the break names no layer.
  const std::u16string layer = rule.layers.empty() ? u"" : LayerName(deck, rule.layers.front());
  switch (rule.kind) {
    case TDeckRuleKind::kCopyLimit: {
      std::u16string where = layer;
      // Layer names are joined one after another, and a marker meaning their total is added when
      // there is more than one.
      for (std::size_t i = 1; i < rule.layers.size(); ++i) where += u"と" + LayerName(deck, rule.layers[i]);
      if (rule.layers.size() > 1) where += u"の合計";
      return RuleBreakCardName(rule, cards, cardSections) + u": " + count + u" 枚 (上限 " + limit + u", " + where + u")";
    }
    case TDeckRuleKind::kMinCards:
      return layer + u": " + count + u" 枚 (" + limit + u" 枚以上)";
    case TDeckRuleKind::kExactCards:
      return layer + u": " + count + u" 枚 (ちょうど " + limit + u" 枚)";
  }
  // Reached only for a kind value outside the three listed ones.
  return {};
}
