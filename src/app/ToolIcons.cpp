/*
 * Gives each toolbar command an icon: the desktop theme's icon under the name ThemeName maps it
 * to, when the theme has one, else two drawn pixmaps of 24 and 48 pixels. Draw paints each
 * command's picture in 24-unit grid coordinates, and Picture scales the painter so those
 * coordinates fill any pixmap size. DrawPage and DrawLines are shapes that several pictures share.
 */
#include "app/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <tuple>

#include "app/Commands.h"

namespace {

using enum command::TCommand;

// Theme icon names for the commands listed here; every other command gets an empty name.
const char* ThemeName(int command) {
  switch (command) {
    case kClose: return "application-exit";
    case kNewDeck: return "document-new";
    case kOpenDeck: return "document-open";
    case kSaveDeck: return "document-save";
    case kSearch: return "edit-find";
    case kSettings: return "preferences-system";
    case kSwitchGame: return "view-refresh";
    case kCopyDeck: return "edit-copy";
    case kImage: return "image-x-generic";
    case kUndo: return "edit-undo";
    case kRedo: return "edit-redo";
    case kPrint: return "document-print";
    default: return "";
  }
}

// Round caps and joins soften the short strokes. The width is in grid units and grows with the
// painter's scale, so 1.2 becomes 2.4 pixels at size 48.
QPen Outline(const QColor& color, qreal width = 1.2) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A page whose outline cuts 5 units off its top right corner, with two lines for the fold. For
// QRectF(5, 2.5, 14, 19), right is 19, so the cut runs from (14, 2.5) to (19, 7.5). The pen and
// brush stay set afterwards, so callers set their own before drawing more.
void DrawPage(QPainter& p, const QRectF& r, const QColor& fill) {
  QPainterPath page;
  page.moveTo(r.left(), r.top());
  page.lineTo(r.right() - 5, r.top());
  page.lineTo(r.right(), r.top() + 5);
  page.lineTo(r.right(), r.bottom());
  page.lineTo(r.left(), r.bottom());
  page.closeSubpath();
  p.setPen(Outline(QColor(90, 90, 100)));
  p.setBrush(fill);
  p.drawPath(page);
  p.drawLine(QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 5));
  p.drawLine(QPointF(r.right() - 5, r.top() + 5), QPointF(r.right(), r.top() + 5));
}

void DrawLines(QPainter& p, qreal left, qreal right, qreal top, int count) {
  p.setPen(Outline(QColor(150, 160, 175), 1.0));
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + 3 * i), QPointF(right, top + 3 * i));
}

// Each picture is drawn on a 24 × 24 grid.
void Draw(QPainter& p, int command) {
  // Commands without a case draw nothing, which leaves the pixmap transparent.
  switch (command) {
    case kClose: {  // close: a door and an arrow leaving it
      p.setPen(Outline(QColor(90, 70, 50)));
      p.setBrush(QColor(196, 150, 100));
      p.drawRect(QRectF(4, 3, 10, 18));
      p.setBrush(QColor(90, 70, 50));
      p.drawEllipse(QPointF(11.5, 12.5), 0.9, 0.9);
      p.setPen(Outline(QColor(200, 40, 40), 2.2));
      p.drawLine(QPointF(13, 12), QPointF(21, 12));
      p.drawLine(QPointF(18, 9), QPointF(21, 12));
      p.drawLine(QPointF(18, 15), QPointF(21, 12));
      break;
    }
    case kNewDeck:  // new: a blank page with a star
      DrawPage(p, QRectF(5, 2.5, 14, 19), Qt::white);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(240, 180, 20));
      // The circle spans x 13.5 to 21.5 and y 14 to 22, over the page's corner at (19, 21.5). It
      // is drawn after the page, so it covers that corner.
      p.drawEllipse(QPointF(17.5, 18), 4, 4);
      p.setPen(Outline(Qt::white, 1.6));
      p.drawLine(QPointF(17.5, 15.8), QPointF(17.5, 20.2));
      p.drawLine(QPointF(15.3, 18), QPointF(19.7, 18));
      break;
    case kOpenDeck: {  // open: a folder
      p.setPen(Outline(QColor(150, 110, 20)));
      p.setBrush(QColor(240, 200, 90));
      QPainterPath back;
      back.moveTo(2.5, 5);
      // The step from (9, 5) to (11, 7.5) makes the tab above the back's top edge.
      back.lineTo(9, 5);
      back.lineTo(11, 7.5);
      back.lineTo(20.5, 7.5);
      back.lineTo(20.5, 19.5);
      back.lineTo(2.5, 19.5);
      back.closeSubpath();
      p.drawPath(back);
      p.setBrush(QColor(250, 220, 120));
      // The front is drawn after the back and leans right from its base, so it hides the back's
      // lower part.
      QPainterPath front;
      front.moveTo(2.5, 19.5);
      front.lineTo(6, 10.5);
      front.lineTo(22.5, 10.5);
      front.lineTo(20.5, 19.5);
      front.closeSubpath();
      p.drawPath(front);
      break;
    }
    case kSaveDeck:  // save: a disk
      p.setPen(Outline(QColor(30, 60, 120)));
      p.setBrush(QColor(60, 110, 190));
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 3, 11, 7));
      p.setBrush(QColor(200, 210, 225));
      p.drawRect(QRectF(6, 13.5, 12, 7.5));
      p.setPen(Outline(QColor(30, 60, 120), 1.0));
      p.drawLine(QPointF(14.5, 4.5), QPointF(14.5, 8.5));
      break;
    case kSearch:  // search: a magnifying glass
      p.setPen(Outline(QColor(60, 60, 70), 3.0));
      // The handle comes first. The lens outline, 2 units wide around radius 6.5, reaches 7.5 from
      // (10, 10), past the handle's start about 7.07 away, so it hides the joint.
      p.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
      p.setPen(Outline(QColor(60, 60, 70), 2.0));
      p.setBrush(QColor(190, 225, 250));
      p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
      break;
    case kSettings: {  // config: a gear
      QPainterPath gear;
      // Sixteen points at 22.5-degree steps alternate between radius 9.5 and 7, giving eight
      // teeth: i = 0 lands at (21.5, 12).
      for (int i = 0; i < 16; ++i) {
        const qreal angle = i * M_PI / 8;
        const qreal radius = i % 2 == 0 ? 9.5 : 7;
        const QPointF point(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
        i == 0 ? gear.moveTo(point) : gear.lineTo(point);
      }
      gear.closeSubpath();
      // The hole is a second subpath; under the odd-even rule its inside is covered twice and
      // stays unfilled.
      gear.addEllipse(QPointF(12, 12), 3, 3);
      gear.setFillRule(Qt::OddEvenFill);
      p.setPen(Outline(QColor(70, 70, 80)));
      p.setBrush(QColor(150, 155, 165));
      p.drawPath(gear);
      break;
    }
    case kSwitchGame:  // plugin: two cards of different games, with an arrow between them
      p.setPen(Outline(QColor(60, 60, 90)));
      p.setBrush(QColor(120, 90, 200));
      p.drawRoundedRect(QRectF(2.5, 3, 10, 14), 1.5, 1.5);
      p.setBrush(QColor(60, 170, 120));
      // The second card lies over the first. The white arrow, from x 5 to 10, stays on the first
      // card, which spans x 2.5 to 12.5.
      p.drawRoundedRect(QRectF(11.5, 7, 10, 14), 1.5, 1.5);
      p.setPen(Outline(Qt::white, 1.6));
      p.drawLine(QPointF(5, 10), QPointF(10, 10));
      p.drawLine(QPointF(8, 8), QPointF(10, 10));
      p.drawLine(QPointF(8, 12), QPointF(10, 10));
      break;
    case kCopyDeck:  // clipboard: a board with a sheet
      p.setPen(Outline(QColor(110, 70, 30)));
      p.setBrush(QColor(180, 120, 60));
      p.drawRoundedRect(QRectF(4, 3.5, 16, 18.5), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 6.5, 11, 13));
      p.setBrush(QColor(150, 150, 160));
      p.drawRoundedRect(QRectF(8.5, 2, 7, 3.5), 1, 1);
      DrawLines(p, 8.5, 15.5, 10, 3);
      break;
    case kImage:  // image: a picture of a mountain under the sun
      p.setPen(Outline(QColor(70, 80, 100)));
      p.setBrush(QColor(200, 230, 250));
      p.drawRect(QRectF(2.5, 4.5, 19, 15));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(250, 190, 40));
      p.drawEllipse(QPointF(16.5, 9), 2.2, 2.2);
      p.setBrush(QColor(70, 150, 80));
      // The mountain's base at y 19 keeps it inside the frame, whose bottom is at 19.5.
      p.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(9, 10), QPointF(13, 15), QPointF(15, 13), QPointF(21, 19)}));
      break;
    case kPicturePane:  // the picture pane: lines of card text beside a picture
      p.setPen(Outline(QColor(90, 90, 100)));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 4.5, 21, 15));
      // Lines at y 8, 11, 14 and 17 end at x 10, left of the picture, which starts at 12.5.
      DrawLines(p, 3.5, 10, 8, 4);
      p.setPen(Outline(QColor(70, 80, 100)));
      p.setBrush(QColor(200, 230, 250));
      p.drawRect(QRectF(12.5, 6.5, 8, 11));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(70, 150, 80));
      p.drawPolygon(QPolygonF({QPointF(13, 17), QPointF(16, 12), QPointF(20, 17)}));
      break;
    case kAllCards:  // every card: a funnel crossed out
      p.setPen(Outline(QColor(60, 60, 70)));
      p.setBrush(QColor(190, 225, 250));
      p.drawPolygon(QPolygonF({QPointF(2.5, 3.5), QPointF(18.5, 3.5), QPointF(12.5, 11), QPointF(12.5, 19),
                               QPointF(8.5, 21), QPointF(8.5, 11)}));
      p.setPen(Outline(QColor(200, 40, 40), 2.4));
      p.drawLine(QPointF(15, 14), QPointF(21.5, 20.5));
      p.drawLine(QPointF(21.5, 14), QPointF(15, 20.5));
      break;
    case kSampleHand:  // sample hand: three cards fanned out
      p.setPen(Outline(QColor(60, 60, 90)));
      // Each card is turned about (12, 21), and its rectangle lies 3.5 to 17 units above that
      // point, so the cards fan out from one base. save and restore keep the rotations from adding
      // up, and the card drawn last lies on top.
      for (const auto& [angle, color] : {std::pair{-18.0, QColor(200, 90, 80)}, std::pair{0.0, QColor(90, 140, 210)},
                                          std::pair{18.0, QColor(90, 170, 110)}}) {
        p.save();
        p.translate(12, 21);
        p.rotate(angle);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(-4.5, -17, 9, 13.5), 1.5, 1.5);
        p.restore();
      }
      break;
    case kDeckPicture:  // deck picture: a frame holding a grid of cards
      p.setPen(Outline(QColor(60, 60, 90)));
      p.setBrush(QColor(60, 66, 82));
      p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 1.5, 1.5);
      p.setBrush(QColor(230, 150, 60));
      for (int column = 0; column < 3; ++column) {
        // The columns start at x 5, 10.2 and 15.4; the last one ends at 19, inside the frame's
        // right edge at 21.5.
        p.drawRect(QRectF(5 + column * 5.2, 7, 3.6, 4.6));
        p.drawRect(QRectF(5 + column * 5.2, 13, 3.6, 4.6));
      }
      break;
    case kProxyPdf:  // proxies: a page of cards with a cut mark
      DrawPage(p, QRectF(4, 2.5, 16, 19), Qt::white);
      p.setPen(Outline(QColor(60, 60, 90), 0.9));
      p.setBrush(QColor(90, 140, 210));
      p.drawRect(QRectF(6.5, 6, 5, 6.5));
      p.drawRect(QRectF(12.5, 6, 5, 6.5));
      p.drawRect(QRectF(6.5, 13.5, 5, 6.5));
      p.setBrush(QColor(200, 90, 80));
      p.drawRect(QRectF(12.5, 13.5, 5, 6.5));
      break;
    case kPrint:  // print: a printer with a page coming out
      p.setPen(Outline(QColor(70, 70, 80)));
      p.setBrush(Qt::white);
      // The body covers the lower part of the page in the tray. The page coming out is drawn after
      // the body, so it covers the body's front.
      p.drawRect(QRectF(7, 3, 10, 7));
      p.setBrush(QColor(150, 155, 165));
      p.drawRoundedRect(QRectF(3, 9, 18, 8), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 14, 10, 7));
      DrawLines(p, 8.5, 15.5, 16.5, 2);
      break;
    case kUndo:  // undo: an arrow that turns back to the left
    case kRedo: {  // redo: the same, to the right
      // Translating and then scaling maps x to 24 - x, so undo's arrow tip at x 2.5 lands at 21.5.
      if (command == kRedo) {
        p.translate(24, 0);
        p.scale(-1, 1);
      }
      p.setPen(Outline(QColor(40, 90, 170), 2.6));
      p.setBrush(Qt::NoBrush);
      QPainterPath turn;
      turn.moveTo(7, 9);
      turn.lineTo(14, 9);
      // Halfway along, the curve reaches x 20, then comes back left along y 20.
      turn.cubicTo(22, 9, 22, 20, 14, 20);
      turn.lineTo(9, 20);
      p.drawPath(turn);
      p.setBrush(QColor(40, 90, 170));
      p.setPen(Outline(QColor(40, 90, 170), 1.2));
      // The head's base at x 8.5 lies past the stroke's start at x 7, so the two join without a
      // gap.
      p.drawPolygon(QPolygonF({QPointF(2.5, 9), QPointF(8.5, 4), QPointF(8.5, 14)}));
      break;
    }
    case kStats:  // statistics: a bar chart
      p.setPen(Outline(QColor(70, 70, 80), 1.4));
      p.drawLine(QPointF(3, 3), QPointF(3, 21));
      p.drawLine(QPointF(3, 21), QPointF(21, 21));
      p.setPen(Outline(QColor(60, 90, 60)));
      for (const auto& [left, height, color] : {std::tuple{5.5, 8.0, QColor(90, 170, 90)}, std::tuple{10.5, 15.0, QColor(230, 150, 50)},
                                                 std::tuple{15.5, 11.0, QColor(70, 130, 200)}}) {
        p.setBrush(color);
        // Each bar stands on y 20, one unit above the axis: the bar of height 15 spans y 5 to 20.
        p.drawRect(QRectF(left, 20 - height, 4, height));
      }
      break;
    default:
      break;
  }
}

QPixmap Picture(int command, int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined, and most of the grid stays unpainted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // At size 48 the factor is 2, so grid point (12, 12) lands on pixel (24, 24).
  painter.scale(size / 24.0, size / 24.0);
  Draw(painter, command);
  return pixmap;
}

}  // namespace

QIcon ToolIcon(int command) {
  const QIcon themed = QIcon::fromTheme(QString::fromLatin1(ThemeName(command)));
  if (!themed.isNull()) return themed;
  QIcon drawn;
  // QIcon picks the nearer of the two sizes for each size it is drawn at.
  for (int size : {24, 48}) drawn.addPixmap(Picture(command, size));
  return drawn;
}
