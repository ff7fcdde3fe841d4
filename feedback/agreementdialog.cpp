/*
 * Builds two fixed-size modal dialogs: one asks the user to agree to publication of their name and
 * links to the other, a read-only privacy statement. The agreement's link runs a nested
 * PrivacyDialog through showPrivacyPolicy. The agreement ends by accept or reject, and the caller
 * reads that result from exec. Both dialogs share the same window flags and font, and each centres
 * on its owner every time it is shown.
 */
#include "agreementdialog.h"

#include "fonts.h"
#include "geometry.h"
#include "linklabel.h"
#include "messagebox.h"
#include "privacystatement.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace orv {
namespace {

// CustomizeWindowHint drops every hint not listed, so the title bar has no close, minimise or
// maximise button. On Windows the fixed-size hint also gives a thin border that cannot be resized.
constexpr Qt::WindowFlags NoControlBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                       | Qt::MSWindowsFixedSizeDialogHint;

// Shared form for the static texts of both dialogs: top-left aligned, word-wrapped, placed at the
// given rectangle.
QLabel *textLabel(QWidget *parent, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(at);
    return l;
}

} // namespace

// Every size and position goes through px and pxRect, so all rectangles below are in the same
// units as the setFixedSize arguments.
AgreementDialog::AgreementDialog(QWidget *owner) : QDialog(owner, NoControlBox)
{
    setObjectName(QStringLiteral("frmLic"));
    setWindowTitle(QStringLiteral("Agreement"));
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(px(4620), px(3720));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    // The icon comes from the current style and is rendered at 32 by 32 pixels, whatever the
    // style's default size.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAccessibleName(tr("Information"));
    icon->setGeometry(pxRect(120, 120, 480, 480));

    auto *text = textLabel(this,
                           QStringLiteral("By choosing to have your name published under the Orvanta About Box, you must "
                                          "agree that Kelderwick has the right to publish your name on any appropriate "
                                          "documentation.  Kelderwick will not release any information you enter to the "
                                          "public except your name.  Please read our privacy statement for more "
                                          "information on the Kelderwick Privacy Policy and other related information."),
                           pxRect(720, 120, 3780, 1560));
    text->setObjectName(QStringLiteral("lblText"));

    auto *doc = textLabel(this, QStringLiteral("Documentation:"), pxRect(720, 1800, 1800, 240));
    doc->setObjectName(QStringLiteral("lblDocumentation"));
    doc->setFont(pointFont(QStringLiteral("Tahoma"), 8.25, true));

    auto *link = new LinkLabel(this);
    link->setObjectName(QStringLiteral("lblPrivacy"));
    link->setText(QStringLiteral("Privacy Policy"));
    link->setAccessibleName(tr("Privacy Policy"));
    link->setAccessibleDescription(tr("Opens the privacy statement"));
    QFont linkFont = pointFont(QStringLiteral("Tahoma"), 8.25, true);
    linkFont.setUnderline(true);
    link->setFont(linkFont);
    // The text turns blue through the palette's WindowText role, the role a label draws its text
    // in.
    QPalette pal = link->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(pal);
    link->setCursor(Qt::PointingHandCursor);
    link->setGeometry(pxRect(720, 2040, 1800, 240));
    link->resize(link->sizeHint()); // only the words take the click
    // The agreement stays open while the statement is read, because showPrivacyPolicy returns only
    // when that inner dialog closes.
    connect(link, &ClickLabel::clicked, this, &AgreementDialog::showPrivacyPolicy);

    // Enter agrees, Escape disagrees, the underlined letters choose either.
    auto *agree = new QPushButton(QStringLiteral("&Agree"), this);
    agree->setObjectName(QStringLiteral("cmdAgree"));
    agree->setAccessibleName(tr("Agree"));
    agree->setGeometry(pxRect(1800, 2880, 1215, 375));
    agree->setDefault(true);
    connect(agree, &QPushButton::clicked, this, &QDialog::accept);

    auto *disagree = new QPushButton(QStringLiteral("&Disagree"), this);
    disagree->setObjectName(QStringLiteral("cmdDisagree"));
    disagree->setAccessibleName(tr("Disagree"));
    disagree->setGeometry(pxRect(3180, 2880, 1215, 375));
    connect(disagree, &QPushButton::clicked, this, &QDialog::reject);
    // The keys start on the choice, not on the link above it.
    agree->setFocus();
}

// Runs the statement modally over this dialog and returns once it closes. Its result is not used.
void AgreementDialog::showPrivacyPolicy()
{
    PrivacyDialog dialog(this);
    dialog.exec();
}

// Moves to the centre of the owner on every show, then lets QDialog handle the event.
void AgreementDialog::showEvent(QShowEvent *event)
{
    centreOn(this, parentWidget());
    QDialog::showEvent(event);
}

// Uses the same flags and font as the agreement, but is larger and holds the statement in a
// scrolling box.
PrivacyDialog::PrivacyDialog(QWidget *owner) : QDialog(owner, NoControlBox)
{
    setObjectName(QStringLiteral("frmPric"));
    setWindowTitle(QStringLiteral("Privacy Statement"));
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(px(6000), px(5040));

    auto *intro = textLabel(this,
                            QStringLiteral("Please read the following passage to better understand how your "
                                           "information is handled with Kelderwick."),
                            pxRect(120, 120, 5760, 480));
    intro->setObjectName(QStringLiteral("Label1"));

    auto *box = new QPlainTextEdit(this);
    box->setObjectName(QStringLiteral("txtPrivacy"));
    box->setReadOnly(true);
    // The scroll bar stays even when the text fits. Lines wrap at the box's width, so no
    // horizontal bar is needed.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setPlainText(privacyStatement());
    box->setAccessibleName(tr("Privacy statement"));
    box->verticalScrollBar()->setAccessibleName(tr("Scroll the privacy statement"));
    // A reader's cursor and the arrow keys move through the text.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The intro has no underlined letter, so the buddy only ties the label to the box and gives no
    // Alt shortcut.
    intro->setBuddy(box);
    box->setGeometry(pxRect(120, 720, 5760, 3600));

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAccessibleName(tr("OK"));
    ok->setGeometry(pxRect(4680, 4500, 1200, 375));
    // OK is the default button, so Enter closes the statement, and accept hands control back to
    // showPrivacyPolicy.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Centres on the owning dialog whenever it is shown.
void PrivacyDialog::showEvent(QShowEvent *event)
{
    centreOn(this, parentWidget());
    QDialog::showEvent(event);
}

} // namespace orv
