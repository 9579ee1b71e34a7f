#pragma once
// The deck area's layer tabs, standing one above the other on its right edge.
// Every tab stays in sight: when the captions are longer than the deck area
// is tall, the layer names are shortened, each to the same greatest width
// that lets all tabs fit, and the counts stay whole. A tab's tooltip holds
// its whole caption.

#include <QString>
#include <QTabBar>
#include <vector>

class TDeckTabs : public QTabBar {
  Q_OBJECT
 public:
  struct Layer {
    QString name;
    QString count;  // "9/40"
  };

  explicit TDeckTabs(QWidget* parent);
  // One tab per layer, in order; the current tab is kept where it can be.
  void SetLayers(const std::vector<Layer>& layers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The captions with every name at most that many pixels wide (-1: whole).
  void ShowCaptions(int nameWidth);
  // The length that the tabs take with the captions they show.
  int TabsLength() const;
  void Fit();

  std::vector<Layer> layers_;
};
