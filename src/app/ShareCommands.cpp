/*
 * Carries out the main window's deck picture, proxy PDF and print commands against the loaded
 * game's plugin, and reads and writes their choices in the window settings it shares by reference.
 * The constructor makes the deck picture window and copies each card width it reports into the
 * settings. WriteProxyPdf asks for the options, then for the file, then builds the PDF bytes and
 * replaces the file's contents. Print shows the print dialog with an added deck tab and hands the
 * printer to PrintOn. The paper is stored as one of two words; any other stored value falls back
 * to TDeckPrint::LocalPaper.
 */
#include "app/ShareCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <string_view>

#include "common/SafeFile.h"
#include "gamedef/Plugin.h"
#include "ui/DeckPictureWindow.h"
#include "ui/ModelTexts.h"
#include "ui/Settings.h"

namespace {

// The words stored in proxyPaper; Paper accepts only an exact match of one of them.
constexpr std::u16string_view kLetter = u"letter";
constexpr std::u16string_view kA4 = u"a4";

TPaper PaperOf(const QPrinter& printer) {
  // Any page size other than Letter counts as A4, so a printer set to Legal gives A4 options.
  return printer.pageLayout().pageSize().id() == QPageSize::Letter ? TPaper::kLetter : TPaper::kA4;
}

}  // namespace

TShareCommands::TShareCommands(QWidget* owner, const TPlugin& plugin, TWindowSettings& settings)
    : QObject(owner), owner_(owner), plugin_(plugin), settings_(settings), deckPicture_(new TfmDeckPicture(plugin, owner)) {
  connect(deckPicture_, &TfmDeckPicture::CardWidthChosen, this, [this](int32_t width) { settings_.pictureCardWidth = width; });
}

void TShareCommands::ShowDeckPicture() {
  deckPicture_->Open(settings_.pictureCardWidth, ProposedFile());  // the width box keeps it within the choice
}

bool TShareCommands::WriteProxyPdf() {
  // AskPrintOptions has already stored the paper and sheet choices by this point, so they stay
  // even when the file dialog below is cancelled.
  const std::optional<TPrintOptions> options = AskPrintOptions();
  if (!options) return false;
  QFileDialog dialog(owner_, tr("プロキシを PDF に書き出す"), QString(), tr("PDF ファイル (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(ProposedFile() + QStringLiteral(".pdf"));
  // A cancelled dialog, or one that returns no file, ends the command quietly with false.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString file = dialog.selectedFiles().first();
  QString why;
  const QByteArray pdf = TDeckPrint::Pdf(plugin_, *options, why);
  // Empty bytes mean the PDF could not be built; the reason comes back in why and is shown as a
  // warning.
  if (pdf.isEmpty()) {
    QMessageBox::warning(owner_, dialog.windowTitle(), why);
    return false;
  }
  if (!ReplaceFileContents(file.toStdU16String(), pdf.toStdString())) {
    QMessageBox::critical(owner_, dialog.windowTitle(), CannotWriteText(file.toStdU16String()));
    return false;
  }
  return true;
}

// The printer starts on the stored paper, so the dialog opens with it. Only the sheet choice is
// stored afterwards, and only when the dialog is accepted; PrintOn's result is dropped because
// PrintOn has already warned.
void TShareCommands::Print() {
  QPrinter printer(QPrinter::HighResolution);
  TDeckPrint::SetPaper(printer, Paper());
  QPrintDialog dialog(&printer, owner_);
  auto* deck = new QWidget;
  deck->setWindowTitle(tr("デッキ"));
  auto* sheet = new QCheckBox(tr("1 ページ目にデッキシートを印刷する"), deck);
  sheet->setChecked(settings_.proxySheet);
  auto* layout = new QVBoxLayout(deck);
  layout->addWidget(sheet);
  layout->addStretch(1);
  dialog.setOptionTabs({deck});
  if (dialog.exec() != QDialog::Accepted) return;
  settings_.proxySheet = sheet->isChecked();
  PrintOn(printer, sheet->isChecked());
}

bool TShareCommands::PrintOn(QPrinter& printer, bool sheet) {
  // The paper is read back from the printer because the user may have changed it in the dialog,
  // then set again as A4 or Letter.
  const TPrintOptions options{PaperOf(printer), sheet};
  TDeckPrint::SetPaper(printer, options.paper);
  QString why;
  if (TDeckPrint::Print(plugin_, printer, options, why)) return true;
  QMessageBox::warning(owner_, tr("印刷"), why);
  return false;
}

std::optional<TPrintOptions> TShareCommands::AskPrintOptions() {
  QDialog dialog(owner_);
  dialog.setWindowTitle(tr("プロキシを PDF に書き出す"));
  auto* paper = new QComboBox(&dialog);
  paper->addItem(QStringLiteral("A4"));
  paper->addItem(QStringLiteral("Letter"));
  // Index 0 is A4 and index 1 is Letter, the order the items were added in.
  paper->setCurrentIndex(Paper() == TPaper::kLetter ? 1 : 0);
  auto* sheet = new QCheckBox(tr("1 ページ目にデッキシートを付ける"), &dialog);
  sheet->setChecked(settings_.proxySheet);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(tr("用紙"), paper);
  form->addRow(sheet);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const TPrintOptions options{paper->currentIndex() == 1 ? TPaper::kLetter : TPaper::kA4, sheet->isChecked()};
  settings_.proxyPaper = options.paper == TPaper::kLetter ? kLetter : kA4;
  settings_.proxySheet = options.sheet;
  return options;
}

// With a deck file the last extension is dropped: red.deck.txt in /decks gives /decks/red.deck.
// Without one, the name is "deck" in the deck folder, or in the home folder when none is set;
// callers add the extension.
QString TShareCommands::ProposedFile() const {
  const std::u16string& deck = plugin_.DeckFileName();
  if (!deck.empty()) {
    const QFileInfo file(QString::fromStdU16String(deck));
    return file.dir().filePath(file.completeBaseName());
  }
  const QString folder = settings_.deckFolder.empty() ? QDir::homePath() : QString::fromStdU16String(settings_.deckFolder);
  return QDir(folder).filePath(QStringLiteral("deck"));
}

TPaper TShareCommands::Paper() const {
  if (settings_.proxyPaper == kLetter) return TPaper::kLetter;
  if (settings_.proxyPaper == kA4) return TPaper::kA4;
  return TDeckPrint::LocalPaper();
}
