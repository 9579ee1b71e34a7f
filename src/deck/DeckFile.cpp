/*
 * Reads and writes deck files as code page 932 lines: a header =game=, then per layer a line
 * [name] followed by lines of a count and a key. ReadDeckFile only parses the lines and checks
 * them against the deck's layers, returning cards tagged with layer indexes; AddDeckFileCards then
 * adds them to the deck within its limits and reports the keys whose card is unknown or whose
 * copies were not all kept. Writing builds the same text with CR LF line ends.
 */
#include "deck/DeckFile.h"

#include <algorithm>
#include <unordered_map>

#include "cards/CardListReference.h"
#include "common/CodePage.h"
#include "common/Text.h"
#include "common/TextLines.h"
#include "deck/Deck.h"

namespace {

// The text after the line's first character, when that is `open`, up to the
// next `close`; empty otherwise or without a `close`.
std::u16string ExtractBetween(char16_t open, char16_t close, std::u16string_view line) {
  // With [ and ], "[Main] x" gives Main and "[Main" gives empty text.
  if (line.empty() || line[0] != open) return {};
  const std::size_t end = line.find(close, 1);
  return end == std::u16string_view::npos ? std::u16string() : std::u16string(line.substr(1, end - 1));
}

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A card line read as "%d %s": a count (0 when the line does not begin with
// one) and the key, the next run of characters without white space.
struct CardLine {
  int32_t count = 0;
  std::u16string key;
};

CardLine ReadCardLine(std::string_view line) {
  CardLine result;
  std::size_t pos = 0;
  while (pos < line.size() && IsCSpace(line[pos])) ++pos;
  const std::size_t numberStart = pos;
  // A sign with no digit after it, or no digit at all, leaves count 0, and the caller skips such a
  // line.
  if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) ++pos;
  const std::size_t digitsStart = pos;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') ++pos;
  if (pos == digitsStart) return result;
  // The digits go through TextToInt, so a count beyond 32 bits saturates.
  result.count = TextToInt(FromCp932(line.substr(numberStart, pos - numberStart)));
  while (pos < line.size() && IsCSpace(line[pos])) ++pos;
  std::size_t keyEnd = pos;
  while (keyEnd < line.size() && !IsCSpace(line[keyEnd])) ++keyEnd;
  // The key is cut to kMaxDeckKeyBytes bytes before it is decoded.
  result.key = FromCp932(line.substr(pos, std::min(keyEnd - pos, kMaxDeckKeyBytes)));
  return result;
}

TDeckFileContents Fail(TDeckFileContents contents, TDeckLoadError error) {
  contents.error = error;
  // A failed read keeps the game name it read but none of the cards.
  contents.cards.clear();
  return contents;
}

}  // namespace

TDeckFileContents ReadDeckFile(std::string_view bytes, std::u16string_view game, const TDeckData& deck) {
  TDeckFileContents contents;
  int32_t position = -2;  // -2 before the header, -1 before the first layer line
  TextLines lines(bytes, kDeckPieceBytes);
  std::string_view line;
  while (lines.Next(line)) {
    // The first header moves position to -1; any later one fails.
    if (!line.empty() && line[0] == '=') {
      if (position != -2) return Fail(std::move(contents), TDeckLoadError::kSecondGameName);
      contents.game = ExtractBetween(u'=', u'=', FromCp932(line));
      // The game name must equal the given one exactly, letter case included.
      if (contents.game != game) return Fail(std::move(contents), TDeckLoadError::kWrongGame);
      position = -1;
    } else if (!line.empty() && line[0] == '[') {
      // A layer line needs the header before it and a layer of that name at its place.
      ++position;
      // Layer lines must name the deck's layers in their order: the third layer line must carry
      // the name of layer 2, and a layer line beyond the last layer fails.
      if (position < 0 || position >= deck.LayerCount() ||
          ExtractBetween(u'[', u']', FromCp932(line)) != deck.Layer(position).Name()) {
        return Fail(std::move(contents), TDeckLoadError::kWrongLayer);
      }
    } else {
      CardLine card = ReadCardLine(line);
      // Lines with no positive count are skipped wherever they stand, even before the header.
      if (card.count <= 0) continue;
      // A card line before the first layer line fails.
      if (position < 0) return Fail(std::move(contents), TDeckLoadError::kWrongLayer);
      contents.cards.push_back({position, std::move(card.key), card.count});
    }
  }
  return contents;
}

std::optional<std::u16string> DeckFileGame(std::string_view bytes) {
  TextLines lines(bytes, kDeckPieceBytes);
  std::string_view line;
  while (lines.Next(line)) {
    // Only the first header counts; a file without one gives nothing, while a header of a lone =
    // gives empty text.
    if (!line.empty() && line[0] == '=') return ExtractBetween(u'=', u'=', FromCp932(line));
  }
  return std::nullopt;
}

std::u16string DeckLayersText(const TDeckData& deck) {
  std::u16string text;
  for (int32_t i = 0; i < deck.LayerCount(); ++i) {
    const TDeckLayer& layer = deck.Layer(i);
    text += u"\n[" + layer.Name() + u"]\n";
    // Counts are padded to two places and followed by a tab.
    for (const TDeckItem& entry : layer.Entries()) text += PaddedInt(entry.Count(), 2) + u"\t" + entry.Key() + u"\n";
  }
  // The round trip through code page 932 makes the text match what the file will hold.
  return FromCp932(ToCp932(text));
}

std::u16string DeckFileText(std::u16string_view game, const TDeckData& deck) {
  // DeckLayersText begins with its own line feed, so a blank line follows the header.
  return u"=" + std::u16string(game) + u"=\n" + DeckLayersText(deck);
}

std::string DeckFileBytes(std::u16string_view game, const TDeckData& deck) {
  const std::string text = ToCp932(DeckFileText(game, deck));
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    // Each line feed becomes CR LF.
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

TDeckLoadReport AddDeckFileCards(const std::vector<TDeckFileCard>& cards, const TCardListReference& catalogue,
                                 TDeckData& deck) {
  TDeckLoadReport notes;  // every key of every layer, in the order of its first line
  // One map per layer from key to its note's index: a key repeated on several lines of a layer
  // sums into one note, while the same key in another layer gets its own.
  std::vector<std::unordered_map<std::u16string_view, std::size_t>> noteOf(static_cast<std::size_t>(deck.LayerCount()));
  for (const TDeckFileCard& card : cards) {
    // Cards of a layer the deck lacks are dropped.
    if (card.layer < 0 || card.layer >= deck.LayerCount()) continue;
    const TCardItem* found = catalogue.Find(card.key);
    // A card known to the catalogue brings its own limit; an unknown one gets 0, which means the
    // layer's item limit.
    const int32_t kept = deck.Layer(card.layer).AddCopies(card.key, card.count, found != nullptr ? CardLimit(*found) : 0);
    auto [at, added] = noteOf[static_cast<std::size_t>(card.layer)].try_emplace(card.key, notes.size());
    if (added) notes.push_back({card.layer, card.key, 0, 0, found != nullptr});
    notes[at->second].inFile += card.count;
    notes[at->second].kept += kept;
  }
  // Only the notes worth telling remain: unknown keys, and known keys with copies refused.
  std::erase_if(notes, [](const TDeckLoadNote& note) { return note.known && note.kept == note.inFile; });
  // The stable sort groups the notes by layer and keeps the order of first lines within each.
  std::stable_sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.layer < b.layer; });
  return notes;
}
