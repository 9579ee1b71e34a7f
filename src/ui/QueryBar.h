#pragma once
// The query bar above the card list: the player types a query, and it is
// read as they type, for the card list to show the cards that match. A query that cannot be
// read marks the box and tells why; the list keeps the last one that could.
// Names, and after "NAME:" the parameter's values, are offered as the
// player types.

#include <QTimer>
#include <QWidget>

#include "search/QueryHelp.h"

class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;
class TPlugin;
class TQuery;
struct TQueryError;

class TQueryBar : public QWidget {
  Q_OBJECT
 public:
  TQueryBar(const TPlugin& plugin, QWidget* parent);

  QLineEdit* Edit() const { return edit_; }
  // A game was loaded (or none): the box is emptied without a query of its
  // own, and its example is made from the game's parameters.
  void Reset();
  // Empties the box, and the empty query is read at once.
  void Clear();
  bool HasError() const { return hasError_; }
  // Typing has not paused yet: the text in the box is still to be read.
  bool Reading() const { return timer_.isActive(); }
  // The message of a query that cannot be read, else empty.
  QString Message() const;
  // The choices offered now, for a look from outside.
  QCompleter* Completer() const { return completer_; }

  static QString ErrorText(const TQueryError& error);

 signals:
  // A query was read from the box: the card list is to show its cards.
  void QueryRead(const TQuery& query);
  // Down with nothing offered: the card list goes on from here.
  void LeaveDown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();
  void ShowError(const QString& message);
  void OfferChoices();
  void TakeChoice(const QString& choice);

  const TPlugin& plugin_;
  QLineEdit* edit_ = nullptr;
  QLabel* message_ = nullptr;
  QTimer timer_;  // the query is read once typing pauses, not at every key
  QCompleter* completer_ = nullptr;
  QStringListModel* choices_ = nullptr;
  TQueryCompletion completion_;
  bool hasError_ = false;
};
