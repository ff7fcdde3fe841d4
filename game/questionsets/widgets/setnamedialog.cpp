/*
 * Builds a fixed-size modal name prompt laid out in twips: a prompt label bound to a line edit,
 * plus OK and Cancel. OK only emits okClicked, Cancel rejects, and the first show centres the
 * dialog on its owner's window.
 */
#include "setnamedialog.h"

#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

SetNameDialog::SetNameDialog(const QString &objectName, const QString &caption,
                             const QString &prompt, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(px(4680), px(1560));

    auto *label = new QLabel(prompt, this);
    label->setGeometry(pxRect(120, 120, 4400, 255));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("RenFile"));
    m_edit->setGeometry(pxRect(120, 420, 4410, 315));
    // The prompt's &-letter, if it has one, moves focus to the edit.
    label->setBuddy(m_edit);

    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(pxRect(2040, 900, 1215, 375));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(pxRect(3330, 900, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &SetNameDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString SetNameDialog::name() const { return m_edit->text(); }

void SetNameDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred once, after the base class has shown it; later shows keep wherever the
    // user moved it.
    if (!m_centred) {
        m_centred = true;
        centreOn(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
}

} // namespace orv
