#pragma once
// The recovery journal: the deck being built, written after every change, so
// that a crash, a kill or a power cut loses no more than the last moment of
// work.
//
// Each running program keeps a journal of its own in the journal folder,
// "recovery-NAME.txt", and holds a lock on "recovery-NAME.lock" for as long
// as it runs. A journal whose lock nobody holds was left by a program that ended
// without its orderly end, and is offered at the next start; declined, it is
// kept as the one previous recovery, "recovery-previous.txt".
//
// A journal is a deck file, which a user can also open by hand; the lines
// after its header, which a deck reader takes for no card, say what it is:
//
//   =GAME=
//   ;velqorandis recovery
//   ;file=/home/user/decks/red.txt    the deck's own file, in UTF-8 (absent for a new deck)
//   ;time=2026-12-13 04:40:12
//
//   [LAYER]
//    3<TAB>KEY

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDeckData;

// What a journal says of itself.
struct TRecovery {
  std::u16string journal;   // the journal's own file
  std::u16string game;
  std::u16string deckFile;  // empty for a new deck
  std::u16string time;      // local time, "YYYY-MM-DD HH:MM:SS"

  friend bool operator==(const TRecovery&, const TRecovery&) = default;
};

// The journal's bytes: the deck file with the lines that say what it is.
std::string RecoveryBytes(std::u16string_view game, std::u16string_view deckFile, std::u16string_view time,
                          const TDeckData& deck);
// What the bytes say of themselves (the journal's file left empty); none when
// they are not a journal.
std::optional<TRecovery> ReadRecovery(std::string_view bytes);
// The local time now, as a journal writes it.
std::u16string RecoveryTime();

class TRecoveryJournal {
 public:
  // This program's journal in the folder (made when missing), its lock held
  // until the journal is destroyed. The name tells running programs apart,
  // also from programs that ran before (the process id and the start time).
  TRecoveryJournal(std::u16string folder, std::u16string_view name);
  ~TRecoveryJournal();
  TRecoveryJournal(const TRecoveryJournal&) = delete;
  TRecoveryJournal& operator=(const TRecoveryJournal&) = delete;

  // Replaces the journal whole, or leaves it as it was and answers false.
  bool Write(std::string_view bytes);
  // Removes the journal: its deck is saved, unchanged, or given up by the user.
  void Remove();
  const std::u16string& Path() const { return path_; }

  // The journals in the folder that no running program holds, oldest first;
  // the previous recovery is not among them.
  static std::vector<TRecovery> Orphans(const std::u16string& folder);
  // A declined recovery stays as the one previous recovery, in place of the
  // one before it.
  static bool KeepAsPrevious(const TRecovery& recovery);
  // A recovery taken up (restored) or answered otherwise: its files go.
  static void Discard(const TRecovery& recovery);

 private:
  std::u16string path_;
  std::u16string lockPath_;
  int lock_ = -1;
};
