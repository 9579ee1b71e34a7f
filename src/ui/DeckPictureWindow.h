#pragma once
// The deck picture's preview: the deck as one picture to share, every layer
// or only one, cards as wide as the player chooses; saved as a PNG file or
// copied to the clipboard as an image.

#include <QDialog>
#include <QImage>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TPlugin;

class TfmDeckPicture : public QDialog {
  Q_OBJECT
 public:
  TfmDeckPicture(const TPlugin& plugin, QWidget* parent);

  // Shows the deck as it is now with cards so wide; the save dialog proposes
  // `proposedFile` (a path without extension) with ".png".
  void Open(int32_t cardWidth, const QString& proposedFile);
  // Writes the picture as a PNG file, whole or not at all; false after telling why.
  bool SaveTo(const QString& fileName);
  void CopyToClipboard();

  const QImage& Picture() const { return picture_; }
  QComboBox* Layer() const { return layer_; }
  QSpinBox* CardWidth() const { return cardWidth_; }
  QLabel* Size() const { return size_; }

 signals:
  // The player chose another card width, to be kept.
  void CardWidthChosen(int32_t width);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  // The picture as wide as the view at most, for seeing it whole across.
  void ShowPicture();
  void Save();

  const TPlugin& plugin_;
  QString proposedFile_;
  QImage picture_;
  QComboBox* layer_ = nullptr;
  QSpinBox* cardWidth_ = nullptr;
  QLabel* size_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* view_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* copy_ = nullptr;
};
