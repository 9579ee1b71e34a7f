/*
 * Keeps a vertical bar of layer tabs within the height of its parent widget. SetLayers rebuilds
 * the tabs, with each whole caption kept as a tooltip. Fit first tries the whole captions; if
 * their summed heights are taller than the parent, it binary-searches the widest name width at
 * which they fit. Fit runs on every rebuild, parent resize, font change and show. The counts are
 * never shortened, and the names are elided only as far as this search requires.
 */
#include "ui/DeckTabs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QSignalBlocker>

namespace {

// The tab bar reads "&" as the mark of a shortcut letter.
QString Escaped(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

// parent must not be null: its resizes are filtered here to refit the tabs.
TDeckTabs::TDeckTabs(QWidget* parent) : QTabBar(parent) {
  setShape(QTabBar::RoundedEast);
  setExpanding(false);
  setDrawBase(false);
  setElideMode(Qt::ElideNone);
  // The room the tabs have is the height of the deck area.
  parent->installEventFilter(this);
}

// Signals are blocked while the tabs are removed and re-added, so the rebuild emits no tab
// changes. The remembered tab is clamped to the new count: from tab 5 to three layers gives tab 2,
// and with no layers the index becomes -1.
void TDeckTabs::SetLayers(const std::vector<Layer>& layers) {
  const QSignalBlocker blocker(this);
  const int remembered = currentIndex();
  layers_ = layers;
  while (count() > 0) removeTab(0);
  for (const Layer& layer : layers_) {
    const int tab = addTab(QString());
    setTabToolTip(tab, layer.name + QLatin1Char(' ') + layer.count);
  }
  Fit();
  setCurrentIndex(remembered < 0 ? 0 : std::min(remembered, count() - 1));
}

void TDeckTabs::ShowCaptions(int nameWidth) {
  const QFontMetrics metrics(font());
  for (int i = 0; i < count(); ++i) {
    const Layer& layer = layers_[static_cast<std::size_t>(i)];
    QString name = nameWidth < 0 ? layer.name : metrics.elidedText(layer.name, Qt::ElideRight, nameWidth);
    if (name.isEmpty()) name = QStringLiteral("…");
    setTabText(i, Escaped(name) + QLatin1Char(' ') + layer.count);
  }
}

int TDeckTabs::TabsLength() const {
  int length = 0;
  for (int i = 0; i < count(); ++i) length += tabSizeHint(i).height();
  return length;
}

// Binary search on the name width: fits always fits and tooWide, the widest whole name, never
// does. For a widest name of 120, the widths tried are 60, then 30 or 90, and so on until they
// differ by 1. At a width of 0 every name shows as "…".
void TDeckTabs::Fit() {
  ShowCaptions(-1);
  // Hidden, the deck area has no height of its own yet.
  if (!isVisible() || TabsLength() <= parentWidget()->height()) {
    updateGeometry();
    return;
  }
  // The greatest name width that lets every tab fit.
  const QFontMetrics metrics(font());
  int fits = 0;
  int tooWide = 0;
  for (const Layer& layer : layers_) tooWide = std::max(tooWide, metrics.horizontalAdvance(layer.name));
  while (tooWide - fits > 1) {
    const int width = (fits + tooWide) / 2;
    ShowCaptions(width);
    (TabsLength() <= parentWidget()->height() ? fits : tooWide) = width;
  }
  ShowCaptions(fits);
  updateGeometry();
}

bool TDeckTabs::eventFilter(QObject* watched, QEvent* event) {
  // The event still goes on to the base class, so the parent's resize is handled as usual.
  if (watched == parentWidget() && event->type() == QEvent::Resize) Fit();
  return QTabBar::eventFilter(watched, event);
}

void TDeckTabs::changeEvent(QEvent* event) {
  QTabBar::changeEvent(event);
  if (event->type() == QEvent::FontChange) Fit();
}

void TDeckTabs::showEvent(QShowEvent* event) {
  QTabBar::showEvent(event);
  Fit();
}
