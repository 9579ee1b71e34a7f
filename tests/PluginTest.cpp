/*
 * Tests of TPlugin, which loads a game definition and its card data files and then keeps a card
 * list, a deck, search criteria and a query over them. Load must succeed before anything else
 * means much; a failed or repeated Load clears all that came before. FillAllCards or ApplySearch
 * fills the search result; SetQuery filters it into the shown list that SortCardList orders, and
 * the rows of that shown list are what AddCardToDeck takes. Most tests use MiniGame's five cards,
 * 001 to 005, in two deck layers, with Main and Side as their names.
 */
#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "common/Text.h"

namespace {

using Texts = std::vector<std::u16string>;

// Reads the "No" value of each shown row, in shown order. "No" is the unique key of every
// definition loaded here.
Texts ResultKeys(const TPlugin& plugin) {
  Texts keys;
  for (int32_t row = 0; row < plugin.ListResult().Count(); ++row) {
    keys.emplace_back(plugin.ListResult().CardAt(row)->Value(u"No"));
  }
  return keys;
}

// Section captions in list order, so checks see both which sections exist and their order.
Texts Captions(const TSectionList& sections) {
  Texts captions;
  for (int32_t i = 0; i < sections.Count(); ++i) captions.push_back(sections.Item(i)->Name());
  return captions;
}

}  // namespace

TEST(Plugin, LoadsAGameDefinitionAndItsCardFiles) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  EXPECT_EQ(plugin.Name(), u"Mini");
  EXPECT_EQ(plugin.UniqueKey(), u"No");
  EXPECT_EQ(plugin.TextKey(), (Texts{u"Text", u"Flavor"}));
  EXPECT_EQ(plugin.Version(), 3);
  // The names are kept as written in the definition, letter case included.
  EXPECT_EQ(plugin.CardList(), (Texts{u"cards-a.txt", u"CARDS-B.TXT"}));
  EXPECT_EQ(plugin.FileName(), game.Definition());
  EXPECT_EQ(plugin.Image(), u"mini.zip,missing.zip");
  // The archives lie in the Plugin folder, found ignoring letter case.
  EXPECT_EQ(plugin.ImageArchives(), (Texts{game.folder.Path("Plugin/Mini.zip"), game.folder.Path("Plugin/missing.zip")}));
  // Five parameters; the card sections below show four captions and the deck sections two.
  EXPECT_EQ(plugin.Params().Count(), 5);
  EXPECT_EQ(plugin.Cards().Count(), 5u);
  EXPECT_EQ(plugin.Cards().Find(u"003")->Value(u"Name"), u"Gamma");  // the later file wins
  EXPECT_EQ(Captions(plugin.CardSections()), (Texts{u"Number", u"Card name", u"Cost", u"Colour"}));
  EXPECT_EQ(Captions(plugin.DeckSections()), (Texts{u"Card name", u"Cost"}));
  // MiniGame's two layers; AddCardToDeck and MoveDeckEntry take layer numbers 0 and 1.
  EXPECT_EQ(plugin.Deck().LayerCount(), 2);
  // Nothing is listed until FillAllCards, ApplySearch or a query fills the list.
  EXPECT_EQ(plugin.ListResult().Count(), 0);
  // Right after Load, before any search, the Color criterion already holds the choice Blue.
  EXPECT_EQ(plugin.Criteria().Find(u"Color")->choice, u"Blue");
}

TEST(Plugin, ReadsItsOwnCardsByDefault) {
  // The file's own name is one item, whatever the comma rule would make of it;
  // beside each lie files named by its pieces, with other cards.
  for (const std::string name : {"self.ini", "my game.ini", "a,b.ini", "\"q\".ini"}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    // Each of these files holds the card "other", so splitting the name on commas or dropping its
    // quotes would read one of them and give more than two cards.
    for (const char* piece : {"my", "game.ini", "a", "b.ini", "q", "q.ini"}) {
      folder.Write(std::string("Plugin/") + piece, "[CardData]\nNo=other\n");
    }
    // With no CardList key, the definition file itself is the card file; its CardData1 and
    // CardData2 sections give the two cards.
    const std::u16string path = folder.Write("Plugin/" + name,
        "[System]\nName=Self\n[Param00]\nKey=No\nName=N\n[CardData1]\nNo=1\nText=one\n[CardData2]\nNo=2\n");
    TPlugin plugin(folder.Path("Plugin/"));
    ASSERT_TRUE(plugin.Load(path));
    EXPECT_EQ(plugin.CardList(), (Texts{FromUtf8(name)}));
    EXPECT_EQ(plugin.Cards().Count(), 2u);
    // CardText puts a newline after the value, so the one text value becomes "one\n".
    EXPECT_EQ(plugin.CardText(*plugin.Cards().Find(u"1")), u"one\n");
  }
}

TEST(Plugin, TakesCardFilesFromItsOwnFolderOnly) {
  TempFolder folder;
  folder.Write("Plugin/b.txt", "[CardData]\nNo=B\n");
  folder.Write("Plugin/sub/a.txt", "[CardData]\nNo=A\n");
  folder.Write("Plugin/a.txt", "[CardData]\nNo=plainA\n");
  TPlugin plugin(folder.Path("Plugin/"));
  // The value is cut after its last folder separator: only "b.txt" remains.
  ASSERT_TRUE(plugin.Load(folder.Write("Plugin/g.ini", "[System]\nName=G\nCardList=sub\\a.txt,sub\\b.txt\n")));
  EXPECT_EQ(plugin.CardList(), (Texts{u"b.txt"}));
  EXPECT_EQ(plugin.Cards().Count(), 1u);
  // "sub/a.txt" is also cut to "a.txt", so the card comes from Plugin/a.txt and not from
  // Plugin/sub/a.txt.
  ASSERT_TRUE(plugin.Load(folder.Write("Plugin/g.ini", "[System]\nName=G\nCardList=sub/a.txt\n")));
  EXPECT_NE(plugin.Cards().Find(u"plainA"), nullptr);
  // "..", a missing file and the definition itself twice are read or skipped, nothing more.
  ASSERT_TRUE(plugin.Load(folder.Write("Plugin/g.ini", "[System]\nName=G\nCardList=..,missing.txt,g.ini,g.ini,\n[CardData]\nNo=self\n")));
  // The one card is "self"; reading g.ini twice yields the same key, and a card with a key already
  // read replaces the earlier one.
  EXPECT_EQ(plugin.Cards().Count(), 1u);
  ASSERT_TRUE(plugin.Load(folder.Write("Plugin/g.ini", "[System]\nName=G\nCardList=\n[CardData]\nNo=self\n")));
  EXPECT_EQ(plugin.Cards().Count(), 0u);  // an empty CardList names no file
}

TEST(Plugin, AFailedLoadLeavesEverythingEmpty) {
  MiniGame game;
  // The first has an empty UniqueKey and the second has no Name; Load fails on both.
  const std::string broken[] = {
      "[System]\nName=X\nUniqueKey=\n[DeckLayer00]\nName=A\nTotalLimit=1\nItemLimit=1\n",
      "[System]\nUniqueKey=No\n",
  };
  for (const std::string& file : broken) {
    TPlugin plugin(game.PluginFolder());
    // Each plugin first loads and fills from MiniGame, so the checks below prove that a failed
    // Load also clears what an earlier successful one left.
    ASSERT_TRUE(plugin.Load(game.Definition()));
    plugin.FillAllCards();
    // The appended Image line lands in the last section of each broken file.
    EXPECT_FALSE(plugin.Load(game.folder.Write("Plugin/bad.ini", file + "Image=other.zip\n")));
    EXPECT_EQ(plugin.Name(), u"");
    EXPECT_EQ(plugin.FileName(), u"");
    EXPECT_EQ(plugin.UniqueKey(), u"");
    EXPECT_EQ(plugin.Params().Count(), 0);
    EXPECT_EQ(plugin.Cards().Count(), 0u);
    EXPECT_EQ(plugin.ListResult().Count(), 0);
    EXPECT_EQ(plugin.CardSections().Count(), 0);
    EXPECT_EQ(plugin.Deck().LayerCount(), 0);
    EXPECT_EQ(plugin.Criteria().Count(), 0u);
  }
  TPlugin plugin(game.PluginFolder());
  // A definition file that does not exist also fails.
  EXPECT_FALSE(plugin.Load(game.folder.Path("Plugin/none.ini")));
}

TEST(Plugin, ASecondLoadKeepsNothingOfTheFirst) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  // A deck entry from the first game must not survive the second load.
  plugin.Deck().Layer(0).Add(u"001", 0);
  ASSERT_TRUE(plugin.Load(game.folder.Write("Plugin/other.ini", "[System]\nName=Other\n[Param00]\nKey=No\nName=N\n")));
  EXPECT_EQ(plugin.Params().Count(), 1);
  EXPECT_EQ(plugin.Cards().Count(), 0u);
  EXPECT_EQ(plugin.Deck().LayerCount(), 0);
  // other.ini has no Image key, so no archives remain.
  EXPECT_EQ(plugin.ImageArchives(), Texts{});
}

TEST(Plugin, FillsAndSortsTheCardList) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  plugin.FillAllCards();
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"001", u"002", u"003", u"004", u"005"}));
  // The second argument is true for descending order: later, column 1 descending gives names in
  // reverse.
  plugin.SortCardList(2, false);  // Cost, as text
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"003", u"002", u"005", u"001", u"004"}));
  plugin.SortCardList(1, true);
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"003", u"005", u"004", u"002", u"001"}));
  plugin.SortCardList(9, false);  // no such column: the order stays
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"003", u"005", u"004", u"002", u"001"}));
  // With Number hidden, column numbers count visible sections only: Card name, Cost and Colour are
  // 0 to 2, so 3 names no column and the order stays.
  plugin.CardSections().Item(0)->SetVisible(false);
  plugin.SortCardList(3, false);
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"003", u"005", u"004", u"002", u"001"}));
}

TEST(Plugin, CardTextJoinsTheTextKeys) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  // Each text key's value, Text then Flavor, is followed by a newline; markup such as <b> is kept.
  EXPECT_EQ(plugin.CardText(*plugin.Cards().Find(u"001")), u"<b>Swift</b>\nFast.\n");
  // Card 002 has neither value, so only the two newlines remain.
  EXPECT_EQ(plugin.CardText(*plugin.Cards().Find(u"002")), u"\n\n");
}

TEST(Plugin, AddsCardsUnderTheirOwnLimit) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  plugin.FillAllCards();
  struct Case {
    int32_t row;
    // The card's own Limit decides when it has one that reads as a number, even above the layer's
    // 3; -1 allows none, a word falls back to 3, markup around a number is dropped, and no Limit
    // means 3.
    int copies;  // in a layer of item limit 3
  };
  const Case cases[] = {{0, 5}, {1, 0}, {2, 3}, {3, 4}, {4, 3}};  // 5; -1; a word; <b>4</b>; none
  for (const Case& c : cases) {
    // An empty deck for each case, so copies from the last card do not count against this one.
    plugin.NewDeck();
    int copies = 0;
    while (plugin.AddCardToDeck(c.row, 0) >= 0) ++copies;
    EXPECT_EQ(copies, c.copies) << c.row;
  }
  // Only the last case's card, 005 from row 4, is left in layer 0.
  EXPECT_EQ(plugin.Deck().Layer(0).Entry(0).Key(), u"005");
  // Row 5 is past the five rows, layer 2 is past the two layers, and row -1 is before the first:
  // each is refused with -1.
  EXPECT_EQ(plugin.AddCardToDeck(5, 0), -1);
  EXPECT_EQ(plugin.AddCardToDeck(0, 2), -1);
  EXPECT_EQ(plugin.AddCardToDeck(-1, 0), -1);
}

TEST(Plugin, RemovesAndMovesDeckEntries) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  plugin.FillAllCards();
  plugin.AddCardToDeck(0, 1);
  plugin.AddCardToDeck(0, 1);
  plugin.AddCardToDeck(4, 1);
  // Clears the flag set by the adds above, so the checks below see only what moves and removals
  // do.
  plugin.Deck().SetChanged(false);
  // Both 001 copies share one entry, so layer 1 has rows 0 and 1 only, and row 2 is out of range.
  EXPECT_FALSE(plugin.MoveDeckEntry(1, 1, 2));
  EXPECT_FALSE(plugin.MoveDeckEntry(7, 0, 1));
  EXPECT_FALSE(plugin.Deck().IsChanged());  // a move that failed changes nothing
  EXPECT_TRUE(plugin.MoveDeckEntry(1, 0, 1));
  EXPECT_TRUE(plugin.Deck().Layer(1).IsChanged());  // the file keeps the order: a new one is to be saved
  EXPECT_FALSE(plugin.Deck().Layer(0).IsChanged());
  // After the move, row 1 of layer 1 is 001, the entry added twice; row 0 is 005.
  EXPECT_EQ(plugin.RemoveDeckEntry(1, 1), 1);
  EXPECT_EQ(plugin.RemoveDeckEntry(1, 1), 0);
  EXPECT_EQ(plugin.RemoveDeckEntry(1, 1), 0);  // no such row: nothing happens
  EXPECT_EQ(plugin.RemoveDeckEntry(-1, 0), 0);
  EXPECT_TRUE(plugin.Deck().IsChanged());
  // NewDeck empties every layer and clears the changed flag.
  EXPECT_TRUE(plugin.NewDeck());
  EXPECT_FALSE(plugin.Deck().IsChanged());
  EXPECT_EQ(plugin.Deck().Layer(1).EntryCount(), 0);
}

TEST(Plugin, SearchesTheWholeDatabase) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  // Find returns a pointer into the criteria, so changes made through this reference reach the
  // next ApplySearch.
  TSearchCriterion& cost = *plugin.Criteria().Find(u"Cost");
  cost.ticked = true;
  cost.lower = u"2";
  cost.upper = u"9";
  plugin.ApplySearch();
  // The search result lists cards in key order, whatever sort came before.
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"001", u"004", u"005"}));
  // ResetAll unticks Cost, so only Color filters the next search.
  plugin.Criteria().ResetAll();
  TSearchCriterion& color = *plugin.Criteria().Find(u"Color");
  color.ticked = true;
  color.choice = u"Red";
  plugin.ApplySearch();  // starts again from every card
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"001"}));
  plugin.Criteria().Find(u"Name")->ticked = true;  // with an empty search text
  plugin.ApplySearch();
  // A ticked Name criterion with empty text matches no card.
  EXPECT_EQ(ResultKeys(plugin), Texts{});
}

TEST(Plugin, EachCardFileBeginsOutsideAnyCardSection) {
  TempFolder folder;
  // a.txt has no newline after its last line; its card must still close when the file ends.
  folder.Write("Plugin/a.txt", "[CardData]\nNo=1\nName=A");  // ends inside a card section
  // Lines before the first section of b.txt belong to no card: neither "No=2" makes a card nor
  // "Name=stray" reaches card 1 from a.txt.
  folder.Write("Plugin/b.txt", "Name=stray\nNo=2\n[CardData]\nNo=3\n");
  TPlugin plugin(folder.Path("Plugin/"));
  ASSERT_TRUE(plugin.Load(folder.Write("Plugin/g.ini", "[System]\nName=G\nCardList=a.txt,b.txt\n")));
  EXPECT_EQ(plugin.Cards().Count(), 2u);
  EXPECT_EQ(plugin.Cards().Find(u"1")->Value(u"Name"), u"A");
  EXPECT_EQ(plugin.Cards().Find(u"2"), nullptr);
}

TEST(PluginQuery, ShowsTheSearchResultThroughTheQueryInItsOrder) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  plugin.FillAllCards();
  plugin.SortCardList(1, true);  // by name, descending: 003 005 004 002 001
  // ParseQuery gives an error flag and the query; only a query that parsed is applied.
  const TQueryParse parse = plugin.ParseQuery(u"Colour:r");
  ASSERT_FALSE(parse.error);
  plugin.SetQuery(parse.query);
  // The query filters the shown list and keeps the name sort; the search result beneath still
  // holds all five cards.
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"003", u"004", u"001"}));
  EXPECT_EQ(plugin.SearchResult().Count(), 5);
  plugin.SortCardList(2, false);  // a sort keeps the query
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"003", u"001", u"004"}));
  // Row 1 of the shown list 003, 001, 004 is 001, so 001 goes into Main.
  EXPECT_EQ(plugin.AddCardToDeck(1, 0), 0);  // rows are those shown
  // DeckSummary gives each layer's name with "key x copies" entries.
  EXPECT_EQ(DeckSummary(plugin.Deck()), "Main:001x1 Side:");

  TSearchCriterion& cost = *plugin.Criteria().Find(u"Cost");
  cost.ticked = true;
  cost.lower = u"2";
  cost.upper = u"9";
  plugin.ApplySearch();  // so does a search: 001 004 005 through the query
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"001", u"004"}));
  plugin.ClearQuery();
  // Without the query, the whole search result shows, in key order.
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"001", u"004", u"005"}));
}

TEST(PluginQuery, LooksAtTheDeckAgainWhenApplied) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  plugin.FillAllCards();
  // "-in:deck" keeps the cards that are in no deck layer; with an empty deck that is all five.
  plugin.SetQuery(plugin.ParseQuery(u"-in:deck").query);
  EXPECT_EQ(plugin.ListResult().Count(), 5);
  plugin.AddCardToDeck(0, 1);
  EXPECT_EQ(plugin.ListResult().Count(), 5);  // until applied again
  plugin.ApplyQuery();
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"002", u"003", u"004", u"005"}));
  // UndoDeck takes back the add, so once the query is applied again 001 is shown once more.
  plugin.UndoDeck();
  plugin.ApplyQuery();
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"001", u"002", u"003", u"004", u"005"}));
  plugin.SetQuery(plugin.ParseQuery(u"in:side").query);
  // The Side layer is empty, so "in:side" matches no card.
  EXPECT_EQ(ResultKeys(plugin), Texts{});
}

TEST(PluginQuery, ANewLoadForgetsTheQuery) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  plugin.SetQuery(plugin.ParseQuery(u"Name:alpha").query);
  ASSERT_TRUE(plugin.Load(game.Definition()));
  EXPECT_TRUE(plugin.Query().IsEmpty());
  plugin.FillAllCards();
  // The new load left no query, so all five filled cards are shown.
  EXPECT_EQ(plugin.ListResult().Count(), 5);
}

TEST(PluginQuery, NamesAndTheirValuesForCompleting) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  // Each parameter gives its key and then its caption, once where the two are the same, as for
  // Cost; "in" comes last.
  EXPECT_EQ(plugin.QueryNames(), (Texts{u"No", u"Number", u"Name", u"Card name", u"Cost", u"Color", u"Colour", u"Text",
                                        u"Card text", u"in"}));
  using Views = std::vector<std::u16string_view>;
  // Names match ignoring letter case; the values are the known choices, sorted.
  EXPECT_EQ(plugin.QueryValues(u"colour"), (Views{u"Blue", u"Green", u"Red"}));
  EXPECT_EQ(plugin.QueryValues(u"Color"), plugin.QueryValues(u"colour"));
  // The full-width name matches "in"; its values are "deck" and then the layer names.
  EXPECT_EQ(plugin.QueryValues(u"ＩＮ"), (Views{u"deck", u"Main", u"Side"}));
  EXPECT_EQ(plugin.QueryValues(u"Flavor"), Views{});  // a text key, but no parameter

  ASSERT_TRUE(plugin.Load(game.folder.Write("Plugin/in.ini", "[System]\nName=In\n[Param00]\nKey=No\nName=in\n")));
  // A parameter whose caption is "in" takes that name, so it appears only once.
  EXPECT_EQ(plugin.QueryNames(), (Texts{u"No", u"in"}));
}

TEST(PluginQuery, SortsNumbersAsNumbersWhenAsked) {
  MiniGame game;
  TPlugin plugin(game.PluginFolder());
  ASSERT_TRUE(plugin.Load(game.Definition()));
  plugin.FillAllCards();
  // Sorting as text is the default.
  EXPECT_FALSE(plugin.NumericSort());
  plugin.SetNumericSort(true);
  plugin.SortCardList(2, false);
  // With numeric sort, Cost values that read as numbers are ordered by value, which differs from
  // the text order of the same column.
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"003", u"005", u"001", u"004", u"002"}));
  plugin.SetNumericSort(false);
  plugin.SortCardList(2, false);
  // Turned off again, the sort gives the text order seen in FillsAndSortsTheCardList.
  EXPECT_EQ(ResultKeys(plugin), (Texts{u"003", u"002", u"005", u"001", u"004"}));
}
