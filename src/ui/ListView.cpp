#include "ui/ListView.h"

#include <QApplication>
#include <QKeyEvent>

TListView::TListView(QWidget* parent) : QTableView(parent) {}

void TListView::keyPressEvent(QKeyEvent* event) {
  // The user moves between rows, not cells: Home and End select the first and
  // the last row, also when the list has just taken the focus and its first
  // row is current without being selected.
  const bool home = event->key() == Qt::Key_Home;
  if ((home || event->key() == Qt::Key_End) && model()->rowCount() > 0 && model()->columnCount() > 0) {
    const QModelIndex row = model()->index(home ? 0 : model()->rowCount() - 1, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(row);
    return;
  }
  QTableView::keyPressEvent(event);
}

void TListView::keyboardSearch(const QString& search) {
  if (!finder_) {
    QTableView::keyboardSearch(search);
    return;
  }
  if (search.isEmpty() || model()->columnCount() == 0) return;
  // Letters typed in quick succession make one prefix; a pause starts anew.
  const bool fresh = !sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval();
  sinceTyped_.start();
  typed_ = fresh ? search : typed_ + search;
  // The same letter again goes on to the next row that begins with it.
  const bool again = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
  const int current = currentIndex().isValid() ? currentIndex().row() : -1;
  const int row = finder_(again ? QString(typed_.back()) : typed_, fresh || again ? current + 1 : std::max(current, 0));
  if (row < 0) return;
  const QModelIndex found = model()->index(row, std::max(0, currentIndex().column()));
  selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(found);
}
