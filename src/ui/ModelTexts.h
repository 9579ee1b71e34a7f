#pragma once
// The messages that the model gives (Japanese, as the program's own texts
// are) in the windows' language.

#include <QString>
#include <string>
#include <string_view>

#include "deck/DeckFile.h"

class EIniFileException;

// A message of the model's, as one of its constants holds it.
QString ModelText(std::u16string_view message);

// Why a deck file did not load, and the title of its message box.
QString DeckLoadErrorText(TDeckLoadError error);
QString DeckLoadErrorTitle();

// "FILE に書き込めません".
QString CannotWriteText(const std::u16string& fileName);
QString CannotWriteText(const EIniFileException& error);
