/*
 * Builds and runs the main window of a card deck editor: a toolbar of numbered commands, a card
 * list under a query bar, a deck list with layer tabs, a card text box with a picture pane, a
 * statistics panel shown on demand, and a status bar. Toolbar actions and list double clicks go
 * through RunCommand. RunCommand blocks game-only commands until a game is loaded, then passes
 * deck work to TDeckCommands and export work to TShareCommands. TPluginGUI holds the loaded game,
 * its list result, deck and history. The window reads it again after each change to refresh
 * counts, marks and the selection.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "app/DeckCommands.h"
#include "app/DeckRecovery.h"
#include "app/ShareCommands.h"
#include "common/FilePath.h"
#include "common/FreedMemory.h"
#include "app/ToolIcons.h"
#include "gamedef/IniFile.h"
#include "ui/CardImage.h"
#include "ui/CellDelegate.h"
#include "ui/ConfigDialog.h"
#include "ui/ListModel.h"
#include "ui/PicturePane.h"
#include "ui/QueryBar.h"
#include "ui/SampleHandWindow.h"
#include "ui/PluginDialog.h"
#include "ui/ModelTexts.h"
#include "ui/PluginGUI.h"
#include "ui/StatsPanel.h"

namespace {

using enum command::TCommand;

// Used as the caption of every message box here and as the first part of the window title set in
// SetGameName.
const QString kTitle = QStringLiteral("Velqorandis");

// Toolbar buttons in order: command number, caption and tooltip; -1 is a separator.
struct ToolButtonInfo {
  // Both the index into toolButtons_ and the data stored on the action, so the triggered handler
  // can pass it straight to RunCommand.
  int command;
  const char* caption;
  // Handed to ToolTip with the command number; the caption, in contrast, goes through tr, which
  // QT_TRANSLATE_NOOP under the same context makes translatable.
  const char* tip;
};
// Commands missing from this table, such as kAddCard, kRemoveCard, kPaste, kQuery and kRecent, get
// no action, so toolButtons_ keeps null at their indices.
constexpr ToolButtonInfo kToolButtons[] = {
    {kClose, QT_TRANSLATE_NOOP("TfmMain", "Close"), QT_TRANSLATE_NOOP("TfmMain", "終了")},
    {-1, nullptr, nullptr},
    {kNewDeck, QT_TRANSLATE_NOOP("TfmMain", "New"), QT_TRANSLATE_NOOP("TfmMain", "新しいデッキ")},
    {kOpenDeck, QT_TRANSLATE_NOOP("TfmMain", "Open"), QT_TRANSLATE_NOOP("TfmMain", "デッキを開く")},
    {kSaveDeck, QT_TRANSLATE_NOOP("TfmMain", "Save"), QT_TRANSLATE_NOOP("TfmMain", "デッキを保存")},
    {kCopyDeck, QT_TRANSLATE_NOOP("TfmMain", "Clipboard"), QT_TRANSLATE_NOOP("TfmMain", "デッキをクリップボードにコピー")},
    {-1, nullptr, nullptr},
    {kSearch, QT_TRANSLATE_NOOP("TfmMain", "Search"), QT_TRANSLATE_NOOP("TfmMain", "カードを検索")},
    {kAllCards, QT_TRANSLATE_NOOP("TfmMain", "All cards"), QT_TRANSLATE_NOOP("TfmMain", "絞り込みと検索を解除してすべてのカードを表示")},
    {-1, nullptr, nullptr},
    {kSwitchGame, QT_TRANSLATE_NOOP("TfmMain", "Plugin"), QT_TRANSLATE_NOOP("TfmMain", "プラグイン（ゲーム）の切り替え")},
    {-1, nullptr, nullptr},
    {kSettings, QT_TRANSLATE_NOOP("TfmMain", "Config"), QT_TRANSLATE_NOOP("TfmMain", "設定")},
    {-1, nullptr, nullptr},
    {kImage, QT_TRANSLATE_NOOP("TfmMain", "Image"), QT_TRANSLATE_NOOP("TfmMain", "クリックでカード画像を表示")},
    {kPicturePane, QT_TRANSLATE_NOOP("TfmMain", "Picture pane"), QT_TRANSLATE_NOOP("TfmMain", "カードテキストの横にカード画像を表示")},
    {-1, nullptr, nullptr},
    {kUndo, QT_TRANSLATE_NOOP("TfmMain", "Undo"), QT_TRANSLATE_NOOP("TfmMain", "元に戻す")},
    {kRedo, QT_TRANSLATE_NOOP("TfmMain", "Redo"), QT_TRANSLATE_NOOP("TfmMain", "やり直し")},
    {-1, nullptr, nullptr},
    {kStats, QT_TRANSLATE_NOOP("TfmMain", "Statistics"), QT_TRANSLATE_NOOP("TfmMain", "デッキの統計")},
    {kSampleHand, QT_TRANSLATE_NOOP("TfmMain", "Sample hand"), QT_TRANSLATE_NOOP("TfmMain", "サンプルハンドを引く")},
    {-1, nullptr, nullptr},
    {kDeckPicture, QT_TRANSLATE_NOOP("TfmMain", "Deck picture"), QT_TRANSLATE_NOOP("TfmMain", "デッキを画像にする")},
    {kProxyPdf, QT_TRANSLATE_NOOP("TfmMain", "Proxies PDF"), QT_TRANSLATE_NOOP("TfmMain", "プロキシを PDF に書き出す")},
    {kPrint, QT_TRANSLATE_NOOP("TfmMain", "Print"), QT_TRANSLATE_NOOP("TfmMain", "プロキシを印刷")},
};

// Shared setup for both lists: read-only, one whole row selected at a time, no row header. Only
// the card list passes true for clickable headers, because only it sorts by column. The custom
// context menu policy lets Connect pop up the column menus.
TListView* MakeList(QWidget* parent, QAbstractItemModel* model, bool headerClickable) {
  auto* list = new TListView(parent);
  list->setModel(model);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setShowGrid(false);
  list->setWordWrap(false);
  list->setTabKeyNavigation(false);
  list->verticalHeader()->hide();
  list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list->horizontalHeader()->setSectionsClickable(headerClickable);
  list->horizontalHeader()->setHighlightSections(false);
  list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  list->horizontalHeader()->setStretchLastSection(false);
  list->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  return list;
}

}  // namespace

// Carries the same kPathNotFound text that ErrorText shows through ModelText, converted to UTF-8
// for what().
EPathNotFound::EPathNotFound() : std::runtime_error(ToUtf8(kPathNotFound)) {}

// The plugin must exist before BuildLists, which takes its card and deck models. The lists must
// exist before TDeckCommands, which takes them. Connect needs every object made above it.
TfmMain::TfmMain(TProgramFolders folders, const std::u16string& startDeck) : folders_(std::move(folders)) {
  resize(681, 451);
  BuildToolBar();
  // The objects of the whole run, in their order.
  fmConfig_ = new TfmConfig(this);
  fmPlugin_ = new TfmPlugin(this);
  catalogue_ = std::make_unique<TPluginList>();
  plugin_ = std::make_unique<TPluginGUI>(folders_.plugin, markup_);
  BuildLists();
  BuildStatusBar();
  sampleHand_ = new TfmSampleHand(*plugin_, this);
  shareCommands_ = new TShareCommands(this, *plugin_, settings_);
  deckCommands_ = new TDeckCommands({this, *plugin_, lvCardList_, lvDeckList_, tabControl1_, settings_,
                                     [this](const std::u16string& game) { return ListsGame(game); },
                                     [this](const std::u16string& game) { return SwitchToGame(game); }});
  // The open button offers the recent decks beside it.
  auto* openButton = qobject_cast<QToolButton*>(toolBar_->widgetForAction(toolButtons_[kOpenDeck]));
  // widgetForAction yields the button the toolbar made for the action. With MenuButtonPopup, a
  // plain click still runs kOpenDeck and the arrow opens the recent decks.
  openButton->setMenu(deckCommands_->RecentMenu());
  openButton->setPopupMode(QToolButton::MenuButtonPopup);
  Connect();
  // With no game loaded yet, this disables every game-only button and the query bar.
  UpdateCommands();
  LoadSettings();
  // The journals left behind are found before this program's own is made.
  recovery_ = new TDeckRecovery(this, *plugin_, folders_.state);
  // The game named in the deck file becomes the remembered game. If that game is listed,
  // SelectGameDefinition finds it already selected and loads it without showing the dialog.
  if (!startDeck.empty()) {
    ChooseGameOfDeck(startDeck);
    SelectGameDefinition(false);
    deckCommands_->LoadDeck(startDeck);
    OfferRecoveries();  // a deck brought back takes the place of the file's, which is kept
  } else if (!OfferRecoveries()) {
    // A deck brought back has loaded its game; otherwise the game and deck of last time.
    SelectGameDefinition(false);
    ReopenLastDeck();
  }
}

void TfmMain::ReopenLastDeck() {
  const std::u16string& deck = settings_.lastDeck;
  // The deck is reopened only when the setting asks for it, a game is loaded, and the game read
  // from the file equals the loaded one. A file whose game cannot be read gives an empty optional,
  // which never compares equal, so nothing is loaded.
  if (!settings_.reopenLastDeck || deck.empty() || !HasGame() || TPlugin::DeckGameName(deck) != plugin_->Name()) return;
  deckCommands_->LoadDeck(deck);
}

bool TfmMain::OfferRecoveries() {
  const std::vector<TRecovery>& found = recovery_->Found();
  // Journals are asked about from the last found to the first. The first one the user accepts that
  // also restores ends the walk, so at most one deck comes back.
  for (auto recovery = found.rbegin(); recovery != found.rend(); ++recovery) {
    if (recovery_->Ask(*recovery) && Restore(*recovery)) return true;
  }
  return false;
}

bool TfmMain::Restore(const TRecovery& recovery) {
  // A journal of another game needs that game loaded first. SwitchToGame reports whether the
  // plugin really holds it afterwards, and on any failure the journal is kept through
  // KeepAsPrevious.
  if (recovery.game != plugin_->Name() && !(ListsGame(recovery.game) && SwitchToGame(recovery.game))) {
    QMessageBox::warning(this, kTitle, tr("「%1」が見つからないため、デッキを復元できません。復元用のファイルは %2 に残します。")
                                           .arg(QString::fromStdU16String(recovery.game),
                                                QString::fromStdU16String(FolderOf(recovery.journal))));
    TRecoveryJournal::KeepAsPrevious(recovery);
    return false;
  }
  if (!plugin_->RestoreDeck(recovery.journal, recovery.deckFile)) {
    TRecoveryJournal::KeepAsPrevious(recovery);
    return false;
  }
  // The lists and status are refreshed for the restored deck before its journal is discarded.
  DeckChanged();
  TDeckRecovery::Discard(recovery);
  return true;
}

void TfmMain::EndWithoutAsking() {
  // closeEvent reads this flag, skips the save question, and flushes the journal instead of
  // removing it.
  endWithoutAsking_ = true;
  close();
}

void TfmMain::ChooseGameOfDeck(const std::u16string& deckFile) {
  const std::optional<std::u16string> game = TPlugin::DeckGameName(deckFile);
  // Only the name is stored here; the caller's SelectGameDefinition does the loading. A deck whose
  // game is unreadable or unlisted leaves the remembered game as it was.
  if (game && ListsGame(*game)) SetGameName(*game);  // the selection tells a missing folder
}

bool TfmMain::ListsGame(const std::u16string& name) {
  // Rescans the plugin folder on every call, so a game added since start is found. A failed scan
  // counts as not listed.
  return catalogue_->Scan(folders_.plugin) && catalogue_->FindByName(name) != nullptr;
}

bool TfmMain::SwitchToGame(const std::u16string& name) {
  SetGameName(name);
  // SelectGameDefinition can throw EPathNotFound from RefreshCatalogue. The error is shown, and
  // the name comparison below then decides the result.
  try {
    SelectGameDefinition(false);
  } catch (const EPathNotFound& error) {
    QMessageBox::critical(this, kTitle, ErrorText(error));
  }
  return plugin_->Name() == name;
}

// The common refresh after any deck change, in order: deck rows, changed mark, rule state,
// buttons, journal, and statistics if shown.
void TfmMain::DeckChanged() {
  plugin_->RefreshDeckList(tabControl1_, lvDeckList_);
  ShowChangedMark();
  ShowRuleState();
  UpdateCommands();
  recovery_->DeckChanged();
  if (statsPanel_->isVisible()) statsPanel_->Refresh();
  // A query of the deck's cards follows the deck.
  if (plugin_->Query().LooksAtDeck()) {
    // Taken before ApplyQuery, because the new result can move or drop the card's row.
    const TCardItem* selected = SelectedCard();
    plugin_->ApplyQuery();
    ShowCardListAnew(selected);
  }
}

bool TfmMain::HasGame() const { return !plugin_->Name().empty(); }

void TfmMain::UpdateCommands() {
  // Close, settings, switching game and the picture pane stay enabled; RunCommand lets those four
  // run without a game.
  for (int command : {kNewDeck, kOpenDeck, kSaveDeck, kSearch, kAllCards, kCopyDeck, kImage, kStats, kSampleHand, kDeckPicture,
                      kProxyPdf, kPrint}) {
    toolButtons_[command]->setEnabled(HasGame());
  }
  queryBar_->setEnabled(HasGame());
  // Undo and redo also need something in the plugin's history to step through.
  toolButtons_[kUndo]->setEnabled(HasGame() && plugin_->History().CanUndo());
  toolButtons_[kRedo]->setEnabled(HasGame() && plugin_->History().CanRedo());
  // Without a game the statistics panel is hidden and its button unchecked.
  if (!HasGame() && statsPanel_->isVisible()) ShowStatistics(false);
}

TfmMain::~TfmMain() {
  // A window that is done with without closing (never so in the program) leaves no journal.
  if (!closed_) recovery_->Remove();
  // The sort and column widths are read from the plugin, so they are stored before the game
  // definition is closed. SaveSettings then writes them together with the last deck.
  settings_.lastDeck = plugin_->DeckFileName();
  RememberSort();
  StoreColumnWidths();
  plugin_->CloseGameDefinition();
  SaveSettings();
  catalogue_.reset();
  plugin_.reset();
}

void TfmMain::BuildToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("ToolBar1"));
  toolBar_ = bar;
  // Every widget gets a hint number under kHintTag: -1 for the bar itself, and each button gets
  // its command number.
  bar->setProperty(kHintTag, -1);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(24, 24));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  for (const ToolButtonInfo& info : kToolButtons) {
    if (info.command < 0) {
      bar->addSeparator();
      continue;
    }
    QAction* action = bar->addAction(ToolIcon(info.command), tr(info.caption));
    action->setToolTip(ToolTip(info.tip, info.command));
    action->setData(info.command);
    // The array is indexed by command value, so each command in the table must be below the
    // array's size.
    toolButtons_[info.command] = action;
    QWidget* button = bar->widgetForAction(action);
    button->setProperty(kHintTag, info.command);
  }
  // Triggering a checkable action toggles it before RunCommand runs, so RunCommand reads the new
  // checked state.
  toolButtons_[kImage]->setCheckable(true);
  toolButtons_[kPicturePane]->setCheckable(true);
  toolButtons_[kStats]->setCheckable(true);
  // Kept off until UpdateCommands finds history to undo or redo.
  toolButtons_[kUndo]->setEnabled(false);
  toolButtons_[kRedo]->setEnabled(false);
}

QAction* TfmMain::ToolButton(int command) const {
  // Out-of-range numbers give nullptr. An in-range command without a toolbar entry gives nullptr
  // too.
  return command >= 0 && command < static_cast<int>(std::size(toolButtons_)) ? toolButtons_[command] : nullptr;
}

void TfmMain::BuildLists() {
  popCardList_ = new QMenu(this);
  popDeckList_ = new QMenu(this);
  lvCardList_ = MakeList(this, plugin_->CardModel(), true);
  lvCardList_->horizontalHeader()->setSortIndicatorShown(true);
  // Section -1 shows no arrow until a game sets the sort section and ApplySortMarks runs.
  lvCardList_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Both delegates draw cells with the shared markup_ object.
  cardDelegate_ = new TCellDelegate(markup_, lvCardList_);
  lvCardList_->setItemDelegate(cardDelegate_);

  // The deck area: the deck list with the layer tabs on its right edge.
  auto* deckArea = new QWidget(this);
  lvDeckList_ = MakeList(deckArea, plugin_->DeckModel(), false);
  deckDelegate_ = new TCellDelegate(markup_, lvDeckList_);
  lvDeckList_->setItemDelegate(deckDelegate_);
  tabControl1_ = new TDeckTabs(deckArea);
  tabControl1_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);  // the tabs keep their width beside a wide list
  auto* deckLayout = new QHBoxLayout(deckArea);
  deckLayout->setContentsMargins(0, 0, 0, 0);
  deckLayout->setSpacing(0);
  deckLayout->addWidget(lvDeckList_, 1);
  deckLayout->addWidget(tabControl1_, 0, Qt::AlignTop);

  richEdit1_ = new QTextEdit(this);
  richEdit1_->setReadOnly(true);
  richEdit1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // ClickFocus keeps Tab from stopping in the read-only text.
  richEdit1_->setFocusPolicy(Qt::ClickFocus);
  // The card text with the card's picture beside it.
  picturePane_ = new TPicturePane(this);
  splitter3_ = new QSplitter(Qt::Horizontal, this);
  splitter3_->addWidget(richEdit1_);
  splitter3_->addWidget(picturePane_);
  // Extra width goes to the text box; the picture pane keeps its size. The same pattern below
  // gives extra space to the card list and to the upper splitter.
  splitter3_->setStretchFactor(0, 1);
  splitter3_->setStretchFactor(1, 0);
  // No pane can be dragged down to nothing.
  splitter3_->setChildrenCollapsible(false);
  splitter3_->setHandleWidth(5);

  // The query bar over the card list.
  auto* cardArea = new QWidget(this);
  queryBar_ = new TQueryBar(*plugin_, cardArea);
  auto* cardLayout = new QVBoxLayout(cardArea);
  cardLayout->setContentsMargins(0, 0, 0, 0);
  cardLayout->setSpacing(0);
  cardLayout->addWidget(queryBar_);
  cardLayout->addWidget(lvCardList_, 1);

  splitter2_ = new QSplitter(Qt::Horizontal, this);
  splitter2_->addWidget(cardArea);
  splitter2_->addWidget(deckArea);
  // The statistics, shown beside the deck on demand.
  statsPanel_ = new TStatsPanel(*plugin_, this);
  // Hidden until ShowStatistics. It is the third widget of splitter2_, which ShowStatistics relies
  // on when it checks for three sizes.
  statsPanel_->hide();
  splitter2_->addWidget(statsPanel_);
  splitter2_->setStretchFactor(0, 1);
  splitter2_->setStretchFactor(1, 0);
  splitter2_->setStretchFactor(2, 0);
  splitter2_->setChildrenCollapsible(false);
  splitter2_->setHandleWidth(5);
  splitter1_ = new QSplitter(Qt::Vertical, this);
  splitter1_->addWidget(splitter2_);
  splitter1_->addWidget(splitter3_);
  splitter1_->setStretchFactor(0, 1);
  splitter1_->setStretchFactor(1, 0);
  splitter1_->setChildrenCollapsible(false);
  splitter1_->setHandleWidth(5);
  setCentralWidget(splitter1_);
  // The hint numbers match what a double click does: kAddCard on the card list and kRemoveCard on
  // the deck list.
  const std::pair<QWidget*, int> hints[] = {{lvCardList_, kAddCard}, {lvDeckList_, kRemoveCard}, {deckArea, kDeckArea}, {richEdit1_, kCardText}, {queryBar_, kQuery}};
  for (const auto& [control, tag] : hints) control->setProperty(kHintTag, tag);
  // Mouse tracking delivers move events without a pressed button to the application-wide filter
  // installed in Connect. The viewports are separate widgets, so each needs tracking too.
  for (QWidget* control : {static_cast<QWidget*>(lvCardList_), lvCardList_->viewport(), static_cast<QWidget*>(lvDeckList_),
                           lvDeckList_->viewport(), deckArea, static_cast<QWidget*>(tabControl1_),
                           static_cast<QWidget*>(richEdit1_), richEdit1_->viewport()}) {
    control->setMouseTracking(true);
  }
}

void TfmMain::BuildStatusBar() {
  // A width of 0 means the panel stretches. Panel 0 shows the result count, panel 1 the changed
  // mark, and panel 2 is the stretching panel that timer1_ clears.
  const int widths[] = {150, 80, 0};
  // Until a game is loaded the result is empty and nothing is changed.
  const QString texts[] = {ResultCountText(0), QString(), QString()};
  for (int i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel(texts[i], this);
    if (widths[i] > 0) {
      statusPanels_[i]->setFixedWidth(widths[i]);
      statusPanels_[i]->setAlignment(Qt::AlignCenter);
    }
    // Fixed panels get stretch 0 and the last one gets stretch 1, so it takes the rest of the bar.
    statusBar()->addWidget(statusPanels_[i], widths[i] > 0 ? 0 : 1);
    statusPanels_[i]->setMouseTracking(true);
  }
  // Whether the deck meets the game's deck rules, beside the changed mark.
  rulesPanel_ = new QLabel(this);
  rulesPanel_->setAlignment(Qt::AlignCenter);
  rulesPanel_->setMinimumWidth(130);
  // Index 2 puts the rules panel after the result count and the changed mark, ahead of the
  // stretching panel.
  statusBar()->insertWidget(2, rulesPanel_);
  statusBar()->setProperty(kHintTag, -1);
  statusBar()->setMouseTracking(true);
  statusBar()->setSizeGripEnabled(true);
}

void TfmMain::Connect() {
  for (QAction* action : toolButtons_) {
    // Null entries belong to commands without a toolbar button and are skipped.
    if (action != nullptr) connect(action, &QAction::triggered, this, [this, action] { RunCommand(action->data().toInt()); });
  }
  // SortByColumn maps the clicked column to a section through SectionOfVisible.
  connect(lvCardList_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfmMain::SortByColumn);
  // Columns shown or hidden: the mark stays on the column sorted by.
  connect(lvCardList_->model(), &QAbstractItemModel::modelReset, this, &TfmMain::ApplySortMarks);
  // The list's type-ahead search passes the typed prefix and a start row to the plugin.
  lvCardList_->SetFinder([this](const QString& prefix, int start) { return plugin_->FindCardRow(prefix.toStdU16String(), start); });
  connect(lvCardList_->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    popCardList_->popup(lvCardList_->horizontalHeader()->mapToGlobal(at));
  });
  connect(lvDeckList_->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    popDeckList_->popup(lvDeckList_->horizontalHeader()->mapToGlobal(at));
  });
  for (QTableView* list : {lvCardList_, lvDeckList_}) {
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, list] { ShowSelectedText(list); });
    // A reset of the rows drops the selection without telling.
    connect(list->model(), &QAbstractItemModel::modelReset, this, [this, list] { ShowSelectedText(list); });
  }
  connect(deckCommands_, &TDeckCommands::DeckChanged, this, &TfmMain::DeckChanged);
  connect(sampleHand_, &TfmSampleHand::HandSizeChosen, this, &TfmMain::RememberHandSize);
  connect(statsPanel_, &TStatsPanel::RuleClicked, this, &TfmMain::ShowRuleCard);
  connect(queryBar_, &TQueryBar::QueryRead, this, [this](const TQuery& query) {
    // Taken before the query changes the result, so ShowCardListAnew can keep it selected.
    const TCardItem* selected = SelectedCard();
    plugin_->SetQuery(query);
    ShowCardListAnew(selected);
  });
  connect(queryBar_, &TQueryBar::LeaveDown, this, [this] {
    lvCardList_->setFocus();
    // Moving down out of the query bar focuses the list. If no row is selected and the result has
    // rows, row 0 is selected.
    if (TPluginGUI::SelectedRow(lvCardList_) < 0 && plugin_->ListResult().Count() > 0) TPluginGUI::SelectRow(lvCardList_, 0);
  });
  connect(lvCardList_, &QAbstractItemView::doubleClicked, this, [this] { RunCommand(kAddCard); });
  connect(lvDeckList_, &QAbstractItemView::doubleClicked, this, [this] { RunCommand(kRemoveCard); });
  connect(tabControl1_, &QTabBar::currentChanged, this, &TfmMain::ChangeDeckTab);
  // A double click on the pane pops the picture up at its natural size, at once.
  connect(picturePane_, &TPicturePane::DoubleClicked, this, [this](const QPoint& at) {
    plugin_->CardImage().ShowCardImage(at.x(), at.y(), picturePane_->EntryName(), true);
    plugin_->CardImage().Timer().start(0);
  });
  // Each start clears panel 2 after 1.5 s; stopping in the handler makes it fire only once.
  timer1_.setInterval(1500);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    statusPanels_[2]->clear();
    timer1_.stop();
  });
  // One filter sees every event of the application once (a filter on a
  // control as well would see its events twice).
  qApp->installEventFilter(this);
}

void TfmMain::RunCommand(int command) {
  // The only commands allowed before a game is loaded. Any other command returns silently until
  // then.
  const bool anyTime = command == kClose || command == kSettings || command == kSwitchGame || command == kPicturePane;
  if (!anyTime && !HasGame()) return;
  switch (command) {
    case kClose:
      close();
      break;
    case kNewDeck:
      deckCommands_->NewDeck();
      break;
    case kOpenDeck:
      deckCommands_->OpenDeck();
      break;
    case kSaveDeck:
      deckCommands_->SaveDeck();
      break;
    case kSearch:
      Search();
      break;
    case kSettings:
      EditSettings();
      break;
    case kSwitchGame:
      SwitchGame();
      break;
    case kCopyDeck:
      deckCommands_->CopyDeck();
      break;
    case kAddCard:
      deckCommands_->AddSelectedCard();
      break;
    case kRemoveCard:
      deckCommands_->RemoveSelectedEntry();
      break;
    case kUndo:
      deckCommands_->Undo();
      break;
    case kRedo:
      deckCommands_->Redo();
      break;
    case kStats:
      ShowStatistics(toolButtons_[kStats]->isChecked());
      break;
    case kPicturePane:
      picturePane_->setVisible(toolButtons_[kPicturePane]->isChecked());
      // ShowSelectedPicture skips a hidden pane, so showing the pane again redraws it from the
      // list that last fed the text.
      if (picturePane_->isVisible() && textSource_ != nullptr) ShowSelectedText(textSource_);
      break;
    case kPaste:
      deckCommands_->PasteDeck();
      break;
    case kQuery:
      // selectAll lets the next keystroke replace the whole query.
      queryBar_->Edit()->setFocus(Qt::ShortcutFocusReason);
      queryBar_->Edit()->selectAll();
      break;
    case kAllCards:
      ShowAllCards();
      break;
    case kSampleHand:
      sampleHand_->Open(HandSize());
      break;
    case kDeckPicture:
      shareCommands_->ShowDeckPicture();
      break;
    case kProxyPdf:
      shareCommands_->WriteProxyPdf();
      break;
    case kPrint:
      shareCommands_->Print();
      break;
    case kRecent:
      // The button's bottom-left corner is in toolbar coordinates; mapping through the toolbar
      // places the recent menu right under the open button.
      deckCommands_->RecentMenu()->popup(toolBar_->mapToGlobal(
          toolBar_->widgetForAction(toolButtons_[kOpenDeck])->geometry().bottomLeft()));
      break;
    default:
      break;  // the image button only changes its own pressed state
  }
}

void TfmMain::Search() {
  // Kept so the same card can be reselected after the search rebuilds the result.
  const TCardItem* selected = SelectedCard();
  plugin_->ApplySearch();
  plugin_->RefreshCardList(lvCardList_);
  // The new result is sorted by the current section and direction before the count and selection
  // are shown.
  plugin_->SortBySection(sortSection_, sortDescending_);
  ShowResultCount(plugin_->ListResult().Count());
  SelectCard(selected);
  if (textSource_ == lvCardList_) ShowSelectedText(lvCardList_);
}

int32_t TfmMain::HandSize() const {
  // Hand sizes are remembered per game in settings_.hands. A game with no entry falls back to its
  // deck rules' hand size.
  const auto chosen = std::find_if(settings_.hands.begin(), settings_.hands.end(),
                                   [this](const TGameHand& hand) { return hand.game == plugin_->Name(); });
  return chosen != settings_.hands.end() ? chosen->handSize : plugin_->DeckRules().handSize;
}

void TfmMain::RememberHandSize(int32_t handSize) {
  std::vector<TGameHand>& hands = settings_.hands;
  // At most one entry per game, and the newest goes to the front.
  std::erase_if(hands, [this](const TGameHand& hand) { return hand.game == plugin_->Name(); });
  hands.insert(hands.begin(), {plugin_->Name(), handSize});
  statsPanel_->SetHandSize(handSize);
}

void TfmMain::ShowAllCards() {
  const TCardItem* selected = SelectedCard();
  // The query bar and the plugin's query are both cleared, so neither keeps filtering the full
  // list.
  queryBar_->Reset();
  plugin_->ClearQuery();
  plugin_->FillAllCards();
  plugin_->SortBySection(sortSection_, sortDescending_);
  ShowCardListAnew(selected);
}

void TfmMain::ShowCardListAnew(const TCardItem* selected) {
  plugin_->RefreshCardList(lvCardList_);
  ShowResultCount(plugin_->ListResult().Count());
  // The card selected stays so while it is listed; else the first card is.
  if (selected != nullptr && !SelectCard(selected) && plugin_->ListResult().Count() > 0) {
    TPluginGUI::SelectRow(lvCardList_, 0);
    lvCardList_->scrollToTop();
  }
}

void TfmMain::SwitchGame() {
  if (!ConfirmDiscard()) return;
  try {
    // Forces the game dialog even when a game is already selected; cancelling it keeps the current
    // game.
    SelectGameDefinition(true);
  } catch (const EPathNotFound& error) {
    QMessageBox::critical(this, kTitle, ErrorText(error));  // the game in use stays loaded
  }
}

void TfmMain::ShowStatistics(bool shown) {
  toolButtons_[kStats]->setChecked(shown);
  statsPanel_->setVisible(shown);
  if (!shown) return;
  // Room for the chart, taken from the card list.
  constexpr int kStatsWidth = 300;
  // Example: sizes {500, 150, 100} leave the panel 200 short of 300, so the card list gives up 200
  // and the sizes become {300, 150, 300}. std::max keeps the card list from going negative.
  QList<int> sizes = splitter2_->sizes();
  if (sizes.size() == 3 && sizes[2] < kStatsWidth) {
    sizes[0] = std::max(0, sizes[0] - (kStatsWidth - sizes[2]));
    sizes[2] = kStatsWidth;
    splitter2_->setSizes(sizes);
  }
  statsPanel_->Refresh();
}

void TfmMain::ShowSelectedText(QTableView* list) {
  const int32_t row = TPluginGUI::SelectedRow(list);
  if (row >= 0) {
    // textSource_ records which list fed the text box, so TextCard and the picture follow it. A
    // row deselected in the other list leaves the text alone.
    textSource_ = list;
    if (list == lvCardList_) plugin_->ShowCardText(row, richEdit1_);
    // Deck rows are read from the layer that is currently shown.
    if (list == lvDeckList_) plugin_->ShowDeckEntryText(plugin_->CurrentLayer(), row, richEdit1_);
    ShowSelectedPicture();
  } else if (textSource_ == list) {
    // The row whose card the box showed is no longer selected.
    textSource_ = nullptr;
    richEdit1_->clear();
    picturePane_->Clear();
  }
}

const TCardItem* TfmMain::TextCard() const {
  // Rows are checked against the current result and the current layer, since a selection can still
  // point past data that has just changed.
  const int32_t row = textSource_ != nullptr ? TPluginGUI::SelectedRow(textSource_) : -1;
  if (row < 0) return nullptr;
  if (textSource_ == lvCardList_) return row < plugin_->ListResult().Count() ? plugin_->ListResult().CardAt(row) : nullptr;
  const int32_t layer = plugin_->CurrentLayer();
  if (layer >= plugin_->Deck().LayerCount() || row >= plugin_->Deck().Layer(layer).EntryCount()) return nullptr;
  // Deck entries hold keys, so the card is looked up in the game's card table by key.
  return plugin_->Cards().Find(plugin_->Deck().Layer(layer).Entry(row).Key());
}

void TfmMain::ShowSelectedPicture() {
  if (!picturePane_->isVisible()) return;  // shown again, it looks at the selection anew
  const TCardItem* card = TextCard();
  if (card == nullptr) {
    picturePane_->Clear();
  } else {
    // The picture comes from the card's plain "Image" value.
    picturePane_->ShowPicture(card->PlainValue(u"Image"));
  }
}

void TfmMain::ChangeDeckTab() {
  // The layer being left is handed to LeaveDeckLayer before the newly selected layer is shown.
  plugin_->LeaveDeckLayer(lvDeckList_);
  plugin_->ShowDeckLayer(tabControl1_, lvDeckList_);
  if (statsPanel_->isVisible()) statsPanel_->Refresh();  // the layer shown may be what it counts
}

void TfmMain::SelectGameDefinition(bool forceDialog) {
  // The sort and column widths of the game being left are stored first. RefreshCatalogue can throw
  // EPathNotFound, and then nothing here changes.
  RememberSort();
  StoreColumnWidths();
  RefreshCatalogue();
  QListWidget* list = fmPlugin_->List();
  // The dialog opens when forced, or when the remembered name matched no entry, which leaves
  // nothing selected.
  if (forceDialog || list->selectedItems().isEmpty()) {
    // The entry drawn as the current one is the one that Enter picks.
    if (list->currentRow() < 0 && list->count() > 0) list->setCurrentRow(0);
    // Cancelling returns here, keeping the game that is loaded.
    if (!fmPlugin_->Choose()) return;
    SetGameName(catalogue_->Item(fmPlugin_->List()->currentRow()).Name);
  }
  // A name that is not in the catalogue loads nothing, but the count and DeckChanged still run
  // below.
  if (const TPluginItem* item = catalogue_->FindByName(GameName())) {
    if (plugin_->LoadGameDefinition(item->FileName)) {
      ShowLoadedGame();
      ReturnFreedMemory();
    } else {
      // The cleared game must not be shown through the old rows.
      plugin_->EmptyLists(tabControl1_);
      richEdit1_->clear();
      textSource_ = nullptr;
      picturePane_->SetArchives({});
      queryBar_->Reset();
    }
  }
  ShowResultCount(plugin_->ListResult().Count());
  DeckChanged();  // a new game starts a new history
}

void TfmMain::ShowLoadedGame() {
  plugin_->EmptyLists(tabControl1_);
  richEdit1_->clear();
  textSource_ = nullptr;
  picturePane_->SetArchives(plugin_->ImageArchives());
  queryBar_->Reset();
  sampleHand_->hide();  // its hand is one of the game left
  statsPanel_->SetHandSize(HandSize());
  plugin_->FillAllCards();
  plugin_->BuildCardColumns(lvCardList_, popCardList_);
  plugin_->BuildDeckColumns(lvDeckList_, popDeckList_);
  plugin_->RefreshCardList(lvCardList_);
  plugin_->RefreshDeckList(tabControl1_, lvDeckList_);
  // The default is the first visible column in ascending order, replaced by the remembered sort
  // when that is valid for this game.
  sortSection_ = plugin_->CardSections().SectionOfVisible(0);
  sortDescending_ = false;
  ApplyRememberedSort();
  ApplySortMarks();
  plugin_->SortBySection(sortSection_, sortDescending_);
  statsPanel_->ShowParameters();
  lvCardList_->setFocus();  // where a game's work starts
}

void TfmMain::RefreshCatalogue() {
  // An unscannable plugin folder throws before the list is touched, so the list keeps its old
  // entries.
  if (!catalogue_->Scan(folders_.plugin)) throw EPathNotFound();
  QListWidget* list = fmPlugin_->List();
  // Updates are off while the list is refilled, so it redraws once at the end.
  list->setUpdatesEnabled(false);
  list->clear();
  for (int32_t i = 0; i < catalogue_->Count(); ++i) list->addItem(QString::fromStdU16String(catalogue_->Item(i).Name));
  const QList<QListWidgetItem*> found =
      list->findItems(QString::fromStdU16String(GameName()), Qt::MatchFixedString);  // ignores letter case
  if (!found.isEmpty()) list->setCurrentItem(found.first());
  list->setUpdatesEnabled(true);
}

void TfmMain::SetGameName(const std::u16string& name) {
  settings_.tcgName = name;
  // The title becomes the program title, then " - ", the game name and " -".
  setWindowTitle(QStringLiteral("%1 - %2 -").arg(kTitle, QString::fromStdU16String(name)));
}

bool TfmMain::ConfirmDiscard() { return deckCommands_->ConfirmDiscard(); }

QString TfmMain::ResultCountText(int32_t count) {
  // The count is padded to a width of 5, so 42 shows as "   42".
  return tr("Result : %1 cards").arg(count, 5);
}

void TfmMain::ShowResultCount(int32_t count) { statusPanels_[0]->setText(ResultCountText(count)); }

void TfmMain::ShowRuleState() {
  if (!HasGame() || !plugin_->DeckRules().HasRules()) {
    rulesPanel_->clear();
    return;
  }
  const std::size_t broken = plugin_->BrokenDeckRules().size();
  rulesPanel_->setText(broken == 0 ? tr("デッキ条件: OK") : tr("デッキ条件: %1 件違反").arg(broken));
}

void TfmMain::ShowRuleCard(int32_t layer, const QString& cardKey) {
  const TDeckData& deck = plugin_->Deck();
  if (layer < 0 || layer >= deck.LayerCount()) return;
  // A card counted over several layers is shown in the first of them that holds it.
  int32_t row = -1;
  // The search starts at the given layer and wraps around. With three layers and layer 1 given,
  // layers 1, 2 and 0 are searched. An empty key skips the search: only the tab changes and no row
  // is selected.
  for (int32_t i = 0; i < deck.LayerCount() && row < 0 && !cardKey.isEmpty(); ++i) {
    const int32_t at = deck.Layer((layer + i) % deck.LayerCount()).IndexOf(cardKey.toStdU16String());
    if (at >= 0) {
      layer = (layer + i) % deck.LayerCount();
      row = at;
    }
  }
  tabControl1_->setCurrentIndex(layer);
  if (row >= 0) TPluginGUI::SelectRow(lvDeckList_, row);
  lvDeckList_->setFocus();
}

void TfmMain::ShowChangedMark() {
  statusPanels_[1]->setText(plugin_->Deck().IsChanged() ? tr("変更あり") : QString());
}

QString TfmMain::ErrorText(const std::exception& error) {
  // The specific types are tried first. Any other exception falls back to its what() text, read as
  // UTF-8.
  if (const auto* iniError = dynamic_cast<const EIniFileException*>(&error)) return CannotWriteText(*iniError);
  if (dynamic_cast<const EPathNotFound*>(&error) != nullptr) return ModelText(kPathNotFound);
  return QString::fromUtf8(error.what());
}

void TfmMain::ShowWriteError(const std::exception& error) { QMessageBox::critical(this, kTitle, ErrorText(error)); }

// Each store is tried on its own, so a failed card store still lets the deck widths be stored.
void TfmMain::StoreColumnWidths() {
  // A game definition that cannot be written (read-only, say) is told about,
  // and the work goes on.
  try {
    plugin_->StoreCardColumnWidths();
  } catch (const EIniFileException& error) {
    ShowWriteError(error);
  }
  try {
    plugin_->StoreDeckColumnWidths();
  } catch (const EIniFileException& error) {
    ShowWriteError(error);
  }
}

void TfmMain::SortByColumn(int32_t column) {
  const int32_t section = plugin_->CardSections().SectionOfVisible(column);
  // Clicking the sorted column flips the direction. Clicking another column keeps the current
  // direction for the new section.
  if (section == sortSection_) {
    sortDescending_ = !sortDescending_;
  } else {
    sortSection_ = section;
  }
  ApplySortMarks();
  SortCardList();
}

void TfmMain::SortCardList() {
  const TCardItem* selected = SelectedCard();
  plugin_->SortBySection(sortSection_, sortDescending_);
  // Sorting reorders the rows without a model reset, so the view is repainted by hand.
  lvCardList_->viewport()->update();
  SelectCard(selected);
}

void TfmMain::RememberSort() {
  // Nothing is stored without a game. Otherwise the result is one entry per game, with the newest
  // at the front.
  if (!HasGame()) return;
  std::vector<TGameSort>& sorts = settings_.sorts;
  std::erase_if(sorts, [this](const TGameSort& sort) { return sort.game == plugin_->Name(); });
  sorts.insert(sorts.begin(), {plugin_->Name(), sortSection_, sortDescending_});
}

void TfmMain::ApplyRememberedSort() {
  const auto sort = std::find_if(settings_.sorts.begin(), settings_.sorts.end(),
                                 [this](const TGameSort& sort) { return sort.game == plugin_->Name(); });
  // A remembered section outside this game's section range is ignored, keeping the default sort.
  if (sort == settings_.sorts.end() || sort->section < 0 || sort->section >= plugin_->CardSections().Count()) return;
  sortSection_ = sort->section;
  sortDescending_ = sort->descending;
}

int32_t TfmMain::SortColumn() const { return plugin_->CardSections().VisibleIndexOf(sortSection_); }

void TfmMain::ApplySortMarks() {
  // The header shows the up arrow for a descending sort and the down arrow
  // for an ascending one, on the column sorted by; none while it is hidden.
  lvCardList_->horizontalHeader()->setSortIndicator(SortColumn(), sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

const TCardItem* TfmMain::SelectedCard() const {
  const int32_t row = TPluginGUI::SelectedRow(lvCardList_);
  // Returns nullptr when nothing is selected or the selected row lies beyond the current result.
  return row >= 0 && row < plugin_->ListResult().Count() ? plugin_->ListResult().CardAt(row) : nullptr;
}

bool TfmMain::SelectCard(const TCardItem* card) {
  // Returns false when the card is null or not in the current result, leaving the selection as it
  // was.
  const int32_t row = card != nullptr ? plugin_->ListResult().RowOf(card) : -1;
  if (row < 0) return false;
  TPluginGUI::SelectRow(lvCardList_, row);
  lvCardList_->scrollTo(lvCardList_->model()->index(row, 0), QAbstractItemView::EnsureVisible);
  return true;
}

void TfmMain::closeEvent(QCloseEvent* event) {
  // A refused save question keeps the window open; EndWithoutAsking skips the question.
  if (!endWithoutAsking_ && !ConfirmDiscard()) {
    event->ignore();
    return;
  }
  event->accept();
  // Marks the close so the destructor leaves the journal to the choice made below.
  closed_ = true;
  // A deck that the user gave up (or saved) leaves nothing to recover; one
  // that nobody was asked about stays in the journal for the next start.
  const bool askedOrUnchanged = !plugin_->Deck().IsChanged() || settings_.noSaveCheck;
  if (!endWithoutAsking_ && askedOrUnchanged) {
    recovery_->Remove();
  } else {
    recovery_->Flush();
  }
}

