#include "search/CardListResult.h"

#include <algorithm>

#include "cards/CardItem.h"
#include "cards/Markup.h"
#include "common/NaturalOrder.h"

int32_t TCardListResult::Sort(const std::vector<std::u16string>& keys, bool descending, bool numbers) {
  if (keys.empty()) return -1;
  // Each card's comparison key is computed once, into one shared buffer.
  struct Entry {
    std::size_t offset;
    std::size_t length;
    const TCardItem* card;
  };
  std::u16string buffer;
  std::vector<Entry> entries;
  entries.reserve(cards_.size());
  std::vector<TCardItem::KeyPlace> places(keys.size());
  for (const TCardItem* card : cards_) {
    const std::size_t offset = buffer.size();
    for (std::size_t k = 0; k < keys.size(); ++k) {
      // Numbers compare value by value: a cost of 1 and a power of 1000 are no 11000.
      if (numbers && k > 0) buffer += u'\0';
      AppendPlainText(card->Value(keys[k], places[k]), buffer);
    }
    entries.push_back({offset, buffer.size() - offset, card});
  }
  const std::u16string_view all(buffer);
  auto key = [&](const Entry& entry) { return all.substr(entry.offset, entry.length); };
  auto less = [&](const Entry& a, const Entry& b) {
    return numbers ? CompareNatural(key(a), key(b)) < 0 : key(a) < key(b);
  };
  auto before = [&](const Entry& a, const Entry& b) { return descending ? less(b, a) : less(a, b); };
  // A list in order already (the catalogue by its card keys) stays as it is,
  // as a stable sort would leave it, at the cost of one look at each card.
  if (std::is_sorted(entries.begin(), entries.end(), before)) return 0;
  std::stable_sort(entries.begin(), entries.end(), before);
  std::transform(entries.begin(), entries.end(), cards_.begin(), [](const Entry& entry) { return entry.card; });
  return 0;
}

int32_t TCardListResult::RowOf(const TCardItem* card) const {
  const auto found = std::find(cards_.begin(), cards_.end(), card);
  return found == cards_.end() ? -1 : static_cast<int32_t>(found - cards_.begin());
}
