// The application's icon.
#pragma once

#include <QIcon>

// The icon of obverso.png, built from pixels compiled into the program: reading the PNG
// file would make Qt look for and load every image-format plugin at start-up.
QIcon AppIcon();
