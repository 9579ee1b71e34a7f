/*
 * Undo steps are full copies of every layer's entries, and each step holds a shared pointer to its
 * document. Record appends a step that shares the current document, so MarkSaved updates the saved
 * layers for every step of that document at once. Undo and Redo go through MoveTo, which writes a
 * step back into the deck.
 */
#include "deck/DeckHistory.h"

#include <algorithm>

namespace {

// The first row at which two versions of a layer differ.
int32_t FirstDifference(const std::vector<TDeckItem>& from, const std::vector<TDeckItem>& to) {
  // The search runs over to. When to is from with entries dropped off its end, the mismatch lands
  // at to.size(). For example, from with 3 rows and to with its first 2 gives row 2, clamped to 1,
  // and an emptied layer gives min(0, -1) = -1.
  const auto [at, ignored] = std::mismatch(to.begin(), to.end(), from.begin(), from.end());
  const auto row = static_cast<int32_t>(at - to.begin());
  return std::min(row, static_cast<int32_t>(to.size()) - 1);  // an entry that went: the row before it
}

}  // namespace

TDeckHistory::Layers TDeckHistory::Take(const TDeckData& deck) {
  Layers layers;
  for (int32_t i = 0; i < deck.LayerCount(); ++i) layers.push_back(deck.Layer(i).Entries());
  return layers;
}

void TDeckHistory::Reset(const TDeckData& deck) {
  states_.clear();
  current_ = 0;
  Open(deck, {});
}

void TDeckHistory::Record(const TDeckData& deck) {
  // The pointer is copied before push_back, which may reallocate states_. The new step shares this
  // document, so a later MarkSaved covers it too.
  const std::shared_ptr<Document> document = states_[current_].document;
  states_.resize(current_ + 1);
  states_.push_back({Take(deck), document});
  current_ = states_.size() - 1;
}

void TDeckHistory::Open(const TDeckData& deck, std::u16string fileName, bool asItsFile) {
  // States_ is empty here only right after Reset's clear; otherwise the undone steps are dropped
  // as in Record.
  if (!states_.empty()) states_.resize(current_ + 1);
  Layers layers = Take(deck);
  std::optional<Layers> saved;
  if (asItsFile) saved = layers;
  states_.push_back({std::move(layers), std::make_shared<Document>(Document{std::move(saved), std::move(fileName)})});
  current_ = states_.size() - 1;
}

void TDeckHistory::MarkSaved(const TDeckData& deck, std::u16string fileName) {
  Document& document = *states_[current_].document;
  document.saved = Take(deck);
  document.fileName = std::move(fileName);
}

const std::u16string& TDeckHistory::FileName() const { return states_[current_].document->fileName; }

std::optional<TDeckPlace> TDeckHistory::Undo(TDeckData& deck) {
  if (!CanUndo()) return std::nullopt;
  return MoveTo(current_ - 1, deck);
}

std::optional<TDeckPlace> TDeckHistory::Redo(TDeckData& deck) {
  if (!CanRedo()) return std::nullopt;
  return MoveTo(current_ + 1, deck);
}

TDeckPlace TDeckHistory::MoveTo(std::size_t step, TDeckData& deck) {
  const State& from = states_[current_];
  const State& to = states_[step];
  const std::optional<Layers>& saved = to.document->saved;
  TDeckPlace place;
  bool placed = false;
  const auto layers = std::min<std::size_t>(to.layers.size(), static_cast<std::size_t>(deck.LayerCount()));
  for (std::size_t i = 0; i < layers; ++i) {
    // The place stays {0, -1} when no layer differs; only the first layer that differs sets it.
    if (!placed && to.layers[i] != from.layers[i]) {
      place = {static_cast<int32_t>(i), FirstDifference(from.layers[i], to.layers[i])};
      placed = true;
    }
    // Changed exactly when the layer differs from its file: entries, counts and order.
    const bool changed = !saved || i >= saved->size() || to.layers[i] != (*saved)[i];
    deck.Layer(static_cast<int32_t>(i)).SetEntries(to.layers[i], changed);
  }
  current_ = step;
  return place;
}
