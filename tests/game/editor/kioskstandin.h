/*
 * Builds a bare window whose children carry the object names kiosk mode looks up: a header holding
 * the question set tab and two covers, and an options area with the chooser, its label and the
 * start button. state() folds the visibility of the two covers and the chooser into three
 * characters, so a test compares one string before and after kiosk mode acts. setPassword and
 * enterPassword return ModalScript steps that fill the named boxes of a password dialog and press
 * OK.
 */
#pragma once
// A stand-in for the main window with the controls kiosk mode finds by
// name, and the steps that fill its two password dialogs.
#include "modalscript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

struct StandIn
{
    QWidget window;
    QWidget *header = new QWidget(&window);
    QWidget *qsetTab = new QWidget(header);
    QWidget *qsetCover = new QWidget(header);
    QWidget *quitCover = new QWidget(header);
    QWidget *options = new QWidget(&window);
    QLabel *chooserLabel = new QLabel(QStringLiteral("Question Set:"), options);
    QComboBox *chooser = new QComboBox(options);
    QPushButton *start = new QPushButton(QStringLiteral("&Start Kiosk Mode"), options);

    StandIn()
    {
        header->setObjectName("famHeader");
        qsetTab->setObjectName("topQSetSel");
        qsetCover->setObjectName("topQsetBlot");
        quitCover->setObjectName("topQuitBlot");
        // The cover starts below the tab in the header's stacking order, so a test can see that
        // kiosk mode raises it above the tab.
        qsetCover->lower();
        // Both covers start hidden, giving "--C" before kiosk mode starts.
        qsetCover->hide();
        quitCover->hide();
        options->setObjectName("famOpt");
        chooserLabel->setObjectName("Label44");
        chooser->setObjectName("qsetalt");
        start->setObjectName("startKiosk");
        window.show();
    }
    // Which of the kiosk's controls show: covers Q(uestion set), X (quit), C(hooser).
    QString state() const
    {
        QString s;
        s += qsetCover->isVisible() ? 'Q' : '-';
        s += quitCover->isVisible() ? 'X' : '-';
        // The chooser counts as shown only when its label and the combo box are both visible.
        s += chooserLabel->isVisible() && chooser->isVisible() ? 'C' : '-';
        return s;
    }
};

// Fills frmSetPassword and presses OK.
inline ModalScript::Step setPassword(const QString &password, const QString &confirm, QStringList allow)
{
    return [=](QWidget *w) {
        w->findChild<QLineEdit *>("txtPassword")->setText(password);
        w->findChild<QLineEdit *>("txtConfirm")->setText(confirm);
        // Each listed name ticks that box; boxes not listed keep the state the dialog gave them.
        for (const QString &name : allow)
            w->findChild<QCheckBox *>(name)->setChecked(true);
        w->findChild<QPushButton *>("cmdOK")->click();
    };
}

inline ModalScript::Step enterPassword(const QString &password)
{
    return [=](QWidget *w) {
        w->findChild<QLineEdit *>("txtPassword")->setText(password);
        w->findChild<QPushButton *>("cmdOK")->click();
    };
}

