#pragma once
// The main window's commands that take the deck out of the program: the deck
// picture's preview, the proxy sheets as a PDF file and the same pages on
// the printer. The paper, the deck sheet and the picture's card width are
// kept in the settings.

#include <QObject>
#include <QString>
#include <optional>

#include "ui/DeckPrint.h"

class QPrinter;
class QWidget;
class TfmDeckPicture;
class TPlugin;
struct TWindowSettings;

class TShareCommands : public QObject {
  Q_OBJECT
 public:
  TShareCommands(QWidget* owner, const TPlugin& plugin, TWindowSettings& settings);

  void ShowDeckPicture();
  // Asks for the paper, the deck sheet and the file, then writes the proxy
  // sheets there: true when written.
  bool WriteProxyPdf();
  // The desktop's print dialog, then the pages on the printer chosen.
  void Print();
  // The pages on a printer set up already: false after telling why not.
  bool PrintOn(QPrinter& printer, bool sheet);

  TfmDeckPicture* DeckPicture() const { return deckPicture_; }

 private:
  std::optional<TPrintOptions> AskPrintOptions();
  // The deck's own file without its extension, else "deck" in the deck folder.
  QString ProposedFile() const;
  TPaper Paper() const;

  QWidget* owner_;
  const TPlugin& plugin_;
  TWindowSettings& settings_;
  TfmDeckPicture* deckPicture_;
};
