/*
 * Turns card value markup into formatting in two places: a text box or document, and a painted
 * list cell. For documents, ParseForBox parses with the font's size and the text colour as
 * defaults, sets the plain text, and gets the layout's spans, note paragraphs and line feeds.
 * FormatDocument then applies those in that order. PaintCell parses on its own and either draws
 * plain elided text, or gives every character its own style through LayoutCell and fits them with
 * FitCell. A parse error falls back to the text the error carries.
 */
#include "ui/MarkupRender.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "cards/Markup.h"
#include "cards/MarkupLayout.h"

namespace {

// A cell's text is one line, vertically centred and not clipped to the cell.
constexpr int kCellTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
constexpr int kCellMargin = 2;      // pixels left and right of an unformatted cell text
constexpr qreal kNoteIndent = 10;   // points: first-line indent of a note paragraph

// char16_t and QChar are both 16-bit, so the UTF-16 units pass straight into the new QString.
QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// TColor holds 0xRRGGBB; QColor built from a QRgb comes out opaque.
QColor ToQColor(TColor color) { return QColor(static_cast<QRgb>(color)); }

// Keeps the 24 RGB bits and drops alpha, the form TColor holds.
TColor ToColor(const QColor& color) { return color.rgb() & 0xFFFFFF; }

// The span covers its start up to its end. Merging keeps attributes that other spans gave those
// characters, and the span's colour is always set.
void ApplySpan(QTextCursor& cursor, const TCharSpan& span) {
  QTextCharFormat format;
  if (span.bold) format.setFontWeight(QFont::Bold);
  if (span.italic) format.setFontItalic(true);
  if (span.underline) format.setFontUnderline(true);
  format.setForeground(ToQColor(span.color));
  // A font cannot be smaller than a point, nor larger than can be drawn.
  if (span.size > 0) format.setFontPointSize(std::min(span.size, kMaxFontPoints));
  cursor.setPosition(static_cast<int>(span.start));
  cursor.setPosition(static_cast<int>(span.end), QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(format);
}

// A note paragraph is left-aligned and has no left margin; only its first line is indented.
void ApplyNoteFormat(QTextCursor& cursor, std::size_t position, qreal indent) {
  cursor.setPosition(static_cast<int>(position));
  QTextBlockFormat format = cursor.blockFormat();
  format.setAlignment(Qt::AlignLeft);
  format.setTextIndent(indent);
  format.setLeftMargin(0);
  cursor.setBlockFormat(format);
}

// Parses the text relative to the font and colour, hands its plain text to
// `setPlain` and answers where its formatting goes. A text whose markup cannot
// be parsed keeps what was processed, with the tags met before the fault.
template <typename SetPlain>
TTextBoxLayout ParseForBox(std::u16string_view text, TRTFtoHtml& markup, const QFont& font, const QColor& color,
                           SetPlain setPlain) {
  // A font set in pixels reports a point size of -1, so the point size it actually resolves to is
  // used instead.
  const TMarkupFont boxFont{ToColor(color), font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize()};
  std::u16string plain;
  try {
    plain = markup.Parse(text, &boxFont);
  } catch (const EMarkupError& error) {
    plain = error.Text();
  }
  setPlain(ToQString(plain));
  return LayoutTextBox(markup.Tags(), plain.size());
}

// All formatting is cleared before the spans and notes are applied, and line feeds are inserted
// last, after the spans and notes have been placed. The edit block makes the whole rebuild one
// step for the document.
void FormatDocument(QTextDocument* document, const TTextBoxLayout& layout, qreal indent) {
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.setCharFormat(QTextCharFormat());  // nothing of the previous card's formatting stays
  for (const TCharSpan& span : layout.spans) ApplySpan(cursor, span);
  for (std::size_t note : layout.blocknotes) ApplyNoteFormat(cursor, note, indent);
  for (std::size_t feed : layout.lineFeeds) {
    cursor.setPosition(static_cast<int>(feed));
    cursor.insertBlock();
  }
  cursor.endEditBlock();
}

// Only bold, italic and underline change; family and size stay the base font's.
QFont CellFont(const QFont& base, const TCellStyle& style) {
  QFont font(base);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

// Plain text is inset 2 pixels on each side and elided on the right.
void PaintPlainCell(QPainter* painter, const QRect& rect, const QString& text) {
  const QRect inner = rect.adjusted(kCellMargin, 0, -kCellMargin, 0);
  painter->drawText(inner, kCellTextFlags, painter->fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
}

// Each character is measured with its own style's font on the painter's device. FitCell gets a
// dots width measured for four dots although three are drawn, and answers how many characters to
// draw and whether "..." follows. A tagged colour wins over the cell colour. The dots take the
// style of the first character not drawn, so an ellipsis needs one more character than fit.count.
void PaintMarkedCell(QPainter* painter, const QRect& rect, const QString& text, const std::vector<TCellChar>& chars,
                     const QColor& cellColor) {
  const QFont base = painter->font();
  const auto width = [&](std::size_t i) {
    return QFontMetrics(CellFont(base, chars[i].style), painter->device()).horizontalAdvance(text[chars[i].index]);
  };
  const int dotsWidth = QFontMetrics(base, painter->device()).horizontalAdvance(QStringLiteral("...."));
  const TCellFit fit = FitCell(chars.size(), width, dotsWidth, rect.left(), rect.left() + rect.width());
  int x = rect.left();
  for (std::size_t i = 0; i < fit.count; ++i) {
    const TCellStyle& style = chars[i].style;
    const int charWidth = width(i);
    painter->setFont(CellFont(base, style));
    painter->setPen(style.tagColor ? ToQColor(style.color) : cellColor);
    painter->drawText(QRect(x, rect.top(), charWidth, rect.height()), kCellTextFlags, QString(text[chars[i].index]));
    x += charWidth;
  }
  if (fit.ellipsis) {
    painter->setFont(CellFont(base, chars[fit.count].style));
    painter->setPen(cellColor);
    painter->drawText(QRect(x, rect.top(), dotsWidth, rect.height()), kCellTextFlags, QStringLiteral("..."));
  }
}

}  // namespace

// Signals are blocked and repaints held off while the text is replaced, so the box is redrawn only
// once it is formatted. The note indent turns 10 points into pixels: at 96 dpi, 10 * 96 / 72 =
// 13.3 pixels.
void RenderTo(QTextEdit* box, std::u16string_view text, TRTFtoHtml& markup) {
  const QSignalBlocker blocker(box);
  box->setUpdatesEnabled(false);
  const QFont font = box->font();
  const TTextBoxLayout layout = ParseForBox(text, markup, font, box->palette().color(QPalette::Text), [box](const QString& plain) {
    box->setPlainText(plain);
  });
  FormatDocument(box->document(), layout, kNoteIndent * box->logicalDpiX() / 72);
  box->setUpdatesEnabled(true);
}

// The dpi sets the note indent in the document's units: at 300 dpi it is 10 * 300 / 72 = 41.7.
void RenderTo(QTextDocument* document, std::u16string_view text, TRTFtoHtml& markup, const QColor& color, qreal dpi) {
  const TTextBoxLayout layout = ParseForBox(text, markup, document->defaultFont(), color, [document](const QString& plain) {
    document->setPlainText(plain);
  });
  FormatDocument(document, layout, kNoteIndent * dpi / 72);
}

// A text counts as marked only when the parse succeeds and leaves tags; a parse error draws the
// error's text plain. save and restore undo the font and pen changes made while drawing.
void PaintCell(QPainter* painter, const QRect& rect, std::u16string_view text, const QColor& cellColor,
               TRTFtoHtml& markup) {
  std::u16string plain;
  bool marked = false;
  try {
    plain = markup.Parse(text);
    marked = !markup.Tags().empty();
  } catch (const EMarkupError& error) {
    plain = error.Text();  // drawn without formatting
  }
  painter->save();
  painter->setPen(cellColor);
  if (marked) {
    const QFont& font = painter->font();
    const TCellStyle start{font.bold(), font.italic(), font.underline()};
    PaintMarkedCell(painter, rect, ToQString(plain), LayoutCell(plain, markup.Tags(), start), cellColor);
  } else {
    PaintPlainCell(painter, rect, ToQString(plain));
  }
  painter->restore();
}
