#pragma once
#include "skinlayout.h"

#include <QString>

class QWidget;

namespace orv {

// The skin the game wears out of the box: today's game screen, drawn with
// the code of the built-in pictures. Needs the application object.
SkinLayout defaultSkinLayout();

// Dresses the image buttons of the game screen (famOrva) with the default
// skin's pictures, each its own mask: what a button shows until a skin with
// a picture for it applies.
void wearDefaultPictures(QWidget *gameScreen);

// "<program folder>/skin/default.osf".
QString defaultSkinPath(const QString &programFolder);

// Writes the default skin and its eighteen pictures into the program
// folder's "skin" folder, which it creates.
bool writeDefaultSkin(const QString &programFolder, QString *error = nullptr);

// The skin to apply at start: the stored one, else the default skin.
QString startSkinPath(const QString &stored, const QString &programFolder);

} // namespace orv
