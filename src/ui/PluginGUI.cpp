/*
 * Binds the loaded game definition to the main window's Qt views. The card and deck models hold no
 * data of their own: their Source lambdas read the plugin's sections, search result and deck each
 * time the view asks. Column widths come from the sections; toggling a column in a menu first
 * writes the current widths to the file and then rebuilds that list's columns and menu. The
 * refresh methods reset a model to a new row count and keep the selected row where it still fits.
 * Deck entries hold card keys that are looked up in Cards(), so an entry may name a card the card
 * list does not hold.
 */
#include "ui/PluginGUI.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

#include "cards/Markup.h"
#include "common/Text.h"
#include "gamedef/IniFile.h"
#include "ui/CardImage.h"
#include "ui/DeckTabs.h"
#include "ui/ListModel.h"
#include "ui/SearchDialog.h"
#include "ui/MarkupRender.h"
#include "ui/ModelTexts.h"

namespace {

// Width in pixels of the deck list's first column, the one holding each entry's count.
constexpr int kCountColumnWidth = 30;
// A width from the game definition is drawn within these bounds, so that the
// widths of all columns together stay far from the integer limits.
constexpr int kMaxColumnWidth = 10000;

// A missing card or section yields empty text instead of a null dereference.
std::u16string JoinedValues(const TCardItem* card, const TSectionItem* section) {
  return card == nullptr || section == nullptr ? std::u16string() : SectionText(*card, *section);
}

}  // namespace

TPluginGUI::TPluginGUI(std::u16string pluginFolder, TRTFtoHtml& markup)
    : TPlugin(std::move(pluginFolder)),
      markup_(markup),
      search_(std::make_unique<TfmSearch>()),
      cardImage_(std::make_unique<TfmCardImage>()) {
  // Card list columns are the visible card sections, in their visible order.
  cardModel_ = std::make_unique<TListModel>(
      TListModel::Source{
          [this] { return CardSections().VisibleCount(); },
          [this](int column) { return CardSections().VisibleItem(column)->Name(); },
          [this](int row, int column) { return CardCellText(row, column); },
      },
      nullptr);
  // Without a loaded definition (empty Name) the deck list has no columns; otherwise column 0 is
  // the count with an empty header and column n shows visible deck section n - 1. Cells read
  // currentLayer_ when asked, so switching layers only needs a reset.
  deckModel_ = std::make_unique<TListModel>(
      TListModel::Source{
          [this] { return Name().empty() ? 0 : 1 + DeckSections().VisibleCount(); },
          [this](int column) { return column == 0 ? std::u16string() : DeckSections().VisibleItem(column - 1)->Name(); },
          [this](int row, int column) { return DeckCellText(currentLayer_, row, column); },
      },
      nullptr);
}

TPluginGUI::~TPluginGUI() = default;

bool TPluginGUI::LoadGameDefinition(const std::u16string& fileName) {
  // The choice boxes read the parameters' values in place: they go before the values do.
  search_->ClearItems();
  // The result is held until the end, because the archives and the search panels are refreshed
  // whether or not the load succeeded.
  const bool loaded = Load(fileName);
  cardImage_->SetArchives(ImageArchives());
  search_->Rebuild(Params(), Criteria());
  return loaded;
}

void TPluginGUI::CloseGameDefinition() {
  // Items go before the criteria, for the same reason as in LoadGameDefinition.
  search_->ClearItems();
  Criteria().Clear();
  Clear();
}

bool TPluginGUI::ApplySearch() {
  // The search runs again only when the dialog is confirmed.
  if (search_->Execute()) TPlugin::ApplySearch();
  return true;
}

void TPluginGUI::PopupCardImage(int32_t layer, int32_t row, const QPoint& at) {
  const TCardItem* card = nullptr;
  // A negative layer means a card list row; an out-of-range layer or row leaves card null, and
  // nothing pops up.
  if (layer < 0) {
    if (row >= 0 && row < ListResult().Count()) card = ListResult().CardAt(row);
  } else if (layer < Deck().LayerCount() && row >= 0 && row < Deck().Layer(layer).EntryCount()) {
    card = Cards().Find(Deck().Layer(layer).Entry(row).Key());
  }
  // The card's "Image" value is the picture entry that the image window looks up.
  if (card != nullptr) cardImage_->ShowCardImage(at.x(), at.y(), card->PlainValue(u"Image"), true);
}

// An empty entry with false hides the window.
void TPluginGUI::HideCardImage() { cardImage_->ShowCardImage(0, 0, std::u16string(), false); }

void TPluginGUI::FillColumns(QTableView* list, TListModel* model, const TSectionList& sections, bool withCountColumn) {
  // The row count stays as it is; only the columns are built again.
  model->Reset(model->Rows());
  QHeaderView* header = list->horizontalHeader();
  int column = 0;
  // With the count column, section i goes to header column i + 1.
  if (withCountColumn) header->resizeSection(column++, kCountColumnWidth);
  for (int32_t i = 0; i < sections.VisibleCount(); ++i) {
    // Example: a width of -5 is drawn as 0 and one of 50000 as 10000.
    header->resizeSection(column++, std::clamp(sections.VisibleItem(i)->Width(), 0, kMaxColumnWidth));
  }
}

// The menu lists every section, hidden ones too, and i indexes the full list, not the visible one.
void TPluginGUI::FillMenu(QMenu* menu, const TSectionList& sections, bool cardList) {
  menu->clear();
  for (int32_t i = 0; i < sections.Count(); ++i) {
    QAction* action = menu->addAction(QString::fromStdU16String(sections.Item(i)->Name()));
    action->setCheckable(true);
    action->setChecked(sections.Item(i)->Visible());
    action->setData(i);
    QObject::connect(action, &QAction::triggered, menu, [this, cardList, i] { ToggleColumn(cardList, i); });
  }
}

void TPluginGUI::BuildCardColumns(QTableView* list, QMenu* menu) {
  // The list and menu are kept so that ToggleColumn can rebuild them and StoreWidths can read the
  // widths.
  cardList_ = list;
  cardMenu_ = menu;
  FillColumns(list, cardModel_.get(), CardSections(), false);
  FillMenu(menu, CardSections(), true);
}

void TPluginGUI::BuildDeckColumns(QTableView* list, QMenu* menu) {
  deckList_ = list;
  deckMenu_ = menu;
  FillMenu(menu, DeckSections(), false);
  FillColumns(list, deckModel_.get(), DeckSections(), true);
}

void TPluginGUI::ToggleColumn(bool cardList, int32_t section) {
  // The widths reach the file first; a write that fails is told, and the
  // column changes all the same.
  try {
    // Widths are stored before visibility changes, because StoreWidths maps visible section n to
    // header column firstColumn + n, which only holds while the header matches the current visible
    // set.
    cardList ? StoreCardColumnWidths() : StoreDeckColumnWidths();
  } catch (const EIniFileException& error) {
    QMessageBox::critical(cardList ? cardList_ : deckList_, QString(), CannotWriteText(error));
  }
  TSectionList& sections = cardList ? CardSections() : DeckSections();
  // An index out of range toggles nothing, though the widths have already been stored.
  if (section < 0 || section >= sections.Count()) return;
  sections.Item(section)->SetVisible(!sections.Item(section)->Visible());
  // Rebuilding the menu as well keeps its check marks in step with the sections.
  cardList ? BuildCardColumns(cardList_, cardMenu_) : BuildDeckColumns(deckList_, deckMenu_);
}

void TPluginGUI::StoreWidths(const QTableView* list, TSectionList& sections, int32_t firstColumn,
                             const std::u16string& format) {
  // With no list built yet or no file loaded, nothing is stored and nothing is thrown.
  if (list == nullptr || FileName().empty()) return;
  const QHeaderView* header = list->horizontalHeader();
  // Both bounds apply: with 5 visible sections but a header of 4 columns, only the first 4 widths
  // are taken.
  for (int32_t n = 0; n < sections.VisibleCount() && firstColumn + n < header->count(); ++n) {
    sections.VisibleItem(n)->SetWidth(header->sectionSize(firstColumn + n));
  }
  // Save writes all sections under the given format; with none, the file is left untouched.
  if (sections.Count() > 0) sections.Save(FileName(), format);
}

void TPluginGUI::StoreCardColumnWidths() { StoreWidths(cardList_, CardSections(), 0, CardListFormat()); }

void TPluginGUI::StoreDeckColumnWidths() { StoreWidths(deckList_, DeckSections(), 1, DeckListFormat()); }

int32_t TPluginGUI::SelectedRow(const QTableView* list) {
  const QModelIndexList rows = list->selectionModel()->selectedRows();
  // With several rows selected, only the first is reported.
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TPluginGUI::SelectRow(QTableView* list, int32_t row) {
  // A row of -1 or one past the end clears the selection.
  if (row < 0 || row >= list->model()->rowCount()) {
    list->clearSelection();
    return;
  }
  // The row becomes current and is selected whole, with any previous selection cleared.
  list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TPluginGUI::RefreshCardList(QTableView* list) {
  const int32_t selected = SelectedRow(list);
  cardModel_->Reset(ListResult().Count());
  // Example: row 9 was selected and the result shrinks to 5 rows, so row 4 is selected; an empty
  // result gives min(9, -1) = -1 and clears the selection.
  SelectRow(list, std::min(selected, ListResult().Count() - 1));
  list->viewport()->update();
}

void TPluginGUI::FillDeckTabs(TDeckTabs* tabs) {
  std::vector<TDeckTabs::Layer> layers;
  for (const TDeckLayer& layer : Deck().Layers()) {
    // The tab's second text is the layer's total over its limit, e.g. "40/60".
    layers.push_back({QString::fromStdU16String(layer.Name()), QStringLiteral("%1/%2").arg(layer.TotalCount()).arg(layer.TotalLimit())});
  }
  tabs->SetLayers(layers);
}

void TPluginGUI::RefreshDeckList(TDeckTabs* tabs, QTableView* list) {
  const int32_t selected = SelectedRow(list);
  FillDeckTabs(tabs);
  // With no tabs currentIndex is -1, which becomes layer 0; if there is no layer 0, the list gets
  // 0 rows.
  currentLayer_ = std::max(0, tabs->currentIndex());
  const int32_t rows = currentLayer_ < Deck().LayerCount() ? Deck().Layer(currentLayer_).EntryCount() : 0;
  deckModel_->Reset(rows);
  SelectRow(list, std::min(selected, rows - 1));
  list->viewport()->update();
}

void TPluginGUI::LeaveDeckLayer(QTableView* list) {
  // The row is kept in the layer, and ShowDeckLayer selects it again when the tab comes back.
  if (currentLayer_ < Deck().LayerCount()) Deck().Layer(currentLayer_).SetSelectedRow(SelectedRow(list));
}

void TPluginGUI::ShowDeckLayer(TDeckTabs* tabs, QTableView* list) {
  // Clearing first makes RefreshDeckList read -1 as the selected row, so the old layer's row is
  // not carried into the new layer before the remembered one is selected.
  list->clearSelection();
  RefreshDeckList(tabs, list);
  if (currentLayer_ < Deck().LayerCount()) SelectRow(list, Deck().Layer(currentLayer_).SelectedRow());
  tabs->update();
  list->viewport()->update();
}

void TPluginGUI::EmptyLists(TDeckTabs* tabs) {
  // While the tabs are removed, the blocker stops their signals so that no handler refreshes the
  // lists halfway through.
  const QSignalBlocker blocker(tabs);
  while (tabs->count() > 0) tabs->removeTab(0);
  // Back to layer 0, since the deck model's cell lambda reads this index.
  currentLayer_ = 0;
  cardModel_->Reset(0);
  deckModel_->Reset(0);
}

std::u16string TPluginGUI::CardCellText(int32_t row, int32_t column) const {
  // A row outside the current search result gives an empty cell.
  if (row < 0 || row >= ListResult().Count()) return {};
  return JoinedValues(ListResult().CardAt(row), CardSections().VisibleItem(column));
}

std::u16string TPluginGUI::DeckCellText(int32_t layer, int32_t row, int32_t column) const {
  if (layer < 0 || layer >= Deck().LayerCount() || row < 0 || row >= Deck().Layer(layer).EntryCount()) return {};
  const TDeckItem& entry = Deck().Layer(layer).Entry(row);
  // Column 0 holds the entry's count.
  if (column == 0) return IntToText(entry.Count());
  const TCardItem* card = Cards().Find(entry.Key());
  // A card that the card list does not hold (the deck outlived a change of
  // the card list) is shown by its key rather than as an empty row.
  if (card == nullptr) return column == 1 ? entry.Key() : std::u16string();
  // Column 0 is the count, so the deck's visible sections start at column 1.
  return JoinedValues(card, DeckSections().VisibleItem(column - 1));
}

void TPluginGUI::ShowCardText(int32_t row, QTextEdit* box) {
  // Selecting any row hides a popped-up picture first.
  HideCardImage();
  if (row < 0 || row >= ListResult().Count()) return;
  RenderTo(box, CardText(*ListResult().CardAt(row)), markup_);
}

void TPluginGUI::ShowDeckEntryText(int32_t layer, int32_t row, QTextEdit* box) {
  HideCardImage();
  if (layer < 0 || layer >= Deck().LayerCount() || row < 0 || row >= Deck().Layer(layer).EntryCount()) return;
  const TCardItem* card = Cards().Find(Deck().Layer(layer).Entry(row).Key());
  // An unknown card gives a text of line breaks, one for each item of TextKey().
  RenderTo(box, card != nullptr ? CardText(*card) : std::u16string(TextKey().size(), u'\n'), markup_);
}

void TPluginGUI::LocateInCardList(int32_t layer, int32_t deckRow, QTableView* cardList) {
  if (layer < 0 || layer >= Deck().LayerCount() || deckRow < 0 || deckRow >= Deck().Layer(layer).EntryCount()) return;
  // RowOfCard is negative when the current search result lacks the card.
  const int32_t row = RowOfCard(Deck().Layer(layer).Entry(deckRow).Key());
  if (row < 0) return;
  SelectRow(cardList, row);
  // EnsureVisible scrolls only if the row is out of sight.
  cardList->scrollTo(cardList->model()->index(row, 0), QAbstractItemView::EnsureVisible);
}

void TPluginGUI::ReportDeckLoadError(TDeckLoadError error, std::u16string_view fileGame) {
  QString text = DeckLoadErrorText(error);
  // When the deck file names its game, that name goes on a line of its own below the error text.
  if (!fileGame.empty()) {
    text += QLatin1Char('\n') + QCoreApplication::translate("TPluginGUI", "このファイルは「%1」のデッキです。")
                                    .arg(QString::fromStdU16String(std::u16string(fileGame)));
  }
  // Modal: exec() returns once the box is dismissed.
  QMessageBox box(QMessageBox::Critical, DeckLoadErrorTitle(), text, QMessageBox::Ok);
  box.exec();
}
