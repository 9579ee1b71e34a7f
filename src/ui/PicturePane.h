#pragma once
// The picture pane beside the card text: the selected card's picture, scaled
// to the pane with its aspect kept, or "画像なし" when the card has none or no
// archive holds it. Pictures are found and decoded off the user interface's
// thread, and the recent ones are kept, so that the pane follows the
// selection at once; a picture that arrives after another card was selected
// is kept for later but never shown under that card.

#include <QImage>
#include <QThreadPool>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardPicture.h"

// The decoded picture as an image of its own.
QImage PictureImage(const TJpegPicture& picture);

class TPicturePane : public QWidget {
  Q_OBJECT
 public:
  explicit TPicturePane(QWidget* parent);
  ~TPicturePane() override;

  // The game's image archives; the pictures kept so far are forgotten.
  void SetArchives(std::vector<std::u16string> archives);
  // The picture of the card whose picture entry this is (empty: the card has none).
  void ShowPicture(const std::u16string& entryName);
  // No card is selected.
  void Clear();

  const std::u16string& EntryName() const { return entryName_; }
  // The picture shown, or a null image while it loads, without a card, or when there is none.
  const QImage& Picture() const { return picture_; }
  // "画像なし" is shown.
  bool ShowsNone() const { return state_ == State::kNone; }

  static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

 signals:
  // The pane shows what it will show for the card: its picture, or that it has none.
  void Shown();
  // A double click on the picture, at that screen point.
  void DoubleClicked(const QPoint& at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  enum class State { kEmpty, kLoading, kShown, kNone };
  void Arrived(quint64 request, const std::u16string& entryName, std::shared_ptr<const TJpegPicture> picture);
  void Present(const std::shared_ptr<const TJpegPicture>& picture);

  std::vector<std::u16string> archives_;
  TPictureCache cache_{kKeptBytes};
  std::u16string entryName_;
  quint64 request_ = 0;  // the selection's own number: an older one's picture is not shown
  State state_ = State::kEmpty;
  QImage picture_;
  QThreadPool pool_;
};
