#include "authoring/GameCheck.h"

#include <algorithm>
#include <filesystem>

#include "authoring/CardDataCheck.h"
#include "cards/CardParams.h"
#include "cards/ImageArchive.h"
#include "cards/Sections.h"
#include "common/FilePath.h"
#include "common/SectionPattern.h"
#include "common/Text.h"
#include "deck/CardSize.h"
#include "deck/DeckRules.h"
#include "deck/ProxySheet.h"
#include "gamedef/GameFormat.h"
#include "gamedef/IniFile.h"
#include "gamedef/Plugin.h"
#include "gamedef/PluginList.h"

namespace {

using Severity = TFinding::Severity;

// ReportCutList looks only at sections end+1 to end+1000; for example, parameters that end at 5
// are checked against sections 6 to 1005, and a stray section beyond that goes unreported.
constexpr int32_t kLookAhead = 1000;    // numbered sections looked for past the end of a list
// Caps how many pictures the image finding names by example; the count in the message still covers
// every card.
constexpr std::size_t kNamedPictures = 5;

std::u16string Quoted(std::u16string_view text) { return u"\"" + std::u16string(text) + u"\""; }

// For kNoLayer, the message gives the valid range, from 0 to layerCount-1: with 3 layers it reads
// "its layers are 0 to 2", and with 0 layers "it has no layer". A kind outside the switch gives an
// empty message.
std::u16string RulesProblemText(const TDeckRulesProblem& problem, int32_t layerCount) {
  const std::u16string& key = problem.key;
  switch (problem.kind) {
    case TDeckRulesProblem::Kind::kUnknownKey:
      return Quoted(key) + u" is no deck rule, and is ignored; the rules are " + std::u16string(kCopyLimitKey) + u", " +
             std::u16string(kCopyLimitLayersKey) + u", " + std::u16string(kSameCardKey) + u", " +
             std::u16string(kMinCardsKey) + u"N, " + std::u16string(kExactCardsKey) + u"N (N a layer from 0), " +
             std::u16string(kHandSizeKey) + u" and " + std::u16string(kDrawsPerTurnKey);
    case TDeckRulesProblem::Kind::kUnreadable:
      // The copy-limit-layers key gets its own wording because, when it is ignored, every layer
      // counts together rather than falling back to a number.
      if (EqualsIgnoreCase(key, kCopyLimitLayersKey)) {
        return key + u" " + Quoted(problem.value) + u" is not a list of layer numbers from 0: it is ignored, and every "
               u"layer counts together";
      }
      return key + u" " + Quoted(problem.value) + u" is not a whole number of 0 or more: it is ignored";
    case TDeckRulesProblem::Kind::kNoLayer:
      return key + u" names the layer " + problem.value + u", which the deck does not have (" +
             (layerCount > 0 ? u"its layers are 0 to " + IntToText(layerCount - 1) : u"it has no layer") + u")";
    case TDeckRulesProblem::Kind::kNoParameter:
      return key + u" " + Quoted(problem.value) + u" names no parameter: it is ignored, and cards count by their card key";
  }
  return {};
}

std::u16string CardSizeProblemText(const TCardSizeProblem& problem) {
  const std::u16string& key = problem.key;
  switch (problem.kind) {
    case TCardSizeProblem::Kind::kUnknownKey:
      return Quoted(key) + u" is no print setting, and is ignored; the settings are " + std::u16string(kCardWidthKey) +
             u" and " + std::u16string(kCardHeightKey);
    // Any unreadable key other than the width key is described as the height, so the default it
    // names is the height default.
    case TCardSizeProblem::Kind::kUnreadable: {
      const bool width = EqualsIgnoreCase(key, kCardWidthKey);
      return key + u" " + Quoted(problem.value) + u" is not a size in millimetres from " +
             MillimetreText(kSmallestCardSide) + u" to " + MillimetreText(kLargestCardSide) +
             u" with one decimal at most (59 or 59.5): it is ignored, and cards print " +
             MillimetreText(width ? kDefaultCardWidth : kDefaultCardHeight) + (width ? u" mm wide" : u" mm high");
    }
  }
  return {};
}

// Holds a reference to the caller's file name, so the caller's string must outlive the check. The
// TIniFile is parsed from that file, and the plugin is built from its folder; Run must come before
// the findings are complete.
class DefinitionCheck {
 public:
  DefinitionCheck(const std::u16string& fileName, std::vector<TFinding>& findings)
      : fileName_(fileName), file_(fileName), findings_(findings), plugin_(FolderOf(fileName)) {}

  void Run() {
    CheckListing();
    // An empty UniqueKey stops the check at once, because the definition does not load without it.
    const std::u16string uniqueKey = file_.ReadString(u"System", u"UniqueKey", kDefaultUniqueKey);
    if (uniqueKey.empty()) {
      Add(u"UniqueKey", Severity::kError, u"UniqueKey is empty: the game definition does not load");
      return;
    }
    // A failed Load adds no finding of its own; the check returns without reading the parameters,
    // columns, layers, rules, card size, data files or images.
    if (!plugin_.Load(fileName_)) return;  // told above: no Name
    CheckParams();
    CheckSystemKeys();
    CheckColumns(u"CardListFormat", kCardListSections, plugin_.CardSections());
    CheckColumns(u"DeckListFormat", kDeckListSections, plugin_.DeckSections());
    CheckLayers();
    CheckDeckRules();
    CheckCardSize();
    // The card data files are checked against the unique key, with findings placed at the CardList
    // key's line in System.
    CheckCardDataFiles(CardDataFiles(fileName_, plugin_.CardList()),
                       {plugin_.UniqueKey(), fileName_, LineOf(u"CardList"), findings_});
    CheckImages();
  }

 private:
  // Where the System key stands, else the System section, else the first line.
  int32_t LineOf(std::u16string_view key) {
    if (const int32_t line = file_.LineOf(u"System", key)) return line;
    return std::max(1, file_.LineOf(u"System"));
  }
  void Add(std::u16string_view key, Severity severity, std::u16string message) {
    findings_.push_back({fileName_, LineOf(key), severity, std::move(message)});
  }
  // Clamps a line of 0 (not found) to 1, so every finding points at a real line.
  void AddAt(int32_t line, Severity severity, std::u16string message) {
    findings_.push_back({fileName_, std::max(1, line), severity, std::move(message)});
  }
  bool IsParameter(std::u16string_view key) const { return plugin_.Params().Find(key) != nullptr; }
  // Picks the wording of key warnings: a key that no card fills leaves a column or text empty, not
  // just unsearchable.
  bool SomeCardHas(std::u16string_view key) const {
    return std::any_of(plugin_.Cards().begin(), plugin_.Cards().end(),
                       [&](const auto& entry) { return !entry.second.Value(key).empty(); });
  }

  // What keeps the catalogue from listing the file, or from ever loading it.
  void CheckListing() {
    const std::u16string name = FileNameOf(fileName_);
    // The comparison is case-sensitive and covers the last four characters, so "GAME.INI" and
    // names shorter than four characters both get the error.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, u".ini") != 0) {
      AddAt(1, Severity::kError, u"the catalogue lists only files whose names end in \".ini\" exactly: this one is not listed");
    }
    const std::u16string gameName = file_.ReadString(u"System", u"Name", u"");
    if (gameName.empty()) {
      Add(u"Name", Severity::kError, u"System has no Name: the catalogue does not list this file");
      return;
    }
    // Scans the folder the way the catalogue does. If the first file carrying this game name is
    // another file, compared by file name only, that file shadows this one.
    TPluginList catalogue;
    catalogue.Scan(FolderOf(fileName_));
    const TPluginItem* first = catalogue.FindByName(gameName);
    if (first != nullptr && FileNameOf(first->FileName) != FileNameOf(fileName_)) {
      Add(u"Name", Severity::kError,
          u"the name " + Quoted(gameName) + u" is also the name of " + Quoted(FileNameOf(first->FileName)) +
              u", which comes first in the folder: only that one is ever loaded");
    }
  }

  // The parameters end at the first section that fails; sections after it are never read.
  void CheckParams() {
    const TCardParams& params = plugin_.Params();
    const auto names = *SectionPattern::Parse(kParamSections);
    for (int32_t i = 0; i < params.Count(); ++i) {
      const int32_t type = params.Item(i)->Type();
      // Types outside 0 to 3 warn; such a parameter is still kept in the list.
      if (type < 0 || type > 3) {
        AddAt(file_.LineOf(names.Format(i), u"Type"), Severity::kWarning,
              u"Type " + IntToText(type) + u" is no kind of search criterion (1 text, 2 number range, 3 choice, 0 none): "
              u"the parameter gets no search panel");
      }
      // Each parameter is compared, by exact key, with every earlier one; a third "Cost" after two
      // others adds two findings, one per earlier match.
      for (int32_t j = 0; j < i; ++j) {
        if (params.Item(j)->Key() == params.Item(i)->Key()) {
          AddAt(file_.LineOf(names.Format(i), u"Key"), Severity::kWarning,
                u"the key " + Quoted(params.Item(i)->Key()) + u" is the key of " + names.Format(j) +
                    u" too: lookups by key find only the first");
        }
      }
    }
    // The section just past the last parameter read; a Type equal to kEndOfList there marks a
    // deliberate end, so no cut list is reported.
    const std::u16string end = names.Format(params.Count());
    if (file_.ReadInteger(end, u"Type", 0) == TCardParamItem::kEndOfList) return;  // an end written on purpose
    ReportCutList(names, params.Count(), u"the parameters");
  }

  // A list of numbered sections that ends early while later sections exist.
  void ReportCutList(const SectionPattern& names, int32_t end, std::u16string_view what) {
    // Only the first later section found is reported, then the loop returns; when none exists
    // within the look-ahead, nothing is added.
    for (int32_t n = end + 1; n <= end + kLookAhead; ++n) {
      const int32_t later = file_.LineOf(names.Format(n));
      if (later == 0) continue;
      // When the end section exists, it is present but failed to read (a missing key), and the
      // finding goes there; otherwise the finding goes at the later section.
      const int32_t endLine = file_.LineOf(names.Format(end));
      AddAt(endLine > 0 ? endLine : later, Severity::kWarning,
            std::u16string(what) + u" end at " + names.Format(end) +
                (endLine > 0 ? u", which lacks a key they need" : u", which is missing") + u": " + names.Format(n) +
                u" and the sections after it are never read");
      return;
    }
  }

  void CheckSystemKeys() {
    // A UniqueKey that names no parameter is only a warning: cards are still found by it.
    if (!IsParameter(plugin_.UniqueKey())) {
      Add(u"UniqueKey", Severity::kWarning,
          u"UniqueKey " + Quoted(plugin_.UniqueKey()) + u" names no parameter: cards are found by it, but it cannot be "
          u"searched and gets no column of its own");
    }
    for (const std::u16string& key : plugin_.TextKey()) {
      if (!IsParameter(key)) {
        Add(u"TextKey", Severity::kWarning,
            u"TextKey " + Quoted(key) + u" names no parameter" +
                (SomeCardHas(key) ? u"" : u", and no card has a value for it: the card text stays empty there"));
      }
    }
  }

  void CheckColumns(std::u16string_view formatKey, std::u16string_view standard, const TSectionList& sections) {
    // The format falls back to the standard pattern; Parse returns nothing unless the text is one
    // integer conversion, and then no column is checked.
    const std::u16string format = file_.ReadString(u"System", formatKey, standard);
    const auto names = SectionPattern::Parse(format);
    if (!names) {
      Add(formatKey, Severity::kWarning,
          std::u16string(formatKey) + u" " + Quoted(format) + u" is not one integer conversion such as %02d: no column "
          u"section is read");
      return;
    }
    for (int32_t i = 0; i < sections.Count(); ++i) {
      const int32_t line = file_.LineOf(names->Format(i), u"Key");
      // The first numbered column section without a Key line ends the loop; any columns after it
      // are built from the parameters, not from sections.
      if (line == 0) break;  // the columns made from the parameters
      for (const std::u16string& key : sections.Item(i)->Keys()) {
        if (IsParameter(key)) continue;
        AddAt(line, Severity::kWarning,
              u"the column key " + Quoted(key) + u" names no parameter" +
                  (SomeCardHas(key) ? u": the column shows it, but it cannot be searched"
                                    : u", and no card has a value for it: the column stays empty there"));
      }
    }
  }

  void CheckLayers() {
    const TDeckData& deck = plugin_.Deck();
    const std::u16string format = file_.ReadString(u"System", u"DeckLayerFormat", kDeckLayerSections);
    const auto names = SectionPattern::Parse(format);
    if (!names) {
      Add(u"DeckLayerFormat", Severity::kWarning,
          u"DeckLayerFormat " + Quoted(format) + u" is not one integer conversion such as %02d: the deck has no layer");
      return;
    }
    // The finding is placed at the Name key, since no layer section exists to point at.
    if (deck.LayerCount() == 0) {
      Add(u"Name", Severity::kWarning, u"there is no deck layer (" + names->Format(0) + u"): nothing can be added to a deck");
    }
    // Computed once for all layers: any card with its own Limit keeps an ItemLimit of 0 or less
    // from being reported.
    const bool someCardLimit = std::any_of(plugin_.Cards().begin(), plugin_.Cards().end(),
                                           [](const auto& entry) { return CardLimit(entry.second) > 0; });
    for (int32_t i = 0; i < deck.LayerCount(); ++i) {
      const TDeckLayer& layer = deck.Layer(i);
      const std::u16string section = names->Format(i);
      // TotalLimit is checked first, and ItemLimit only when TotalLimit is positive, so a layer
      // gets at most one of the two warnings.
      if (layer.TotalLimit() <= 0) {
        AddAt(file_.LineOf(section, u"TotalLimit"), Severity::kWarning,
              u"TotalLimit " + IntToText(layer.TotalLimit()) + u" lets nothing be added to the layer " + Quoted(layer.Name()));
      } else if (layer.ItemLimit() <= 0 && !someCardLimit) {
        AddAt(file_.LineOf(section, u"ItemLimit"), Severity::kWarning,
              u"ItemLimit " + IntToText(layer.ItemLimit()) + u" lets no card be added to the layer " + Quoted(layer.Name()) +
                  u" (no card has a Limit of its own)");
      }
    }
    ReportCutList(*names, deck.LayerCount(), u"the deck layers");
  }

  // What of the deck rules the program leaves out, and layer sizes that no deck keeps.
  void CheckDeckRules() {
    const TDeckData& deck = plugin_.Deck();
    // The rules come back with problems and with per-layer minCards and exactCards, indexed below
    // by layer number up to LayerCount.
    const TDeckRulesRead read = ReadDeckRules(file_, deck.LayerCount(), plugin_.Params());
    for (const TDeckRulesProblem& problem : read.problems) {
      AddAt(KeyLineOf(kDeckRulesSection, problem.key), Severity::kWarning, RulesProblemText(problem, deck.LayerCount()));
    }
    for (int32_t i = 0; i < deck.LayerCount(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      CheckLayerSize(kMinCardsKey, read.rules.minCards[at], i);
      CheckLayerSize(kExactCardsKey, read.rules.exactCards[at], i);
    }
  }

  // Where the key stands in the section, else the section.
  int32_t KeyLineOf(std::u16string_view section, std::u16string_view key) {
    if (const int32_t line = file_.LineOf(section, key)) return line;
    return file_.LineOf(section);
  }

  void CheckLayerSize(std::u16string_view rule, std::optional<int32_t> size, int32_t layer) {
    const TDeckLayer& deckLayer = plugin_.Deck().Layer(layer);
    // A rule that is unset, or that asks for no more than TotalLimit, passes; a rule of 60 for a
    // layer with TotalLimit 50 is reported, because no deck can meet it.
    if (!size || *size <= deckLayer.TotalLimit()) return;
    const std::u16string key = std::u16string(rule) + IntToText(layer);
    AddAt(KeyLineOf(kDeckRulesSection, key), Severity::kWarning,
          key + u" " + IntToText(*size) + u" asks for more cards than TotalLimit " + IntToText(deckLayer.TotalLimit()) +
              u" lets the layer " + Quoted(deckLayer.Name()) + u" hold: no deck keeps the rule");
  }

  // What of the card size the program leaves out, and a card that no paper holds.
  void CheckCardSize() {
    const TCardSizeRead read = ReadCardSize(file_);
    for (const TCardSizeProblem& problem : read.problems) {
      AddAt(KeyLineOf(kPrintSection, problem.key), Severity::kWarning, CardSizeProblemText(problem));
    }
    std::u16string papers;
    // Make fails when the card cannot fit on the paper; with both failing, the text becomes "A4 or
    // on Letter", read inside "does not fit on … paper".
    if (!TProxySheet::Make(TPaper::kA4, read.size)) papers = u"A4";
    if (!TProxySheet::Make(TPaper::kLetter, read.size)) papers += papers.empty() ? u"Letter" : u" or on Letter";
    if (papers.empty()) return;
    AddAt(file_.LineOf(kPrintSection), Severity::kWarning,
          u"a card of " + MillimetreText(read.size.width) + u" × " + MillimetreText(read.size.height) +
              u" mm does not fit on " + papers + u" paper inside the printer's margin of " +
              MillimetreText(kPrinterMargin) + u" mm: no proxy sheet can be printed on it");
  }

  void CheckImages() {
    std::vector<TImageArchiveIndex> archives;
    // An archive that fails to open is popped at once, so archives holds only opened indexes, and
    // each failure adds its own warning.
    for (const std::u16string& archive : plugin_.ImageArchives()) {
      archives.emplace_back();
      if (!archives.back().Open(archive)) {
        archives.pop_back();
        Add(u"Image", Severity::kWarning, u"the image archive " + Quoted(archive) + u" is missing or is no zip archive");
      }
    }
    // With no archives listed, pictures are not checked. With archives listed but none opened,
    // every card that names a picture counts as missing.
    if (plugin_.ImageArchives().empty()) return;
    std::vector<std::u16string> missing;
    std::size_t count = 0;
    for (const auto& [key, card] : plugin_.Cards()) {
      // Cards with no Image value are skipped, and so is any picture that at least one opened
      // archive holds.
      const std::u16string picture = card.PlainValue(u"Image");
      if (picture.empty() ||
          std::any_of(archives.begin(), archives.end(), [&](const TImageArchiveIndex& a) { return a.Holds(picture); })) {
        continue;
      }
      // Every missing picture is counted, but only the first kNamedPictures are kept as examples,
      // each shown with its card key.
      if (++count <= kNamedPictures) missing.push_back(Quoted(picture) + u" (" + std::u16string(key) + u")");
    }
    if (count == 0) return;
    std::u16string named;
    for (const std::u16string& picture : missing) named += (named.empty() ? u"" : u", ") + picture;
    Add(u"Image", Severity::kWarning,
        IntToText(static_cast<int64_t>(count)) + u" cards name pictures that no image archive holds, such as " + named);
  }

  const std::u16string& fileName_;
  TIniFile file_;
  std::vector<TFinding>& findings_;
  TPlugin plugin_;
};

}  // namespace

std::vector<TFinding> CheckGameDefinition(const std::u16string& fileName) {
  std::vector<TFinding> findings;
  std::string bytes;
  if (!ReadWholeFile(fileName, bytes, TIniFile::kMaxFileSize)) {
    std::error_code error;
    const bool exists = std::filesystem::exists(NativePath(fileName), error);
    findings.push_back({fileName, 1, Severity::kError, exists ? u"the file cannot be read" : u"the file does not exist"});
    return findings;
  }
  // A temporary check writes straight into findings, which is then returned whole, including any
  // findings made before an early stop.
  DefinitionCheck(fileName, findings).Run();
  return findings;
}
