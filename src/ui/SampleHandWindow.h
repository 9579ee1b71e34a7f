#pragma once
// The sample hand: a deck layer shuffled and an opening hand dealt, shown as
// the cards' faces (a card's picture, or its name and text where it has none),
// with a new hand, one more card drawn and the cards left in the deck. The
// shuffle is seeded from the clock: every opening is a new hand.

#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TCardFaces;
class TPlugin;
class TSampleHand;

class TfmSampleHand : public QDialog {
  Q_OBJECT
 public:
  TfmSampleHand(const TPlugin& plugin, QWidget* parent);
  ~TfmSampleHand() override;

  // Shows the window with a new hand of that many cards, the deck as it is
  // now, from the layer chosen last (the first layer at first).
  void Open(int32_t handSize);
  // A new shuffle and opening hand; one more card into the hand.
  void NewHand();
  void DrawCard();

  const TSampleHand* Hand() const { return hand_.get(); }
  QListWidget* Cards() const { return cards_; }
  QLabel* Left() const { return left_; }
  QSpinBox* HandSize() const { return handSize_; }
  QComboBox* Layer() const { return layer_; }
  QPushButton* AgainButton() const { return again_; }
  QPushButton* DrawButton() const { return draw_; }

 signals:
  // The player chose another hand size, to be kept for the game.
  void HandSizeChosen(int32_t handSize);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowHand();
  QPixmap Face(const std::u16string& key);

  const TPlugin& plugin_;
  std::unique_ptr<TSampleHand> hand_;
  QComboBox* layer_ = nullptr;
  QSpinBox* handSize_ = nullptr;
  QPushButton* again_ = nullptr;
  QPushButton* draw_ = nullptr;
  QLabel* left_ = nullptr;
  QListWidget* cards_ = nullptr;
  std::unique_ptr<TCardFaces> cardFaces_;  // the game's, from the last opening
  QHash<QString, QPixmap> faces_;          // by card key, as drawn for the hand
};
