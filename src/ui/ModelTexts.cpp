/*
 * Gives the model's messages in the user's language: each one goes through the "Model" translation
 * context, looked up by its own text in UTF-8. The array of constants is never read; it only marks
 * strings for the translation tools to extract.
 */
#include "ui/ModelTexts.h"

#include <QCoreApplication>

#include "common/Text.h"
#include "gamedef/IniFile.h"

namespace {

// The model's constants, for the translation tools to find; ModelText looks
// them up by their text.
[[maybe_unused]] constexpr const char* kModelTexts[] = {
    QT_TRANSLATE_NOOP("Model", "指定されたパスが見つかりません"),
};

}  // namespace

// A message with no translation comes back as the message itself.
QString ModelText(std::u16string_view message) {
  return QCoreApplication::translate("Model", ToUtf8(message).c_str());
}

QString DeckLoadErrorText(TDeckLoadError error) {
  switch (error) {
    case TDeckLoadError::kCannotOpen:
      return QCoreApplication::translate("Model", "ファイルを開けませんでした");
    case TDeckLoadError::kSecondGameName:
      return QCoreApplication::translate("Model", "２つ目のＴＣＧ名設定");
    case TDeckLoadError::kWrongGame:
      return QCoreApplication::translate("Model", "ＴＣＧが違います");
    case TDeckLoadError::kWrongLayer:
      return QCoreApplication::translate("Model", "領域名が違う");
  }
  // A value outside the enum's cases gives an empty text.
  return {};
}

QString DeckLoadErrorTitle() { return QCoreApplication::translate("Model", "データロードエラー"); }

// %1 is replaced by the file name as it is given, path and all.
QString CannotWriteText(const std::u16string& fileName) {
  return QCoreApplication::translate("Model", "%1 に書き込めません").arg(QString::fromStdU16String(fileName));
}

QString CannotWriteText(const EIniFileException& error) { return CannotWriteText(error.FileName()); }
