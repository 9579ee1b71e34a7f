/*
 * Builds the search dialog's panels from the card parameters and moves values between the panels
 * and the search criteria. Rebuild makes one TfmSearchItem for each text, range or choice
 * parameter, binds it by reference to the criterion with that parameter's key, and keeps the
 * panels in items_ from the top down. Execute resets the criteria, shows each panel's criterion,
 * runs the dialog modally and, on OK, stores every panel back, so Rebuild must come first. A
 * choice box reads its values in place through TChoiceListModel, and the dialog filters the box's
 * wheel events.
 */
#include "ui/SearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "cards/CardParams.h"

namespace {

// Pixel sizes; the fixed tick box width makes every panel's input start at the same x.
constexpr int kItemHeight = 30;
constexpr int kCheckBoxWidth = 113;
constexpr int kBoundWidth = 49;
// The buttons sit 6 pixels from the bar's top and are 25 tall, which leaves 10 pixels below them.
constexpr int kButtonBarHeight = 41;

// The size is passed explicitly because a string_view need not end in a null.
QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QLineEdit* MakeEdit(QWidget* parent) { return new QLineEdit(parent); }

// The bar has no layout, so each button is placed by hand: 75 by 25 pixels at x = left.
QPushButton* MakeButton(const QString& caption, int left, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setAutoDefault(false);  // Enter closes nothing
  button->setGeometry(left, 6, 75, 25);
  return button;
}

}  // namespace

TChoiceListModel::TChoiceListModel(const std::vector<std::u16string_view>& values, QObject* parent)
    : QAbstractListModel(parent), values_(values) {}

int TChoiceListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(values_.size());
}

QVariant TChoiceListModel::data(const QModelIndex& index, int role) const {
  // The edit role gets the same text as the display role. checkIndex turns away invalid indexes
  // and rows beyond the model before values_ is indexed.
  if ((role != Qt::DisplayRole && role != Qt::EditRole) || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
    return {};
  }
  return ToQString(values_[static_cast<std::size_t>(index.row())]);
}

TfmSearchItem::TfmSearchItem(const TCardParamItem& param, TSearchCriterion& criterion, QWidget* parent)
    : QWidget(parent), criterion_(criterion), checkBox_(new QCheckBox(ToQString(param.Name()), this)) {
  setFixedHeight(kItemHeight);
  checkBox_->setFixedWidth(kCheckBoxWidth);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(checkBox_);
  switch (param.Type()) {
    case TCardParamItem::kText:
      text_ = MakeEdit(this);
      layout->addWidget(text_);
      break;
    case TCardParamItem::kRange:
      layout->addWidget(MakeRange());
      break;
    case TCardParamItem::kChoice:
      layout->addWidget(MakeChoice(param));
      break;
  }
}

QWidget* TfmSearchItem::MakeRange() {
  // The range box has no layout. The lower bound sits at x 0, the tilde at 57 and the upper bound
  // at 78; each bound is 49 wide and as tall as its size hint.
  auto* range = new QWidget(this);
  lower_ = MakeEdit(range);
  upper_ = MakeEdit(range);
  auto* label = new QLabel(QStringLiteral("～"), range);
  for (QLineEdit* bound : {lower_, upper_}) bound->setAlignment(Qt::AlignRight);
  lower_->setGeometry(0, 2, kBoundWidth, lower_->sizeHint().height());
  upper_->setGeometry(78, 2, kBoundWidth, upper_->sizeHint().height());
  label->move(57, 5);
  label->adjustSize();
  return range;
}

QWidget* TfmSearchItem::MakeChoice(const TCardParamItem& param) {
  choice_ = new QComboBox(this);
  choice_->setEditable(true);
  // The wheel scrolls the dialog; it changes the choice only once the box has the focus.
  choice_->setFocusPolicy(Qt::StrongFocus);
  // Typed text is searched for as typed, never added to the list; the
  // completer would finish it with an entry that differs in letter case.
  choice_->setInsertPolicy(QComboBox::NoInsert);
  choice_->setCompleter(nullptr);
  // The other policies measure every entry of the list to size the box.
  choice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The list then opens without measuring every row.
  qobject_cast<QListView*>(choice_->view())->setUniformItemSizes(true);
  // Selects the first value, which is also where the criterion's choice starts.
  choice_->setModel(new TChoiceListModel(param.Values(), choice_));
  return choice_;
}

std::vector<QWidget*> TfmSearchItem::FocusOrder() const {
  // The tick box always comes first. The casts give the initializer list a single element type,
  // and the null inputs of other kinds are skipped, so a range panel yields three widgets and
  // every other panel yields two.
  std::vector<QWidget*> order{checkBox_};
  for (QWidget* input : {static_cast<QWidget*>(text_), static_cast<QWidget*>(lower_), static_cast<QWidget*>(upper_),
                         static_cast<QWidget*>(choice_)}) {
    if (input != nullptr) order.push_back(input);
  }
  return order;
}

void TfmSearchItem::ShowCriterion() {
  checkBox_->setChecked(criterion_.ticked);
  if (text_ != nullptr) text_->setText(ToQString(criterion_.text));
  // lower_ and upper_ are only made together, so when lower_ is set, upper_ is set as well.
  if (lower_ != nullptr) {
    lower_->setText(ToQString(criterion_.lower));
    upper_->setText(ToQString(criterion_.upper));
  }
}

void TfmSearchItem::StoreCriterion() {
  criterion_.ticked = checkBox_->isChecked();
  if (text_ != nullptr) criterion_.text = text_->text().toStdU16String();
  if (lower_ != nullptr) {
    criterion_.lower = lower_->text().toStdU16String();
    criterion_.upper = upper_->text().toStdU16String();
  }
  // This is the edit field's text, so typed text that matches no value is stored too.
  if (choice_ != nullptr) criterion_.choice = choice_->currentText().toStdU16String();
}

TfmSearch::TfmSearch() : QDialog(nullptr, Qt::Tool), scrollBox_(new QScrollArea(this)) {
  setWindowTitle(tr("検索ウインドウ"));

  // content has no parent until setWidget hands it to the scroll area, which then owns it. The
  // stretch added first stays below every panel inserted later, which keeps the panels packed at
  // the top.
  auto* content = new QWidget;
  itemsLayout_ = new QVBoxLayout(content);
  itemsLayout_->setContentsMargins(0, 0, 0, 0);
  itemsLayout_->setSpacing(0);
  itemsLayout_->addStretch();
  // With no focus on the scroll area, Tab moves only between the inputs and the buttons. With a
  // resizable widget, the content follows the viewport's width.
  scrollBox_->setFocusPolicy(Qt::NoFocus);
  scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollBox_->setWidgetResizable(true);
  scrollBox_->setWidget(content);

  auto* buttonBar = new QWidget(this);
  buttonBar->setFixedHeight(kButtonBarHeight);
  ok_ = MakeButton(tr("OK"), 48, buttonBar);
  cancel_ = MakeButton(tr("Cancel"), 216, buttonBar);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scrollBox_);
  layout->addWidget(buttonBar);
  resize(334, 319);
}

void TfmSearch::Rebuild(const TCardParams& params, TSearchCriteria& criteria) {
  ClearItems();
  criteria_ = &criteria;
  // The loop goes from the last parameter to the first, and each panel goes just above the
  // stretch, so the last parameter ends up at the top. items_ gets the same top-down order:
  // parameters A, B, C show as C, B, A.
  for (int32_t i = params.Count() - 1; i >= 0; --i) {
    const TCardParamItem& param = *params.Item(i);
    const int32_t type = param.Type();
    if (type != TCardParamItem::kText && type != TCardParamItem::kRange && type != TCardParamItem::kChoice) continue;
    // The criterion is dereferenced unchecked, so the criteria must hold every searchable key.
    auto* item = new TfmSearchItem(param, *criteria.Find(param.Key()), itemsLayout_->parentWidget());
    itemsLayout_->insertWidget(itemsLayout_->count() - 1, item);  // above the closing stretch
    items_.push_back(item);
    if (item->ChoiceBox() != nullptr) item->ChoiceBox()->installEventFilter(this);
  }
  OrderFocus();
}

void TfmSearch::OrderFocus() {
  QWidget* previous = nullptr;
  // chain links each widget after the one before it; the first widget only becomes previous.
  const auto chain = [&previous](QWidget* next) {
    if (previous != nullptr) setTabOrder(previous, next);
    previous = next;
  };
  for (const TfmSearchItem* item : items_) {
    for (QWidget* input : item->FocusOrder()) chain(input);
  }
  chain(ok_);
  chain(cancel_);
}

bool TfmSearch::eventFilter(QObject* watched, QEvent* event) {
  // A choice box changes by the wheel only while it has the focus; otherwise
  // the wheel scrolls the panels, wherever the pointer rests.
  if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
    QCoreApplication::sendEvent(scrollBox_->verticalScrollBar(), event);
    // Returning true keeps the event from the box, so its value does not change.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfmSearch::ClearItems() {
  // Deleting a panel also takes it out of the layout.
  qDeleteAll(items_);
  items_.clear();
  criteria_ = nullptr;
}

bool TfmSearch::Execute() {
  // criteria_ is null before the first Rebuild and after ClearItems; items_ is then empty too.
  if (criteria_ != nullptr) criteria_->ResetAll();
  for (TfmSearchItem* item : items_) item->ShowCriterion();
  // On Cancel the criteria stay as they were reset.
  if (exec() != QDialog::Accepted) return false;
  // Top down: with a repeated key the first parameter's panel, the lowest, has the last word.
  for (TfmSearchItem* item : items_) item->StoreCriterion();
  return true;
}
