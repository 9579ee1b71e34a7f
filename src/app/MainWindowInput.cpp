// The main window's keys, mouse gestures and short help.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <optional>

#include "app/DeckCommands.h"
#include "app/MainWindow.h"
#include "ui/QueryBar.h"
#include "ui/PluginGUI.h"

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Any key dismisses the card picture; the picture window never takes the focus.
      plugin_->HideCardImage();
      return KeyPressed(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonDblClick:
      // The release that ends this double click pops no picture up: the double click changed the deck.
      if (watched == lvCardList_->viewport() || watched == lvDeckList_->viewport()) doubleClickRelease_ = true;
      break;
    case QEvent::MouseButtonPress: {
      const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      if (watched == lvCardList_->viewport()) cardListDownPoint_ = at;
      if (watched == lvDeckList_->viewport()) deckListDownPoint_ = at;
      break;
    }
    case QEvent::MouseButtonRelease:
      MouseReleased(watched, static_cast<QMouseEvent*>(event));
      break;
    case QEvent::MouseMove:
      if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->window() == this) PointerOver(widget);
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

namespace {

// The keys held with Ctrl and their commands: the deck file keys, search and
// copy as the program always had them, then one for every other command.
// Shift may be held too; Ctrl+Shift+Z redoes.
struct ControlKey {
  Qt::Key key;
  int command;
  int withShift;
};
using enum command::TCommand;

constexpr ControlKey kControlKeys[] = {
    {Qt::Key_C, kCopyDeck, kCopyDeck},
    {Qt::Key_F, kSearch, kSearch},
    {Qt::Key_N, kNewDeck, kNewDeck},
    {Qt::Key_O, kOpenDeck, kOpenDeck},
    {Qt::Key_S, kSaveDeck, kSaveDeck},
    {Qt::Key_Z, kUndo, kRedo},
    {Qt::Key_Y, kRedo, kRedo},
    {Qt::Key_V, kPaste, kPaste},
    {Qt::Key_T, kStats, kStats},
    {Qt::Key_Q, kClose, kClose},
    {Qt::Key_Comma, kSettings, kSettings},
    {Qt::Key_G, kSwitchGame, kSwitchGame},
    {Qt::Key_I, kImage, kPicturePane},
    {Qt::Key_R, kRecent, kRecent},
    {Qt::Key_K, kQuery, kAllCards},
    {Qt::Key_H, kSampleHand, kSampleHand},
    {Qt::Key_E, kDeckPicture, kDeckPicture},
    {Qt::Key_P, kPrint, kProxyPdf},
};

// In a text box, the keys that edit text are the box's own.
bool IsTextEditKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_X || key->key() == Qt::Key_Z ||
         key->key() == Qt::Key_Y || key->key() == Qt::Key_A;
}

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

QString TfmMain::ToolTip(const char* text, int command) {
  // The key of the command itself, else its key with Shift.
  std::optional<QKeyCombination> combination;
  for (const ControlKey& key : kControlKeys) {
    if (key.command == command) combination = Qt::CTRL | key.key;
    if (combination) break;
  }
  for (const ControlKey& key : kControlKeys) {
    if (!combination && key.withShift == command) combination = Qt::CTRL | Qt::SHIFT | key.key;
  }
  if (!combination) return tr(text);
  return QStringLiteral("%1 (%2)").arg(tr(text), QKeySequence(*combination).toString(QKeySequence::NativeText));
}

bool TfmMain::KeyPressed(QObject* watched, QKeyEvent* key) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // The key goes first to the control that has the focus in this window; parents see it after.
  if (widget == nullptr || widget->window() != this || watched != focusWidget()) return false;
  if ((key->modifiers() & Qt::ControlModifier) && watched == queryBar_->Edit() && IsTextEditKey(key)) return false;
  if (key->modifiers() & Qt::ControlModifier) {
    for (const ControlKey& control : kControlKeys) {
      if (key->key() != control.key) continue;
      const int command = (key->modifiers() & Qt::ShiftModifier) ? control.withShift : control.command;
      // The checkable buttons change their state as a click on them would.
      if ((command == kStats || command == kImage || command == kPicturePane) && toolButtons_[command]->isEnabled()) {
        toolButtons_[command]->toggle();
      }
      RunCommand(command);
      // The deck keys, search and copy reach the focused control too, as they
      // always did; but the lists would put their own cell on the clipboard.
      const bool deckFileOrSearch = command == kNewDeck || command == kOpenDeck || command == kSaveDeck || command == kSearch;
      const bool passOn = deckFileOrSearch || (command == kCopyDeck && watched != lvCardList_ && watched != lvDeckList_);
      return !passOn;
    }
  }
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (watched == lvCardList_ && (IsEnter(key) || key->key() == Qt::Key_Plus)) {
    RunCommand(kAddCard);
    return true;
  }
  if (watched == lvDeckList_ && (IsEnter(key) || (plain && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Minus)))) {
    RunCommand(kRemoveCard);
    return true;
  }
  if (watched == lvDeckList_ && (key->modifiers() & Qt::ControlModifier) &&
      (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
    deckCommands_->MoveEntry(key->key() == Qt::Key_Up ? -1 : 1);
    return true;
  }
  // The layer tabs stand one above the other: Up and Down go between them as Left and Right do.
  if (watched == tabControl1_ && plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
    const int next = tabControl1_->currentIndex() + (key->key() == Qt::Key_Up ? -1 : 1);
    if (next >= 0 && next < tabControl1_->count()) tabControl1_->setCurrentIndex(next);
    return true;
  }
  return false;
}

void TfmMain::MouseReleased(QObject* watched, QMouseEvent* mouse) {
  if (watched == lvCardList_->viewport() && mouse->button() == Qt::RightButton &&
      lvCardList_->model()->columnCount() == 0) {
    // Every column hidden leaves no header to right-click: the list offers the column menu instead.
    popCardList_->popup(mouse->globalPosition().toPoint());
  }
  if (watched == lvDeckList_->viewport() && mouse->button() == Qt::RightButton) {
    // The right button released over a deck entry shows its card in the card list.
    const QModelIndex entry = lvDeckList_->indexAt(mouse->position().toPoint());
    if (entry.isValid()) plugin_->LocateInCardList(plugin_->CurrentLayer(), entry.row(), lvCardList_);
  }
  const bool endsDoubleClick = doubleClickRelease_ && (watched == lvCardList_->viewport() || watched == lvDeckList_->viewport());
  if (endsDoubleClick) doubleClickRelease_ = false;
  if (mouse->button() == Qt::LeftButton && toolButtons_[kImage]->isChecked() && !endsDoubleClick) {
    // With the image button down, a click on a list row pops its card's picture up.
    if (watched == lvCardList_->viewport() && lvCardList_->indexAt(mouse->position().toPoint()).isValid()) {
      const int32_t row = TPluginGUI::SelectedRow(lvCardList_);
      if (row >= 0) plugin_->PopupCardImage(-1, row, cardListDownPoint_);
    }
    if (watched == lvDeckList_->viewport() && lvDeckList_->indexAt(mouse->position().toPoint()).isValid()) {
      const int32_t row = TPluginGUI::SelectedRow(lvDeckList_);
      if (row >= 0) plugin_->PopupCardImage(plugin_->CurrentLayer(), row, deckListDownPoint_);
    }
  }
  // Toolbar buttons act on the release of any mouse button; the left one triggers them already.
  if (mouse->button() != Qt::LeftButton) {
    for (QAction* action : toolButtons_) {
      if (action != nullptr && watched == toolBar_->widgetForAction(action) &&
          static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
        RunCommand(action->data().toInt());
      }
    }
  }
}

void TfmMain::PointerOver(QWidget* widget) {
  // The control is the nearest one that has a short help number.
  while (widget != nullptr && !widget->property(kHintTag).isValid()) widget = widget->parentWidget();
  if (widget == nullptr || widget == lastHintControl_) return;
  lastHintControl_ = widget;
  ShowStatusHelp(widget->property(kHintTag).toInt());
  plugin_->HideCardImage();
}

QString TfmMain::StatusHelpText(int tag) {
  static const char* const texts[] = {
      QT_TR_NOOP("アプリケーションを終了します (Alt+F4)"),
      QT_TR_NOOP("デッキデータを初期化します(Ctrl+N)"),
      QT_TR_NOOP("デッキデータを読み込みます(Ctrl+O)"),
      QT_TR_NOOP("デッキデータを保存します(Ctrl+S)"),
      QT_TR_NOOP("検索ダイアログを開きます(Ctrl+F)"),
      QT_TR_NOOP("設定ダイアログを開きます"),
      QT_TR_NOOP("プラグインを切り替えます"),
      QT_TR_NOOP("デッキデータをクリップボードにコピーします(Ctrl+C)"),
      QT_TR_NOOP("選択データを１枚追加します(Enterまたはダブルクリック)"),
      QT_TR_NOOP("選択データを１枚減らします(Enterまたはダブルクリック)"),
      QT_TR_NOOP("デッキ領域を変更します(タブを選択)"),
      QT_TR_NOOP("選択しているデータのテキストを表示"),
      QT_TR_NOOP("選択しているデータの画像を表示"),
      QT_TR_NOOP("デッキの変更を元に戻します(Ctrl+Z)"),
      QT_TR_NOOP("元に戻した変更をやり直します(Ctrl+Shift+Z)"),
      QT_TR_NOOP("デッキの統計を表示します(Ctrl+T)"),
      nullptr,
      nullptr,
      QT_TR_NOOP("カードテキストの横にカード画像を表示します(Ctrl+Shift+I)"),
      QT_TR_NOOP("語句や「項目:値」「項目>=数」でカードを絞り込みます(Ctrl+K)"),
      QT_TR_NOOP("絞り込みと検索を解除してすべてのカードを表示します(Ctrl+Shift+K)"),
      QT_TR_NOOP("デッキの領域を切り混ぜてサンプルハンドを引きます(Ctrl+H)"),
      QT_TR_NOOP("デッキを1枚の画像にして保存・コピーします(Ctrl+E)"),
      QT_TR_NOOP("デッキのカードを実寸のプロキシとして PDF に書き出します(Ctrl+Shift+P)"),
      QT_TR_NOOP("プロキシをプリンタで印刷します(Ctrl+P)"),
  };
  return tag >= 0 && tag < static_cast<int>(std::size(texts)) && texts[tag] != nullptr ? tr(texts[tag]) : QString();
}

void TfmMain::ShowStatusHelp(int tag) {
  if (noStatusHelp_) return;
  statusPanels_[2]->setText(StatusHelpText(tag));
  timer1_.start();  // restarted: the help goes 1500 milliseconds after it was shown
}
