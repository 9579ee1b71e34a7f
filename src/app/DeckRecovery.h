#pragma once
// The recovery journal of the deck being built, kept by the window: written a
// moment after each change (so that no gesture waits for the disk, and the
// latest change is on disk within the second), removed while the deck is as
// its file has it; and at the start, the journals that programs ended
// without their orderly end left behind, offered to be brought back.

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "deck/RecoveryJournal.h"

class QWidget;
class TPluginGUI;

class TDeckRecovery : public QObject {
  Q_OBJECT
 public:
  // The journals found in the folder are taken before this program's own
  // journal is made there, so that its own is never among them.
  TDeckRecovery(QWidget* owner, TPluginGUI& plugin, const std::u16string& folder);
  ~TDeckRecovery() override;

  // The deck changed, or another game was loaded.
  void DeckChanged();
  // Writes or removes the journal now, as the deck stands.
  void Flush();
  // The deck is given up at a normal end: the journal goes.
  void Remove();
  const TRecoveryJournal& Journal() const { return *journal_; }
  // A change waits for its moment to be written.
  bool Writing() const { return moment_.isActive(); }

  // The journals of programs that are no longer running, oldest first, as
  // found at the start.
  const std::vector<TRecovery>& Found() const { return found_; }
  // Asks whether to bring one back (naming its game, its deck file and the
  // time); true for yes. Declined, it is kept as the previous recovery.
  bool Ask(const TRecovery& recovery);
  // One that was brought back, or answered: its files go.
  static void Discard(const TRecovery& recovery) { TRecoveryJournal::Discard(recovery); }

 private:
  void Write();

  QWidget* owner_;
  TPluginGUI& plugin_;
  std::vector<TRecovery> found_;
  std::unique_ptr<TRecoveryJournal> journal_;
  QTimer moment_;
  bool failureTold_ = false;  // a journal that cannot be written is said once, not at every change
};
