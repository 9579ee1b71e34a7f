#pragma once
// A deck picture or the proxy sheets written from the command line, for the
// deck's game as opening the deck at the start finds it, without a window, a
// display or the settings file.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "deck/DeckPicture.h"
#include "gamedef/ProgramFolders.h"
#include "ui/DeckPrint.h"

struct TDeckExport {
  enum class Kind { kPicture, kPdf };
  Kind kind = Kind::kPicture;
  std::u16string deckFile;
  std::u16string outFile;
  std::optional<int32_t> layer;  // the picture of this layer (from 0) only
  int32_t cardWidth = kDefaultPictureCardWidth;
  TPrintOptions print;
};

class TDeckExporter {
  Q_DECLARE_TR_FUNCTIONS(TDeckExporter)

 public:
  // Writes the file whole or not at all; the message telling why it was not
  // written, or empty when it was.
  static QString Run(const TProgramFolders& folders, const TDeckExport& request);
};
