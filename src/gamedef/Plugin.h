#pragma once
// The loaded game definition: its System keys and everything it owns — the
// card parameter schema, the card database, the search result and the card
// list shown from it through the query, the column sections of both lists,
// the deck and the search criteria — with the deck commands, deck files and
// the card list operations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardListReference.h"
#include "cards/CardParams.h"
#include "cards/Sections.h"
#include "deck/CardSize.h"
#include "deck/Deck.h"
#include "deck/DeckFile.h"
#include "deck/DeckHistory.h"
#include "deck/DeckImport.h"
#include "deck/DeckRules.h"
#include "deck/DeckSheet.h"
#include "search/CardListResult.h"
#include "search/Query.h"
#include "search/QueryParser.h"
#include "search/Search.h"

class TIniFile;

class TPlugin {
 public:
  // pluginFolder: the folder of the game definitions in use, ending with "/";
  // the image archives lie there.
  explicit TPlugin(std::u16string pluginFolder);
  virtual ~TPlugin() = default;
  TPlugin(const TPlugin&) = delete;
  TPlugin& operator=(const TPlugin&) = delete;

  // Loads the game definition, replacing the loaded one; false (and empty)
  // when its Name or UniqueKey is empty.
  bool Load(const std::u16string& fileName);
  void Clear();
  bool ReadCardData(const std::u16string& fileName);

  const std::u16string& Name() const { return name_; }
  const std::u16string& UniqueKey() const { return uniqueKey_; }
  const std::vector<std::u16string>& CardList() const { return cardList_; }
  int32_t Version() const { return version_; }
  const std::u16string& Image() const { return image_; }
  const std::u16string& FileName() const { return fileName_; }
  const std::vector<std::u16string>& TextKey() const { return textKey_; }
  const std::u16string& CardListFormat() const { return cardListFormat_; }
  const std::u16string& DeckListFormat() const { return deckListFormat_; }
  // The image archives: each name of Image in the game definition folder.
  // They are replaced at every load, also one that fails.
  const std::vector<std::u16string>& ImageArchives() const { return imageArchives_; }

  TCardParams& Params() { return params_; }
  const TCardParams& Params() const { return params_; }
  TDeckData& Deck() { return deck_; }
  const TDeckData& Deck() const { return deck_; }
  const TCardListReference& Cards() const { return cards_; }
  // The card list as shown: the cards of the search result that the query
  // matches, in the search result's order. Rows are rows of this list.
  TCardListResult& ListResult() { return listResult_; }
  const TCardListResult& ListResult() const { return listResult_; }
  // Every card, or the search's result, in the order sorted.
  const TCardListResult& SearchResult() const { return searchResult_; }
  TSectionList& CardSections() { return cardSections_; }
  const TSectionList& CardSections() const { return cardSections_; }
  TSectionList& DeckSections() { return deckSections_; }
  const TSectionList& DeckSections() const { return deckSections_; }
  TSearchCriteria& Criteria() { return criteria_; }
  // The game's deck rules beyond the layers' own limits: none when the game
  // definition has no DeckRules section.
  const TDeckRules& DeckRules() const { return deckRules_; }
  // The size of the game's cards in print: 63 by 88 mm when the game
  // definition has no Print section.
  const TCardSize& CardSize() const { return cardSize_; }

  // The card list. Filling, searching and sorting change the search result
  // and then show it through the query.
  void FillAllCards();
  // Sorts by the keys of visible card-list column `column`; a number that
  // names no visible column leaves the order as it is.
  void SortCardList(int32_t column, bool descending);
  // The same by a card-list section, visible or hidden.
  void SortBySection(int32_t section, bool descending);
  // Whether sorting compares runs of digits as numbers (1, 2, 10); off
  // until set, for it changes no order but the next sort's.
  void SetNumericSort(bool numbers) { numericSort_ = numbers; }
  bool NumericSort() const { return numericSort_; }
  // The first row from `start` on, going round to the top, whose card the
  // first visible card-list column shows beginning with the prefix (markup
  // and letter case aside); -1 when none does.
  int32_t FindCardRow(std::u16string_view prefix, int32_t start) const;
  // The row of the card with that key, or -1 when the card list does not show it.
  int32_t RowOfCard(std::u16string_view key) const;
  // Refills the search result with the cards that the criteria accept.
  void ApplySearch();

  // The query (search/QueryParser.h), read with this game's parameter names
  // and layers; it holds while the game stays loaded.
  TQueryParse ParseQuery(std::u16string_view text) const;
  // Shows the cards of the search result that the query matches; the empty
  // query shows them all.
  void SetQuery(TQuery query);
  void ClearQuery() { SetQuery(TQuery()); }
  // Shows them again, for a query that looks at the deck after the deck changed.
  void ApplyQuery();
  const TQuery& Query() const { return query_; }
  // What a query's words and names are read against.
  TQueryContext QueryContext() const;
  // For completing a query: every name a query knows, the parameters' keys
  // and captions and then "in"; and the values that may follow a name: the
  // distinct values of its parameter, or "deck" and the layer names after
  // "in" (empty for a name that is neither).
  std::vector<std::u16string> QueryNames() const;
  std::vector<std::u16string_view> QueryValues(std::u16string_view name) const;
  // What the player calls a card: the first visible card-list column as
  // plain text, else its key (a key the game does not hold too).
  std::u16string CardName(std::u16string_view key) const;
  // The card text: the card's values for the text keys, each with a line feed.
  std::u16string CardText(const TCardItem& card) const;

  // Deck commands. Indexes outside the result, the layers or the entries
  // refuse (-1, 0 or false) instead of touching anything.
  bool NewDeck();
  int32_t AddCardToDeck(int32_t row, int32_t layer);
  int32_t RemoveDeckEntry(int32_t layer, int32_t row);
  bool MoveDeckEntry(int32_t layer, int32_t from, int32_t to);
  // Each deck command, a new deck, a load and an import is one step of the
  // history, which starts anew with every game. Undo and redo answer where
  // the deck changed, or nothing when there is no step to go.
  std::optional<TDeckPlace> UndoDeck();
  std::optional<TDeckPlace> RedoDeck();
  const TDeckHistory& History() const { return history_; }
  // Adds the cards of a deck list as text (see ImportDeckText), one step of
  // the history; cards without a heading go to the layer given.
  TImportReport ImportDeck(std::u16string_view text, int32_t layer);

  // The deck rules that the deck breaks now, for showing after every change:
  // it costs a look at each deck entry, not at the card database.
  std::vector<TDeckRuleBreak> BrokenDeckRules() const;
  // The card a copy-limit break is about, as players know it, and the break
  // in the program's own words (the window words it in its own language).
  std::u16string RuleBreakCardName(const TDeckRuleBreak& rule) const;
  std::u16string DescribeRuleBreak(const TDeckRuleBreak& rule) const;

  // Deck files in code page 932. A load answers what of the file it could
  // not keep as the file has it; a load that fails reports its message
  // through ReportDeckLoadError, answers nothing and leaves the deck as it
  // was. A save replaces the file whole or not at all.
  std::optional<TDeckLoadReport> LoadDeck(const std::u16string& fileName);
  // The deck of a recovery journal, brought back as the deck of its own file
  // (empty for a new deck), changed until it is saved.
  std::optional<TDeckLoadReport> RestoreDeck(const std::u16string& journal, const std::u16string& deckFile);
  bool SaveDeck(const std::u16string& fileName);
  std::u16string DeckText() const;
  // The file of the deck as it is now (opened from or last saved to), or
  // empty; undo and redo bring back each deck's own.
  const std::u16string& DeckFileName() const { return history_.FileName(); }
  // The game that a deck file names in its header line, or none when the file
  // cannot be read or has no header.
  static std::optional<std::u16string> DeckGameName(const std::u16string& fileName);
  std::u16string DeckClipboardText() const;
  // The deck as a table on paper, with the game's name and the deck file's.
  TDeckSheet DeckSheet() const;

 protected:
  // Where deck file load errors go; the window shows them in a message box.
  // fileGame: the game the file is for, when that is the error.
  virtual void ReportDeckLoadError(TDeckLoadError error, std::u16string_view fileGame);

 private:
  void ReadSystem(TIniFile& file);
  // The card list from the search result, through the query.
  void ShowSearchResult();
  // Reads the deck file into the deck as a new step of the history, a deck of
  // the file given.
  std::optional<TDeckLoadReport> ReadDeck(const std::u16string& fileName, const std::u16string& deckFile, bool asItsFile);

  std::u16string pluginFolder_;
  std::u16string name_;
  std::u16string uniqueKey_;
  std::vector<std::u16string> cardList_;
  int32_t version_ = 0;
  std::u16string image_;
  std::u16string fileName_;
  std::vector<std::u16string> textKey_;
  std::u16string cardListFormat_;
  std::u16string deckListFormat_;
  std::vector<std::u16string> imageArchives_;
  TCardParams params_;
  TDeckData deck_;
  TDeckRules deckRules_;
  TCardSize cardSize_;
  TDeckHistory history_;
  TCardListReference cards_;
  TCardListResult searchResult_;
  TCardListResult listResult_;
  TQuery query_;
  bool numericSort_ = false;
  TSectionList cardSections_;
  TSectionList deckSections_;
  TSearchCriteria criteria_;
};
