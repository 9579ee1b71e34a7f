#pragma once
// The toolbar's pictures: the desktop's icon theme where it has one, else
// pictures the program draws itself.

#include <QIcon>

// The icon of a toolbar command (command::TCommand).
QIcon ToolIcon(int command);
