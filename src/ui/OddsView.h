#pragma once
// The draw odds of the layer shown: for each card of the layer, or for each
// value of the statistics' parameter, the chance of holding at least K
// copies in the opening hand and after each further turn (drawing the game's
// cards per turn), as percentages.

#include <QWidget>

class QComboBox;
class QSpinBox;
class QTableWidget;
class TCardParamItem;
class TPlugin;

class TOddsView : public QWidget {
  Q_OBJECT
 public:
  TOddsView(const TPlugin& plugin, QWidget* parent);

  // The odds of the layer as the deck is now; with a parameter, its values
  // may be chosen as the rows.
  void Refresh(int32_t layer, const TCardParamItem* param);
  // The hand size the odds start from (the game's, or the player's for it).
  void SetHandSize(int32_t handSize);

  QTableWidget* Table() const { return table_; }
  QSpinBox* HandSize() const { return handSize_; }
  QSpinBox* Draws() const { return draws_; }
  QSpinBox* AtLeast() const { return atLeast_; }
  QComboBox* Rows() const { return rows_; }

 signals:
  // A choice of the view changed: the odds are to be shown anew.
  void Changed();

 private:
  const TPlugin& plugin_;
  QComboBox* rows_;  // the cards of the layer, or the values of the parameter
  QSpinBox* handSize_;
  QSpinBox* draws_;
  QSpinBox* atLeast_;
  QTableWidget* table_;
};
