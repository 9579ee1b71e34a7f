#include "search/CardListResult.h"

#include <algorithm>
#include <future>

#include "cards/CardItem.h"
#include "cards/Markup.h"
#include "common/NaturalOrder.h"

namespace {

// A card and its comparison key, computed once per sort.
struct SortEntry {
  std::u16string_view key;
  const TCardItem* card;
};

// A list this long is sorted half on each core.
constexpr std::size_t kTwoCoreCards = 50000;

// The keys of the cards [first, last), into `buffer`, which must not change after.
std::vector<SortEntry> SortKeys(const std::vector<const TCardItem*>& cards, std::size_t first, std::size_t last,
                                const std::vector<std::u16string>& keys, bool numbers, std::u16string& buffer) {
  std::vector<std::size_t> ends;
  ends.reserve(last - first);
  std::vector<TCardItem::KeyPlace> places(keys.size());
  for (std::size_t i = first; i < last; ++i) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      // Numbers compare value by value: a cost of 1 and a power of 1000 are no 11000.
      if (numbers && k > 0) buffer += u'\0';
      AppendPlainText(cards[i]->Value(keys[k], places[k]), buffer);
    }
    ends.push_back(buffer.size());
  }
  std::vector<SortEntry> entries;
  entries.reserve(last - first);
  const std::u16string_view all(buffer);
  for (std::size_t i = first, start = 0; i < last; ++i) {
    const std::size_t end = ends[i - first];
    entries.push_back({all.substr(start, end - start), cards[i]});
    start = end;
  }
  return entries;
}

}  // namespace

int32_t TCardListResult::Sort(const std::vector<std::u16string>& keys, bool descending, bool numbers) {
  if (keys.empty()) return -1;
  auto less = [numbers](const SortEntry& a, const SortEntry& b) {
    return numbers ? CompareNatural(a.key, b.key) < 0 : a.key < b.key;
  };
  auto before = [&](const SortEntry& a, const SortEntry& b) { return descending ? less(b, a) : less(a, b); };
  // A long list: each half's keys computed and sorted on a core of its own,
  // then merged, which keeps equal cards in their order as one stable sort would.
  const std::size_t half = cards_.size() >= kTwoCoreCards ? cards_.size() / 2 : cards_.size();
  std::u16string secondBuffer;
  auto second = std::async(half < cards_.size() ? std::launch::async : std::launch::deferred, [&] {
    return SortKeys(cards_, half, cards_.size(), keys, numbers, secondBuffer);
  });
  std::u16string firstBuffer;
  std::vector<SortEntry> entries = SortKeys(cards_, 0, half, keys, numbers, firstBuffer);
  std::vector<SortEntry> rest = second.get();
  const bool firstInOrder = std::is_sorted(entries.begin(), entries.end(), before);
  const bool restInOrder = std::is_sorted(rest.begin(), rest.end(), before);
  // A list in order already (the catalogue by its card keys) stays as it is,
  // as a stable sort would leave it, at the cost of one look at each card.
  if (firstInOrder && restInOrder && (entries.empty() || rest.empty() || !before(rest.front(), entries.back()))) return 0;
  auto sortRest = std::async(half < cards_.size() ? std::launch::async : std::launch::deferred,
                             [&] { std::stable_sort(rest.begin(), rest.end(), before); });
  std::stable_sort(entries.begin(), entries.end(), before);
  sortRest.get();
  entries.insert(entries.end(), rest.begin(), rest.end());
  std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(half), entries.end(), before);
  std::transform(entries.begin(), entries.end(), cards_.begin(), [](const SortEntry& entry) { return entry.card; });
  return 0;
}

int32_t TCardListResult::RowOf(const TCardItem* card) const {
  const auto found = std::find(cards_.begin(), cards_.end(), card);
  return found == cards_.end() ? -1 : static_cast<int32_t>(found - cards_.begin());
}
