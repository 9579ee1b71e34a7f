/*
 * Shows one card's picture and loads pictures it does not hold yet on a two-thread pool.
 * ShowPicture answers from the cache when it can; otherwise it shows the loading state and starts
 * a worker on a copy of the archive list. The worker sends its result back to the widget's thread
 * as a queued call to Arrived, which always caches it. Arrived presents it only if request_ still
 * equals the number the load started with, since Clear and ShowPicture both raise that number.
 * Present sets the state and image that paintEvent and the double click read.
 */
#include "ui/PicturePane.h"

#include <QMouseEvent>
#include <QPainter>

TPicturePane::TPicturePane(QWidget* parent) : QWidget(parent) {
  pool_.setMaxThreadCount(2);
  setMinimumWidth(40);
}

TPicturePane::~TPicturePane() {
  // The pictures on their way are given up; the workers touch nothing of the pane.
  pool_.clear();
  // Loads still queued are dropped by clear(); this waits for any load already running to end
  // before the members go.
  pool_.waitForDone();
}

void TPicturePane::SetArchives(std::vector<std::u16string> archives) {
  archives_ = std::move(archives);
  // Pictures cached from the previous archives could differ from the new ones, so the cache starts
  // empty; Clear raises request_ so a load in flight is not shown.
  cache_.Clear();
  Clear();
}

QImage PictureImage(const TJpegPicture& picture) {
  // The constructor only wraps the rgb buffer, so copy() gives the image its own pixels that
  // outlive the picture; each line is width * 3 bytes, e.g. 300 bytes for a width of 100.
  return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888).copy();
}

void TPicturePane::Clear() {
  ++request_;
  entryName_.clear();
  state_ = State::kEmpty;
  picture_ = QImage();
  update();
}

void TPicturePane::ShowPicture(const std::u16string& entryName) {
  const quint64 request = ++request_;
  entryName_ = entryName;
  bool known = false;
  // A load that found nothing is stored too, so known can be true with a null kept; that case is
  // shown as none at once, with no new load.
  const std::shared_ptr<const TJpegPicture> kept = entryName.empty() ? nullptr : cache_.Find(entryName, known);
  if (entryName.empty() || known) {
    Present(kept);
    return;
  }
  state_ = State::kLoading;
  picture_ = QImage();
  update();
  // The archives are captured by value, so a later SetArchives does not change the list a running
  // worker reads.
  pool_.start([this, request, entryName, archives = archives_] {
    std::shared_ptr<const TJpegPicture> picture = LoadCardPicture(archives, entryName);
    // Back on the user interface's thread; dropped if the pane is gone by then.
    QMetaObject::invokeMethod(
        this, [this, request, entryName, picture] { Arrived(request, entryName, picture); }, Qt::QueuedConnection);
  });
}

void TPicturePane::Arrived(quint64 request, const std::u16string& entryName,
                           std::shared_ptr<const TJpegPicture> picture) {
  cache_.Store(entryName, picture);
  // Example: A is selected as request 5, then B as request 6; A's picture arrives tagged 5, is
  // cached, and is not shown under B.
  if (request == request_) Present(picture);
}

void TPicturePane::Present(const std::shared_ptr<const TJpegPicture>& picture) {
  if (picture) {
    state_ = State::kShown;
    picture_ = PictureImage(*picture);
  } else {
    state_ = State::kNone;
    picture_ = QImage();
  }
  update();
  // Emitted for a picture and for none alike, but not while loading.
  emit Shown();
}

void TPicturePane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (state_ == State::kNone) {
    painter.drawText(rect(), Qt::AlignCenter, tr("画像なし"));
    return;
  }
  // The empty and loading states leave the image null, so nothing is drawn.
  if (picture_.isNull()) return;
  // Example: a 300x420 picture in a 200x200 pane scales to 142x200 and is placed 29 pixels from
  // the left.
  const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, picture_);
}

void TPicturePane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (state_ == State::kShown) emit DoubleClicked(event->globalPosition().toPoint());
}
