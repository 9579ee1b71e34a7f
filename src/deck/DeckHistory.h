#pragma once
// The undo history of the deck: the deck as it stood after each change, for
// as long as one game stays loaded. Each step belongs to a deck document — a
// new deck, or one opened from a file — which remembers its file and the deck
// as that file holds it, so that undoing across a new deck or an open brings
// back the earlier deck with its own file, and the changed mark after an undo
// or redo is set exactly when the deck differs from its file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "deck/Deck.h"

// Where a step of the history changed the deck: the layer, and the entry row
// to select there (-1 when the layer has none left).
struct TDeckPlace {
  int32_t layer = 0;
  int32_t row = -1;

  friend bool operator==(const TDeckPlace&, const TDeckPlace&) = default;
};

class TDeckHistory {
 public:
  TDeckHistory() { Reset(TDeckData()); }
  // Starts anew with the deck as it is, a new deck without a file.
  void Reset(const TDeckData& deck);
  // The deck after a change becomes the newest step; steps that were undone are gone.
  void Record(const TDeckData& deck);
  // The deck, new (no file name) or just read from the file, becomes the
  // newest step and starts a document of its own. A deck that is not as its
  // file has it (one brought back after a crash) counts as changed until it
  // is saved.
  void Open(const TDeckData& deck, std::u16string fileName, bool asItsFile = true);
  // The deck as it is now was written to the file.
  void MarkSaved(const TDeckData& deck, std::u16string fileName);
  // The file of the deck as it is now: where it was opened from or last
  // saved to; empty for a deck that has none.
  const std::u16string& FileName() const;

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < states_.size(); }
  // Puts the deck one step back or forward and answers where it changed;
  // nothing when there is no such step.
  std::optional<TDeckPlace> Undo(TDeckData& deck);
  std::optional<TDeckPlace> Redo(TDeckData& deck);

 private:
  using Layers = std::vector<std::vector<TDeckItem>>;
  struct Document {
    std::optional<Layers> saved;  // the deck as its file holds it (empty layers for a new deck); none when unknown
    std::u16string fileName;
  };
  struct State {
    Layers layers;
    std::shared_ptr<Document> document;
  };

  static Layers Take(const TDeckData& deck);
  TDeckPlace MoveTo(std::size_t step, TDeckData& deck);

  std::vector<State> states_;
  std::size_t current_ = 0;
};
