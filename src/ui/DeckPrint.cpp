/*
 * Prints a deck onto a paged paint device: an optional table of the deck's rows first, then proxy
 * pages on which each copy's card face is painted at the card's real size, with cut marks. Print
 * checks the deck and the paper before painting anything. It then scales the painter so that one
 * unit is a tenth of a millimetre, and shares one newPage lambda between the table painter and the
 * proxy loop, so only pages after the first call device.newPage. TSheetPainter keeps the painter
 * and sheet by reference, shares out the column widths once when built, and paints title, captions
 * and rows one line at a time. SetPaper must have set the device's page layout before Print
 * paints, as Pdf does around a PDF writer that fills a byte buffer.
 */
#include "ui/DeckPrint.h"

#include <QBuffer>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <optional>
#include <vector>

#include "common/FilePath.h"
#include "deck/DeckSheet.h"
#include "deck/ProxySheet.h"
#include "gamedef/Plugin.h"
#include "ui/CardFaces.h"
#include "ui/DeckImage.h"

namespace {

// Lengths on paper are tenths of a millimetre (deck/Paper.h).
constexpr qreal kTenthsPerInch = 254;
// Pictures are kept at the resolution printers print photographs at.
constexpr int kPictureDpi = 300;
// Pen width in painter units, so the cut marks are 0.15 mm wide.
constexpr qreal kCutMarkPen = 1.5;

// The deck sheet's table: a line 5.5 mm high in a font 3.4 mm high (about
// 10 points), inside 10 mm more than the printer's margin.
constexpr int32_t kSheetInset = 100;
// The height of one table line; every row, caption and title line advances y by it.
constexpr int32_t kSheetLine = 55;
constexpr int kSheetFontPixels = 34;
// The game name on the first page is drawn 4.8 mm high and bold.
constexpr int kSheetTitlePixels = 48;
// Width of the count column at the left (13 mm); the other columns share what is left of the width
// after it.
constexpr int32_t kCountColumn = 130;
// Text sits 1.5 mm in from each side of its cell, and it is elided before it reaches that padding.
constexpr int32_t kCellPadding = 15;

// Letter only for kLetter; any other paper value is laid out as A4.
QPageSize PageSizeOf(TPaper paper) { return QPageSize(paper == TPaper::kLetter ? QPageSize::Letter : QPageSize::A4); }

// The size is in the painter's units, which Print scales to tenths of a millimetre, so 34 here
// draws text 3.4 mm high.
QFont SheetFont(int pixels, bool bold) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// TMmRect is in tenths of a millimetre, the same unit the scaled painter uses, so its fields are
// copied across unchanged.
QRectF ToQRectF(const TMmRect& rect) { return QRectF(rect.x, rect.y, rect.width, rect.height); }

// Paints the table's pages onto the painter; `newPage` starts each page.
class TSheetPainter {
 public:
  // The table area is the printable area shrunk by kSheetInset on every side; for example, a
  // printable width of 1900 leaves 1700. area_ must be set before ShareColumns, which reads its
  // left and right edges.
  TSheetPainter(QPainter& painter, const TDeckSheet& sheet, TPaper paper) : painter_(painter), sheet_(sheet) {
    const TMmRect area = PrintableArea(paper);
    area_ = QRectF(area.x + kSheetInset, area.y + kSheetInset, area.width - 2 * kSheetInset,
                   area.height - 2 * kSheetInset);
    ShareColumns();
  }

  // Lines per page are the area's height divided by the line height, truncated (a height of 2570
  // gives 46). DeckSheetPages turns the row count into each page's range of rows from first up to
  // end. newPage runs before each page is painted, the title only on the first, and the captions
  // on every page.
  template <typename NewPage>
  void Paint(NewPage newPage) {
    const auto lines = static_cast<int32_t>(area_.height() / kSheetLine);
    const std::vector<TDeckSheetPage> pages = DeckSheetPages(static_cast<int32_t>(sheet_.rows.size()), lines);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      newPage();
      qreal y = area_.top();
      if (p == 0) y = PaintTitle(y);
      y = PaintCaptions(y);
      for (int32_t r = pages[p].first; r < pages[p].end; ++r) y = PaintRow(sheet_.rows[static_cast<std::size_t>(r)], y);
    }
  }

 private:
  // The columns share the width after the count as they share the deck list's.
  void ShareColumns() {
    // Each width counts as at least 1, so a column of width 0 still gets a share. With widths 2
    // and 0 and 1570 units of room, the columns get about 1046.7 and 523.3.
    qreal total = 0;
    for (const TDeckSheetColumn& column : sheet_.columns) total += std::max(1, column.width);
    qreal x = area_.left() + kCountColumn;
    const qreal room = area_.right() - x;
    for (const TDeckSheetColumn& column : sheet_.columns) {
      const qreal width = room * std::max(1, column.width) / total;
      columns_.emplace_back(x, width);
      x += width;
    }
  }

  // One full-width table line whose top is at y.
  QRectF Line(qreal y) const { return QRectF(area_.left(), y, area_.width(), kSheetLine); }

  // The text is elided on the right to the padded width and centred vertically in the line.
  void Cell(const QRectF& rect, const QString& text, Qt::Alignment align) {
    const QRectF inner = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    painter_.drawText(inner, align | Qt::AlignVCenter,
                      painter_.fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(inner.width())));
  }

  // Draws the game name big and bold, then the deck file's name (or the untitled text) on the next
  // line, and leaves the regular font set. y moves on by kDeckSheetTitleLines lines, whatever
  // number of them this draws.
  qreal PaintTitle(qreal y) {
    painter_.setFont(SheetFont(kSheetTitlePixels, true));
    Cell(Line(y), QString::fromStdU16String(sheet_.game), Qt::AlignLeft);
    painter_.setFont(SheetFont(kSheetFontPixels, false));
    const QString file = sheet_.deckFile.empty() ? TDeckImage::Untitled() : QString::fromStdU16String(sheet_.deckFile);
    Cell(Line(y + kSheetLine), file, Qt::AlignLeft);
    return y + kDeckSheetTitleLines * kSheetLine;
  }

  // Bold captions: the count caption right-aligned in the count column, then each column's
  // caption, under which a 0.3 mm rule runs the full width. The pen goes back to plain black for
  // the rows.
  qreal PaintCaptions(qreal y) {
    painter_.setFont(SheetFont(kSheetFontPixels, true));
    Cell(QRectF(area_.left(), y, kCountColumn, kSheetLine), TDeckPrint::tr("枚数"), Qt::AlignRight);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      Cell(QRectF(columns_[c].first, y, columns_[c].second, kSheetLine),
           QString::fromStdU16String(sheet_.columns[c].caption), Qt::AlignLeft);
    }
    painter_.setPen(QPen(Qt::black, 3));
    painter_.drawLine(QPointF(area_.left(), y + kSheetLine), QPointF(area_.right(), y + kSheetLine));
    painter_.setPen(Qt::black);
    return y + kSheetLine;
  }

  // A layer row is a grey band naming the layer from its first cell, so such a row needs at least
  // one cell. An entry row draws as many cells as both the columns and the row have, then a thin
  // grey rule under itself. A total row draws a heavy rule over itself. Every kind takes exactly
  // one line.
  qreal PaintRow(const TDeckSheetRow& row, qreal y) {
    const QRectF line = Line(y);
    switch (row.kind) {
      case TDeckSheetRow::Kind::kLayer:
        painter_.fillRect(line, QColor(230, 230, 230));
        painter_.setFont(SheetFont(kSheetFontPixels, true));
        Cell(line, TDeckPrint::tr("%1  %2 枚").arg(QString::fromStdU16String(row.cells.front())).arg(row.count),
             Qt::AlignLeft);
        break;
      case TDeckSheetRow::Kind::kEntry:
        painter_.setFont(SheetFont(kSheetFontPixels, false));
        Cell(QRectF(area_.left(), y, kCountColumn, kSheetLine), QString::number(row.count), Qt::AlignRight);
        for (std::size_t c = 0; c < columns_.size() && c < row.cells.size(); ++c) {
          Cell(QRectF(columns_[c].first, y, columns_[c].second, kSheetLine), QString::fromStdU16String(row.cells[c]),
               Qt::AlignLeft);
        }
        painter_.setPen(QPen(QColor(200, 200, 200), 1));
        painter_.drawLine(line.bottomLeft(), line.bottomRight());
        painter_.setPen(Qt::black);
        break;
      case TDeckSheetRow::Kind::kTotal:
        painter_.setPen(QPen(Qt::black, 3));
        painter_.drawLine(line.topLeft(), line.topRight());
        painter_.setPen(Qt::black);
        painter_.setFont(SheetFont(kSheetFontPixels, true));
        Cell(line, TDeckPrint::tr("合計  %1 枚").arg(row.count), Qt::AlignLeft);
        break;
    }
    return y + kSheetLine;
  }

  // The painter and sheet are held by reference, so both must outlive the painter object; Print
  // builds and uses it in one statement.
  QPainter& painter_;
  const TDeckSheet& sheet_;
  QRectF area_;
  std::vector<std::pair<qreal, qreal>> columns_;  // left and width of each column after the count
};

// Lines are in tenths of a millimetre, the painter's units after Print's scaling.
void PaintCutMarks(QPainter& painter, const std::vector<TMmLine>& marks) {
  painter.setPen(QPen(Qt::black, kCutMarkPen));
  for (const TMmLine& mark : marks) painter.drawLine(QLineF(mark.x1, mark.y1, mark.x2, mark.y2));
}

}  // namespace

// A printer is switched to full-page mode, and every device gets zero margins, so coordinate 0,0
// is the paper's corner and the proxy layout's positions match the paper.
void TDeckPrint::SetPaper(QPagedPaintDevice& device, TPaper paper) {
  if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
  device.setPageLayout(QPageLayout(PageSizeOf(paper), QPageLayout::Portrait, QMarginsF()));
}

// The three checks run before the painter starts, so a failure leaves the device untouched: too
// many copies, no card fitting the paper, then nothing to print. An empty deck with the sheet
// asked for still prints the sheet alone.
bool TDeckPrint::Print(const TPlugin& plugin, QPagedPaintDevice& device, const TPrintOptions& options, QString& why) {
  const std::optional<std::vector<std::u16string>> copies = ProxyCopies(plugin.Deck());
  if (!copies) {
    why = tr("デッキのカードが多すぎて印刷できません (%1 枚まで)。").arg(kMaxProxyCopies);
    return false;
  }
  const std::optional<TProxySheet> proxies = TProxySheet::Make(options.paper, plugin.CardSize());
  if (!proxies) {
    why = tr("カードが用紙に収まりません。");
    return false;
  }
  if (copies->empty() && !options.sheet) {
    why = tr("デッキにカードがありません。");
    return false;
  }
  QPainter painter;
  if (!painter.begin(&device)) {
    why = tr("印刷を始められません。");
    return false;
  }
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  // Dots per inch divided by 254 is dots per tenth of a millimetre; at 1200 dpi one unit is about
  // 4.72 device dots.
  painter.scale(device.logicalDpiX() / kTenthsPerInch, device.logicalDpiY() / kTenthsPerInch);
  bool first = true;
  // The page that painter.begin opens is the first page, so only later pages call newPage; the
  // sheet painter and the proxy loop share this flag.
  const auto newPage = [&] {
    if (!first) device.newPage();
    first = false;
  };
  if (options.sheet) {
    const TDeckSheet sheet = plugin.DeckSheet();
    TSheetPainter(painter, sheet, options.paper).Paint(newPage);
  }
  const TCardSize card = plugin.CardSize();
  // Card faces are rendered at 300 dpi of the card's real size; a width of 630 tenths of a
  // millimetre gives 630 * 300 / 254 = 744 pixels.
  TCardFaces faces(plugin, QSize(card.width * kPictureDpi / 254, card.height * kPictureDpi / 254));
  const auto count = static_cast<int32_t>(copies->size());
  // Page p holds copies from p * CardsPerPage up to the smaller of the copy count and the next
  // page's start; with 9 per page and 20 copies, the third page holds copies 18 and 19.
  for (int32_t page = 0; page < proxies->PageCount(count); ++page) {
    newPage();
    for (int32_t copy = page * proxies->CardsPerPage(); copy < std::min(count, (page + 1) * proxies->CardsPerPage()); ++copy) {
      faces.Paint(painter, ToQRectF(proxies->Face(copy).rect), (*copies)[static_cast<std::size_t>(copy)]);
    }
    // Drawn after the faces, so the marks lie over any face they cross.
    PaintCutMarks(painter, proxies->CutMarks(page, count));
  }
  // Ending the painter finishes the output; its result is Print's result when painting got this
  // far.
  return painter.end();
}

// The writer writes into the buffer over bytes. It is kept in its own block so that it is
// destroyed before the bytes are returned. When Print fails, an empty array is returned and why
// holds the reason.
QByteArray TDeckPrint::Pdf(const TPlugin& plugin, const TPrintOptions& options, QString& why) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Velqorandis"));
    // The PDF's title is the deck file's name without its folders, or the untitled text for a deck
    // that has no file.
    writer.setTitle(plugin.DeckFileName().empty() ? TDeckImage::Untitled()
                                                  : QString::fromStdU16String(FileNameOf(plugin.DeckFileName())));
    SetPaper(writer, options.paper);
    if (!Print(plugin, writer, options, why)) return {};
  }
  return bytes;
}

// The system locale's territory goes to PaperForTerritory as its two-letter code.
TPaper TDeckPrint::LocalPaper() {
  return PaperForTerritory(QLocale::territoryToCode(QLocale::system().territory()).toStdString());
}
