// The main window's settings: read at the start, written at the end, and
// changed in the settings dialog; the window's placement on the screens.
#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>

#include "app/DeckCommands.h"
#include "app/MainWindow.h"
#include "ui/PluginGUI.h"
#include "common/WindowPlacement.h"
#include "gamedef/IniFile.h"
#include "ui/CellDelegate.h"
#include "ui/ConfigDialog.h"
#include "ui/PicturePane.h"

namespace {

// The available areas of the screens, the primary screen first.
std::vector<TBounds> AvailableScreens() {
  std::vector<TBounds> screens;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    // The primary screen's area is inserted at the front and every other screen's at the back, so
    // the primary comes first whatever order Qt reports the screens in; with screens A, B reported
    // and B primary, the list is B, A.
    screens.insert(screen == primary ? screens.begin() : screens.end(), {area.x(), area.y(), area.width(), area.height()});
  }
  return screens;
}

}  // namespace

// The splitters' real height and width are known only once the window is laid out and shown, so
// the remembered pane sizes are applied here rather than in LoadSettings.
void TfmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Later shows, such as after a minimise, keep whatever sizes the user dragged; LoadSettings
  // clears the flag so that the next show places the splitters from the settings it read.
  if (splittersPlaced_) return;
  splittersPlaced_ = true;
  // The card text panel's height and the deck area's width, as the settings hold them.
  const auto [lists, cardText] = SplitterParts(splitter1_->height(), settings_.horizon);
  splitter1_->setSizes({lists, cardText});
  const auto [cardList, deckArea] = SplitterParts(splitter2_->width(), settings_.vertical);
  splitter2_->setSizes({cardList, deckArea});
  const auto [text, picture] = SplitterParts(splitter3_->width(), settings_.picturePaneWidth);
  splitter3_->setSizes({text, picture});
}

void TfmMain::ApplyFont(QWidget* control, const TFontSetting& font) {
  control->setFont(font.font);
  QPalette palette = control->palette();
  // The font's colour goes into the palette's Text role, which the list cells and the text box
  // draw their text with.
  palette.setColor(QPalette::Text, DecodeColor(font.color, palette));
  control->setPalette(palette);
  if (auto* list = qobject_cast<QTableView*>(control)) {
    // List rows are made 4 pixels taller than the font's line height: a 16-pixel font gives
    // 20-pixel rows.
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(font.font).height() + 4);
  }
}

void TfmMain::ApplyFonts() {
  ApplyFont(lvCardList_, settings_.cardList);
  ApplyFont(lvDeckList_, settings_.deckList);
  ApplyFont(richEdit1_, settings_.cardText);
}

void TfmMain::LoadSettings() {
  // The settings are read over a default TWindowSettings. The delegates, tool buttons, plugin,
  // picture pane and deck commands must already be built, because each of them is dereferenced
  // below.
  settings_ = ReadSettings(folders_.settings, TWindowSettings{});
  // Bounds from another desktop or a damaged file must not put the window out of reach.
  const TBounds placed =
      PlaceWindow({settings_.left, settings_.top, settings_.width, settings_.height}, AvailableScreens());
  move(placed.left, placed.top);
  resize(placed.width, placed.height);
  // The next showEvent then sizes the splitters from the settings just read.
  splittersPlaced_ = false;
  SetGameName(settings_.tcgName);
  cardDelegate_->SetOwnerDraw(settings_.cardListOwnerDraw);
  deckDelegate_->SetOwnerDraw(settings_.deckListOwnerDraw);
  toolButtons_[kImage]->setChecked(settings_.showImage);
  toolButtons_[kPicturePane]->setChecked(settings_.picturePane);
  plugin_->SetNumericSort(settings_.numberOrder);
  picturePane_->setVisible(settings_.picturePane);
  deckCommands_->ReadRecent(folders_.settings);
  ApplyFonts();
}

TWindowSettings TfmMain::CurrentSettings() const {
  TWindowSettings settings = settings_;
  settings.left = pos().x();
  settings.top = pos().y();
  settings.width = width();
  settings.height = height();
  // Before the first show the splitters hold no real layout, so the remembered sizes are kept. A
  // hidden picture pane reports a width of 0, so its remembered width is kept too.
  if (splittersPlaced_) {
    settings.horizon = splitter1_->sizes().value(1);
    settings.vertical = splitter2_->sizes().value(1);
    if (picturePane_->isVisible()) settings.picturePaneWidth = splitter3_->sizes().value(1);
  }
  settings.picturePane = toolButtons_[kPicturePane]->isChecked();
  settings.cardListOwnerDraw = cardDelegate_->OwnerDraw();
  settings.deckListOwnerDraw = deckDelegate_->OwnerDraw();
  settings.showImage = toolButtons_[kImage]->isChecked();
  return settings;
}

void TfmMain::SaveSettings() {
  try {
    // When the settings cannot be written, the exception skips the recent-deck list as well. Only
    // EIniFileException is caught here; any other error goes on to the caller.
    WriteSettings(folders_.settings, CurrentSettings());
    deckCommands_->WriteRecent(folders_.settings);
  } catch (const EIniFileException& error) {
    ShowWriteError(error);
  }
}

void TfmMain::EditSettings() {
  fmConfig_->SetFonts(settings_.cardList, settings_.deckList, settings_.cardText);
  fmConfig_->MoveIndex()->setChecked(settings_.moveIndexOnAdd);
  fmConfig_->NoSaveCheck()->setChecked(settings_.noSaveCheck);
  fmConfig_->ReopenLastDeck()->setChecked(settings_.reopenLastDeck);
  fmConfig_->NumberOrder()->setChecked(settings_.numberOrder);
  fmConfig_->StatusHelp()->setChecked(noStatusHelp_);
  fmConfig_->SetLanguage(settings_.language);
  // A cancelled dialog leaves every setting as it was.
  if (!fmConfig_->Execute()) return;
  settings_.cardList = fmConfig_->CardListFont();
  settings_.deckList = fmConfig_->DeckListFont();
  settings_.cardText = fmConfig_->CardTextFont();
  ApplyFonts();
  settings_.moveIndexOnAdd = fmConfig_->MoveIndex()->isChecked();
  settings_.noSaveCheck = fmConfig_->NoSaveCheck()->isChecked();
  settings_.reopenLastDeck = fmConfig_->ReopenLastDeck()->isChecked();
  // The card list is sorted again only when number order really changed, so an unchanged switch
  // costs no re-sort.
  if (settings_.numberOrder != fmConfig_->NumberOrder()->isChecked()) {
    settings_.numberOrder = fmConfig_->NumberOrder()->isChecked();
    plugin_->SetNumericSort(settings_.numberOrder);
    SortCardList();
  }
  // This switch is kept outside settings_ and so lasts for this run only.
  noStatusHelp_ = fmConfig_->StatusHelp()->isChecked();
  settings_.language = fmConfig_->Language();
}
