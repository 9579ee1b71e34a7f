// The checker held to the card reader on arbitrary card data: the cards that
// the checker reports as dropped or replaced are exactly the cards that the
// reader does not keep, and every card key it reports as defined again is one
// whose card the reader replaced. The input's first form feed divides it into
// two card data files, read one after the other.
//
// Which card sections the reader keeps is asked of the reader itself: each
// card section gets a line of its own right after its header that numbers it,
// and the cards that the reader keeps tell their numbers.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "FuzzFile.h"
#include "authoring/CardDataCheck.h"
#include "cards/CardData.h"
#include "cards/CardDataFormat.h"
#include "cards/CardListReference.h"
#include "cards/CardParams.h"
#include "common/Text.h"

namespace {

constexpr std::u16string_view kUniqueKey = u"No";
constexpr std::string_view kNumberKey = "\x7F\x7F";  // no input that holds it is tried
constexpr std::u16string_view kNumberKeyText = u"\x7F\x7F";

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "the checker and the reader disagree: %s\n", what);
  __builtin_trap();
}

// A card section as the checker names it: its file and the line of its header.
using Place = std::pair<std::u16string, int32_t>;

struct Sections {
  std::vector<Place> places;        // by number, in the order the reader meets them
  std::vector<std::string> marked;  // the files, each header followed by the line that numbers its section
};

// The card sections by the reader's line rules. A header's line may go on in
// further pieces: the numbering line goes where the header's piece ends.
Sections NumberSections(const std::vector<std::string>& files, const std::vector<std::u16string>& paths) {
  Sections sections;
  std::u16string text;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string_view bytes = files[f];
    std::string& marked = sections.marked.emplace_back();
    std::size_t copied = 0;
    int32_t number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
      const std::size_t feed = bytes.find('\n', start);
      const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed + 1;
      ++number;
      TextLines pieces = CardDataLines(bytes.substr(start, end - start));
      std::string_view piece;
      bool more = pieces.Next(piece);
      while (more) {
        const auto name = CardDataSectionName(piece, text);
        const bool isCard = name && IsCardSection(*name);
        more = pieces.Next(piece);
        if (!isCard) continue;
        const std::size_t after = more ? static_cast<std::size_t>(piece.data() - bytes.data()) : end;
        marked.append(bytes.substr(copied, after - copied));
        marked += "\r\n" + std::string(kNumberKey) + "=" + std::to_string(sections.places.size()) + "\r\n";
        copied = after;
        sections.places.emplace_back(paths[f], number);
      }
      start = end;
    }
    marked.append(bytes.substr(copied));
  }
  return sections;
}

TCardListReference Read(const std::vector<std::u16string>& paths, std::u16string_view uniqueKey) {
  TCardParams params;
  TCardListReference cards;
  ReadCardDataFiles(paths, uniqueKey, params, cards);
  return cards;
}

// What the checker says of the cards, taken from its messages.
struct Reported {
  struct Again {
    std::u16string key;
    Place place;
    Place replaced;
  };
  std::vector<Place> lost;  // dropped or replaced
  std::vector<Again> again;
  bool counted = false;  // some were counted instead of named
};

Place PlaceOf(std::u16string_view where) {
  const std::size_t colon = where.rfind(u':');
  return {std::u16string(where.substr(0, colon)), TextToInt(where.substr(colon + 1))};
}

Reported ReadFindings(const std::vector<TFinding>& findings) {
  constexpr std::u16string_view kDropped = u": the card is dropped";
  constexpr std::u16string_view kAgainStart = u"the card key \"";
  constexpr std::u16string_view kAgainMiddle = u"\" is defined again: it replaces the card at ";
  constexpr std::u16string_view kAgainEnd = u" entirely";
  Reported reported;
  for (const TFinding& finding : findings) {
    const std::u16string_view message = finding.message;
    if (finding.severity == TFinding::Severity::kError && message.starts_with(u"... and ")) reported.counted = true;
    if (message.ends_with(kDropped)) reported.lost.emplace_back(finding.file, finding.line);
    if (!message.starts_with(kAgainStart) || !message.ends_with(kAgainEnd)) continue;
    const std::size_t middle = message.rfind(kAgainMiddle);
    const std::size_t where = middle + kAgainMiddle.size();
    const Place replaced = PlaceOf(message.substr(where, message.size() - kAgainEnd.size() - where));
    reported.lost.push_back(replaced);
    reported.again.push_back({std::u16string(message.substr(kAgainStart.size(), middle - kAgainStart.size())),
                              {finding.file, finding.line}, replaced});
  }
  return reported;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (input.find(kNumberKey) != std::string::npos) return 0;
  const std::size_t formFeed = input.find('\f');
  std::vector<std::string> files{input.substr(0, formFeed)};
  if (formFeed != std::string::npos) files.push_back(input.substr(formFeed + 1));

  static const FuzzFile definitionFile("game.ini");
  static const std::u16string definition = definitionFile.Write(nullptr, 0);
  static const FuzzFile cardFiles[] = {FuzzFile("a.txt"), FuzzFile("b.txt")};
  static const FuzzFile markedFiles[] = {FuzzFile("a-marked.txt"), FuzzFile("b-marked.txt")};
  std::vector<std::u16string> paths;
  for (std::size_t f = 0; f < files.size(); ++f) {
    paths.push_back(cardFiles[f].Write(reinterpret_cast<const uint8_t*>(files[f].data()), files[f].size()));
  }

  std::vector<TFinding> findings;
  const std::u16string uniqueKey(kUniqueKey);
  CheckCardDataFiles(paths, {uniqueKey, definition, 1, findings});
  const Reported reported = ReadFindings(findings);
  if (reported.counted) return 0;  // past twenty of a kind in a file, the report counts the rest

  const Sections sections = NumberSections(files, paths);
  std::vector<std::u16string> markedPaths;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& marked = sections.marked[f];
    markedPaths.push_back(markedFiles[f].Write(reinterpret_cast<const uint8_t*>(marked.data()), marked.size()));
  }
  const TCardListReference kept = Read(paths, kUniqueKey);
  const TCardListReference keptMarked = Read(markedPaths, kUniqueKey);
  Require(kept.Count() == keptMarked.Count(), "the numbering lines change what the reader keeps");
  // Every section, kept under its number, with the card key the reader finds in it.
  const TCardListReference numbered = Read(markedPaths, kNumberKeyText);
  Require(numbered.Count() == sections.places.size(), "a card section without its number");

  std::vector<bool> isKept(sections.places.size(), false);
  for (const auto& [key, card] : keptMarked) {
    Require(kept.Find(key) != nullptr, "the numbering lines change what the reader keeps");
    const auto n = static_cast<std::size_t>(TextToInt(card.Value(kNumberKeyText)));
    Require(n < isKept.size(), "a kept card without its number");
    isKept[n] = true;
  }
  std::vector<Place> lost;
  for (std::size_t n = 0; n < sections.places.size(); ++n) {
    if (!isKept[n]) lost.push_back(sections.places[n]);
  }
  std::vector<Place> reportedLost = reported.lost;
  std::sort(lost.begin(), lost.end());
  std::sort(reportedLost.begin(), reportedLost.end());
  Require(lost == reportedLost, "the cards reported dropped or replaced are not the cards the reader does not keep");

  // A key reported again: the reader keeps a card of it, and a card of it
  // stands at each place named, the earlier one not kept.
  const auto cardKeyAt = [&](const Place& place, const std::u16string& key, bool replaced) {
    for (std::size_t n = 0; n < sections.places.size(); ++n) {
      const TCardItem* card = numbered.Find(IntToText(static_cast<int64_t>(n)));
      Require(card != nullptr, "a card section without its number");
      if (sections.places[n] == place && card->Value(kUniqueKey) == key && (!replaced || !isKept[n])) return true;
    }
    return false;
  };
  for (const Reported::Again& again : reported.again) {
    Require(kept.Find(again.key) != nullptr, "a key reported again that the reader does not keep");
    Require(cardKeyAt(again.place, again.key, false), "a key reported again where no card of it stands");
    Require(cardKeyAt(again.replaced, again.key, true), "a replaced card that the reader keeps, or of another key");
  }
  return 0;
}
