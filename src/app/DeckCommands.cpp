/*
 * Carries out the main window's deck commands on the window's plugin, dialogs and lists, and emits
 * DeckChanged after each command that may have altered the deck, so the window shows it anew.
 * Opening a deck, whether from the dialog or the recent menu, passes ConfirmDiscard and then
 * LoadDeck, which first settles the file's game through InItsGame. Each successful load or save
 * passes through Remember, which records the file among the recent decks and sets the folder the
 * dialogs start in. The open and save dialogs are made once and reused, so each use resets their
 * directory and selected file. Load and paste reports become messages capped at kListedProblems
 * lines.
 */
#include "app/DeckCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>

#include "gamedef/IniFile.h"
#include "ui/DeckTabs.h"
#include "ui/ModelTexts.h"
#include "ui/PluginGUI.h"
#include "ui/Settings.h"

namespace {

const QString kTitle = QStringLiteral("Velqorandis");
// A paste's message lists this many lines and counts the rest.
constexpr std::size_t kListedProblems = 20;

QString Text(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

QString AmbiguousText(const TImportProblem& problem) {
  // Used alone for an ambiguous name, and appended to the over-limit text when that line's name
  // also matched more than one card.
  return QCoreApplication::translate("TDeckCommands", "同じ名前のカードが %1 枚あり、最初のカードを使いました").arg(problem.matches);
}

QString ProblemText(const TImportProblem& problem) {
  switch (problem.reason) {
    case TImportProblem::Reason::kNoCard:
      return QCoreApplication::translate("TDeckCommands", "カードが見つかりません");
    case TImportProblem::Reason::kNoLayer:
      return QCoreApplication::translate("TDeckCommands", "領域が見つかりません");
    case TImportProblem::Reason::kOverLimit: {
      // For example, asking for 5 copies when only 3 fit gives a text reporting 3 of 5. If the
      // name also matched 2 cards, the ambiguity note is joined after it, so one line tells both.
      const QString cut = QCoreApplication::translate("TDeckCommands", "上限のため %1 枚のうち %2 枚だけ追加しました")
                              .arg(problem.asked)
                              .arg(problem.added);
      if (problem.matches <= 1) return cut;
      return QCoreApplication::translate("TDeckCommands", "%1。%2").arg(cut, AmbiguousText(problem));
    }
    case TImportProblem::Reason::kAmbiguous:
      return AmbiguousText(problem);
  }
  // Reached only for a reason value outside the cases above, which then shows an empty
  // explanation.
  return {};
}

}  // namespace

TDeckCommands::TDeckCommands(Window window)
    : QObject(window.owner), window_(std::move(window)), recentMenu_(new QMenu(window_.owner)) {
  // The menu is rebuilt each time it opens, so its list always follows the game loaded at that
  // moment.
  connect(recentMenu_, &QMenu::aboutToShow, this, &TDeckCommands::FillRecentMenu);
  const QString filter = tr("テキストファイル (*.txt)");
  openDialog1_ = new QFileDialog(window_.owner, tr("デッキデータを開く"), QString(), filter);
  openDialog1_->setAcceptMode(QFileDialog::AcceptOpen);
  openDialog1_->setFileMode(QFileDialog::ExistingFile);
  openDialog1_->setDefaultSuffix(QStringLiteral("txt"));
  saveDialog1_ = new QFileDialog(window_.owner, QString(), QString(), filter);
  saveDialog1_->setAcceptMode(QFileDialog::AcceptSave);
  saveDialog1_->setFileMode(QFileDialog::AnyFile);
  saveDialog1_->setDefaultSuffix(QStringLiteral("txt"));
}

bool TDeckCommands::ConfirmDiscard() {
  // No question is asked when the deck is unchanged or when the settings' noSaveCheck switch is
  // off.
  if (!window_.plugin.Deck().IsChanged() || !window_.settings.noSaveCheck) return true;
  // The desktop's usual three: save it, throw it away, or go back to it.
  QMessageBox box(QMessageBox::Warning, tr("確認"), tr("デッキの保存をしていません"),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_.owner);
  box.setDefaultButton(QMessageBox::Save);
  box.button(QMessageBox::Save)->setText(tr("保存"));
  box.button(QMessageBox::Discard)->setText(tr("破棄"));
  box.button(QMessageBox::Cancel)->setText(tr("キャンセル"));
  const int answer = box.exec();
  // Save runs the full save dialog, so cancelling it or a failed write returns false and the
  // caller stops, just as with Cancel.
  if (answer == QMessageBox::Save) return SaveDeck();
  return answer == QMessageBox::Discard;
}

void TDeckCommands::NewDeck() {
  if (!ConfirmDiscard()) return;
  window_.plugin.NewDeck();
  emit DeckChanged();
}

void TDeckCommands::OpenDeck() {
  if (!ConfirmDiscard()) return;
  QFileDialog* dialog = openDialog1_;
  const std::u16string& folder = window_.settings.deckFolder;
  if (!folder.empty()) dialog->setDirectory(Text(folder));
  dialog->selectFile(QString());  // the name typed the last time is not in the way of the next one
  if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
    LoadDeck(dialog->selectedFiles().first().toStdU16String());
  }
}

void TDeckCommands::LoadDeck(const std::u16string& fileName) {
  // If the user declines the switch, or the switch does not end with that game loaded, nothing is
  // loaded and no signal is sent.
  if (!InItsGame(fileName)) return;
  const std::optional<TDeckLoadReport> notes = window_.plugin.LoadDeck(fileName);
  // Only a load that produced a report is remembered, but DeckChanged is emitted either way.
  if (notes) Remember(fileName);
  emit DeckChanged();
  const QString message = notes ? LoadNotesMessage(*notes, window_.plugin.Deck()) : QString();
  if (!message.isEmpty()) QMessageBox::warning(window_.owner, tr("デッキの読み込み"), message);
}

bool TDeckCommands::InItsGame(const std::u16string& fileName) {
  const std::optional<std::u16string> game = TPlugin::DeckGameName(fileName);
  // A game the catalogue does not list is told by the deck reader, naming it.
  if (!game || *game == window_.plugin.Name() || !window_.listsGame(*game)) return true;
  const QString name = Text(*game);
  const auto answer = QMessageBox::question(
      window_.owner, tr("デッキを開く"),
      tr("このファイルは「%1」のデッキです。「%1」に切り替えて開きますか？").arg(name), QMessageBox::Yes | QMessageBox::No);
  // A Yes alone is not enough: switchToGame must also report that the game is now loaded.
  return answer == QMessageBox::Yes && window_.switchToGame(*game);
}

QString TDeckCommands::LoadNotesMessage(const TDeckLoadReport& notes, const TDeckData& deck) {
  if (notes.empty()) return {};
  QString message = tr("デッキファイルのとおりには読み込めなかったカードがあります。");
  // Starting at -1 makes the first note always open a heading. After that, a new heading appears
  // only when the layer changes, so notes for layers 0, 0, 1 give two headings with two lines and
  // one line.
  int32_t layer = -1;
  for (std::size_t i = 0; i < notes.size() && i < kListedProblems; ++i) {
    const TDeckLoadNote& note = notes[i];
    if (note.layer != layer) message += QStringLiteral("\n\n[%1]").arg(Text(deck.Layer(note.layer).Name()));
    layer = note.layer;
    // A known card lost copies to a limit; an unknown card is not in the card list at all.
    const QString line = note.known ? tr("%1: ファイルに %2 枚、読み込んだのは %3 枚（上限のため）")
                                    : tr("%1: カードリストにないカード、ファイルに %2 枚、読み込んだのは %3 枚");
    message += QLatin1Char('\n') + line.arg(Text(note.key)).arg(note.inFile).arg(note.kept);
  }
  // For example, 25 notes list the first 20 and end with a line counting 5 more.
  if (notes.size() > kListedProblems) message += QLatin1Char('\n') + tr("ほか %1 種類").arg(notes.size() - kListedProblems);
  return message;
}

bool TDeckCommands::SaveDeck() {
  QFileDialog* dialog = saveDialog1_;
  // The deck's own file is proposed, else the folder of the deck last opened or saved.
  const std::u16string& current = window_.plugin.DeckFileName();
  const std::u16string& folder = window_.settings.deckFolder;
  if (!folder.empty()) dialog->setDirectory(Text(folder));
  // An empty name clears whatever was typed in the previous save.
  dialog->selectFile(current.empty() ? QString() : Text(current));
  // A cancelled dialog returns false without emitting DeckChanged.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  const std::u16string file = dialog->selectedFiles().first().toStdU16String();
  const bool saved = window_.plugin.SaveDeck(file);
  if (saved) {
    Remember(file);
  } else {
    // A deck that could not be written is told, not left for the user to find out later.
    QMessageBox::critical(window_.owner, kTitle, CannotWriteText(file));
  }
  // Emitted even after a failed write, so the window shows the deck's state as it now stands.
  emit DeckChanged();
  return saved;
}

void TDeckCommands::CopyDeck() {
  // Copying leaves the deck unchanged, so no signal is sent.
  QGuiApplication::clipboard()->setText(Text(window_.plugin.DeckClipboardText()));
}

void TDeckCommands::PasteDeck() {
  const QString text = QGuiApplication::clipboard()->text();
  // An empty clipboard does nothing and shows no message.
  if (text.isEmpty()) return;
  // The pasted list goes into the layer of the current tab.
  const TImportReport report = window_.plugin.ImportDeck(text.toStdU16String(), window_.plugin.CurrentLayer());
  emit DeckChanged();
  const QString message = ImportMessage(report);
  if (!message.isEmpty()) QMessageBox::warning(window_.owner, tr("貼り付け"), message);
}

QString TDeckCommands::ImportMessage(const TImportReport& report) {
  if (report.problems.empty()) return {};
  QString message = tr("次の行は使えませんでした。") + QLatin1Char('\n');
  for (std::size_t i = 0; i < report.problems.size() && i < kListedProblems; ++i) {
    const TImportProblem& problem = report.problems[i];
    // Each line shows its line number in the pasted text, the text itself and the reason it was
    // refused.
    message += QLatin1Char('\n') + tr("%1 行目「%2」: %3").arg(problem.line).arg(Text(problem.text), ProblemText(problem));
  }
  if (report.problems.size() > kListedProblems) {
    message += QLatin1Char('\n') + tr("ほか %1 行").arg(report.problems.size() - kListedProblems);
  }
  return message;
}

void TDeckCommands::AddSelectedCard() {
  TPluginGUI& plugin = window_.plugin;
  QTableView* cards = window_.cardList;
  const int32_t row = TPluginGUI::SelectedRow(cards);
  // A negative tab index means no layer is shown, and a negative row means no card is selected.
  if (window_.tabs->currentIndex() < 0 || row < 0) return;
  const int32_t entry = plugin.AddCardToDeck(row, plugin.CurrentLayer());
  // The card image is hidden even when the card was refused.
  plugin.HideCardImage();
  if (entry < 0) return;  // a limit refused it: nothing to say
  emit DeckChanged();
  ShowPlace({plugin.CurrentLayer(), entry});
  // Enter again adds the next card.
  if (window_.settings.moveIndexOnAdd && row + 1 < cards->model()->rowCount()) {
    TPluginGUI::SelectRow(cards, row + 1);
    cards->scrollTo(cards->model()->index(row + 1, 0), QAbstractItemView::EnsureVisible);
  }
}

void TDeckCommands::RemoveSelectedEntry() {
  TPluginGUI& plugin = window_.plugin;
  const int32_t row = TPluginGUI::SelectedRow(window_.deckList);
  if (window_.tabs->currentIndex() < 0 || row < 0) return;
  plugin.RemoveDeckEntry(plugin.CurrentLayer(), row);
  plugin.HideCardImage();
  emit DeckChanged();
}

void TDeckCommands::MoveEntry(int step) {
  TPluginGUI& plugin = window_.plugin;
  const int32_t row = TPluginGUI::SelectedRow(window_.deckList);
  // Short-circuiting means MoveDeckEntry runs only when there is a tab and a selection. For
  // example, row 3 with step -1 shows the entry at row 2.
  const bool moved = window_.tabs->currentIndex() >= 0 && row >= 0 &&
                     plugin.MoveDeckEntry(plugin.CurrentLayer(), row, row + step);
  // The signal is always emitted; the moved entry is shown only when the move succeeded.
  emit DeckChanged();
  if (moved) ShowPlace({plugin.CurrentLayer(), row + step});
}

void TDeckCommands::Undo() {
  // An empty result means there was no step to undo, and then nothing is emitted.
  if (const std::optional<TDeckPlace> place = window_.plugin.UndoDeck()) {
    emit DeckChanged();
    ShowPlace(*place);
  }
}

void TDeckCommands::Redo() {
  if (const std::optional<TDeckPlace> place = window_.plugin.RedoDeck()) {
    emit DeckChanged();
    ShowPlace(*place);
  }
}

// The layer's tab and the entry's row, selected and scrolled into view.
void TDeckCommands::ShowPlace(const TDeckPlace& place) {
  TDeckTabs* tabs = window_.tabs;
  // A layer without a tab is ignored. A negative row still reaches SelectRow but is never scrolled
  // to.
  if (place.layer < 0 || place.layer >= tabs->count()) return;
  tabs->setCurrentIndex(place.layer);  // switches the deck list to the layer
  QTableView* list = window_.deckList;
  TPluginGUI::SelectRow(list, place.row);
  if (place.row >= 0) list->scrollTo(list->model()->index(place.row, 0), QAbstractItemView::EnsureVisible);
}

void TDeckCommands::Remember(const std::u16string& fileName) {
  // Recent decks are kept per game name, so each game has its own list.
  recent_.Add(window_.plugin.Name(), fileName);
  // The folder is taken from the file's absolute path.
  window_.settings.deckFolder = QFileInfo(Text(fileName)).absolutePath().toStdU16String();
}

void TDeckCommands::FillRecentMenu() {
  recentMenu_->clear();
  const std::vector<std::u16string> decks = recent_.For(window_.plugin.Name());
  if (decks.empty()) recentMenu_->addAction(tr("（なし）"))->setEnabled(false);
  for (const std::u16string& deck : decks) {
    // The name is captured by value because the decks vector is local and gone once the menu is
    // filled.
    connect(recentMenu_->addAction(Text(deck)), &QAction::triggered, this, [this, deck] { OpenRecent(deck); });
  }
}

void TDeckCommands::OpenRecent(const std::u16string& fileName) {
  // A missing file is dropped from the list before ConfirmDiscard, so the current deck is not
  // questioned for nothing.
  if (!QFileInfo::exists(Text(fileName))) {
    recent_.Remove(window_.plugin.Name(), fileName);
    QMessageBox::warning(window_.owner, kTitle, tr("%1 が見つかりません。最近のデッキから外しました。").arg(Text(fileName)));
    return;
  }
  if (!ConfirmDiscard()) return;
  LoadDeck(fileName);
}

void TDeckCommands::ReadRecent(const std::u16string& settingsFile) {
  TIniFile file(settingsFile);
  recent_.Read(file);
}

void TDeckCommands::WriteRecent(const std::u16string& settingsFile) const {
  TIniFile file(settingsFile, TIniFile::Encoding::kWidenWhenNeeded);
  recent_.Write(file);
}
