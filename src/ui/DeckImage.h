#pragma once
// The deck picture painted: the deck as one image to share, its heading with
// the game, the deck file and the card count, each layer's caption and its
// cards as pictures (or name and text faces) with their counts on them.

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

class TPlugin;

class TDeckImage {
  Q_DECLARE_TR_FUNCTIONS(TDeckImage)

 public:
  // The picture of every layer, or only the one given, with cards so many
  // pixels wide (narrower when the deck is large); a null image when even the
  // narrowest cards make too large a picture or the memory for it is lacking.
  static QImage Paint(const TPlugin& plugin, std::optional<int32_t> layer, int32_t cardWidth);
  // The PNG file's bytes of the picture; empty when it cannot be encoded.
  static QByteArray Png(const QImage& image);
  // The name a deck without a file goes by in the heading.
  static QString Untitled();
};
