#pragma once
// Help in writing a query: an example made from the game's own parameters,
// and the names or values that may complete what the player is typing.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TCardParams;

// A query that this game's cards answer, with the parameters' captions: a
// choice parameter and one of its values, a number parameter and a bound
// near the middle of its values ("種別:ユニット コスト>=3"). Empty when the
// game has neither.
std::u16string QueryExample(const TCardParams& params);

struct TQueryCompletion {
  // The part of the text that a choice replaces.
  std::size_t from = 0;
  std::size_t to = 0;
  // As they go into the query, quoted where the syntax needs it.
  std::vector<std::u16string> choices;
};

// What may complete the term before the cursor: after "NAME:" or "NAME=" the
// values of that name (valuesOf), else, once the term has two letters, the
// names that begin with it. Names and values compare as search texts do, by
// their beginning; markup in values is left out. At most kMaxQueryChoices.
TQueryCompletion CompleteQuery(std::u16string_view text, std::size_t cursor, const std::vector<std::u16string>& names,
                               const std::function<std::vector<std::u16string_view>(std::u16string_view)>& valuesOf);

inline constexpr std::size_t kMaxQueryChoices = 100;
