/*
 * Tests for MakeGame, which turns a table of card fields and rows into a game definition, a card
 * file and an optional picture archive. `Make` and `Refuse` wrap MakeGame and check for success or
 * refusal. `WrittenGame` writes the result to a scratch folder, loads it through TPlugin and runs
 * CheckGameDefinition on it. So most tests check both the in-memory report and what a loaded
 * plugin actually sees. The default options are a name, no key fields and no text fields, in that
 * order, as the refusal cases show.
 */
#include "authoring/GameMaker.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "authoring/GameCheck.h"
#include "cards/CardParams.h"
#include "common/CodePage.h"
#include "common/Text.h"
#include "gamedef/Plugin.h"

namespace {

using Texts = std::vector<std::u16string>;
using Rows = std::vector<Texts>;

// Records a test failure with MakeGame's message when it refuses, but still returns whatever
// `game` holds so the calling test can go on.
TGame Make(TCardTable table, const TGameOptions& options = {u"Test", {}, {}}) {
  TGame game;
  const auto error = MakeGame(std::move(table), options, game);
  EXPECT_FALSE(error) << ToUtf8(error ? error->message : u"");
  return game;
}

// Returns a default-constructed error when MakeGame unexpectedly succeeds, so later checks on
// `message` or `wrongCall` fail against empty values rather than crash.
TGameError Refuse(TCardTable table, const TGameOptions& options = {u"Test", {}, {}}) {
  TGame game;
  const auto error = MakeGame(std::move(table), options, game);
  EXPECT_TRUE(error);
  return error.value_or(TGameError{});
}

// The two files in a scratch folder, loaded as the window loads a game, and
// what the checker finds in them.
class WrittenGame {
 public:
  // `plugin` is built from `folder.Path("")`, so `folder` must be declared before `plugin` to be
  // constructed first. The card file is written before the definition that names it, because
  // `Load` reads both.
  explicit WrittenGame(const TGame& game) : plugin(folder.Path("")) {
    folder.Write(game.cardFileName, game.cardData);
    const std::u16string definition = folder.Write(game.definitionFileName, game.definition);
    loaded = plugin.Load(definition);
    // Each finding ends with a newline, so an empty `findings` means the checker reported nothing.
    for (const TFinding& finding : CheckGameDefinition(definition)) findings += ToUtf8(finding.message) + "\n";
  }

  // Declaration order matters here: the constructor's initializer list uses `folder` when building
  // `plugin`.
  TempFolder folder;
  TPlugin plugin;
  bool loaded = false;
  std::string findings;
};

// Looks up a parameter by key in the report and returns -100 when no parameter has that key.
int32_t TypeOf(const TGameReport& report, std::u16string_view key) {
  for (const TGameParam& param : report.params) {
    if (param.key == key) return param.type;
  }
  return -100;
}

// Joins each matching section's keys with WriteCommaList into one text, in section order, so a
// multi-key column shows as a single entry.
Texts Keys(const TSectionList& sections, bool visible) {
  Texts keys;
  for (int32_t i = 0; i < sections.Count(); ++i) {
    if (sections.Item(i)->Visible() == visible) keys.push_back(WriteCommaList(sections.Item(i)->Keys()));
  }
  return keys;
}

// Card numbers 1..n beside one field, so that the field's kind alone is tested.
TCardTable Numbered(std::u16string_view field, const Texts& values) {
  // Starts with no rows; the field under test is always the second column, after "No".
  TCardTable table{{u"No", std::u16string(field)}, {}};
  // Row i gets card number i+1, so "No" is unique and becomes the key, leaving the tested field
  // free of key handling.
  for (std::size_t i = 0; i < values.size(); ++i) table.rows.push_back({IntToText(int64_t(i) + 1), values[i]});
  return table;
}

// Cycles v0..v(distinct-1); for example, Repeated(100, 32) yields 100 values with 32 distinct
// ones, each used three or four times.
Texts Repeated(std::size_t cards, std::size_t distinct) {
  Texts values;
  for (std::size_t i = 0; i < cards; ++i) values.push_back(u"v" + IntToText(int64_t(i % distinct)));
  return values;
}

// ---- kinds ----

TEST(GameMaker, InfersEachFieldsKind) {
  const std::u16string kLong(22, u'a');  // wider than 150 pixels
  struct Case {
    const char* what;
    Texts values;
    int32_t type;
  };
  // The choice cases fold letter case: Red/Blue/red/BLUE/Red/Green is 3 distinct values among 6
  // cards, so it becomes a choice. Meanwhile a,b,c,d,a,b is 4 among 6, which is more than half, so
  // it stays text. Among 100 cards, 32 distinct values is the last count that still gives a
  // choice.
  const std::vector<Case> cases = {
      {"signed whole numbers, some empty", {u"1", u"-2", u"+3", u"", u"10"}, TCardParamItem::kRange},
      {"a decimal is no whole number", {u"1.5", u"2", u"3", u"4", u"5"}, TCardParamItem::kText},
      {"ten digits go beyond the range search", {u"1234567890", u"1", u"2", u"3"}, TCardParamItem::kText},
      {"full-width digits", {u"１", u"２", u"３"}, TCardParamItem::kText},
      {"no value at all", {u"", u"", u""}, TCardParamItem::kText},
      {"few values, letter case ignored", {u"Red", u"Blue", u"red", u"BLUE", u"Red", u"Green"}, TCardParamItem::kChoice},
      {"more values than half the cards", {u"a", u"b", u"c", u"d", u"a", u"b"}, TCardParamItem::kText},
      {"long values are searched as text", {kLong, kLong, kLong, kLong, u"b", u"b"}, TCardParamItem::kText},
      {"one card", {u"x"}, TCardParamItem::kText},
      {"32 values among many cards", Repeated(100, 32), TCardParamItem::kChoice},
      {"33 values among many cards", Repeated(100, 33), TCardParamItem::kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh table with the values under field "F".
    EXPECT_EQ(TypeOf(Make(Numbered(u"F", c.values)).report, u"F"), c.type);
  }
}

TEST(GameMaker, WidthsFollowTheTypicalValue) {
  struct Case {
    Texts values;
    int32_t width;
  };
  const std::vector<Case> cases = {
      {{u"ab", u"cd"}, 40},                                                    // never below 40
      {{u"0123456789", u"0123456789", u"x"}, 78},                              // ten narrow characters and the margin
      {{u"あいうえお", u"あいうえお", u"x"}, 73},                               // five wide ones
      {{u"x", u"x", u"x", u"x", u"x", u"x", u"x", u"x", u"x", std::u16string(100, u'x')}, 40},  // one in ten is not typical
      {{std::u16string(100, u'x'), std::u16string(100, u'x')}, 300},          // never beyond 300
  };
  for (const Case& c : cases) {
    const TGame game = Make(Numbered(u"F", c.values));
    // `params[1]` is "F", because `params[0]` is the "No" field. With three values, two of ten
    // digits make the long value typical; with ten values, the single 100-character one does not.
    EXPECT_EQ(game.report.params[1].width, c.width) << ToUtf8(c.values[0]);
  }
}

// ---- the card key ----

TEST(GameMaker, FindsTheCardKey) {
  struct Case {
    const char* what;
    TCardTable table;
    std::u16string key;
    TKeyOrigin origin;
    Texts keyFields;
    std::u16string firstKey;  // the first card's key
  };
  // The cases rank key sources. First comes a single unique field with no empty value, and those
  // without blanks win. Next is a unique field with blanks, whose blanks (tab included) become
  // underscores under a new "Id" key. Then combinations of two and then three fields, joined by
  // "-", with blank-free fields preferred. An input field "id" makes the new key "Id_2". Values of
  // 128 characters rule a field out.
  const std::vector<Case> cases = {
      {"the first unique field", {{u"Kind", u"No", u"Code"}, {{u"A", u"1", u"x"}, {u"A", u"2", u"y"}}},
       u"No", TKeyOrigin::kUniqueField, {u"No"}, u"1"},
      {"a field with an empty value is passed over", {{u"No", u"Code"}, {{u"1", u"x"}, {u"", u"y"}}},
       u"Code", TKeyOrigin::kUniqueField, {u"Code"}, u"x"},
      {"a field without blanks comes first", {{u"Name", u"Code"}, {{u"Fire Dragon", u"x"}, {u"Ice Dragon", u"y"}}},
       u"Code", TKeyOrigin::kUniqueField, {u"Code"}, u"x"},
      {"blanks become one word", {{u"Name", u"Cost"}, {{u"Fire Dragon", u"1"}, {u"Ice\tDragon", u"1"}}},
       u"Id", TKeyOrigin::kOneWord, {u"Name"}, u"Fire_Dragon"},
      {"two fields together", {{u"Set", u"Number"}, {{u"A", u"1"}, {u"A", u"2"}, {u"B", u"1"}}},
       u"Id", TKeyOrigin::kCombination, {u"Set", u"Number"}, u"A-1"},
      {"fields without blanks together before one with blanks",
       {{u"Name", u"Set", u"Number"}, {{u"Fire Dragon", u"A", u"1"}, {u"Ice Dragon", u"A", u"2"}, {u"Bolt", u"B", u"1"}}},
       u"Id", TKeyOrigin::kCombination, {u"Set", u"Number"}, u"A-1"},
      {"three fields together",
       {{u"Set", u"Number", u"Foil"}, {{u"A", u"1", u"n"}, {u"A", u"1", u"y"}, {u"A", u"2", u"n"}, {u"B", u"1", u"n"}}},
       u"Id", TKeyOrigin::kCombination, {u"Set", u"Number", u"Foil"}, u"A-1-n"},
      {"an Id field of the input keeps its key", {{u"id", u"Number"}, {{u"A", u"1"}, {u"A", u"2"}, {u"B", u"1"}}},
       u"Id_2", TKeyOrigin::kCombination, {u"id", u"Number"}, u"A-1"},
      {"keys longer than deck files keep are passed over",
       {{u"Long", u"Code"}, {{std::u16string(128, u'x'), u"a"}, {std::u16string(128, u'y'), u"b"}}},
       u"Code", TKeyOrigin::kUniqueField, {u"Code"}, u"a"},
  };
  // Every case is checked twice: in the report, and in the plugin after writing and loading the
  // files.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TGame game = Make(c.table);
    EXPECT_EQ(game.report.uniqueKey, c.key);
    EXPECT_EQ(game.report.keyOrigin, c.origin);
    EXPECT_EQ(game.report.keyFields, c.keyFields);
    WrittenGame written(game);
    ASSERT_TRUE(written.loaded);
    EXPECT_EQ(written.plugin.UniqueKey(), c.key);
    // Every row must become a card, so key making may drop no row.
    EXPECT_EQ(written.plugin.Cards().Count(), c.table.rows.size());
    EXPECT_NE(written.plugin.Cards().Find(c.firstKey), nullptr);
    // A made key is the first parameter and the card list's first column.
    EXPECT_EQ(written.plugin.CardSections().Item(0)->Keys(), Texts{c.key});
    // A unique field is already a parameter. Only a made key is added in front of the other
    // parameters.
    if (c.origin != TKeyOrigin::kUniqueField) {
      EXPECT_EQ(written.plugin.Params().Item(0)->Key(), c.key);
    }
  }
}

// Two given key fields produce a joined "Id" key with origin kGiven, whose values look like "B-1".
// A single given field is used as the key directly.
TEST(GameMaker, TakesTheKeyItIsGiven) {
  const TCardTable table{{u"Set", u"Number", u"Name"}, {{u"A", u"1", u"Bolt"}, {u"A", u"2", u"Bolt"}, {u"B", u"1", u"Shock"}}};
  const TGame joined = Make(table, {u"Test", {u"Set", u"Number"}, {}});
  EXPECT_EQ(joined.report.uniqueKey, u"Id");
  EXPECT_EQ(joined.report.keyOrigin, TKeyOrigin::kGiven);
  WrittenGame written(joined);
  EXPECT_NE(written.plugin.Cards().Find(u"B-1"), nullptr);

  const TGame one = Make({{u"No", u"Name"}, {{u"1", u"A"}, {u"2", u"B"}}}, {u"Test", {u"Name"}, {}});
  EXPECT_EQ(one.report.uniqueKey, u"Name");
}

// In this table, Name repeats "Bolt" and Set is empty on card 2, so no automatic key exists
// either.
TEST(GameMaker, RefusesAKeyThatDoesNotIdentifyEveryCard) {
  const TCardTable table{{u"Set", u"Name"}, {{u"A", u"Bolt"}, {u"", u"Bolt"}}};
  const TGameError duplicate = Refuse(table, {u"Test", {u"Name"}, {}});
  EXPECT_FALSE(duplicate.wrongCall);
  // Card numbers in the message count from 1 in row order.
  EXPECT_EQ(duplicate.message, u"the key does not identify every card: card 1 and card 2 have the same key \"Bolt\"");
  const TGameError empty = Refuse(table, {u"Test", {u"Set"}, {}});
  EXPECT_EQ(empty.message, u"the key does not identify every card: card 2 has no value for \"Set\"");
  // With no key given and none found, the refusal is not a wrong call. Its message points to the
  // `--key` option instead.
  const TGameError none = Refuse(table);
  EXPECT_FALSE(none.wrongCall);
  EXPECT_NE(none.message.find(u"--key"), std::u16string::npos);
}

// ---- options and the table as a whole ----

TEST(GameMaker, RefusesWhatMakesNoGame) {
  // `wrongCall` separates faults in the options (true) from a table that cannot make a game
  // (false).
  struct Case {
    const char* what;
    TCardTable table;
    TGameOptions options;
    bool wrongCall;
  };
  const TCardTable cards{{u"No", u"Text"}, {{u"1", u"a"}, {u"2", u"b"}}};
  const std::vector<Case> cases = {
      {"no name", cards, {u" \r\n", {}, {}}, true},
      {"a key field that is not there", cards, {u"Test", {u"Nope"}, {}}, true},
      {"a text field that is not there", cards, {u"Test", {}, {u"Text", u"Nope"}}, true},
      {"no fields", {{}, {{u"1"}}}, {u"Test", {}, {}}, false},
      {"no cards", {{u"No"}, {}}, {u"Test", {}, {}}, false},
      {"only empty rows", {{u"No"}, {{u""}, {u" "}}}, {u"Test", {}, {}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Refuse(c.table, c.options).wrongCall, c.wrongCall);
  }
}

TEST(GameMaker, LeavesOutEmptyRows) {
  // Both a row of an empty and a blank value and a row with no values at all are dropped and
  // counted in `emptyRows`.
  const TGame game = Make({{u"No", u"Name"}, {{u"1", u"a"}, {u"", u" "}, {}, {u"2", u"b"}}});
  EXPECT_EQ(game.report.cards, 2u);
  EXPECT_EQ(game.report.emptyRows, 2u);
  EXPECT_EQ(WrittenGame(game).plugin.Cards().Count(), 2u);
}

TEST(GameMaker, ChoosesTheTextKey) {
  const TCardTable table{{u"No", u"Name", u"Rules", u"Flavor"},
                         {{u"1", u"Bolt", u"Deal 3 damage to any target.", u"Zap."}, {u"2", u"Shock", u"Deal 2.", u"Zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"}}};
  // With no text field given, Rules is expected even though Flavor holds the single longest value.
  const TGame longest = Make(table);
  EXPECT_EQ(longest.report.textKey, Texts{u"Rules"});
  EXPECT_FALSE(longest.report.textGiven);
  const TGame given = Make(table, {u"Test", {}, {u"Flavor", u"Rules"}});
  // Given text fields keep the order they were given in, not the table's order.
  EXPECT_EQ(given.report.textKey, (Texts{u"Flavor", u"Rules"}));
  WrittenGame written(given);
  EXPECT_EQ(written.plugin.TextKey(), (Texts{u"Flavor", u"Rules"}));
  // CardText puts each text field's value on its own line in TextKey order, each ending with "\n".
  EXPECT_EQ(written.plugin.CardText(*written.plugin.Cards().Find(u"1")), u"Zap.\nDeal 3 damage to any target.\n");
}

// ---- pictures ----

TEST(GameMaker, GivesTheCardsTheirPictures) {
  // The key is made of Set and Number; the table's own "Image" field moves aside.
  const TCardTable table{{u"Set", u"Number", u"Name", u"Image"},
                         {{u"A", u"1", u"Bolt", u"x.png"}, {u"A", u"2", u"Bear", u"x.png"}, {u"B", u"1", u"Bolt", u"x.png"}}};
  // Captures the values MakeGame passes to the picture finder.
  Texts asked;
  // An empty field name asks for pictures by card key. The finder returns one file name per value,
  // with an empty name meaning no picture.
  const TPictureOptions byKey{u"", [&](const Texts& values) {
                                asked = values;
                                return Texts{u"A-1.jpg", u"", u"B-1.jpg"};
                              }};
  TGame game;
  // MakeGame returns an error only on refusal, so a false result means success.
  ASSERT_FALSE(MakeGame(table, {u"Test", {}, {}}, game, byKey));
  EXPECT_EQ(asked, (Texts{u"A-1", u"A-2", u"B-1"}));
  // The archive name is the file stem followed by "-images.zip".
  EXPECT_EQ(game.imageFileName, "Test-images.zip");
  WrittenGame written(game);
  ASSERT_TRUE(written.loaded);
  EXPECT_EQ(written.plugin.Image(), u"Test-images.zip");
  const TCardListReference& cards = written.plugin.Cards();
  // Found pictures go into an "Image" value. A card whose finder result was empty keeps an empty
  // value.
  EXPECT_EQ(cards.Find(u"A-1")->Value(u"Image"), u"A-1.jpg");
  EXPECT_EQ(cards.Find(u"A-2")->Value(u"Image"), u"");
  EXPECT_EQ(cards.Find(u"B-1")->Value(u"Image"), u"B-1.jpg");
  // The table's own "Image" column survives under the key "Image_2", and "Image" itself is not
  // offered as a parameter.
  EXPECT_EQ(cards.Find(u"A-1")->Value(u"Image_2"), u"x.png");
  EXPECT_EQ(written.plugin.Params().Find(u"Image"), nullptr);

  // Another field's values, by the table's name or by its key.
  for (const std::u16string field : {u"Name", u"Image", u"Image_2"}) {
    SCOPED_TRACE(ToUtf8(field));
    asked.clear();
    ASSERT_FALSE(MakeGame(table, {u"Test", {}, {}}, game, {field, byKey.find}));
    EXPECT_EQ(asked, field == u"Name" ? (Texts{u"Bolt", u"Bear", u"Bolt"}) : Texts(3, u"x.png"));
  }
  // An unknown picture field is a wrong call and is named in the message.
  const auto refused = MakeGame(table, {u"Test", {}, {}}, game, {u"Nope", byKey.find});
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->wrongCall);
  EXPECT_EQ(refused->message, u"the card list has no field \"Nope\" for the pictures");

  // No picture found: no archive.
  ASSERT_FALSE(MakeGame(table, {u"Test", {}, {}}, game, {u"", [](const Texts& values) { return Texts(values.size()); }}));
  EXPECT_EQ(game.imageFileName, "");
  WrittenGame without(game);
  EXPECT_EQ(without.plugin.Image(), u"");
  EXPECT_EQ(without.findings, "");
}

// ---- values and names that the files cannot carry as they are ----

TEST(GameMaker, MakesValuesFitTheFiles) {
  struct Case {
    const char* what;
    std::u16string value;
    std::u16string stored;
    std::size_t replaced;
    std::size_t escaped;
    std::size_t cut;
  };
  // At two bytes each, 1020 wide characters fill 2040 bytes. A 1021st would exceed the 2041 bytes
  // that 3000 narrow characters are cut to.
  const std::u16string longWide(3000, u'あ');
  // 2039 characters plus "<br>" would take 2043 bytes, more than the 2041 allowed, so the cut
  // falls before the break rather than inside it.
  const std::u16string breakAtEnd = std::u16string(2039, u'x') + u"\nyy";
  // The counts tell what happened to a value. `replaced` counts characters stored as 〓, `escaped`
  // counts those turned into full-width forms, and `cut` counts shortened values.
  const std::vector<Case> cases = {
      {"line breaks of every kind", u"a\r\nb\nc\rd", u"a<br>b<br>c<br>d", 0, 0, 0},
      {"angle brackets", u"1 < 2 > 0", u"1 ＜ 2 ＞ 0", 0, 2, 0},
      {"a character outside the code page, a surrogate pair", u"😀x한", u"〓x〓", 2, 0, 0},
      {"a control character", u"a\x01" u"b\tc", u"a〓b\tc", 1, 0, 0},
      {"blanks and line breaks around", u" \t padded \r\n", u"padded", 0, 0, 0},
      {"a leading equals sign", u"=5", u"＝5", 0, 1, 0},
      {"characters the code page holds", u"Ω①ｶ～", u"Ω①ｶ～", 0, 0, 0},
      {"their JIS names", u"Elf \u2014 \u301C\u2016\u2212\u00A2\u00A3\u00AC\u00A0x", u"Elf ― ～∥－￠￡￢ x", 0, 0, 0},
      {"too long for one card line", std::u16string(3000, u'x'), std::u16string(2041, u'x'), 0, 0, 1},
      {"wide characters take two bytes", longWide, longWide.substr(0, 1020), 0, 0, 1},
      {"never cut inside a line break", breakAtEnd, std::u16string(2039, u'x'), 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One card with the tested value under "Text", keyed "1" by the unique "No" field.
    const TGame game = Make({{u"No", u"Text"}, {{u"1", c.value}}});
    EXPECT_EQ(game.report.replacedCharacters, c.replaced);
    EXPECT_EQ(game.report.escapedCharacters, c.escaped);
    EXPECT_EQ(game.report.cutValues, c.cut);
    WrittenGame written(game);
    // An empty finding list shows that the checker accepts each stored form.
    EXPECT_EQ(written.findings, "");
    ASSERT_EQ(written.plugin.Cards().Count(), 1u);
    EXPECT_EQ(written.plugin.Cards().Find(u"1")->Value(u"Text"), c.stored);
  }
}

TEST(GameMaker, MakesFieldNamesIntoKeys) {
  struct Case {
    std::u16string field;
    std::u16string key;
    std::u16string name;
  };
  // Keys turn blanks, punctuation and line breaks into underscores and trim the ends, while names
  // keep most characters. The empty field is the 11th column, hence "Field11". "name" clashes with
  // "Name" regardless of case, so it becomes "name_2". Only the key is cut to 64 characters.
  const std::vector<Case> cases = {
      {u"Card Name", u"Card_Name", u"Card Name"},
      {u" Cost ", u"Cost", u"Cost"},
      {u"a=b,c", u"a_b_c", u"a=b,c"},
      {u"[Set]", u"_Set_", u"[Set]"},
      {u"\"Quoted\"", u"_Quoted_", u"Quoted"},
      {u"\"\"", u"__", u"__"},
      {u"line\nbreak", u"line_break", u"line break"},
      {u"😀", u"_", u"〓"},
      {u"", u"Field11", u"Field11"},
      {u"name", u"name_2", u"name"},
      {std::u16string(80, u'k'), std::u16string(64, u'k'), std::u16string(80, u'k')},
  };
  // "No" and "Name" come first, so the cases start at parameter index 2, and "No" stays the key
  // with no parameter made for one.
  TCardTable table{{u"No", u"Name"}, {{u"1", u"Alpha"}}};
  for (const Case& c : cases) {
    table.fields.push_back(c.field);
    table.rows[0].push_back(u"v");
  }
  const TGame game = Make(table);
  WrittenGame written(game);
  // One parameter per field confirms that no key parameter was added.
  ASSERT_EQ(written.plugin.Params().Count(), static_cast<int32_t>(table.fields.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(ToUtf8(cases[i].field));
    const TCardParamItem& param = *written.plugin.Params().Item(static_cast<int32_t>(i) + 2);
    EXPECT_EQ(param.Key(), cases[i].key);
    EXPECT_EQ(param.Name(), cases[i].name);
    EXPECT_EQ(written.plugin.Cards().Find(u"1")->Value(cases[i].key), u"v");
  }
}

// ---- the written game ----

TEST(GameMaker, ShowsShortFieldsAndHidesTheRest) {
  TCardTable table{{u"No", u"Card Name", u"Cost", u"Type", u"Power", u"Text"}, {}};
  for (int i = 0; i < 20; ++i) {
    table.rows.push_back({IntToText(i + 1), u"Creature number " + IntToText(i), IntToText(i % 7), i % 2 ? u"Unit" : u"Spell",
                          IntToText(i % 4 * 100), u"When this enters, draw a card and then discard a card at random."});
  }
  // Eight extra columns are added so that the card list has more short fields than it shows.
  for (int f = 0; f < 8; ++f) {
    table.fields.push_back(u"Extra" + IntToText(f));
    for (Texts& row : table.rows) row.push_back(u"x");
  }
  WrittenGame written(Make(table));
  const TPlugin& plugin = written.plugin;
  // Nine short columns stay visible: the five short ones plus Extra0 to Extra3. The long Text
  // column and the remaining extras are hidden.
  EXPECT_EQ(Keys(plugin.CardSections(), true),
            (Texts{u"No", u"Card_Name", u"Cost", u"Type", u"Power", u"Extra0", u"Extra1", u"Extra2", u"Extra3"}));
  EXPECT_EQ(Keys(plugin.CardSections(), false), (Texts{u"Text", u"Extra4", u"Extra5", u"Extra6", u"Extra7"}));
  // A section shows the field's original name, while its key carries the underscore.
  EXPECT_EQ(plugin.CardSections().Item(1)->Name(), u"Card Name");
  // The name, then numbers before other short fields.
  EXPECT_EQ(Keys(plugin.DeckSections(), true), (Texts{u"Card_Name", u"Cost", u"Power"}));
  EXPECT_EQ(Keys(plugin.DeckSections(), false), Texts{});

  // The fields that make the card key tell little about a card in a deck.
  WrittenGame joined(Make({{u"Set", u"Number", u"Title", u"Cost", u"Rules"},
                           {{u"A", u"1", u"Bolt", u"1", u"Deal 3."}, {u"A", u"2", u"Bolt", u"1", u"Deal 3."}, {u"B", u"1", u"Bear", u"2", u""}}}));
  // Set and Number make the key here, so neither appears in the deck list.
  EXPECT_EQ(Keys(joined.plugin.DeckSections(), true), (Texts{u"Title", u"Cost"}));

  // The name comes second wherever it stands; fields that few cards have are
  // hidden, and numbers that tell the cards apart stay out of the deck list.
  TCardTable printed{{u"id", u"artist", u"multiverseid", u"loyalty", u"name", u"cmc", u"text"}, {}};
  for (int i = 0; i < 10; ++i) {
    printed.rows.push_back({u"h" + IntToText(i), u"Artist " + IntToText(i % 3), IntToText(1000 + i),
                            i == 0 ? u"3" : u"", u"Card " + IntToText(i / 2), IntToText(i % 4), u"Draw a card, then..."});
  }
  WrittenGame mtg(Make(printed));
  // "name" moves to second place after the key, and loyalty, set on one card in ten, is hidden.
  EXPECT_EQ(Keys(mtg.plugin.CardSections(), true), (Texts{u"id", u"name", u"artist", u"multiverseid", u"cmc"}));
  EXPECT_EQ(Keys(mtg.plugin.CardSections(), false), (Texts{u"loyalty", u"text"}));
  // multiverseid tells every card apart, so it stays out of the deck list, while cmc and artist
  // remain.
  EXPECT_EQ(Keys(mtg.plugin.DeckSections(), true), (Texts{u"name", u"cmc", u"artist"}));
}

TEST(GameMaker, WritesAGameThatLoadsWithEveryCard) {
  TCardTable table{{u"No", u"Name", u"Color", u"Cost", u"Text"}, {}};
  const Texts colors{u"Red", u"Blue", u"Green", u"白", u"黒"};
  // Keys like "S1-1000" are not numbers, and the Text value is one shared two-line text or empty.
  for (int i = 0; i < 300; ++i) {
    table.rows.push_back({u"S1-" + IntToText(1000 + i), u"カード" + IntToText(i), colors[i % 5], IntToText(i % 10),
                          i % 3 ? u"Line one\nline two" : u""});
  }
  const TGame game = Make(table, {u"My Game: 2nd edition", {}, {}});
  // The colon and blanks collapse into single underscores in the file stem.
  EXPECT_EQ(game.definitionFileName, "My_Game_2nd_edition.ini");
  EXPECT_EQ(game.cardFileName, "My_Game_2nd_edition-cards.txt");
  // Code page 932 with CR LF line ends.
  EXPECT_EQ(game.definition.rfind("[System]\r\nName=My Game: 2nd edition\r\nUniqueKey=No\r\nTextKey=Text\r\n"
                                  "CardList=My_Game_2nd_edition-cards.txt\r\n", 0), 0u);
  // Checks that every LF in both files is preceded by a CR, so no bare line break slips through.
  for (const std::string* bytes : {&game.definition, &game.cardData}) {
    for (std::size_t at = bytes->find('\n'); at != std::string::npos; at = bytes->find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && (*bytes)[at - 1] == '\r');
    }
  }
  // The card file is compared byte for byte in code page 932 and holds one "key=value" line per
  // field.
  EXPECT_NE(game.cardData.find(ToCp932(u"Name=カード0\r\n")), std::string::npos);

  WrittenGame written(game);
  ASSERT_TRUE(written.loaded);
  EXPECT_EQ(written.findings, "");
  const TPlugin& plugin = written.plugin;
  EXPECT_EQ(plugin.Name(), u"My Game: 2nd edition");
  EXPECT_EQ(plugin.Cards().Count(), 300u);
  for (const Texts& row : table.rows) {
    const TCardItem* card = plugin.Cards().Find(row[0]);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Value(u"Color"), row[2]);
    EXPECT_EQ(card->Value(u"Text"), row[4].empty() ? u"" : u"Line one<br>line two");
  }
  // The expected types follow the earlier rules. No and Name have 300 distinct values each, so
  // they are text. Color has 5 values and is a choice, Cost holds whole numbers and is a range,
  // and Text has only two distinct values, so it is a choice.
  ASSERT_EQ(plugin.Params().Count(), 5);
  const std::vector<int32_t> types{TCardParamItem::kText, TCardParamItem::kText, TCardParamItem::kChoice,
                                   TCardParamItem::kRange, TCardParamItem::kChoice};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(plugin.Params().Item(i)->Type(), types[i]) << i;
  EXPECT_EQ(plugin.Params().Find(u"Color")->Values().size(), 5u);
  // Every column shows parameters.
  for (const TSectionList* sections : {&plugin.CardSections(), &plugin.DeckSections()}) {
    for (int32_t i = 0; i < sections->Count(); ++i) {
      for (const std::u16string& key : sections->Item(i)->Keys()) EXPECT_NE(plugin.Params().Find(key), nullptr);
    }
  }
  // The written game holds two deck layers, Main and Side, with the limits checked below.
  ASSERT_EQ(plugin.Deck().LayerCount(), 2);
  EXPECT_EQ(plugin.Deck().Layer(0).Name(), u"Main");
  EXPECT_EQ(plugin.Deck().Layer(0).TotalLimit(), 60);
  EXPECT_EQ(plugin.Deck().Layer(0).ItemLimit(), 4);
  EXPECT_EQ(plugin.Deck().Layer(1).Name(), u"Side");
  EXPECT_EQ(plugin.Deck().Layer(1).TotalLimit(), 15);
}

TEST(GameMaker, FileStemsAreSafeNames) {
  // Non-ASCII-only names fall back to "game". Leading dashes and dots are dropped, and runs of
  // blanks, slashes and other symbols become one underscore. Stems are cut to 64 characters.
  const std::vector<std::pair<std::u16string, std::string>> cases = {
      {u"Sample", "Sample"},          {u"My Game!", "My_Game"},   {u"晶霊譚", "game"},
      {u"--rm -rf", "rm_-rf"},        {u"../../etc/x", "etc_x"},  {u"a  /  b", "a_b"},
      {std::u16string(100, u'z'), std::string(64, 'z')},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(GameFileStem(name), stem) << ToUtf8(name);
}

}  // namespace
