/*
 * Builds the frmSetPassword dialog. It holds a privacy note, two password rows and three
 * permission check boxes above OK and Cancel, all placed in twips through pxRect. The dialog only
 * gathers input. Its owner reads passwordBox, confirmBox and permissions() when okClicked fires,
 * and the owner decides whether to accept.
 */
#include "kioskdialogs.h"

#include "editorwidgets.h"
#include "fonts.h"
#include "geometry.h"
#include "kiosk.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace orv {

SetKioskPasswordDialog::SetKioskPasswordDialog(QWidget *owner)
    : EditorDialog(QStringLiteral("frmSetPassword"), QStringLiteral("Set Password"), QSize(5280, 3180), true, owner)
{
    addIcon();
    auto *privacy = new QLabel(QStringLiteral("For your privacy, Orvanta does not save your password."), this);
    privacy->setFont(pointFont(QStringLiteral("Tahoma"), 8.25, true));
    privacy->setWordWrap(true);
    privacy->setGeometry(pxRect(840, 120, 4200, 450));
    // Each label sits 30 twips below its box's top so the text lines up with the box. The label
    // takes the box as its buddy.
    const auto row = [this](const QString &caption, const QString &name, int top) {
        auto *l = new QLabel(caption, this);
        l->setGeometry(pxRect(840, top + 30, 1500, 255));
        QLineEdit *box = orv::passwordBox(this, name);
        box->setGeometry(pxRect(2400, top, 2655, 285));
        l->setBuddy(box);
        return box;
    };
    m_password = row(QStringLiteral("Password:"), QStringLiteral("txtPassword"), 720);
    m_confirm = row(QStringLiteral("Confirm Password:"), QStringLiteral("txtConfirm"), 1080);
    const auto check = [this](const QString &caption, const QString &name, int top) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(name);
        c->setGeometry(pxRect(840, top, 4200, 270));
        return c;
    };
    m_changes = check(QStringLiteral("Allow Question Set Changes"), QStringLiteral("chkAllowChanges"), 1500);
    m_quit = check(QStringLiteral("Allow Quit"), QStringLiteral("chkAllowQuit"), 1800);
    m_editing = check(QStringLiteral("Allow Question Set Editing"), QStringLiteral("chkAllowEditing"), 2100);
    // The OK button (left edge 2520) and the Cancel button (left edge 3840) share the row at top
    // 2580. OK only emits okClicked and does not close the dialog.
    addButtons(2520, 3840, 2580);
}

// Reads the three check boxes as they are at the moment of the call, so the owner must call it
// while the dialog still exists.
KioskPermissions SetKioskPasswordDialog::permissions() const
{
    KioskPermissions p;
    p.setChanges = m_changes->isChecked();
    p.quit = m_quit->isChecked();
    p.setEditing = m_editing->isChecked();
    return p;
}

} // namespace orv
