#pragma once
// The deck statistics beside the deck: a bar chart of the whole deck or of
// the layer shown, grouped by a card parameter that the user picks, the draw
// odds of the layer shown, and the game's deck rules that the deck breaks.
// It shows the deck anew at every change.

#include <QWidget>

class QChart;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class TOddsView;
class TPluginGUI;
struct TDeckRuleBreak;

class TStatsPanel : public QWidget {
  Q_OBJECT
 public:
  TStatsPanel(TPluginGUI& plugin, QWidget* parent);

  // The parameters of the game just loaded; the one picked before stays
  // picked when the game has it.
  void ShowParameters();
  // The chart, the odds and the broken rules of the deck as it is now.
  void Refresh();
  // The hand that the odds start from.
  void SetHandSize(int32_t handSize);

  QComboBox* Parameters() const { return parameters_; }
  QComboBox* Scope() const { return scope_; }
  QChart* Chart() const { return chart_; }
  QLabel* Summary() const { return summary_; }
  QTabWidget* Pages() const { return pages_; }
  TOddsView* Odds() const { return odds_; }
  QListWidget* Rules() const { return rules_; }

 signals:
  // A broken rule's card (or layer) was clicked: the deck list is to show it.
  void RuleClicked(int32_t layer, const QString& cardKey);

 private:
  TPluginGUI& plugin_;
  QComboBox* parameters_;
  QComboBox* scope_;
  QChart* chart_;
  QLabel* summary_;
  QTabWidget* pages_;
  TOddsView* odds_;
  QListWidget* rules_;

  void RefreshRules();
  // A broken rule in the windows' language.
  QString RuleText(const TDeckRuleBreak& rule) const;
};
