#pragma once
#include <QMessageBox>
#include <QString>

class QWidget;

namespace orv {

// The program's title for boxes that name none ("Orvanta 2001" in the game).
void setDefaultBoxTitle(const QString &title);
QString defaultBoxTitle();

// A modal message box; an empty title takes the program's title.
QMessageBox::StandardButton showMessage(QWidget *owner, QMessageBox::Icon icon, const QString &title,
                                        const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Where a widget shows on the screen, also inside a window shown scaled.
QRect screenRectOf(const QWidget *widget);

// Centre a window on its owner, as the owner shows (or on the screen).
void centreOn(QWidget *window, const QWidget *owner);
// Centres the window as centreOn does, once, when it is first shown.
void centreOnFirstShow(QWidget *window, const QWidget *owner);

} // namespace orv
