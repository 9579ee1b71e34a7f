/*
 * A dialog that deals a random sample hand from one deck layer and draws further cards. Open
 * refills the layer choice and the hand size with their signals blocked, makes a new face painter
 * and deals once. Changing the layer, changing the hand size, the button or R deal a new
 * TSampleHand seeded from the clock; D or the draw button draw one card. ShowHand rebuilds the
 * whole icon list each time, and faces are painted once per card key and kept until the next Open.
 */
#include "ui/SampleHandWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <chrono>

#include "deck/SampleHand.h"
#include "gamedef/Plugin.h"
#include "ui/CardFaces.h"

namespace {

// A card face in the hand, at the size of a card held: 63 by 88.
const QSize kFace(150, 210);

}  // namespace

TfmSampleHand::TfmSampleHand(const TPlugin& plugin, QWidget* parent) : QDialog(parent), plugin_(plugin) {
  setWindowTitle(tr("サンプルハンド"));
  layer_ = new QComboBox(this);
  handSize_ = new QSpinBox(this);
  // A hand of 1 to 60 cards.
  handSize_->setRange(1, 60);
  // Without keyboard tracking, valueChanged fires once typing in the box is done rather than at
  // each digit, so a partly typed number deals no hand.
  handSize_->setKeyboardTracking(false);
  again_ = new QPushButton(tr("もう一度"), this);
  draw_ = new QPushButton(tr("1枚引く"), this);
  left_ = new QLabel(this);
  cards_ = new QListWidget(this);
  cards_->setViewMode(QListView::IconMode);
  cards_->setMovement(QListView::Static);
  cards_->setResizeMode(QListView::Adjust);
  cards_->setWrapping(true);
  cards_->setIconSize(kFace);
  cards_->setSpacing(6);
  cards_->setSelectionMode(QAbstractItemView::NoSelection);
  cards_->setWordWrap(true);
  cards_->setFocusPolicy(Qt::NoFocus);  // the keys of the buttons reach the window

  // Every button has a key (keyPressEvent): R deals again, D draws; Escape closes.
  again_->setToolTip(tr("山札を切り直して手札を配り直します (R)"));
  draw_->setToolTip(tr("山札の上から1枚引きます (D)"));
  // With autoDefault off, Enter presses neither button.
  again_->setAutoDefault(false);
  draw_->setAutoDefault(false);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(tr("領域"), this));
  controls->addWidget(layer_);
  controls->addWidget(new QLabel(tr("手札"), this));
  controls->addWidget(handSize_);
  controls->addWidget(again_);
  controls->addWidget(draw_);
  controls->addStretch(1);
  controls->addWidget(left_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(cards_, 1);
  // Room for four faces with 24 pixels each around them: 4 * (150 + 24) + 40 = 736 wide, and 2 *
  // 210 + 140 = 560 high.
  resize(4 * (kFace.width() + 24) + 40, kFace.height() * 2 + 140);

  connect(again_, &QPushButton::clicked, this, &TfmSampleHand::NewHand);
  connect(draw_, &QPushButton::clicked, this, &TfmSampleHand::DrawCard);
  connect(layer_, &QComboBox::currentIndexChanged, this, &TfmSampleHand::NewHand);
  connect(handSize_, &QSpinBox::valueChanged, this, [this](int size) {
    emit HandSizeChosen(size);
    NewHand();
  });
}

TfmSampleHand::~TfmSampleHand() = default;

void TfmSampleHand::Open(int32_t handSize) {
  // The layer chosen before is kept across openings; -1 becomes 0.
  const int32_t layer = std::max(0, layer_->currentIndex());
  {
    // With signals blocked, refilling the choices deals no hand and emits no HandSizeChosen; one
    // hand is dealt after the block.
    const QSignalBlocker layers(layer_);
    const QSignalBlocker size(handSize_);
    layer_->clear();
    for (const TDeckLayer& each : plugin_.Deck().Layers()) layer_->addItem(QString::fromStdU16String(each.Name()));
    // Example: layer 3 was chosen and the deck now has 2 layers, so layer 1 is chosen.
    layer_->setCurrentIndex(std::clamp(layer, 0, std::max(0, layer_->count() - 1)));
    handSize_->setValue(handSize);
  }
  // The game, or its pictures, may have changed since.
  faces_.clear();
  // A painter made for the current game replaces the old one, and the kept faces were cleared
  // above.
  cardFaces_ = std::make_unique<TCardFaces>(plugin_, kFace);
  NewHand();
  show();
  raise();
  activateWindow();
  draw_->setFocus();
}

void TfmSampleHand::keyPressEvent(QKeyEvent* event) {
  // Only the keypad modifier is allowed, so Ctrl+R or Shift+D go to QDialog instead.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && event->key() == Qt::Key_R) {
    NewHand();
  } else if (plain && event->key() == Qt::Key_D) {
    DrawCard();
  } else {
    // Other keys, such as Escape, get the dialog's own handling.
    QDialog::keyPressEvent(event);
  }
}

void TfmSampleHand::NewHand() {
  const int32_t layer = layer_->currentIndex();
  // Without a valid layer there is no hand; ShowHand then shows 0 left and disables drawing.
  if (layer < 0 || layer >= plugin_.Deck().LayerCount()) {
    hand_.reset();
  } else {
    // The clock's tick count as seed makes each deal differ.
    const auto seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    hand_ = std::make_unique<TSampleHand>(plugin_.Deck().Layer(layer), handSize_->value(), seed);
  }
  ShowHand();
}

void TfmSampleHand::DrawCard() {
  // When Draw reports no card drawn, the shown hand is left as it is.
  if (hand_ != nullptr && hand_->Draw()) ShowHand();
}

void TfmSampleHand::ShowHand() {
  cards_->clear();
  const int32_t left = hand_ != nullptr ? hand_->LeftInDeck() : 0;
  left_->setText(tr("山札 残り %1 枚").arg(left));
  // Drawing is possible only while the deck has cards left.
  draw_->setEnabled(left > 0);
  if (hand_ == nullptr) return;
  // Every card of the hand is added again, the drawn ones last.
  for (const std::u16string& key : hand_->Cards()) {
    auto* item = new QListWidgetItem(QIcon(Face(key)), QString::fromStdU16String(plugin_.CardName(key)), cards_);
    item->setToolTip(QString::fromStdU16String(key));
  }
  cards_->scrollToBottom();  // the card drawn last in sight
}

QPixmap TfmSampleHand::Face(const std::u16string& key) {
  const QString id = QString::fromStdU16String(key);
  // A face painted before for this key is reused.
  if (const auto kept = faces_.constFind(id); kept != faces_.constEnd()) return *kept;
  QPixmap face(kFace);
  // A transparent fill leaves clear any part that Paint does not cover.
  face.fill(Qt::transparent);
  QPainter painter(&face);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  cardFaces_->Paint(painter, QRectF(face.rect()), key);
  // Painting is ended before the pixmap is stored and returned.
  painter.end();
  faces_.insert(id, face);
  return face;
}
