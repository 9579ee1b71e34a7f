#pragma once
// The deck on paper: the proxy sheets (every copy one card face at the card's
// real size, with cut marks) and, first when asked, the deck sheet; onto the
// PDF writer or the printer alike.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "deck/Paper.h"

class QPagedPaintDevice;
class TPlugin;

struct TPrintOptions {
  TPaper paper = TPaper::kA4;
  bool sheet = false;  // the deck sheet as the first page
};

class TDeckPrint {
  Q_DECLARE_TR_FUNCTIONS(TDeckPrint)

 public:
  // Sets the device to the paper, upright, printing up to its edges, so that
  // lengths run from the paper's corner.
  static void SetPaper(QPagedPaintDevice& device, TPaper paper);
  // Paints the pages onto a device set to the paper; false, with why, when the
  // deck holds more copies than a print takes, not one card fits on the paper,
  // there is nothing to print or the device cannot be painted on.
  static bool Print(const TPlugin& plugin, QPagedPaintDevice& device, const TPrintOptions& options, QString& why);
  // The pages as a PDF file's bytes; empty, with why, as Print.
  static QByteArray Pdf(const TPlugin& plugin, const TPrintOptions& options, QString& why);
  // The paper of the user's territory: Letter where Letter is used, else A4.
  static TPaper LocalPaper();
};
