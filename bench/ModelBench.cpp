// Times the model on a synthetic game, of 100,000 cards unless
// --cards N says otherwise. Before the benchmarks it prints the figures of the
// load that have goals (only these with --goals-only): the load and a search
// that finds nothing against the floor, and the heap of a loaded game against
// its card text. --write-game FOLDER writes the game into FOLDER instead.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "SyntheticGame.h"
#include "cards/CardData.h"
#include "cards/CardDataFormat.h"
#include "cards/CardListReference.h"
#include "cards/CardParams.h"
#include "common/CodePage.h"
#include "common/FilePath.h"
#include "common/SafeFile.h"
#include "common/Text.h"
#include "deck/Deck.h"
#include "deck/DrawOdds.h"
#include "deck/RecoveryJournal.h"
#include "deck/SampleHand.h"
#include "gamedef/Plugin.h"

namespace {

std::size_t gCards = 100000;

const SyntheticGame& Game() {
  static const SyntheticGame game = MakeSyntheticGame(gCards);
  return game;
}

// Bytes in use on the heap: unlike the resident size, it also counts memory
// that earlier benchmarks freed and this one takes again.
double HeapMiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The floor: reading the card data bytes and converting them to UTF-16, into
// buffers that are used again (the lowest floor: no fresh memory).
void ReadAndConvert(std::string& bytes, std::u16string& text) {
  for (const std::u16string& file : Game().cardFiles) {
    ReadWholeFile(file, bytes, kMaxCardDataFileSize);
    text.clear();
    AppendFromCp932(bytes, text);
    benchmark::DoNotOptimize(text.data());
  }
}

void ReadAndConvertCardBytes(benchmark::State& state) {
  Game();
  std::string bytes;
  std::u16string text;
  for (auto _ : state) ReadAndConvert(bytes, text);
}
BENCHMARK(ReadAndConvertCardBytes)->Unit(benchmark::kMillisecond);

void ReadBothCardDataFiles(benchmark::State& state) {
  Game();
  for (auto _ : state) {
    TCardParams params;
    params.Load(Game().definition);
    TCardListReference cards;
    for (const std::u16string& file : Game().cardFiles) ReadCardData(file, u"No", params, cards);
    benchmark::DoNotOptimize(cards.Count());
    state.PauseTiming();  // freeing the cards is not part of the reading
    cards.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(ReadBothCardDataFiles)->Unit(benchmark::kMillisecond);

// The whole game definition: System keys, schema, both card files, columns, layers.
void LoadGameDefinition(benchmark::State& state) {
  Game();
  for (auto _ : state) {
    auto plugin = std::make_unique<TPlugin>(Game().folder);
    plugin->Load(Game().definition);
    benchmark::DoNotOptimize(plugin->Cards().Count());
    state.PauseTiming();
    plugin.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadGameDefinition)->Unit(benchmark::kMillisecond);

// The load and the floor in turn, so that a machine whose speed drifts still
// gives a fair ratio of the two.
void LoadAgainstFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Game();
  Clock::duration load{};
  Clock::duration floor{};
  std::string bytes;
  std::u16string text;
  for (auto _ : state) {
    const auto start = Clock::now();
    ReadAndConvert(bytes, text);
    const auto middle = Clock::now();
    auto plugin = std::make_unique<TPlugin>(Game().folder);
    plugin->Load(Game().definition);
    const auto end = Clock::now();
    floor += middle - start;
    load += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
  }
  state.counters["ratio"] = std::chrono::duration<double>(load) / std::chrono::duration<double>(floor);
}
BENCHMARK(LoadAgainstFloor)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// Heap in use by a loaded game, against the UTF-16 size of all its keys and values.
void HeapOfALoadedGame(benchmark::State& state) {
  Game();
  const double before = HeapMiB();
  TPlugin plugin(Game().folder);
  for (auto _ : state) plugin.Load(Game().definition);
  const double heap = HeapMiB() - before;
  const double utf16 = static_cast<double>(Game().utf16Bytes) / (1024.0 * 1024.0);
  state.counters["cards"] = static_cast<double>(plugin.Cards().Count());
  state.counters["heap_MiB"] = heap;
  state.counters["utf16_MiB"] = utf16;
  state.counters["ratio"] = heap / utf16;
}
BENCHMARK(HeapOfALoadedGame)->Iterations(1)->Unit(benchmark::kMillisecond);

TPlugin& LoadedGame() {
  static TPlugin plugin(Game().folder);
  if (plugin.Name().empty()) plugin.Load(Game().definition);
  return plugin;
}

// What the window does after a load: every card, sorted by the first column.
void FillAndSortByFirstColumn(benchmark::State& state) {
  TPlugin& plugin = LoadedGame();
  for (auto _ : state) {
    plugin.FillAllCards();
    plugin.SortCardList(0, false);
  }
}
BENCHMARK(FillAndSortByFirstColumn)->Unit(benchmark::kMillisecond);

// A column of two keys (cost and power).
void SortByTwoKeyColumn(benchmark::State& state) {
  TPlugin& plugin = LoadedGame();
  plugin.FillAllCards();
  bool descending = false;
  for (auto _ : state) {
    plugin.SortCardList(2, descending);
    descending = !descending;
  }
}
BENCHMARK(SortByTwoKeyColumn)->Unit(benchmark::kMillisecond);

// A name text, a cost range and a colour choice, all ticked.
void SearchWithThreeCriteria(benchmark::State& state) {
  TPlugin& plugin = LoadedGame();
  plugin.Criteria().ResetAll();
  TSearchCriterion& name = *plugin.Criteria().Find(u"Name");
  name.ticked = true;
  name.text = u"竜";
  TSearchCriterion& cost = *plugin.Criteria().Find(u"Cost");
  cost.ticked = true;
  cost.lower = u"2";
  cost.upper = u"5";
  TSearchCriterion& color = *plugin.Criteria().Find(u"Color");
  color.ticked = true;
  color.choice = u"赤";
  for (auto _ : state) plugin.ApplySearch();
  state.counters["found"] = plugin.ListResult().Count();
  plugin.Criteria().ResetAll();
}
BENCHMARK(SearchWithThreeCriteria)->Unit(benchmark::kMillisecond);

// A query as a player types it, a word, a name with a text and a comparison,
// shown through the card list over every card, as after each key typed: at
// most 30 ms. "typical" keeps few cards by their colour first;
// "everyCardsText" keeps every card by its name and cost, so that the word is
// looked for in every card's columns and card text. No pass may allocate
// card by card.
void Query(benchmark::State& state, std::u16string_view text) {
  TPlugin& plugin = LoadedGame();
  plugin.FillAllCards();
  const TQueryParse parse = plugin.ParseQuery(text);
  if (parse.error) state.SkipWithError("the query cannot be read");
  plugin.SetQuery(parse.query);
  const std::size_t before = Allocations();
  for (auto _ : state) plugin.ApplyQuery();
  state.counters["found"] = plugin.ListResult().Count();
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(Allocations() - before), benchmark::Counter::kAvgIterations);
  plugin.ClearQuery();
}
BENCHMARK_CAPTURE(Query, typical, u"竜 Color:赤 Cost>=3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Query, everyCardsText, u"竜 Name:の Cost>=0")->Unit(benchmark::kMillisecond);

// Sorting by the names (digits after the text) and by cost and power, with
// code-unit order and with numbers compared as numbers.
void SortNumbersOrNot(benchmark::State& state) {
  TPlugin& plugin = LoadedGame();
  plugin.FillAllCards();
  plugin.SetNumericSort(state.range(1) != 0);
  bool descending = false;
  for (auto _ : state) {
    plugin.SortCardList(static_cast<int32_t>(state.range(0)), descending);
    descending = !descending;
  }
  plugin.SetNumericSort(false);
}
BENCHMARK(SortNumbersOrNot)
    ->ArgNames({"column", "numbers"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Typing in the card list: letters that no card's first column begins with,
// so that every row is looked at.
void FindCardByTyping(benchmark::State& state) {
  TPlugin& plugin = LoadedGame();
  plugin.FillAllCards();
  plugin.SortCardList(0, false);
  for (auto _ : state) benchmark::DoNotOptimize(plugin.FindCardRow(u"zz", 0));
}
BENCHMARK(FindCardByTyping)->Unit(benchmark::kMillisecond);

// A deck file of 1,000 card lines read and added under the limits (the layer keeps what its total limit allows).
void ReadADeckFileOfAThousandLines(benchmark::State& state) {
  TPlugin& plugin = LoadedGame();
  const TDeckLayer& layer = plugin.Deck().Layer(0);
  std::string text = "=" + ToUtf8(plugin.Name()) + "=\n[" + ToUtf8(layer.Name()) + "]\n";
  int32_t entries = 0;
  for (auto card = plugin.Cards().begin(); card != plugin.Cards().end() && entries < 1000; ++card, ++entries) {
    text += " 1\t" + ToUtf8(card->first) + "\n";
  }
  const std::u16string file = Game().folder + u"deck.txt";
  ReplaceFileContents(file, ToCp932(FromUtf8(text)));
  for (auto _ : state) benchmark::DoNotOptimize(plugin.LoadDeck(file));
  state.counters["entries"] = plugin.Deck().Layer(0).EntryCount();
}
BENCHMARK(ReadADeckFileOfAThousandLines)->Unit(benchmark::kMillisecond);

// The recovery journal of a deck of 1,000 entries, written whole as after a
// change (the window writes it a moment after the gesture, never during it).
void WriteTheJournalOfAThousandEntries(benchmark::State& state) {
  const std::u16string definition = Game().folder + u"journal-deck.ini";
  ReplaceFileContents(definition, "[DeckLayer00]\nName=Main\nTotalLimit=100000\nItemLimit=4\n");
  TDeckData deck;
  deck.Load(definition);
  for (int i = 0; i < 1000; ++i) deck.Layer(0).AddCopies(u"CARD-" + IntToText(i), 1 + i % 4);
  TRecoveryJournal journal(Game().folder, u"bench");
  for (auto _ : state) {
    benchmark::DoNotOptimize(journal.Write(RecoveryBytes(u"Game", u"/decks/deck.txt", RecoveryTime(), deck)));
  }
  journal.Remove();
}
BENCHMARK(WriteTheJournalOfAThousandEntries)->Unit(benchmark::kMillisecond);

// The search floor: every value of every card looked at once.
void ScanEveryValue(benchmark::State& state) {
  TPlugin& plugin = LoadedGame();
  for (auto _ : state) {
    std::size_t characters = 0;
    for (const auto& [key, card] : plugin.Cards()) {
      for (std::size_t i = 0; i < card.Count(); ++i) characters += card.ValueAt(i).size();
    }
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(ScanEveryValue)->Unit(benchmark::kMillisecond);

// A layer of `entries` cards of four copies each.
TDeckLayer Playsets(int32_t entries) {
  TDeckLayer layer(u"Main", INT32_MAX, 4);
  for (int32_t i = 0; i < entries; ++i) layer.AddCopies(u"CARD-" + IntToText(i), 4);
  return layer;
}

// A sample hand of seven from a sixty-card deck, shuffled anew each time.
void DealASampleHand(benchmark::State& state) {
  const TDeckLayer layer = Playsets(15);
  TSampleHand hand(layer, 7, 1);
  for (auto _ : state) {
    hand.NewHand();
    benchmark::DoNotOptimize(hand.Cards().data());
  }
}
BENCHMARK(DealASampleHand)->Unit(benchmark::kMicrosecond);

// The most cards a hand holds, dealt from a layer of two billion copies.
void DealTheLargestHand(benchmark::State& state) {
  TDeckLayer layer(u"Main", INT32_MAX, INT32_MAX);
  layer.AddCopies(u"A", 2'000'000'000);
  layer.AddCopies(u"B", INT32_MAX - 2'000'000'000);
  TSampleHand hand(layer, TSampleHand::kMaxCards, 1);
  for (auto _ : state) hand.NewHand();
}
BENCHMARK(DealTheLargestHand)->Unit(benchmark::kMillisecond);

// The odds of every entry of a layer, hand 7 and `draws` draws: a sixty-card
// deck, and a layer of 10,000 playsets.
void OddsOfEveryEntry(benchmark::State& state) {
  const TDeckLayer layer = Playsets(static_cast<int32_t>(state.range(0)));
  const TDrawOdds odds(layer.TotalCount(), 7, static_cast<int32_t>(state.range(1)), 1);
  for (auto _ : state) {
    for (const TDeckItem& entry : layer.Entries()) benchmark::DoNotOptimize(odds.Chances(entry.Count()));
  }
}
BENCHMARK(OddsOfEveryEntry)->Args({15, 5})->Args({15, 53})->Args({10'000, 5})->Args({10'000, 1000})
    ->Unit(benchmark::kMillisecond);

// The widest distribution a layer allows: a hand of a billion from 2^31 - 1
// cards with 1.1 billion copies, at least the most likely count.
void OddsOfTheLargestDeck(benchmark::State& state) {
  const TDrawOdds odds(INT32_MAX, 1'000'000'000, 0, 512'227'416);
  for (auto _ : state) benchmark::DoNotOptimize(odds.Chances(1'100'000'000));
}
BENCHMARK(OddsOfTheLargestDeck)->Unit(benchmark::kMillisecond);

using Seconds = std::chrono::duration<double>;

// The fastest of five runs: a machine's other work only ever slows a run down.
template <typename Run>
double Fastest(Run run) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, Seconds(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// What `velqorandis-cli cards GAMEDEF --text Name=ZZZZ` does: the load, then a
// search that finds nothing.
void LoadAndSearchNothing() {
  TPlugin plugin(Game().folder);
  plugin.Load(Game().definition);
  TSearchCriterion& name = *plugin.Criteria().Find(u"Name");
  name.ticked = true;
  name.text = u"ZZZZ";
  plugin.ApplySearch();
  if (plugin.ListResult().Count() != 0) std::abort();
}

void PrintGoals() {
  std::string bytes;
  std::u16string text;
  const double floor = Fastest([&] { ReadAndConvert(bytes, text); });
  const double load = Fastest(LoadAndSearchNothing);
  const double before = HeapMiB();
  double heap = 0;
  {
    TPlugin plugin(Game().folder);
    plugin.Load(Game().definition);
    heap = HeapMiB() - before;
  }
  const double utf16 = static_cast<double>(Game().utf16Bytes) / (1024.0 * 1024.0);
  std::printf("cards                                   %zu (card text %.0f MiB as UTF-16)\n", Game().cardCount, utf16);
  std::printf("floor: read and convert the card files  %.3f s\n", floor);
  std::printf("load, then a search finding nothing     %.3f s, %.1f x the floor (goal <= 3 x)\n", load, load / floor);
  std::printf("heap of the loaded game                 %.0f MiB, %.2f x the card text (goal <= 1.3 x)\n\n", heap,
              heap / utf16);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // --cards N is the program's own; the rest is Google Benchmark's.
  int kept = 1;
  bool goalsOnly = false;
  const char* writeGame = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cards") == 0 && i + 1 < argc) {
      gCards = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--goals-only") == 0) {
      goalsOnly = true;
    } else if (std::strcmp(argv[i], "--write-game") == 0 && i + 1 < argc) {
      writeGame = argv[++i];
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (writeGame != nullptr) {
    // For timing whole processes: the game's Plugin folder, kept.
    std::filesystem::copy(ToUtf8(Game().folder), writeGame, std::filesystem::copy_options::recursive);
    std::printf("%s/synthetic.ini: %zu cards\n", writeGame, Game().cardCount);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrintGoals();
  if (goalsOnly) return 0;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
