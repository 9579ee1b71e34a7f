/*
 * Shows the deck picture in a scrolling preview and lets the player save or copy it. Open refills
 * the layer box from the deck, sets the card width with signals blocked and then redraws once.
 * After that, each new layer or width calls Redraw, which repaints picture_ at full size through
 * TDeckImage and updates the size label and the save and copy buttons. ShowPicture only shrinks
 * the displayed copy to the viewport's width, and the viewport's resize events reach it through
 * eventFilter. The image that is saved or copied therefore stays full size.
 */
#include "ui/DeckPictureWindow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "common/SafeFile.h"
#include "deck/DeckPicture.h"
#include "gamedef/Plugin.h"
#include "ui/DeckImage.h"
#include "ui/ModelTexts.h"

TfmDeckPicture::TfmDeckPicture(const TPlugin& plugin, QWidget* parent) : QDialog(parent), plugin_(plugin) {
  setWindowTitle(tr("デッキ画像"));
  layer_ = new QComboBox(this);
  cardWidth_ = new QSpinBox(this);
  cardWidth_->setRange(kMinPictureCardWidth, kMaxPictureCardWidth);
  cardWidth_->setSingleStep(10);
  cardWidth_->setSuffix(QStringLiteral(" px"));
  // Without keyboard tracking, a typed width repaints once, when the value is committed, instead
  // of on every digit.
  cardWidth_->setKeyboardTracking(false);
  size_ = new QLabel(this);
  save_ = new QPushButton(tr("PNG で保存..."), this);
  copy_ = new QPushButton(tr("画像をコピー"), this);
  auto* close = new QPushButton(tr("閉じる"), this);
  save_->setToolTip(tr("デッキ画像を PNG ファイルに保存します (Ctrl+S)"));
  copy_->setToolTip(tr("デッキ画像をクリップボードにコピーします (Ctrl+C)"));
  for (QPushButton* button : {save_, copy_, close}) button->setAutoDefault(false);
  view_ = new QLabel;
  view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(view_);
  // The label keeps the size set by adjustSize in ShowPicture, so a tall picture scrolls instead
  // of being squeezed into the area.
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->installEventFilter(this);  // the picture follows the view's width

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(tr("領域"), this));
  controls->addWidget(layer_);
  controls->addWidget(new QLabel(tr("カードの幅"), this));
  controls->addWidget(cardWidth_);
  controls->addWidget(size_);
  controls->addStretch(1);
  controls->addWidget(save_);
  controls->addWidget(copy_);
  controls->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(scroll_, 1);
  resize(1000, 700);

  connect(layer_, &QComboBox::currentIndexChanged, this, &TfmDeckPicture::Redraw);
  connect(cardWidth_, &QSpinBox::valueChanged, this, [this](int width) {
    // The width is emitted before the repaint and whether or not a picture can be made.
    emit CardWidthChosen(width);
    Redraw();
  });
  connect(save_, &QPushButton::clicked, this, &TfmDeckPicture::Save);
  connect(copy_, &QPushButton::clicked, this, &TfmDeckPicture::CopyToClipboard);
  // The keys hold wherever the focus is in the window, the layer box too.
  for (const auto& [keys, button] : {std::pair{QKeySequence::Save, save_}, std::pair{QKeySequence::Copy, copy_}}) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, button, &QPushButton::click);
    addAction(action);
  }
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void TfmDeckPicture::Open(int32_t cardWidth, const QString& proposedFile) {
  proposedFile_ = proposedFile;
  const int layer = layer_->currentIndex();
  {
    // Signals are blocked so that refilling the box and setting the width neither redraw once per
    // change nor report the width as chosen by the player.
    const QSignalBlocker layers(layer_);
    const QSignalBlocker width(cardWidth_);
    layer_->clear();
    layer_->addItem(tr("すべての領域"));
    for (const TDeckLayer& each : plugin_.Deck().Layers()) layer_->addItem(QString::fromStdU16String(each.Name()));
    // The layer chosen before is kept when it still exists: index 3 with a deck now of one layer
    // becomes 1, and -1 from a box that was empty becomes 0.
    layer_->setCurrentIndex(std::clamp(layer, 0, layer_->count() - 1));
    cardWidth_->setValue(cardWidth);
  }
  Redraw();
  show();
  raise();
  activateWindow();
}

void TfmDeckPicture::Redraw() {
  const int layer = layer_->currentIndex();
  // Box index 0 stands for every layer, and index k for the deck's layer k - 1.
  picture_ = TDeckImage::Paint(plugin_, layer > 0 ? std::optional<int32_t>(layer - 1) : std::nullopt, cardWidth_->value());
  const bool drawn = !picture_.isNull();
  ShowPicture();
  size_->setText(drawn ? tr("%1 × %2 ピクセル").arg(picture_.width()).arg(picture_.height()) : QString());
  save_->setEnabled(drawn);
  copy_->setEnabled(drawn);
}

bool TfmDeckPicture::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) ShowPicture();
  return QDialog::eventFilter(watched, event);
}

void TfmDeckPicture::ShowPicture() {
  if (picture_.isNull()) {
    view_->setPixmap(QPixmap());
    view_->setText(tr("デッキが大きすぎて画像にできません。"));
  } else {
    // The scroll bar's width is left free so that a vertical bar appearing does not make the
    // picture scroll sideways; width > 0 skips scaling while the viewport has no size yet.
    const int width = scroll_->viewport()->width() - scroll_->verticalScrollBar()->sizeHint().width();
    view_->setPixmap(QPixmap::fromImage(picture_.width() > width && width > 0
                                            ? picture_.scaledToWidth(width, Qt::SmoothTransformation)
                                            : picture_));
  }
  view_->adjustSize();
}

void TfmDeckPicture::Save() {
  if (picture_.isNull()) return;
  QFileDialog dialog(this, tr("デッキ画像を保存"), QString(), tr("PNG 画像 (*.png)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("png"));
  dialog.selectFile(proposedFile_ + QStringLiteral(".png"));
  // A cancelled dialog writes nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveTo(dialog.selectedFiles().first());
}

bool TfmDeckPicture::SaveTo(const QString& fileName) {
  const QByteArray bytes = TDeckImage::Png(picture_);
  // An encoding failure counts as a write failure and gets the same message.
  const bool saved = !bytes.isEmpty() && ReplaceFileContents(fileName.toStdU16String(), bytes.toStdString());
  if (!saved) QMessageBox::critical(this, windowTitle(), CannotWriteText(fileName.toStdU16String()));
  return saved;
}

void TfmDeckPicture::CopyToClipboard() {
  // Copies the full-size picture, not the shrunk copy the view shows.
  if (!picture_.isNull()) QGuiApplication::clipboard()->setImage(picture_);
}
