/*
 * Implements the loaded game definition and the card-list, query and deck operations on it. Load
 * clears everything, reads the System keys, and only when Name and UniqueKey are both set goes on
 * to the parameters, card data, sections, deck layers, rules and card size, then restarts the
 * history and rebuilds the criteria. Cards flow from cards_ into searchResult_ (fill, search,
 * sort) and then through query_ into listResult_, so every change to the search result or query
 * ends in ShowSearchResult. Deck commands change deck_ and then record a history step. Deck files
 * are read through ReadDeck, which leaves the deck untouched on any error and reports it through
 * the virtual ReportDeckLoadError.
 */
#include "gamedef/Plugin.h"

#include <algorithm>

#include "cards/CardData.h"
#include "cards/Markup.h"
#include "common/FilePath.h"
#include "deck/DeckClipboard.h"
#include "common/SafeFile.h"
#include "common/SearchFolding.h"
#include "common/Text.h"
#include "gamedef/GameFormat.h"
#include "gamedef/IniFile.h"
#include "search/QueryNames.h"

TPlugin::TPlugin(std::u16string pluginFolder) : pluginFolder_(std::move(pluginFolder)) {}

bool TPlugin::Load(const std::u16string& fileName) {
  // Clearing first means a rejected file leaves no trace of the previous game, so fileName_ has to
  // be set after this call.
  Clear();
  fileName_ = fileName;
  TIniFile file(fileName);
  ReadSystem(file);
  // Cards are keyed by UniqueKey, and Name is what deck files are written and checked with, so
  // neither may be empty; imageArchives_ keeps what ReadSystem just set, because Clear leaves it
  // alone.
  if (name_.empty() || uniqueKey_.empty()) {
    Clear();
    return false;
  }
  // The parameters come first: the card data, both section lists and the criteria below are all
  // read or completed against them.
  params_.Load(file);
  ReadCardDataFiles(CardDataFiles(fileName_, cardList_), uniqueKey_, params_, cards_);
  cardSections_.Load(file, cardListFormat_);
  CompleteCardSections(cardSections_, params_, uniqueKey_, textKey_);
  deckSections_.Load(file, deckListFormat_);
  CompleteDeckSections(deckSections_, params_, uniqueKey_, textKey_);
  deck_.Load(file);
  // The rules are read for the layers that deck_.Load just made, so this step must follow it.
  deckRules_ = ReadDeckRules(file, deck_.LayerCount(), params_).rules;
  cardSize_ = ReadCardSize(file).size;
  // The history restarts from the new game's empty layers, so undo can never reach a deck of
  // another game.
  history_.Reset(deck_);
  criteria_.Rebuild(params_);
  return true;
}

void TPlugin::ReadSystem(TIniFile& file) {
  name_ = file.ReadString(u"System", u"Name", u"");
  uniqueKey_ = file.ReadString(u"System", u"UniqueKey", kDefaultUniqueKey);
  textKey_ = ReadCommaList(file.ReadString(u"System", u"TextKey", kDefaultTextKey));
  version_ = file.ReadInteger(u"System", u"Version", 0);
  cardList_ = CardListNames(file);
  image_ = file.ReadString(u"System", u"Image", u"");
  cardListFormat_ = file.ReadString(u"System", u"CardListFormat", kCardListSections);
  deckListFormat_ = file.ReadString(u"System", u"DeckListFormat", kDeckListSections);
  imageArchives_.clear();
  // Image is a comma list; each archive name is resolved in the game definition folder, ignoring
  // letter case.
  for (const std::u16string& archive : ReadCommaList(image_)) {
    imageArchives_.push_back(ResolveIgnoringCase(pluginFolder_ + archive));
  }
}

// numericSort_, pluginFolder_, imageArchives_ and both format strings are kept; ReadSystem
// overwrites the formats and the archives on the next load.
void TPlugin::Clear() {
  name_.clear();
  fileName_.clear();
  uniqueKey_.clear();
  image_.clear();
  textKey_.clear();
  cardList_.clear();
  version_ = 0;
  params_.Clear();
  cards_.Clear();
  cardSections_.Clear();
  deckSections_.Clear();
  deck_.RemoveLayers();
  deckRules_ = TDeckRules();
  cardSize_ = TCardSize();
  // Reset after RemoveLayers, so the history holds the deck without layers.
  history_.Reset(deck_);
  searchResult_.Clear();
  listResult_.Clear();
  query_ = TQuery();
  criteria_.Clear();
}

bool TPlugin::ReadCardData(const std::u16string& fileName) {
  // Adds to cards_ only; the new cards appear in the list after the next FillAllCards or
  // ApplySearch.
  return ::ReadCardData(fileName, uniqueKey_, params_, cards_);
}

void TPlugin::FillAllCards() {
  searchResult_.Clear();
  // The search result holds pointers into cards_, in the order in which cards_ iterates them.
  for (const auto& [key, card] : cards_) searchResult_.Append(&card);
  ShowSearchResult();
}

void TPlugin::SortCardList(int32_t column, bool descending) {
  SortBySection(cardSections_.SectionOfVisible(column), descending);
}

void TPlugin::SortBySection(int32_t section, bool descending) {
  if (section < 0 || section >= cardSections_.Count()) return;
  // Sort's result is ignored: a section without keys leaves the order unchanged, but the list is
  // still shown again.
  searchResult_.Sort(cardSections_.Item(section)->Keys(), descending, numericSort_);
  ShowSearchResult();
}

void TPlugin::ShowSearchResult() {
  if (query_.IsEmpty()) {
    // The empty query copies the whole search result; otherwise Filter writes only the matching
    // cards into listResult_.
    listResult_ = searchResult_;
  } else {
    query_.Filter(searchResult_, QueryContext(), listResult_);
  }
}

std::u16string TPlugin::CardName(std::u16string_view key) const { return ::CardName(key, cards_, cardSections_); }

int32_t TPlugin::RowOfCard(std::u16string_view key) const {
  const TCardItem* card = cards_.Find(key);
  // -1 both for a key the game does not hold and for a card that the search or query leaves out.
  return card != nullptr ? listResult_.RowOf(card) : -1;
}

int32_t TPlugin::FindCardRow(std::u16string_view prefix, int32_t start) const {
  const TSectionItem* column = cardSections_.VisibleItem(0);
  const int32_t rows = listResult_.Count();
  if (column == nullptr || rows == 0) return -1;
  const std::u16string folded = FoldedText(prefix);
  // Clamping then taking the remainder maps a negative start to 0 and a start of rows back to 0.
  // For example, with 5 rows and start 3 the loop checks rows 3, 4, 0, 1, 2. The rows == 0 guard
  // above prevents a division by zero.
  start = std::clamp(start, 0, rows) % rows;
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t row = (start + i) % rows;
    // Both sides are folded, and the card's text has its markup stripped, so neither markup nor
    // letter case changes the match.
    if (FoldedText(PlainText(SectionText(*listResult_.CardAt(row), *column))).starts_with(folded)) return row;
  }
  return -1;
}

void TPlugin::ApplySearch() {
  SearchCards(cards_, params_, criteria_, searchResult_);
  ShowSearchResult();
}

TQueryContext TPlugin::QueryContext() const { return {params_, cardSections_, textKey_, deck_, uniqueKey_}; }

TQueryParse TPlugin::ParseQuery(std::u16string_view text) const { return ::ParseQuery(text, QueryContext()); }

void TPlugin::SetQuery(TQuery query) {
  query_ = std::move(query);
  ShowSearchResult();
}

void TPlugin::ApplyQuery() { ShowSearchResult(); }

std::vector<std::u16string> TPlugin::QueryNames() const {
  std::vector<std::u16string> names = QueryParamNames(params_);
  // A parameter may be called "in" too; the name is offered once.
  if (std::find(names.begin(), names.end(), u"in") == names.end()) names.emplace_back(u"in");
  return names;
}

std::vector<std::u16string_view> TPlugin::QueryValues(std::u16string_view name) const {
  // The name is folded before the comparison, so "IN" also gets the deck and layer names.
  if (SearchFolded(name) == u"in") {
    std::vector<std::u16string_view> values = {u"deck"};
    for (const TDeckLayer& layer : deck_.Layers()) values.emplace_back(layer.Name());
    return values;
  }
  const TCardParamItem* param = FindQueryParam(params_, name);
  return param != nullptr ? param->Values() : std::vector<std::u16string_view>();
}

// Each value is followed by a line feed, so the text ends with one; it is empty when the game has
// no text keys.
std::u16string TPlugin::CardText(const TCardItem& card) const {
  std::u16string text;
  for (const std::u16string& key : textKey_) {
    text += card.Value(key);
    text += u'\n';
  }
  return text;
}

bool TPlugin::NewDeck() {
  deck_.ClearEntries();  // every changed flag is cleared with the entries
  // A new deck is a step of its own, and like a loaded one it starts unchanged.
  history_.Open(deck_, {});
  return true;
}

int32_t TPlugin::AddCardToDeck(int32_t row, int32_t layer) {
  if (row < 0 || row >= listResult_.Count() || layer < 0 || layer >= deck_.LayerCount()) return -1;
  const TCardItem& card = *listResult_.CardAt(row);
  // The card is added by its UniqueKey value, with the card's own copy limit; a negative entry
  // means the layer refused it, and then no history step is recorded.
  const int32_t entry = deck_.Layer(layer).Add(card.Value(uniqueKey_), CardLimit(card));
  if (entry >= 0) history_.Record(deck_);
  return entry;
}

int32_t TPlugin::RemoveDeckEntry(int32_t layer, int32_t row) {
  if (layer < 0 || layer >= deck_.LayerCount() || row < 0 || row >= deck_.Layer(layer).EntryCount()) return 0;
  const int32_t remains = deck_.Layer(layer).Remove(row);
  history_.Record(deck_);
  return remains;
}

bool TPlugin::MoveDeckEntry(int32_t layer, int32_t from, int32_t to) {
  // A nonzero Swap result means the move was refused, so nothing is marked changed or recorded.
  if (layer < 0 || layer >= deck_.LayerCount() || deck_.Layer(layer).Swap(from, to) != 0) return false;
  // The file keeps the order of the entries: a new order is a change to save.
  deck_.Layer(layer).SetChanged(true);
  history_.Record(deck_);
  return true;
}

TImportReport TPlugin::ImportDeck(std::u16string_view text, int32_t layer) {
  TImportReport report =
      ImportDeckText(text, {cards_, listResult_, cardSections_, deckSections_, uniqueKey_}, deck_, layer);
  // An import that added no copies leaves the history as it is.
  if (report.copies > 0) history_.Record(deck_);
  return report;
}

std::optional<TDeckPlace> TPlugin::UndoDeck() { return history_.Undo(deck_); }

std::optional<TDeckPlace> TPlugin::RedoDeck() { return history_.Redo(deck_); }

std::vector<TDeckRuleBreak> TPlugin::BrokenDeckRules() const { return ::BrokenDeckRules(deckRules_, deck_, cards_); }

std::u16string TPlugin::RuleBreakCardName(const TDeckRuleBreak& rule) const {
  return ::RuleBreakCardName(rule, cards_, cardSections_);
}

std::u16string TPlugin::DescribeRuleBreak(const TDeckRuleBreak& rule) const {
  return ::DescribeRuleBreak(rule, deck_, cards_, cardSections_);
}

// The default ignores the error; a subclass that displays errors overrides this.
void TPlugin::ReportDeckLoadError(TDeckLoadError, std::u16string_view) {}

std::optional<TDeckLoadReport> TPlugin::LoadDeck(const std::u16string& fileName) {
  return ReadDeck(fileName, fileName, true);
}

// The journal supplies the entries and deckFile the name, so the restored deck counts as that
// file's deck.
std::optional<TDeckLoadReport> TPlugin::RestoreDeck(const std::u16string& journal, const std::u16string& deckFile) {
  return ReadDeck(journal, deckFile, false);
}

std::optional<TDeckLoadReport> TPlugin::ReadDeck(const std::u16string& fileName, const std::u16string& deckFile,
                                                 bool asItsFile) {
  std::string bytes;
  // The file is read only up to kMaxDeckFileSize bytes; every failure returns before ClearEntries,
  // so the current deck survives.
  if (!ReadWholeFile(fileName, bytes, kMaxDeckFileSize)) {
    ReportDeckLoadError(TDeckLoadError::kCannotOpen, {});
    return std::nullopt;
  }
  const TDeckFileContents file = ReadDeckFile(bytes, name_, deck_);
  if (file.error) {
    ReportDeckLoadError(*file.error, file.error == TDeckLoadError::kWrongGame ? std::u16string_view(file.game) : std::u16string_view());
    return std::nullopt;
  }
  deck_.ClearEntries();
  TDeckLoadReport report = AddDeckFileCards(file.cards, cards_, deck_);
  // A deck restored from a journal differs from its file on disk, so it stays changed until it is
  // saved.
  deck_.SetChanged(!asItsFile);
  history_.Open(deck_, deckFile, asItsFile);
  return report;
}

std::optional<std::u16string> TPlugin::DeckGameName(const std::u16string& fileName) {
  std::string bytes;
  // Static: it only reads the header, so no game needs to be loaded.
  if (!ReadWholeFile(fileName, bytes, kMaxDeckFileSize)) return std::nullopt;
  return DeckFileGame(bytes);
}

bool TPlugin::SaveDeck(const std::u16string& fileName) {
  // On a failed write the deck keeps its changed flag and the history keeps its old file name.
  if (!ReplaceFileContents(fileName, DeckFileBytes(name_, deck_))) return false;
  deck_.SetChanged(false);
  history_.MarkSaved(deck_, fileName);
  return true;
}

std::u16string TPlugin::DeckText() const { return DeckLayersText(deck_); }

std::u16string TPlugin::DeckClipboardText() const { return ::DeckClipboardText(deck_, cards_, deckSections_); }

TDeckSheet TPlugin::DeckSheet() const {
  return MakeDeckSheet(name_, FileNameOf(DeckFileName()), deck_, cards_, deckSections_);
}
