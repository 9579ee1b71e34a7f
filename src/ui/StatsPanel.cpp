/*
 * Shows deck statistics for one card parameter: a bar chart of copies for each value with a total
 * and an average, an odds page, and a list of broken deck rules. Refresh rebuilds all of it from
 * the plugin's deck, cards and current layer. It runs when the parameter, the scope or the odds
 * view changes, after ShowParameters refills the parameter box, and on a new hand size while the
 * panel is visible. The parameter box holds each name with its key as item data, and Refresh looks
 * the parameter up by that key.
 */
#include "ui/StatsPanel.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "deck/DeckStats.h"
#include "ui/OddsView.h"
#include "ui/PluginGUI.h"

namespace {

QString Text(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

}  // namespace

TStatsPanel::TStatsPanel(TPluginGUI& plugin, QWidget* parent)
    : QWidget(parent),
      plugin_(plugin),
      parameters_(new QComboBox(this)),
      scope_(new QComboBox(this)),
      chart_(new QChart),
      summary_(new QLabel(this)),
      pages_(new QTabWidget(this)),
      odds_(new TOddsView(plugin, this)),
      rules_(new QListWidget(this)) {
  // Index 0 is the whole deck and index 1 the shown layer; Refresh tests for 1.
  scope_->addItems({tr("デッキ全体"), tr("表示中の領域")});
  chart_->legend()->hide();
  chart_->setMargins(QMargins(2, 2, 2, 2));
  auto* view = new QChartView(chart_, this);  // the view owns the chart
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(160, 160);
  auto* choices = new QFormLayout;
  choices->addRow(tr("項目"), parameters_);
  choices->addRow(tr("範囲"), scope_);
  auto* chartPage = new QWidget(this);
  auto* chartLayout = new QVBoxLayout(chartPage);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  chartLayout->addWidget(view, 1);
  chartLayout->addWidget(summary_);
  pages_->addTab(chartPage, tr("グラフ"));
  pages_->addTab(odds_, tr("確率"));
  // The broken rules, under the pages while there are any.
  rules_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  rules_->setMaximumHeight(6 * fontMetrics().height());
  rules_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 0, 0, 0);
  layout->addLayout(choices);
  layout->addWidget(pages_, 1);
  layout->addWidget(rules_);
  connect(parameters_, &QComboBox::currentIndexChanged, this, &TStatsPanel::Refresh);
  connect(scope_, &QComboBox::currentIndexChanged, this, &TStatsPanel::Refresh);
  connect(odds_, &TOddsView::Changed, this, &TStatsPanel::Refresh);
  // RefreshRules stores the first layer under UserRole and the first card key under UserRole + 1;
  // -1 and an empty string stand for none.
  connect(rules_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    emit RuleClicked(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toString());
  });
}

void TStatsPanel::ShowParameters() {
  const QString picked = parameters_->currentData().toString();
  {
    // Blocked so that clearing and refilling do not call Refresh on every index change; Refresh
    // runs once after the block ends.
    const QSignalBlocker blocker(parameters_);
    parameters_->clear();
    const TCardParams& params = plugin_.Params();
    for (int32_t i = 0; i < params.Count(); ++i) parameters_->addItem(Text(params.Item(i)->Name()), Text(params.Item(i)->Key()));
    // The parameter picked before, else the first that sorts cards into a few
    // groups (a choice or a number), else the first.
    int index = parameters_->findData(picked);
    // Rows are added one per parameter in the same order, so a parameter's index is also its row.
    // For example, with a text, a choice and a range parameter and no earlier pick, row 1 is
    // chosen.
    for (int32_t i = 0; index < 0 && i < params.Count(); ++i) {
      const int32_t type = params.Item(i)->Type();
      if (type == TCardParamItem::kChoice || type == TCardParamItem::kRange) index = i;
    }
    // When there is no earlier pick and no choice or range parameter, index stays at -1 and the
    // first row is taken.
    parameters_->setCurrentIndex(std::max(0, index));
  }
  Refresh();
}

void TStatsPanel::SetHandSize(int32_t handSize) {
  // The odds view takes the size even while the panel is hidden; only the redraw is skipped.
  odds_->SetHandSize(handSize);
  if (isVisible()) Refresh();
}

QString TStatsPanel::RuleText(const TDeckRuleBreak& rule) const {
  QStringList layers;
  for (const int32_t layer : rule.layers) {
    // Layer indexes outside the deck add no name.
    if (layer >= 0 && layer < plugin_.Deck().LayerCount()) layers << Text(plugin_.Deck().Layer(layer).Name());
  }
  // One layer gives its name alone; several give a sum, so layers A and B give "AとBの合計".
  const QString where = layers.size() == 1 ? layers.front() : tr("%1の合計").arg(layers.join(tr("と")));
  switch (rule.kind) {
    case TDeckRuleKind::kCopyLimit:
      return tr("%1: %2 枚 (上限 %3, %4)").arg(Text(plugin_.RuleBreakCardName(rule))).arg(rule.count).arg(rule.limit).arg(where);
    case TDeckRuleKind::kMinCards:
      return tr("%1: %2 枚 (%3 枚以上)").arg(where).arg(rule.count).arg(rule.limit);
    case TDeckRuleKind::kExactCards:
      return tr("%1: %2 枚 (ちょうど %3 枚)").arg(where).arg(rule.count).arg(rule.limit);
  }
  return {};
}

void TStatsPanel::RefreshRules() {
  rules_->clear();
  for (const TDeckRuleBreak& rule : plugin_.BrokenDeckRules()) {
    auto* item = new QListWidgetItem(RuleText(rule), rules_);
    item->setData(Qt::UserRole, rule.layers.empty() ? -1 : rule.layers.front());
    item->setData(Qt::UserRole + 1, rule.cardKeys.empty() ? QString() : Text(rule.cardKeys.front()));
  }
  rules_->setVisible(rules_->count() > 0);
}

void TStatsPanel::Refresh() {
  RefreshRules();
  chart_->removeAllSeries();
  // removeAllSeries deletes the old series, but removeAxis only detaches an axis, so each axis is
  // deleted here. The loop walks the list that axes() returned, which removing an axis does not
  // change.
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);
    delete axis;
  }
  const TCardParamItem* param = plugin_.Params().Find(parameters_->currentData().toString().toStdU16String());
  // The odds are refreshed before the null check, so they follow the current layer even when no
  // parameter is found.
  odds_->Refresh(plugin_.CurrentLayer(), param);
  if (param == nullptr) {
    summary_->clear();
    return;
  }
  // The count is limited to one layer only when "表示中の領域" is chosen and the current layer exists;
  // otherwise -1 asks for the whole deck.
  const bool oneLayer = scope_->currentIndex() == 1 && plugin_.CurrentLayer() < plugin_.Deck().LayerCount();
  const TDeckStats stats = ComputeDeckStats(plugin_.Deck(), oneLayer ? plugin_.CurrentLayer() : -1, plugin_.Cards(), *param);

  auto* copies = new QBarSet(Text(param->Name()));
  QStringList values;
  int64_t most = 0;
  for (const TStatsGroup& group : stats.groups) {
    *copies << static_cast<qreal>(group.copies);
    values << (group.value.empty() ? tr("（なし）") : Text(group.value));
    most = std::max(most, group.copies);
  }
  auto* series = new QBarSeries;
  series->append(copies);
  chart_->addSeries(series);
  auto* valuesAxis = new QBarCategoryAxis;
  valuesAxis->append(values);
  chart_->addAxis(valuesAxis, Qt::AlignBottom);
  series->attachAxis(valuesAxis);
  // Whole numbers of copies, a tick every few, and room above the highest bar.
  auto* copiesAxis = new QValueAxis;
  // step is a fifth of the highest count, rounded up and at least 1. The top of the axis is a
  // multiple of step at least one step above the highest bar: a highest count of 12 gives step 3
  // and top 15, and a highest count of 0 gives step 1 and top 1.
  const qreal step = std::max<qreal>(1, std::ceil(static_cast<qreal>(most) / 5));
  copiesAxis->setRange(0, std::ceil((static_cast<qreal>(most) + step) / step) * step);
  copiesAxis->setLabelFormat(QStringLiteral("%d"));
  // Ticks anchored at 0 fall on every multiple of step.
  copiesAxis->setTickType(QValueAxis::TicksDynamic);
  copiesAxis->setTickAnchor(0);
  copiesAxis->setTickInterval(step);
  chart_->addAxis(copiesAxis, Qt::AlignLeft);
  series->attachAxis(copiesAxis);
  chart_->setTitle(Text(param->Name()));

  QString summary = tr("%1 枚").arg(stats.copies);
  // The average is added only when the stats give one, and it shows two decimals.
  if (stats.average) summary += tr("　平均 %1").arg(*stats.average, 0, 'f', 2);
  summary_->setText(summary);
}
