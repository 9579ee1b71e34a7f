/*
 * A widget whose controls choose the rows (cards, or values of a parameter), the hand size, the
 * number of turns and the least number of copies. Every change emits Changed, and the owner then
 * calls Refresh, which rebuilds the whole table from the current deck with TDrawOdds. The table
 * has one column for the opening hand and one for each turn.
 */
#include "ui/OddsView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "cards/CardParams.h"
#include "deck/DeckStats.h"
#include "deck/DrawOdds.h"
#include "gamedef/Plugin.h"

namespace {

// Keyboard tracking is off, so typing a number emits valueChanged once it is committed, not once
// per key.
QSpinBox* NumberBox(int low, int high, int value, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(low, high);
  box->setValue(value);
  box->setKeyboardTracking(false);
  return box;
}

// A table row's header text and the copies that TDrawOdds is asked about.
struct Row {
  QString name;
  int64_t copies;
};

}  // namespace

// Hand size runs from 1 to 60 (7 by default), turns from 0 to 20 (5), and least copies from 1 to
// 60 (1).
TOddsView::TOddsView(const TPlugin& plugin, QWidget* parent)
    : QWidget(parent),
      plugin_(plugin),
      rows_(new QComboBox(this)),
      handSize_(NumberBox(1, 60, 7, this)),
      draws_(NumberBox(0, 20, 5, this)),
      atLeast_(NumberBox(1, 60, 1, this)),
      table_(new QTableWidget(this)) {
  rows_->addItems({tr("カードごと"), tr("項目の値ごと")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  // Rows are the font's height plus 4 pixels, tighter than the table's default.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* numbers = new QHBoxLayout;
  for (const auto& [caption, box] : {std::pair{tr("手札"), handSize_}, {tr("ターン"), draws_}, {tr("枚以上"), atLeast_}}) {
    auto* row = new QFormLayout;
    row->addRow(caption, box);
    numbers->addLayout(row);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rows_);
  layout->addLayout(numbers);
  layout->addWidget(table_, 1);
  connect(rows_, &QComboBox::currentIndexChanged, this, &TOddsView::Changed);
  for (QSpinBox* box : {handSize_, draws_, atLeast_}) connect(box, &QSpinBox::valueChanged, this, &TOddsView::Changed);
}

// Signals are blocked so that setting the game's hand size does not emit Changed.
void TOddsView::SetHandSize(int32_t handSize) {
  const QSignalBlocker blocker(handSize_);
  handSize_->setValue(handSize);
}

// A layer out of range leaves an empty table. Rows are values only when the second row choice is
// picked and a parameter is given; otherwise they are the layer's cards, skipping any held 0
// times.
void TOddsView::Refresh(int32_t layer, const TCardParamItem* param) {
  table_->clear();
  if (layer < 0 || layer >= plugin_.Deck().LayerCount()) {
    table_->setRowCount(0);
    table_->setColumnCount(0);
    return;
  }
  const TDeckLayer& cards = plugin_.Deck().Layer(layer);
  std::vector<Row> rows;
  if (rows_->currentIndex() == 1 && param != nullptr) {
    for (const TStatsGroup& group : ComputeDeckStats(plugin_.Deck(), layer, plugin_.Cards(), *param).groups) {
      rows.push_back({group.value.empty() ? tr("（なし）") : QString::fromStdU16String(group.value), group.copies});
    }
  } else {
    for (const TDeckItem& entry : cards.Entries()) {
      if (entry.Count() > 0) rows.push_back({QString::fromStdU16String(plugin_.CardName(entry.Key())), entry.Count()});
    }
  }
  // A turn draws the game's cards per turn; the odds are those after each turn.
  const int32_t perTurn = std::max(1, plugin_.DeckRules().drawsPerTurn);
  // Draws count single cards: 5 turns at 2 per turn ask for 10 draws after the opening hand.
  const TDrawOdds odds(cards.TotalCount(), handSize_->value(), draws_->value() * perTurn, atLeast_->value());
  QStringList turns{tr("初手")};
  // One column per whole turn within the draws; 10 draws at 2 per turn give the opening hand plus
  // turns 1 to 5, 6 columns in all.
  for (int32_t turn = 1; turn * perTurn <= odds.Draws(); ++turn) turns << tr("%1 ターン").arg(turn);
  table_->setColumnCount(static_cast<int>(turns.size()));
  table_->setHorizontalHeaderLabels(turns);
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    table_->setVerticalHeaderItem(row, new QTableWidgetItem(rows[static_cast<std::size_t>(row)].name));
    const std::vector<double> chances = odds.Chances(rows[static_cast<std::size_t>(row)].copies);
    for (int column = 0; column < table_->columnCount(); ++column) {
      // Column c reads the chance after c * perTurn further draws; with 2 per turn, column 3 reads
      // element 6.
      const double chance = chances[static_cast<std::size_t>(column * perTurn)];
      // The chance is shown as a percentage with one decimal, so 0.4567 shows as "45.7%".
      auto* cell = new QTableWidgetItem(QStringLiteral("%1%").arg(chance * 100, 0, 'f', 1));
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(row, column, cell);
    }
  }
  table_->resizeColumnsToContents();
}
