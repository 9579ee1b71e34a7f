// velqorandis-cli: the tools for game definition authors.
// check: the game definition checker's findings, in the form compilers use
// ("FILE:LINE: error: MESSAGE"), so that editors can jump there.
// new-game: reads a card list (a JSON array of card objects, or CSV/TSV with
// a header row), has the model make a game of it, with the cards' pictures
// from a folder when asked, writes the files into the output folder without
// replacing anything and reports what it inferred.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "authoring/CardListFile.h"
#include "authoring/GameCheck.h"
#include "authoring/GameMaker.h"
#include "authoring/PictureArchive.h"
#include "cards/CardParams.h"
#include "cli/Cli.h"
#include "common/CodePage.h"
#include "common/FilePath.h"
#include "common/SafeFile.h"
#include "common/Text.h"

namespace {

namespace fs = std::filesystem;

// Fields joined with "+" for the key.
std::vector<std::u16string> Split(const std::string& text, char separator) {
  // Splits at every separator and keeps empty pieces, so "Set++No" gives "Set", "", "No", while an
  // empty text gives no items at all. On the last piece `end` is npos and `end - start` wraps to a
  // huge count, which substr clamps to the rest of the text. Example: "Set+No" finds '+' at 3,
  // pushes "Set", restarts at 4, finds nothing and pushes "No".
  std::vector<std::u16string> items;
  if (text.empty()) return items;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    items.push_back(FromUtf8(text.substr(start, end - start)));
    if (end == std::string::npos) return items;
    start = end + 1;
  }
}

// The new-game options exactly as typed. An option that was not given stays empty: keyFields is
// split at '+' and textFields is read as a comma list later, and imageBy only counts when
// imageFolder is set.
struct NewGameArgs {
  std::string cardList, name, keyFields, textFields, outFolder, imageFolder, imageBy;
};

// A folder as the model takes it, ending with "/".
std::u16string FolderPath(const std::string& folder) {
  // "pics" becomes "pics/" and "pics/" stays as it is. An empty folder stays empty rather than
  // becoming "/", which would name the root.
  const std::u16string path = FromUtf8(folder);
  return path.empty() || path.back() == u'/' ? path : path + u'/';
}

// All the files or none: the picture archive and the card data file go first
// and are taken away again when a later file cannot be written.
bool WriteGame(const std::string& outFolder, const TGame& game, TPictureArchive* pictures) {
  // The error_code overloads keep filesystem failures from throwing. The result of
  // create_directories is not checked itself; is_directory below decides, so a folder that already
  // exists passes.
  std::error_code error;
  fs::create_directories(fs::path(outFolder), error);
  if (!fs::is_directory(fs::path(outFolder), error)) {
    std::cerr << "cannot make the folder " << outFolder << '\n';
    return false;
  }
  const fs::path definition = fs::path(outFolder) / game.definitionFileName;
  const fs::path cards = fs::path(outFolder) / game.cardFileName;
  // A game without pictures gets an empty path here, and every step below skips the empty path.
  const fs::path images = game.imageFileName.empty() ? fs::path() : fs::path(outFolder) / game.imageFileName;
  // All three names are checked before anything is written, so a clash leaves the folder
  // untouched.
  for (const fs::path& path : {definition, cards, images}) {
    // A link there, even one to nowhere, would take the write elsewhere.
    if (!path.empty() && fs::symlink_status(path, error).type() != fs::file_type::not_found) {
      std::cerr << path.string() << " already exists; nothing was written\n";
      return false;
    }
  }
  std::vector<fs::path> written;
  // Removes whatever this call has written so far, ignoring removal errors, then returns false so
  // each caller can `return fail(...)`.
  const auto fail = [&](const fs::path& path) {
    for (const fs::path& file : written) fs::remove(file, error);
    std::cerr << "cannot write " << path.string() << '\n';
    return false;
  };
  // The archive goes first. A game that names an image file while no archive was made counts as a
  // failed write.
  if (!images.empty()) {
    if (pictures == nullptr || !pictures->Keep(FromUtf8(images.string()))) return fail(images);
    written.push_back(images);
  }
  if (!ReplaceFileContents(FromUtf8(cards.string()), game.cardData)) return fail(cards);
  written.push_back(cards);
  // The definition is written last and is never added to `written`. If it fails, the card data and
  // archive are removed, so a definition never stands without its data.
  if (!ReplaceFileContents(FromUtf8(definition.string()), game.definition)) return fail(definition);
  return true;
}

// Any parameter type other than kRange and kChoice is reported as "text".
const char* KindName(int32_t type) {
  switch (type) {
    case TCardParamItem::kRange:
      return "number";
    case TCardParamItem::kChoice:
      return "choice";
    default:
      return "text";
  }
}

// The key fields are joined with " + " for display. For kUniqueField the field list is not shown,
// because PrintReport prints the key itself. A value outside the four cases yields an empty text.
std::string KeyOrigin(const TGameReport& report) {
  std::string fields;
  for (const std::u16string& field : report.keyFields) fields += (fields.empty() ? "" : " + ") + ToUtf8(field);
  switch (report.keyOrigin) {
    case TKeyOrigin::kGiven:
      return "as given: " + fields;
    case TKeyOrigin::kUniqueField:
      return "the first field whose values identify every card";
    case TKeyOrigin::kOneWord:
      return "from " + fields + ", whose values identify every card, blanks made \"_\" for deck files";
    case TKeyOrigin::kCombination:
      return "from " + fields + " joined with \"-\", as no single field identifies every card";
  }
  return {};
}

// Only the definition is shown with its folder. With folder "out" and no pictures the line reads
// "wrote out/DEF and CARDS"; with pictures it reads "wrote out/DEF, CARDS and IMAGES".
void PrintReport(const TGame& game, const std::string& outFolder) {
  const TGameReport& report = game.report;
  std::cout << "wrote " << (fs::path(outFolder) / game.definitionFileName).string()
            << (game.imageFileName.empty() ? " and " : ", ") << game.cardFileName;
  if (!game.imageFileName.empty()) std::cout << " and " << game.imageFileName;
  std::cout << '\n';
  std::cout << "cards: " << report.cards;
  if (report.emptyRows > 0) std::cout << " (" << report.emptyRows << " empty rows left out)";
  std::cout << "\nparameters: " << report.params.size() << '\n';
  for (const TGameParam& param : report.params) {
    std::cout << "  " << ToUtf8(param.key) << '\t' << KindName(param.type);
    // An empty field marks a parameter made for the card key rather than read from a column. A
    // field that has the same name as the key is not repeated.
    if (param.field.empty()) std::cout << "\tmade for the card key";
    else if (param.field != param.key) std::cout << "\tfrom the field \"" << ToUtf8(param.field) << '"';
    std::cout << '\n';
  }
  std::cout << "key: " << ToUtf8(report.uniqueKey) << " (" << KeyOrigin(report) << ")\n";
  std::cout << "text: " << ToUtf8(WriteCommaList(report.textKey))
            << (report.textGiven ? " (as given)\n" : " (the longest values on average)\n");
  // These three counts come straight from the maker's report, one line each, even when they are
  // zero.
  std::cout << "characters code page 932 cannot hold, written as \"〓\": " << report.replacedCharacters << '\n';
  std::cout << "values cut to fit a card line: " << report.cutValues << '\n';
  std::cout << "\"<\" \">\" and leading \"=\" written in full-width form: " << report.escapedCharacters << '\n';
}

// unmatchedNames may hold fewer names than the unmatched count; ", ..." marks the rest. For
// example, 12 unmatched files with 10 names listed print the ten names, then ", ...".
void PrintPictures(const TPictureReport& report) {
  std::cout << "pictures taken: " << report.taken << " (" << report.converted << " converted from PNG)\n";
  std::cout << "cards without a picture: " << report.cardsWithout << '\n';
  std::cout << "picture files that match no card: " << report.unmatched;
  std::string names;
  for (const std::u16string& name : report.unmatchedNames) names += (names.empty() ? "" : ", ") + ToUtf8(name);
  if (report.unmatched > report.unmatchedNames.size()) names += ", ...";
  if (!names.empty()) std::cout << " (" << names << ')';
  std::cout << '\n';
  // Each skipped picture has its own line, in the order the report holds them.
  for (const std::u16string& line : report.skipped) std::cout << "left out: " << ToUtf8(line) << '\n';
}

// The cards' pictures, when asked: their archive is written beside the game's
// files, once the game is settled but for its pictures.
TPictureOptions PictureOptions(const NewGameArgs& args, std::optional<TPictureArchive>& pictures) {
  // Without --images the default options are returned, and MakeGame gets no picture finder.
  if (args.imageFolder.empty()) return {};
  // MakeGame calls this lambda later. Capturing args and pictures by reference works because both
  // live in NewGame until MakeGame returns. Each call replaces any earlier archive, makes the
  // output folder so the archive can be placed there, and returns what Make finds for the given
  // values.
  const auto find = [&args, &pictures](const std::vector<std::u16string>& values) {
    std::error_code error;  // a folder that cannot be made is an archive that cannot be written
    fs::create_directories(fs::path(args.outFolder), error);
    pictures.emplace(FolderPath(args.imageFolder), FolderPath(args.outFolder));
    return pictures->Make(values);
  };
  // An empty --image-by is passed on as empty.
  return {FromUtf8(args.imageBy), find};
}

// The steps run in order: read the bytes, parse the cards, make the game, check the picture
// archive, write the files, report. Any failure before the write leaves the output folder as it
// was, apart from a folder made for pictures.
int NewGame(const NewGameArgs& args) {
  const std::string& input = args.cardList;
  std::string bytes;
  // The file's size is capped at kMaxCardListBytes, which the message gives as 64 MiB.
  if (!ReadWholeFile(FromUtf8(input), bytes, kMaxCardListBytes)) {
    std::cerr << "cannot read the card list " << input << " (missing, not a file, or over 64 MiB)\n";
    return kLoadFailed;
  }
  TCardTable table;
  std::u16string error;
  if (!ReadCardList(input, bytes, table, error)) {
    std::cerr << input << ": " << ToUtf8(error) << '\n';
    return kLoadFailed;
  }
  // Swapping with an empty string frees the raw bytes; only the parsed table is needed from here
  // on.
  std::string().swap(bytes);
  TGame game;
  // With no --key the key field list is empty, since Split returns nothing for an empty text. The
  // same goes for --text through ReadCommaList of an empty text.
  const TGameOptions options{FromUtf8(args.name), Split(args.keyFields, '+'), ReadCommaList(FromUtf8(args.textFields))};
  std::optional<TPictureArchive> pictures;
  // The table is moved into MakeGame. A failure that marks a wrong call exits with kWrongCall (2);
  // any other failure exits with kLoadFailed (1).
  if (const auto failure = MakeGame(std::move(table), options, game, PictureOptions(args, pictures))) {
    std::cerr << input << ": " << ToUtf8(failure->message) << '\n';
    return failure->wrongCall ? kWrongCall : kLoadFailed;
  }
  // A picture error found while making the game stops the run here, before any file is written.
  if (pictures && !pictures->Error().empty()) {
    std::cerr << ToUtf8(pictures->Error()) << "; nothing was written\n";
    return kLoadFailed;
  }
  if (!WriteGame(args.outFolder, game, pictures ? &*pictures : nullptr)) return kLoadFailed;
  PrintReport(game, args.outFolder);
  // The picture report is printed only when MakeGame actually made an archive.
  if (pictures) PrintPictures(pictures->Report());
  return 0;
}

int Check(const std::string& gameFile, bool asJson) {
  const std::vector<TFinding> findings = CheckGameDefinition(FromUtf8(gameFile));
  // Every severity other than kError is printed as "warning".
  const auto severity = [](const TFinding& finding) {
    return finding.severity == TFinding::Severity::kError ? "error" : "warning";
  };
  if (asJson) {
    // An ordered_json array, so each object lists file, line, severity and message in that order.
    // No findings prints "[]".
    json list = json::array();
    for (const TFinding& finding : findings) {
      list.push_back({{"file", ToUtf8(finding.file)},
                      {"line", finding.line},
                      {"severity", severity(finding)},
                      {"message", ToUtf8(finding.message)}});
    }
    PrintJson(list);
  } else {
    for (const TFinding& finding : findings) {
      std::cout << ToUtf8(finding.file) << ':' << finding.line << ": " << severity(finding) << ": "
                << ToUtf8(finding.message) << '\n';
    }
  }
  // Warnings alone still exit with 0; only a finding of error severity gives 1.
  const bool errors = std::any_of(findings.begin(), findings.end(),
                                  [](const TFinding& finding) { return finding.severity == TFinding::Severity::kError; });
  return errors ? 1 : 0;
}

}  // namespace

// The option targets live in shared_ptrs, so the run lambdas stored in `commands` keep them alive
// after this function returns. CLI11 fills them during parsing, and the lambdas read them only
// afterwards.
void AddAuthoringCommands(CLI::App& app, std::vector<TCliCommand>& commands) {
  auto game = std::make_shared<std::string>();
  auto asJson = std::make_shared<bool>(false);
  CLI::App* check = app.add_subcommand("check", "Report what loading a game definition silently skips or drops");
  check->add_option("GAMEDEF", *game, "Game definition file")->required();
  check->add_flag("--json", *asJson, "The findings as a JSON list");
  commands.push_back({check, [game, asJson] { return Check(*game, *asJson); }});

  // The options are bound to members of this one shared object, which the new-game lambda
  // captures.
  auto options = std::make_shared<NewGameArgs>();
  CLI::App* newGame = app.add_subcommand("new-game", "Make a game definition from a card list in JSON, CSV or TSV");
  newGame->add_option("INPUT", options->cardList, "Card list: a JSON array of card objects, or CSV/TSV with a header row")
      ->required();
  newGame->add_option("--name", options->name, "The game's name")->required();
  newGame->add_option("--key", options->keyFields, "The field that identifies a card, or fields joined with +")
      ->type_name("FIELD[+FIELD...]");
  newGame->add_option("--text", options->textFields, "The fields of the card text")->type_name("FIELD,...");
  newGame->add_option("--out", options->outFolder, "Folder for the new files, made if missing")->required();
  // CLI11 rejects an --images folder that does not exist while it parses the command line, before
  // NewGame runs.
  CLI::Option* images =
      newGame->add_option("--images", options->imageFolder, "Folder of JPEG and PNG pictures named after the cards")
          ->check(CLI::ExistingDirectory);
  // needs(images) makes --image-by without --images a wrong call.
  newGame->add_option("--image-by", options->imageBy, "The field whose values name the pictures (default: the key)")
      ->type_name("FIELD")
      ->needs(images);
  commands.push_back({newGame, [options] { return NewGame(*options); }});
}
