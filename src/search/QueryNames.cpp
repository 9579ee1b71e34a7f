/*
 * Maps a typed name to a card parameter and lists the names offered for completion. Lookup folds
 * both sides and scans all keys before any caption, so a key beats another parameter's equal
 * caption.
 */
#include "search/QueryNames.h"

#include <algorithm>

#include "cards/CardParams.h"
#include "common/SearchFolding.h"

const TCardParamItem* FindQueryParam(const TCardParams& params, std::u16string_view name) {
  const std::u16string folded = SearchFolded(name);
  for (const bool byKey : {true, false}) {
    for (int32_t i = 0; i < params.Count(); ++i) {
      const TCardParamItem* param = params.Item(i);
      if (SearchFolded(byKey ? param->Key() : param->Name()) == folded) return param;
    }
  }
  return nullptr;
}

std::vector<std::u16string> QueryParamNames(const TCardParams& params) {
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < params.Count(); ++i) {
    for (const std::u16string& name : {params.Item(i)->Key(), params.Item(i)->Name()}) {
      // Duplicates are compared unfolded, and empty captions are skipped.
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}
