/*
 * Provides the base for the editor's modal dialogs and three dialogs built on it. EditorDialog
 * fixes its pixel size from twips and picks the window flags. It also adds the icon and the OK and
 * Cancel buttons, and centres itself on its owner's window the first time it shows. OK only emits
 * okClicked, so each subclass or owner decides when to accept. PasswordPrompt lays out a single
 * password box. PasswordDialog checks that box with a supplied predicate and records the result,
 * and PasswordChangeDialog lays out three boxes for its owner to check.
 */
#include "passworddialogs.h"

#include "editorwidgets.h"
#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "pixmaplater.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace orv {

EditorDialog::EditorDialog(const QString &objectName, const QString &caption, QSize sizeTwips, bool controlBox,
                           QWidget *owner)
    : QDialog(owner, controlBox ? Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                                : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    // The size is fixed in pixels converted from twips. The child controls are also placed in
    // twips through pxRect, so they follow the same scale.
    setFixedSize(px(sizeTwips.width()), px(sizeTwips.height()));
}

void EditorDialog::addButtons(int okLeft, int cancelLeft, int top)
{
    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(pxRect(okLeft, top, 1215, 375));
    // As the default button, OK is clicked by Enter, and that only emits okClicked. Cancel rejects
    // directly, with no signal of its own.
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(pxRect(cancelLeft, top, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &EditorDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel *EditorDialog::addIcon()
{
    auto *icon = new QLabel(this);
    setStandardIconWhenShown(icon, QStyle::SP_MessageBoxQuestion, 32);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setGeometry(pxRect(120, 120, 480, 480));
    return icon;
}

void EditorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring happens only on the first show, so a dialog the user has moved keeps its place if
    // it is shown again. Without a parent, centreOn is given a null window.
    if (!m_centred) {
        m_centred = true;
        centreOn(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
}

PasswordPrompt::PasswordPrompt(const QString &objectName, QWidget *owner)
    : EditorDialog(objectName, QStringLiteral("Enter Password"), QSize(4800, 1620), false, owner)
{
    addIcon();
    m_prompt = new QLabel(promptText(), this);
    m_prompt->setObjectName(QStringLiteral("Label1"));
    m_prompt->setGeometry(pxRect(840, 150, 3840, 255));
    m_box = passwordBox(this, QStringLiteral("txtPassword"));
    m_box->setGeometry(pxRect(840, 480, 3735, 285));
    m_prompt->setBuddy(m_box);
    // OK (left edge 2040) and Cancel (left edge 3360) share the row at top 1020. PasswordPrompt
    // connects nothing to okClicked, so whoever uses it must.
    addButtons(2040, 3360, 1020);
}

PasswordDialog::PasswordDialog(std::function<bool(const QString &)> accepts, QWidget *owner)
    : PasswordPrompt(QStringLiteral("frmPassword"), owner), m_accepts(std::move(accepts)), m_result(QStringLiteral("Nope"))
{
    connect(this, &EditorDialog::okClicked, this, &PasswordDialog::tryPassword);
}

void PasswordDialog::tryPassword()
{
    // The prompt's font is copied so only its boldness changes. A right password clears the bold
    // left by earlier wrong tries before the dialog is accepted.
    QFont f = prompt()->font();
    if (m_accepts(box()->text())) {
        f.setBold(false);
        prompt()->setFont(f);
        m_result = QStringLiteral("Yes");
        accept();
        return;
    }
    f.setBold(true);
    prompt()->setFont(f);
    // The wrong entry is selected so the next keystrokes replace it. The dialog stays open, and
    // nothing limits the number of tries.
    prompt()->setText(QStringLiteral("Password Invalid, Try Again"));
    box()->setFocus();
    box()->selectAll();
}

PasswordChangeDialog::PasswordChangeDialog(QWidget *owner)
    : EditorDialog(QStringLiteral("frmPasWrdChange"), QStringLiteral("Change Password..."), QSize(4800, 2160), false,
                   owner)
{
    const QFont bold = pointFont(QStringLiteral("Tahoma"), 8.25, true);
    // The reference capture of the bold font is valid because the lambda runs only inside this
    // constructor.
    const auto row = [&](const QString &caption, const QString &name, int top) {
        auto *l = new QLabel(caption, this);
        l->setFont(bold);
        l->setGeometry(pxRect(120, top + 30, 2100, 255));
        QLineEdit *box = passwordBox(this, name);
        box->setGeometry(pxRect(2280, top, 2400, 285));
        l->setBuddy(box);
        return box;
    };
    m_old = row(QStringLiteral("Old Password:"), QStringLiteral("txtOld"), 180);
    m_new = row(QStringLiteral("New Password:"), QStringLiteral("txtNew"), 540);
    m_confirm = row(QStringLiteral("Confirm New Password:"), QStringLiteral("txtConfirm"), 900);
    addButtons(2160, 3465, 1500);
}

} // namespace orv
