/*
 * Paints the deck picture in one pass over a layout computed by LayoutDeckPicture. That layout
 * places the heading, each layer's caption band and each card tile with its count badge, and Paint
 * draws them in that order on a dark background. Tiles and captions refer back to the layers by
 * index. One TCardFaces serves every tile, so each card picture is decoded once, at tile size. Png
 * encodes the result for saving.
 */
#include "ui/DeckImage.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include "common/FilePath.h"
#include "deck/DeckPicture.h"
#include "gamedef/Plugin.h"
#include "ui/CardFaces.h"

namespace {

constexpr int32_t kHeadingHeight = 56;
constexpr int32_t kCaptionHeight = 36;
const QColor kBackground(0x2b, 0x2f, 0x3a);
const QColor kCaptionBand(0x3c, 0x42, 0x52);

QFont Font(int pixels, bool bold) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QRect ToQRect(const TPixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

void PaintCount(QPainter& painter, const QRect& rect, int64_t count) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 190));
  // The corner radius is a quarter of the height and the font three quarters of it, at least 8
  // pixels: a 24 pixel badge gets radius 6 and an 18 pixel font.
  painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), rect.height() / 4.0, rect.height() / 4.0);
  painter.setPen(Qt::white);
  painter.setFont(Font(std::max(8, rect.height() * 3 / 4), true));
  painter.drawText(rect, Qt::AlignCenter, QStringLiteral("×%1").arg(count));
}

}  // namespace

QImage TDeckImage::Paint(const TPlugin& plugin, std::optional<int32_t> layer, int32_t cardWidth) {
  const std::vector<TPictureLayer> layers = PictureLayers(plugin.Deck(), layer);
  const std::optional<TDeckPicture> layout =
      LayoutDeckPicture(layers, {cardWidth, plugin.CardSize(), kHeadingHeight, kCaptionHeight});
  if (!layout) return {};
  QImage image(layout->width, layout->height, QImage::Format_RGB32);
  // A layout that fits can still be too large to allocate; QImage is then null, and so is the
  // result.
  if (image.isNull()) return {};
  image.fill(kBackground);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

  int64_t cards = 0;
  for (const TPictureLayer& shown : layers) cards += shown.count;
  const QRect heading = ToQRect(layout->heading).adjusted(14, 0, -14, 0);
  const QString deckFile = plugin.DeckFileName().empty() ? Untitled()
                                                         : QString::fromStdU16String(FileNameOf(plugin.DeckFileName()));
  painter.setPen(Qt::white);
  painter.setFont(Font(14, false));
  // The right-hand text is drawn first so that its width, returned in rightRect, can be kept free
  // of the game's name, with 16 pixels between them.
  const QString right = tr("%1 ・ %2 枚").arg(deckFile).arg(cards);
  QRect rightRect;
  painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, right, &rightRect);
  painter.setFont(Font(22, true));
  const QRect left = heading.adjusted(0, 0, -rightRect.width() - 16, 0);
  painter.drawText(left, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(QString::fromStdU16String(plugin.Name()), Qt::ElideRight, left.width()));

  for (const TPictureCaption& caption : layout->captions) {
    const QRect band = ToQRect(caption.rect);
    // The band is inset 4 pixels at the top and 6 at the bottom, leaving gaps around each caption.
    painter.fillRect(band.adjusted(0, 4, 0, -6), kCaptionBand);
    painter.setPen(Qt::white);
    painter.setFont(Font(16, true));
    const TPictureLayer& shown = layers[static_cast<std::size_t>(caption.layer)];
    painter.drawText(band.adjusted(14, 4, -14, -6), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("%1  %2 枚").arg(QString::fromStdU16String(shown.name)).arg(shown.count));
  }

  // Pictures are shrunk to the tile size once per distinct image, not once per copy of a card.
  TCardFaces faces(plugin, QSize(layout->cardWidth, layout->cardHeight));
  for (const TPictureTile& tile : layout->tiles) {
    const TDeckItem& entry = layers[static_cast<std::size_t>(tile.layer)].entries[static_cast<std::size_t>(tile.entry)];
    faces.Paint(painter, QRectF(ToQRect(tile.card)), entry.Key());
    PaintCount(painter, ToQRect(tile.count), entry.Count());
  }
  return image;
}

QByteArray TDeckImage::Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

QString TDeckImage::Untitled() { return tr("新しいデッキ"); }
