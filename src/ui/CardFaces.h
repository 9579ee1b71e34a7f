#pragma once
// The faces of a deck's cards as the deck picture and the proxy sheets draw
// them: the card's picture, decoded once however many copies show it, or,
// for a card without one, a bordered face with its name and its text.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "cards/Markup.h"

class QPainter;
class TPlugin;

class TCardFaces {
 public:
  // Pictures are kept no larger than fits in `pictureSize`, their aspect kept.
  TCardFaces(const TPlugin& plugin, QSize pictureSize);

  // Paints the card's face into the rectangle: its picture as large as fits,
  // centred, or its name and text face.
  void Paint(QPainter& painter, const QRectF& face, const std::u16string& key);
  // The card's picture, or a null image when it has none; the same image for
  // every card whose picture it is, so that a PDF embeds it once.
  const QImage& Picture(const std::u16string& key);
  // The distinct pictures decoded so far.
  std::size_t PictureCount() const;

 private:
  void PaintText(QPainter& painter, const QRectF& face, const std::u16string& key);

  const TPlugin& plugin_;
  QSize pictureSize_;
  std::unordered_map<std::u16string, QImage> pictures_;  // by archive entry; a null image for no picture
  TRTFtoHtml markup_;
};
