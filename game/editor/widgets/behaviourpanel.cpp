/*
 * Builds the set-behaviour panel: three exclusive time options with a seconds box, three lifeline
 * check boxes and a password command. It writes them to the selected set through the shared
 * SetWriter. load notes the read stamp, fills the choices from readBehaviour and reapplies the
 * time rule so the seconds box matches the chosen option. ok turns the choices into a time value,
 * refuses one that is not accepted, and writes. changePassword runs a modal dialog whose OK
 * handler checks the passwords against the stored one and writes the new one. A failed write keeps
 * the panel or the dialog open, while a gone set closes the dialog and calls setGone.
 */
#include "behaviourpanel.h"

#include "behaviour.h"
#include "clicklabel.h"
#include "commandaccess.h"
#include "editorwidgets.h"
#include "fonts.h"
#include "geometry.h"
#include "passworddialogs.h"
#include "passwords.h"
#include "qsetfile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orv {
namespace {

// Gives a radio button or check box white text on the black panel, places it through px and sizes
// it to its caption.
template <typename T>
T *whiteOnBlack(T *w, const char *name, int left, int top)
{
    w->setObjectName(QLatin1String(name));
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    w->move(px(left), px(top));
    w->adjustSize();
    w->setMouseTracking(true);
    return w;
}

// An empty optional leaves the box as it is, which right after construction means checked.
void setBox(QCheckBox *box, const std::optional<bool> &state)
{
    if (state)
        box->setChecked(*state);
}

} // namespace

BehaviourPanel::BehaviourPanel(SetWriter *writer, QWidget *parent)
    : QWidget(parent), m_writer(writer), m_file(&writer->file())
{
    setObjectName(QStringLiteral("famBehave"));
    paintBlack(this);
    setMouseTracking(true);
    resize(px(3855), px(4695));
    const QFont heading = pointFont(QStringLiteral("Trebuchet MS"), 8.25, true);

    editorLabel(this, QStringLiteral("Question Set Behavior:"), 120, 120, heading, EditorOrange)->setObjectName(QStringLiteral("Label19"));
    editorLabel(this, QStringLiteral("Time for questions:"), 480, 480, heading, EditorOrange)->setObjectName(QStringLiteral("Label22"));
    m_standard = whiteOnBlack(new QRadioButton(QStringLiteral("Use time (20 seconds)"), this), "Option1", 720, 720);
    m_specify = whiteOnBlack(new QRadioButton(QStringLiteral("Specify"), this), "Option2", 720, 1080);
    m_none = whiteOnBlack(new QRadioButton(QStringLiteral("No time"), this), "Option3", 720, 1440);
    // Standard starts checked so one option is always chosen; the group keeps the three mutually
    // exclusive.
    m_standard->setChecked(true);
    auto *group = new QButtonGroup(this);
    for (QRadioButton *r : {m_standard, m_specify, m_none})
        group->addButton(r);

    m_seconds = new QLineEdit(this);
    m_seconds->setObjectName(QStringLiteral("Text2"));
    // Typing can enter two characters at most, but a longer value loaded from the set stays whole.
    limitTyping(m_seconds, 2);
    m_seconds->setGeometry(pxRect(1680, 1065, 420, 285));
    m_seconds->setMouseTracking(true);
    paintWhiteBox(m_seconds);
    m_seconds->setAccessibleName(tr("Seconds for each question"));
    // A ClickLabel rather than a plain label, so a click on the word "seconds" chooses Specify
    // (connected below).
    auto *secondsWord = new ClickLabel(this);
    secondsWord->setObjectName(QStringLiteral("Label24"));
    secondsWord->setText(QStringLiteral("seconds"));
    secondsWord->move(px(2160), px(1095));
    secondsWord->adjustSize();
    QPalette wp = secondsWord->palette();
    wp.setColor(QPalette::WindowText, Qt::white);
    secondsWord->setPalette(wp);

    editorLabel(this, QStringLiteral("Life line status:"), 480, 1920, heading, EditorOrange)->setObjectName(QStringLiteral("Label23"));
    m_fifty = whiteOnBlack(new QCheckBox(QStringLiteral("50/50"), this), "Check6", 720, 2160);
    m_phone = whiteOnBlack(new QCheckBox(QStringLiteral("Phone a friend"), this), "Check5", 720, 2520);
    m_audience = whiteOnBlack(new QCheckBox(QStringLiteral("Poll the audience"), this), "Check4", 720, 2880);
    // All lifelines start checked; load changes only those for which readBehaviour returns a
    // value.
    for (QCheckBox *c : {m_fifty, m_phone, m_audience})
        c->setChecked(true);

    editorLabel(this, QStringLiteral("Password:"), 480, 3240, heading, EditorOrange)->setObjectName(QStringLiteral("Label25"));
    auto *password = commandLabel(this, QStringLiteral("Label27"), QStringLiteral(" Click here to Change/Edit Password"),
                                  pxRect(720, 3600, 2895, 255));
    auto *okCmd = commandLabel(this, QStringLiteral("Label28"), QStringLiteral(" OK"), pxRect(840, 4080, 1095, 255));
    auto *cancelCmd = commandLabel(this, QStringLiteral("Label29"), QStringLiteral(" Cancel"), pxRect(2040, 4080, 1095, 255));

    // Applied once before the signals are connected, so the seconds box starts disabled and grey
    // under Standard.
    applyTimeRule();
    // A switch fires toggled for both the button turned off and the one turned on, and the rule
    // reads only m_specify, so both calls give the same state.
    for (QRadioButton *r : {m_standard, m_specify, m_none})
        connect(r, &QRadioButton::toggled, this, &BehaviourPanel::applyTimeRule);
    makeKeyCommand(secondsWord, tr("Choose a number of seconds"));
    connect(secondsWord, &ClickLabel::clicked, this, [this] {
        m_specify->setChecked(true);
        applyTimeRule();
        // The focus goes to the Specify button, not to the seconds box.
        m_specify->setFocus();
    });
    connect(m_seconds, &QLineEdit::textChanged, this, &BehaviourPanel::secondsEdited);
    connect(password, &ClickLabel::clicked, this, &BehaviourPanel::changePassword);
    connect(okCmd, &ClickLabel::clicked, this, &BehaviourPanel::ok);
    connect(cancelCmd, &ClickLabel::clicked, this, &BehaviourPanel::cancel);
}

void BehaviourPanel::applyTimeRule()
{
    const bool specify = m_specify->isChecked();
    m_seconds->setEnabled(specify);
    QPalette p = m_seconds->palette();
    // Base is set in all three colour groups, so the disabled box shows the light grey rather than
    // the style's disabled colour.
    const QColor ground = specify ? QColor(Qt::white) : EditorLightGrey;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, ground);
    m_seconds->setPalette(p);
}

void BehaviourPanel::secondsEdited()
{
    const QString text = m_seconds->text();
    // setText re-emits textChanged and comes back here, and that re-entry ends as soon as the kept
    // text comes back unchanged.
    const QString kept = secondsAfterChange(text);
    if (kept != text)
        m_seconds->setText(kept);
}

void BehaviourPanel::load()
{
    m_writer->noteRead();
    const BehaviourView v = readBehaviour(*m_file);
    // Only Specify loads the seconds; under the other options the box keeps its old text but is
    // disabled by the rule below.
    switch (v.time) {
    case TimeOption::NoTime: m_none->setChecked(true); break;
    case TimeOption::Standard: m_standard->setChecked(true); break;
    case TimeOption::Specify:
        m_specify->setChecked(true);
        m_seconds->setText(v.seconds);
        break;
    }
    setBox(m_fifty, v.fiftyFifty);
    setBox(m_phone, v.phone);
    setBox(m_audience, v.audience);
    // Reapplied so the seconds box matches the loaded option whichever toggled signals fired
    // during the switch.
    applyTimeRule();
}

void BehaviourPanel::ok()
{
    // Standard is the fallback when neither of the other two buttons is checked.
    TimeOption option = TimeOption::Standard;
    if (m_specify->isChecked())
        option = TimeOption::Specify;
    else if (m_none->isChecked())
        option = TimeOption::NoTime;
    const auto time = timeValue(option, m_seconds->text());
    // An empty time value refuses the choice, and nothing is written.
    if (!time) {
        showEditorMessage(this, timeRefusal());
        return;
    }
    // The lifelines are written as the boxes show them now, together with the time value in the
    // same write.
    const SetWriter::Result r =
        writeBehaviour(*m_writer, *time, m_fifty->isChecked(), m_phone->isChecked(), m_audience->isChecked());
    const QString set = m_file->selectedName();
    // A failed write keeps the panel open with its choices.
    if (reportSetWrite(this, r, set, setWriteFailedMessage(set, r.reason), setGone) && hideAll)
        hideAll();
}

void BehaviourPanel::cancel()
{
    if (hideAll)
        hideAll();
}

void BehaviourPanel::changePassword()
{
    paintBeforeModal(this);
    PasswordChangeDialog dialog(this);
    // The handler runs inside exec's event loop, so capturing the local dialog by reference stays
    // valid. accept and reject end the loop, and any other return keeps the dialog open for
    // another try.
    connect(&dialog, &EditorDialog::okClicked, &dialog, [&] {
        // The stored value is read from Main/QNumber at each OK, so the check uses the file as it
        // is at that moment.
        const QString stored = m_file->ReadQSetKey(QStringLiteral("Main"), QStringLiteral("QNumber"));
        const PasswordChange verdict = checkPasswordChange(dialog.oldBox()->text(), dialog.newBox()->text(),
                                                           dialog.confirmBox()->text(), stored);
        if (verdict != PasswordChange::Accepted) {
            showEditorMessage(&dialog, passwordChangeMessage(verdict));
            // Only a mismatch moves the focus to the new box; other refusals leave it where it
            // was.
            if (verdict == PasswordChange::Mismatch)
                dialog.newBox()->setFocus();
            return;
        }
        const SetWriter::Result r = writeSetPassword(*m_writer, dialog.newBox()->text());
        const QString set = m_file->selectedName();
        if (r.written()) {
            dialog.accept();
            return;
        }
        // The dialog stays open with the typed passwords, unless the set is gone.
        reportSetWrite(&dialog, r, set, setWriteFailedMessage(set, r.reason), {});
        // reportSetWrite gets no refresh callback here, so the dialog is rejected first and
        // setGone runs after that.
        if (r.outcome == SetWriter::Outcome::Gone) {
            dialog.reject();
            if (setGone)
                setGone();
        }
    });
    dialog.exec();
}

} // namespace orv
