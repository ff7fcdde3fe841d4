#pragma once
#include <QAccessible>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace orv {

class ClickLabel;

// Makes a control that only a mouse could use a command for the keyboard and
// for a screen reader: it takes the focus by Tab (and by a click), Enter,
// keypad Enter and Space run press, and assistive tools see it with the
// given role, named name, with a press action that runs press too.
void makeKeyCommand(QWidget *control, const QString &name, std::function<void()> press,
                    QAccessible::Role role = QAccessible::Button);
// A command label: pressing it is its click.
void makeKeyCommand(ClickLabel *label, const QString &name, QAccessible::Role role = QAccessible::Button);

// The role assistive tools see for a widget that Qt would call a mere
// client area (a window of its own, a picture of the screen, ...).
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// Runs the press of a control made a command; false for any other control.
bool pressKeyCommand(QWidget *control);

// The interfaces of the game's own controls (the picture slider, the credits
// roll and the commands above) for assistive tools. Called by each of them;
// the first call installs it.
void installControlAccessibility();

} // namespace orv
