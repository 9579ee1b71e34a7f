// Velqorandis: a deck editor for collectible trading card games.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QSessionManager>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "app/Application.h"
#include "app/DeckExport.h"
#include "app/MainWindow.h"
#include "app/SignalEnd.h"
#include "common/FilePath.h"
#include "gamedef/ProgramFolders.h"
#include "ui/Settings.h"

namespace {

// The folders beside the executable, or the user's own ones (made and filled
// with the bundled game definitions at the first start).
TProgramFolders Folders() {
  const TProgramFolders folders = FindProgramFolders(
      ExecutableFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdU16String(),
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdU16String(), XdgStateHome());
  PrepareUserFolders(folders);  // a folder that cannot be made is told by the catalogue's scan
  return folders;
}

// What the command line asks for: the window, with a deck file to open at the
// start, or a deck picture or the proxy sheets written without a window.
struct TCommandLine {
  std::u16string deck;
  std::optional<TDeckExport> deckExport;
};

QString AbsolutePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// The export asked for; ends the program with a message on a wrong call.
TDeckExport ReadExport(const QCommandLineParser& parser, bool picture) {
  const auto fail = [](const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
  };
  const QStringList files = parser.positionalArguments();
  if (files.size() != 2) fail(QStringLiteral("--deck-image and --print-pdf take a deck file and the file to write"));
  TDeckExport request;
  request.kind = picture ? TDeckExport::Kind::kPicture : TDeckExport::Kind::kPdf;
  request.deckFile = AbsolutePath(files[0]).toStdU16String();
  request.outFile = AbsolutePath(files[1]).toStdU16String();
  bool number = true;
  if (parser.isSet(QStringLiteral("layer"))) {
    request.layer = parser.value(QStringLiteral("layer")).toInt(&number);
    if (!number || *request.layer < 0) fail(QStringLiteral("--layer takes a layer's number, from 0"));
  }
  if (parser.isSet(QStringLiteral("card-width"))) {
    request.cardWidth = parser.value(QStringLiteral("card-width")).toInt(&number);
    if (!number || request.cardWidth < kMinPictureCardWidth || request.cardWidth > kMaxPictureCardWidth) {
      fail(QStringLiteral("--card-width takes %1 to %2 pixels").arg(kMinPictureCardWidth).arg(kMaxPictureCardWidth));
    }
  }
  request.print.paper = TDeckPrint::LocalPaper();
  if (parser.isSet(QStringLiteral("paper"))) {
    const QString paper = parser.value(QStringLiteral("paper")).toLower();
    if (paper != QStringLiteral("a4") && paper != QStringLiteral("letter")) fail(QStringLiteral("--paper takes a4 or letter"));
    request.print.paper = paper == QStringLiteral("letter") ? TPaper::kLetter : TPaper::kA4;
  }
  request.print.sheet = parser.isSet(QStringLiteral("sheet"));
  return request;
}

// --help, --version and a wrong call end the program here; they need no
// display, so a core application object reads the command line before the
// window's one exists.
TCommandLine ReadCommandLine(int argc, char** argv) {
  QCoreApplication core(argc, argv);
  NameApplication();
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("A deck editor for collectible trading card games."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("DECKFILE"), QStringLiteral("A deck file to open at the start."),
                               QStringLiteral("[DECKFILE]"));
  parser.addOptions({
      {QStringLiteral("deck-image"), QStringLiteral("Write the deck as a PNG picture: DECKFILE OUT.png.")},
      {QStringLiteral("print-pdf"), QStringLiteral("Write the deck's proxy sheets as a PDF file: DECKFILE OUT.pdf.")},
      {QStringLiteral("layer"), QStringLiteral("The picture shows only this layer, from 0."), QStringLiteral("N")},
      {QStringLiteral("card-width"), QStringLiteral("The picture's card width, 120 to 300 pixels."), QStringLiteral("PIXELS")},
      {QStringLiteral("paper"), QStringLiteral("The PDF's paper: a4 or letter (by default the locale's)."), QStringLiteral("PAPER")},
      {QStringLiteral("sheet"), QStringLiteral("The PDF begins with the deck sheet.")},
  });
  parser.process(core);
  const bool picture = parser.isSet(QStringLiteral("deck-image"));
  if (picture || parser.isSet(QStringLiteral("print-pdf"))) {
    if (picture && parser.isSet(QStringLiteral("print-pdf"))) parser.showHelp(1);
    return {{}, ReadExport(parser, picture)};
  }
  const QStringList decks = parser.positionalArguments();
  if (decks.size() > 1) parser.showHelp(2);
  return {decks.isEmpty() ? std::u16string() : AbsolutePath(decks.first()).toStdU16String(), std::nullopt};
}

// Writes the picture or the PDF without a display: 0 when written, else 1
// with the message.
int Export(int argc, char** argv, const TDeckExport& request) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  NameApplication();
  SpeakLanguage(SpokenLanguage(TUiLanguage::kAutomatic, PreferredLanguages()));
  const QString message = TDeckExporter::Run(Folders(), request);
  if (message.isEmpty()) return 0;
  std::fprintf(stderr, "%s\n", qPrintable(message));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const TCommandLine line = ReadCommandLine(argc, argv);
  if (line.deckExport) return Export(argc, argv, *line.deckExport);
  const std::u16string& deck = line.deck;
  QApplication application(argc, argv);
  ConfigureApplication();
  const TProgramFolders folders = Folders();
  SpeakLanguage(SpokenLanguage(ReadSettings(folders.settings, {}).language, PreferredLanguages()));

  std::unique_ptr<TfmMain> window;
  try {
    window = std::make_unique<TfmMain>(folders, deck);
  } catch (const std::exception& error) {
    // A missing Plugin folder ends the program after its message.
    QMessageBox::critical(nullptr, QStringLiteral("Velqorandis"), TfmMain::ErrorText(error));
    return 1;
  }
  // A signal or the end of the desktop session ends the program as closing
  // its window does, without asking; an unsaved deck stays in the journal.
  const TSignalEnd signalEnd([&window] { window->EndWithoutAsking(); }, &application);
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                   [&window](QSessionManager&) { window->EndWithoutAsking(); });
  window->show();
  return application.exec();
}
