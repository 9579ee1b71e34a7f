#pragma once
// The card data files' part of the game definition check: what the card
// reader skips, drops or replaces without a word, line by line as an editor
// numbers the lines.

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/GameCheck.h"

struct TCardDataCheck {
  const std::u16string& uniqueKey;
  const std::u16string& definition;  // the game definition file, which may be a card data file too
  int32_t cardListLine;              // where the definition names its card data files
  std::vector<TFinding>& findings;
};

// Adds the findings for the files, read in their order as the game loads them.
void CheckCardDataFiles(const std::vector<std::u16string>& files, const TCardDataCheck& check);
