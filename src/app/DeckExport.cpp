/*
 * Runs the command-line export: it reads the game name from the deck file and finds that game in
 * the catalogue scanned from the plugin folder. It then loads the game definition and the deck
 * into a TExportPlugin, paints a PNG or builds a PDF, and replaces the output file. Each failure
 * returns its message at once, before the output file is touched.
 */
#include "app/DeckExport.h"

#include <QByteArray>
#include <QImage>

#include "common/SafeFile.h"
#include "gamedef/Plugin.h"
#include "gamedef/PluginList.h"
#include "ui/DeckImage.h"
#include "ui/ModelTexts.h"

namespace {

// Keeps why the deck did not load, for the message.
class TExportPlugin : public TPlugin {
 public:
  using TPlugin::TPlugin;
  QString error;

 protected:
  // Keeps the error text instead of showing it, so Run can return it.
  void ReportDeckLoadError(TDeckLoadError loadError, std::u16string_view) override {
    error = DeckLoadErrorText(loadError);
  }
};

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

QString TDeckExporter::Run(const TProgramFolders& folders, const TDeckExport& request) {
  const std::optional<std::u16string> game = TPlugin::DeckGameName(request.deckFile);
  if (!game) return tr("デッキファイル %1 を読めません。").arg(Text(request.deckFile));
  TPluginList catalogue;
  // A failed scan gives the same message as a game the catalogue does not list.
  const TPluginItem* item = catalogue.Scan(folders.plugin) ? catalogue.FindByName(*game) : nullptr;
  if (item == nullptr) return tr("「%1」のゲーム定義が %2 にありません。").arg(Text(*game), Text(folders.plugin));
  TExportPlugin plugin(folders.plugin);
  if (!plugin.Load(item->FileName)) return tr("ゲーム定義 %1 を読めません。").arg(Text(item->FileName));
  if (!plugin.LoadDeck(request.deckFile)) return tr("%1: %2").arg(Text(request.deckFile), plugin.error);

  QByteArray bytes;
  if (request.kind == TDeckExport::Kind::kPicture) {
    // An absent layer paints the whole deck; a given layer must exist in the loaded deck.
    if (request.layer && (*request.layer < 0 || *request.layer >= plugin.Deck().LayerCount())) {
      return tr("デッキに領域 %1 はありません。").arg(*request.layer);
    }
    const QImage image = TDeckImage::Paint(plugin, request.layer, request.cardWidth);
    if (image.isNull()) return tr("デッキが大きすぎて画像にできません。");
    bytes = TDeckImage::Png(image);
  } else {
    QString why;
    bytes = TDeckPrint::Pdf(plugin, request.print, why);
    if (bytes.isEmpty()) return why;
  }
  // Any empty result, including an empty PNG, counts as a failed write.
  if (bytes.isEmpty() || !ReplaceFileContents(request.outFile, bytes.toStdString())) {
    return CannotWriteText(request.outFile);
  }
  return {};
}
