#pragma once
// The card list and the deck list: whole rows, one selected at a time. Home
// and End go to the first and the last row, and typed letters find the next
// row through the list's finder, when it has one.

#include <QElapsedTimer>
#include <QString>
#include <QTableView>
#include <functional>

class TListView : public QTableView {
  Q_OBJECT
 public:
  // The first row from `start` on, going round, that begins with the prefix; -1 for none.
  using Finder = std::function<int(const QString& prefix, int start)>;

  explicit TListView(QWidget* parent);
  void SetFinder(Finder finder) { finder_ = std::move(finder); }
  void keyboardSearch(const QString& search) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Finder finder_;
  QString typed_;
  QElapsedTimer sinceTyped_;
};
