/*
 * Paints card faces and caches card pictures. Paint asks Picture for the card's image and draws it
 * scaled and centred. When there is no image, it falls back to PaintText, which lays out a
 * bordered face at the card's size for a fixed 96 dpi device and scales it onto the target
 * rectangle. Picture keeps one decoded, possibly shrunk image per archive entry in pictures_, so
 * cards sharing an entry share one QImage, and an entry that failed to decode stays cached as a
 * null image. PictureCount counts only the non-null entries.
 */
#include "ui/CardFaces.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "cards/CardItem.h"
#include "cards/CardPicture.h"
#include "gamedef/Plugin.h"
#include "ui/MarkupRender.h"
#include "ui/PicturePane.h"

namespace {

// A text face is laid out at the card's real size on a 96 dpi device and then
// scaled to the face, so that it looks the same on paper and in a picture.
constexpr qreal kFaceDpi = 96;
constexpr qreal kFaceMargin = 10;  // about 2.6 mm
constexpr int kNamePixels = 13;    // about 10 points
constexpr int kTextPixels = 10;    // about 7.5 points
// More text than a face shows is not laid out: a card's text may be long.
constexpr std::size_t kFaceTextLength = 2000;

// The card size times kFaceDpi / 254: a width of 635 gives 635 × 96 / 254 = 240 face pixels.
QSizeF FaceSize(const TCardSize& card) { return {card.width * kFaceDpi / 254, card.height * kFaceDpi / 254}; }

// The device the face's text is laid out for: its fonts measured at kFaceDpi.
QPaintDevice* LayoutDevice() {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    // Dots per metre from dots per inch, 96 / 0.0254 rounded to 3780, so text laid out for this
    // device is measured at kFaceDpi whatever screen or printer it is finally painted on.
    image.setDotsPerMeterX(qRound(kFaceDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kFaceDpi / 0.0254));
    return image;
  }();
  return &device;
}

}  // namespace

TCardFaces::TCardFaces(const TPlugin& plugin, QSize pictureSize) : plugin_(plugin), pictureSize_(pictureSize) {}

void TCardFaces::Paint(QPainter& painter, const QRectF& face, const std::u16string& key) {
  const QImage& picture = Picture(key);
  if (picture.isNull()) {
    PaintText(painter, face, key);
    return;
  }
  QSizeF size = picture.size();
  // The largest size with the picture's aspect that fits the face: a 300×420 picture in a 200×200
  // face becomes about 143×200 and is then centred.
  size.scale(face.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), size);
  target.moveCenter(face.center());
  painter.drawImage(target, picture);
}

const QImage& TCardFaces::Picture(const std::u16string& key) {
  static const QImage kNone;
  const TCardItem* card = plugin_.Cards().Find(key);
  const std::u16string entry = card != nullptr ? card->PlainValue(u"Image") : std::u16string();
  // With no card for the key or an empty Image value, the shared null image is returned, which
  // Paint turns into a text face.
  if (entry.empty()) return kNone;
  // A null image is inserted first, so a failed decode stays cached as null and is not tried
  // again; only a newly added entry is decoded.
  auto [kept, added] = pictures_.try_emplace(entry);
  if (added) {
    const std::shared_ptr<const TJpegPicture> decoded = LoadCardPicture(plugin_.ImageArchives(), entry);
    if (decoded != nullptr) {
      const QImage image = PictureImage(*decoded);
      // This only shrinks: a 600×840 picture with pictureSize_ 300×300 becomes 214×300, while one
      // already within the size is kept as decoded.
      kept->second = image.width() > pictureSize_.width() || image.height() > pictureSize_.height()
                         ? image.scaled(pictureSize_, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : image;
    }
  }
  return kept->second;
}

std::size_t TCardFaces::PictureCount() const {
  return static_cast<std::size_t>(
      std::count_if(pictures_.begin(), pictures_.end(), [](const auto& entry) { return !entry.second.isNull(); }));
}

void TCardFaces::PaintText(QPainter& painter, const QRectF& face, const std::u16string& key) {
  const QSizeF size = FaceSize(plugin_.CardSize());
  painter.save();
  painter.translate(face.topLeft());
  // From here on, drawing is in face pixels at kFaceDpi, and this scale maps the whole card onto
  // the face rectangle without keeping the aspect.
  painter.scale(face.width() / size.width(), face.height() / size.height());
  const QRectF card(QPointF(), size);
  painter.setClipRect(card);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(Qt::white);
  // Inset by half the 1.5 pen width so the border's stroke stays inside the clip.
  painter.drawRoundedRect(card.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);

  QFont nameFont = painter.font();
  nameFont.setPixelSize(kNamePixels);
  nameFont.setBold(true);
  painter.setFont(nameFont);
  const QRectF inner = card.adjusted(kFaceMargin, kFaceMargin, -kFaceMargin, -kFaceMargin);
  QRectF nameRect;
  painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromStdU16String(plugin_.CardName(key)), &nameRect);
  // The rule sits 4 below the name, but no lower than the inner bottom when a long name overflows.
  const qreal rule = std::min(nameRect.bottom(), inner.bottom()) + 4;
  painter.setPen(QPen(Qt::gray, 0.75));
  painter.drawLine(QPointF(inner.left(), rule), QPointF(inner.right(), rule));

  const TCardItem* item = plugin_.Cards().Find(key);
  if (item != nullptr) {
    QTextDocument text;
    text.documentLayout()->setPaintDevice(LayoutDevice());
    text.setDocumentMargin(0);
    QFont textFont = nameFont;
    textFont.setBold(false);
    textFont.setPixelSize(kTextPixels);
    text.setDefaultFont(textFont);
    const std::u16string cardText = plugin_.CardText(*item);
    RenderTo(&text, std::u16string_view(cardText).substr(0, kFaceTextLength), markup_, Qt::black, kFaceDpi);
    text.setTextWidth(inner.width());
    painter.translate(inner.left(), rule + 4);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The height left under the rule, never negative; IntersectClip keeps the card's clip as well.
    context.clip = QRectF(0, 0, inner.width(), std::max<qreal>(0, inner.bottom() - rule - 4));
    painter.setClipRect(context.clip, Qt::IntersectClip);
    text.documentLayout()->draw(&painter, context);
  }
  painter.restore();
}
