// Times the main window on a synthetic game, of 100,000 cards unless --cards N
// says otherwise, or on the game of --game GAMEDEF (whose program folder gets
// a settings file naming it): from the start to the first rows on screen, its
// resident memory against the card text, what one page of scrolling
// repaints, and closing it.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "SyntheticGame.h"
#include "app/MainWindow.h"
#include "common/FilePath.h"
#include "common/Text.h"
#include "gamedef/IniFile.h"
#include "ui/CellDelegate.h"
#include "ui/PicturePane.h"
#include "ui/PluginGUI.h"

namespace {

// Counts the cells that the card list paints.
class CountingDelegate : public TCellDelegate {
 public:
  using TCellDelegate::TCellDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++painted;
    TCellDelegate::paint(painter, option, index);
  }
  mutable int painted = 0;
};

// From a selection to its picture drawn in the pane: decoded (the first
// time) or kept (the second), in milliseconds on average over the pictures.
std::pair<double, double> PaneTimes() {
  TPicturePane pane(nullptr);
  pane.resize(240, 330);
  pane.show();
  pane.SetArchives({FromUtf8(SAMPLE_DIR "/sample.zip")});
  QElapsedTimer clock;
  double times[2] = {};
  constexpr int kPictures = 20;
  for (double& time : times) {
    for (int i = 1; i <= kPictures; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "EV-%03d.jpg", i);
      QEventLoop shown;
      bool done = false;
      QObject::connect(&pane, &TPicturePane::Shown, &shown, [&] {
        done = true;
        shown.quit();
      });
      clock.restart();
      pane.ShowPicture(FromUtf8(name));
      if (!done) shown.exec();
      pane.repaint();
      time += static_cast<double>(clock.nsecsElapsed()) / 1e6 / kPictures;
    }
  }
  return {times[0], times[1]};
}

// The process's resident memory in MiB, as the system counts it.
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

const char* Option(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  }
  return nullptr;
}

// The cards' keys and values as UTF-16, in MiB.
double CardTextMiB(const TCardListReference& cards) {
  std::size_t units = 0;
  for (const auto& [key, card] : cards) {
    for (std::size_t i = 0; i < card.Count(); ++i) units += card.KeyAt(i).size() + card.ValueAt(i).size();
  }
  return static_cast<double>(units) * 2 / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const char* given = Option(argc, argv, "--game");
  const char* cards = Option(argc, argv, "--cards");
  std::optional<SyntheticGame> synthetic;
  if (given == nullptr) synthetic.emplace(MakeSyntheticGame(cards != nullptr ? std::strtoull(cards, nullptr, 10) : 100000));
  const std::u16string definition = given != nullptr ? FromUtf8(given) : synthetic->definition;
  const std::u16string plugin = FolderOf(definition);
  const std::u16string programFolder = FolderOf(plugin.substr(0, plugin.size() - 1));
  const double residentBefore = ResidentMiB();
  TIniFile settings(programFolder + u"Velqorandis.ini");
  settings.WriteString(u"System", u"TcgName", TIniFile(definition).ReadString(u"System", u"Name", u""));
  settings.WriteInteger(u"System", u"Width", 1100);
  settings.WriteInteger(u"System", u"Height", 700);

  QElapsedTimer clock;
  clock.start();
  auto owned = std::make_unique<TfmMain>(PortableFolders(programFolder));
  TfmMain& window = *owned;
  const qint64 constructed = clock.elapsed();
  window.show();
  window.CardList()->viewport()->repaint();  // the first rows, painted
  const qint64 firstRows = clock.elapsed();
  const double resident = ResidentMiB() - residentBefore;
  const double utf16 = CardTextMiB(window.Plugin().Cards());

  TRTFtoHtml markup;
  auto* counter = new CountingDelegate(markup, window.CardList());
  window.CardList()->setItemDelegate(counter);
  QApplication::processEvents();
  counter->painted = 0;
  QScrollBar* scroll = window.CardList()->verticalScrollBar();
  clock.restart();
  scroll->setValue(scroll->value() + scroll->pageStep());
  window.CardList()->viewport()->repaint();
  const qint64 scrolled = clock.elapsed();
  const int visibleRows = window.CardList()->viewport()->height() / window.CardList()->rowHeight(0) + 1;

  // The load alone, and the load with the search dialog's panels rebuilt after it.
  clock.restart();
  window.Plugin().Load(definition);
  const qint64 loadAlone = clock.elapsed();
  clock.restart();
  window.Plugin().LoadGameDefinition(definition);
  const qint64 loadWithPanels = clock.elapsed();

  std::printf("cards                         %zu (card text %.0f MiB as UTF-16)\n", window.Plugin().Cards().Count(), utf16);
  std::printf("start to window built (ms)    %lld\n", static_cast<long long>(constructed));
  std::printf("start to first rows (ms)      %lld (goal <= 1500 at 1,000,000 cards)\n", static_cast<long long>(firstRows));
  std::printf("resident memory of the game   %.0f MiB, %.2f x the card text (goal <= 1.3 x)\n", resident, resident / utf16);
  std::printf("page scroll and repaint (ms)  %lld\n", static_cast<long long>(scrolled));
  std::printf("cells painted by the scroll   %d (%d visible rows x %d columns)\n", counter->painted, visibleRows,
              window.CardList()->model()->columnCount());
  std::printf("load alone (ms)               %lld\n", static_cast<long long>(loadAlone));
  std::printf("load and search panels (ms)   %lld\n", static_cast<long long>(loadWithPanels));
  const auto [decoded, kept] = PaneTimes();
  std::printf("selection to picture (ms)     %.2f decoded, %.2f kept\n", decoded, kept);
  window.Plugin().NewDeck();
  clock.restart();
  owned.reset();
  std::printf("closing the window (ms)       %lld (goal <= 200 at 1,000,000 cards)\n",
              static_cast<long long>(clock.elapsed()));
  return 0;
}
