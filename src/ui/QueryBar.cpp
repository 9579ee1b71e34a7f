/*
 * Turns the text typed in a line edit into queries, waiting for a short pause in typing. Every
 * text change restarts a single-shot timer, and when it fires Apply parses the text through the
 * plugin. A parse error marks the box and shows a message beside it; a good parse clears the mark
 * and emits QueryRead. Edits by the player also ask CompleteQuery for choices at the cursor, shown
 * in a popup; taking one replaces the completion's range in the text and applies at once. Reset
 * empties the box without a query, while Clear applies the empty query.
 */
#include "ui/QueryBar.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

#include "gamedef/Plugin.h"
#include "search/QueryParser.h"

namespace {

// Long enough for the keys of a word typed at speed to come in together.
constexpr int kTypingPause = 30;

// Reserving up front avoids regrowing the list while appending.
QStringList ToStringList(const std::vector<std::u16string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::u16string& text : texts) list.append(QString::fromStdU16String(text));
  return list;
}

}  // namespace

TQueryBar::TQueryBar(const TPlugin& plugin, QWidget* parent) : QWidget(parent), plugin_(plugin) {
  edit_ = new QLineEdit(this);
  edit_->setClearButtonEnabled(true);
  // The filter sees the edit's key presses before the edit does.
  edit_->installEventFilter(this);
  message_ = new QLabel(this);
  QPalette red = message_->palette();
  red.setColor(QPalette::WindowText, QColor(192, 0, 0));
  message_->setPalette(red);
  message_->setTextFormat(Qt::PlainText);
  // The Ignored horizontal policy keeps a long message from widening the bar; the tooltip keeps
  // the full text.
  message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  message_->hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 2);
  // The box takes 3 parts of the width and the message 2.
  layout->addWidget(edit_, 3);
  layout->addWidget(message_, 2);

  choices_ = new QStringListModel(this);
  completer_ = new QCompleter(choices_, this);
  completer_->setWidget(edit_);
  // The popup shows every choice as given, with no filtering of its own, because CompleteQuery has
  // already chosen them.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(12);
  // qOverload selects the activated signal that carries the chosen text.
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this, &TQueryBar::TakeChoice);

  timer_.setSingleShot(true);
  timer_.setInterval(kTypingPause);
  connect(&timer_, &QTimer::timeout, this, &TQueryBar::Apply);
  // textChanged also fires for setText and clear(), whereas textEdited fires only for the player's
  // edits, so choices are offered only while typing.
  connect(edit_, &QLineEdit::textChanged, this, [this] { timer_.start(); });
  connect(edit_, &QLineEdit::textEdited, this, &TQueryBar::OfferChoices);
  Reset();
}

void TQueryBar::Reset() {
  timer_.stop();
  // Blocking signals keeps clear() from starting the timer, so no query is read for the empty box.
  edit_->blockSignals(true);
  edit_->clear();
  edit_->blockSignals(false);
  completer_->popup()->hide();
  ShowError(QString());
  const std::u16string example = QueryExample(plugin_.Params());
  // The placeholder shows an example query built from the parameters, or a plain prompt if none
  // can be built.
  edit_->setPlaceholderText(example.empty() ? tr("カードを絞り込む語句")
                                            : tr("絞り込み 例: %1").arg(QString::fromStdU16String(example)));
}

void TQueryBar::Clear() {
  edit_->clear();
  completer_->popup()->hide();
  // clear() has just started the timer through textChanged; stopping it and applying at once reads
  // the empty query now, and only once.
  timer_.stop();
  Apply();
}

QString TQueryBar::Message() const { return hasError_ ? message_->toolTip() : QString(); }

void TQueryBar::Apply() {
  timer_.stop();
  const TQueryParse parse = plugin_.ParseQuery(edit_->text().toStdU16String());
  // On an error no signal is emitted, so the list keeps the last query that could be read.
  if (parse.error) {
    ShowError(ErrorText(*parse.error));
    return;
  }
  ShowError(QString());
  emit QueryRead(parse.query);
}

void TQueryBar::ShowError(const QString& message) {
  // An empty message means there is no error.
  hasError_ = !message.isEmpty();
  // Marked, the box's own colours; else those of the window again.
  QPalette marked = edit_->palette();
  marked.setColor(QPalette::Base, QColor(255, 226, 226));
  // A default QPalette() takes the window's colours back.
  edit_->setPalette(hasError_ ? marked : QPalette());
  // The room beside the box may be short of the whole message: the tooltip holds it.
  message_->setText(message);
  message_->setToolTip(message);
  message_->setVisible(hasError_);
}

void TQueryBar::OfferChoices() {
  const std::u16string text = edit_->text().toStdU16String();
  // The cursor position picks the word being completed; a parameter's values are fetched through
  // the lambda only for the name that needs them.
  completion_ = CompleteQuery(text, static_cast<std::size_t>(edit_->cursorPosition()), plugin_.QueryNames(),
                              [this](std::u16string_view name) { return plugin_.QueryValues(name); });
  if (completion_.choices.empty()) {
    completer_->popup()->hide();
    return;
  }
  choices_->setStringList(ToStringList(completion_.choices));
  completer_->complete();
}

void TQueryBar::TakeChoice(const QString& choice) {
  QString text = edit_->text();
  const auto from = static_cast<qsizetype>(completion_.from);
  const auto to = static_cast<qsizetype>(completion_.to);
  if (to > text.size() || from > to) return;  // the text changed since the choices were made
  // Example: "kind:ev" with from 5, to 7 and the choice "event" becomes "kind:event", and the
  // cursor goes to 10.
  text.replace(from, to - from, choice);
  edit_->setText(text);
  edit_->setCursorPosition(static_cast<int>(from + choice.size()));
  // setText started the timer, and Apply stops it, so the query is read once, right away.
  Apply();
}

bool TQueryBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Keys with modifiers other than keypad go to the edit untouched.
  if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
  // Escape in an empty box is not taken, so it reaches the edit and whatever handles it after.
  if (key->key() == Qt::Key_Escape && !edit_->text().isEmpty()) {
    Clear();
    return true;
  }
  // Down is taken here and does not reach the edit.
  if (key->key() == Qt::Key_Down) {
    emit LeaveDown();
    return true;
  }
  return false;
}

QString TQueryBar::ErrorText(const TQueryError& error) {
  const QString text = QString::fromStdU16String(error.text);
  QString what;
  switch (error.kind) {
    case TQueryErrorKind::kUnknownName:
      what = tr("「%1」という項目はありません").arg(text);
      break;
    case TQueryErrorKind::kUnknownLayer:
      what = tr("「%1」というデッキ領域はありません").arg(text);
      break;
    case TQueryErrorKind::kNoName:
      what = tr("「%1」の前に項目名がありません").arg(text);
      break;
    case TQueryErrorKind::kNoValue:
      what = tr("「%1」の後に値がありません").arg(text);
      break;
    case TQueryErrorKind::kNotANumber:
      what = tr("「%1」は整数ではありません").arg(text);
      break;
    case TQueryErrorKind::kUnclosedQuote:
      what = tr("引用符が閉じていません");
      break;
    case TQueryErrorKind::kUnclosedGroup:
      what = tr("「(」が閉じていません");
      break;
    case TQueryErrorKind::kUnopenedGroup:
      what = tr("「)」に対応する「(」がありません");
      break;
    case TQueryErrorKind::kEmptyGroup:
      what = tr("括弧の中が空です");
      break;
    case TQueryErrorKind::kLoneOr:
      what = tr("OR の前後に条件がありません");
      break;
    case TQueryErrorKind::kNothingToNegate:
      what = tr("「-」の後に条件がありません");
      break;
    case TQueryErrorKind::kTooDeep:
      what = tr("括弧と否定の入れ子が深すぎます");
      break;
  }
  // Positions count from 0, so position 4 is reported as character 5.
  return tr("%1 文字目: %2").arg(error.position + 1).arg(what);
}
