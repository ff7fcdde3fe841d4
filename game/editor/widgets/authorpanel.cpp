/*
 * Builds the author-information panel and moves its six texts between the boxes and the selected
 * set through the shared SetWriter. load notes the read stamp before filling the boxes, so a later
 * Append or Publish writes only into the set as it was read. Both commands first check every text
 * against the file's read buffer. After a successful write, Append hides all panels through the
 * owner's callbacks; Publish asks first and then reselects the set and shows itself again. The
 * owner sets hideAll, reselect and setGone, and each call checks for an unset callback before
 * using it.
 */
#include "authorpanel.h"

#include "clicklabel.h"
#include "editorwidgets.h"
#include "fonts.h"
#include "geometry.h"
#include "qsetfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orv {

AuthorPanel::AuthorPanel(SetWriter *writer, QWidget *parent)
    : QWidget(parent), m_writer(writer), m_file(&writer->file())
{
    setObjectName(QStringLiteral("famQsetOps"));
    paintBlack(this);
    setMouseTracking(true);
    resize(px(4815), px(4575));
    editorLabel(this, QStringLiteral("Author Information"), 240, 0, pointFont(QStringLiteral("Trebuchet MS"), 15.75));
    // Each row places a caption label 30 units below its box's top and a white line edit at 1560
    // from the left.
    const auto row = [this](const QString &caption, const char *name, int top) {
        editorLabel(this, caption, 720, top + 30, font());
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(pxRect(1560, top, 2895, 285));
        paintWhiteBox(box);
        return box;
    };
    m_title = row(QStringLiteral("Title:"), "txtTitle", 480);
    m_auth = row(QStringLiteral("Author:"), "txtAuth", 840);
    m_email = row(QStringLiteral("E-Mail:"), "txtEmail", 1200);
    m_url = row(QStringLiteral("URL:"), "txtUrl", 1560);
    m_diff = row(QStringLiteral("Difficulty:"), "txtDiff", 1920);
    m_title->setAccessibleName(tr("Title"));
    m_auth->setAccessibleName(tr("Author"));
    m_email->setAccessibleName(tr("E-Mail"));
    m_url->setAccessibleName(tr("URL"));
    m_diff->setAccessibleName(tr("Difficulty"));
    editorLabel(this, QStringLiteral("Comments:"), 720, 2280, font());
    m_comments = new QPlainTextEdit(this);
    m_comments->setObjectName(QStringLiteral("txtComments"));
    m_comments->setAccessibleName(tr("Comments"));
    // Tab moves on to the next command instead of typing a tab into the comments.
    m_comments->setTabChangesFocus(true);
    m_comments->setGeometry(pxRect(1080, 2640, 3375, 1095));
    paintWhiteBox(m_comments);

    m_publish = commandLabel(this, QStringLiteral("Label70"), QStringLiteral(" Publish"), pxRect(1800, 3840, 1215, 255));
    m_publish->setToolTip(QStringLiteral("Locks the question set so it cannot be edited"));
    m_append = commandLabel(this, QStringLiteral("cmdClose"), QStringLiteral(" Append"), pxRect(1080, 4200, 1215, 255));
    auto *closeCmd = commandLabel(this, QStringLiteral("Label69"), QStringLiteral(" Close"), pxRect(2520, 4200, 1215, 255));
    connect(m_publish, &ClickLabel::clicked, this, &AuthorPanel::publish);
    connect(m_append, &ClickLabel::clicked, this, &AuthorPanel::append);
    connect(closeCmd, &ClickLabel::clicked, this, &AuthorPanel::closePanel);
}

void AuthorPanel::load()
{
    // Noting the stamp before the read means any change to the file after this point makes the
    // next write report the set as gone.
    m_writer->noteRead();
    const AuthorInfo i = readAuthorInfo(*m_file);
    m_auth->setText(i.auth);
    m_email->setText(i.email);
    m_url->setText(i.url);
    m_diff->setText(i.diff);
    m_title->setText(i.title);
    m_comments->setPlainText(i.comments);
}

AuthorInfo AuthorPanel::info() const
{
    // The texts go to AuthorInfo by position in the order auth, email, url, diff, title, comments,
    // which is not the order on the screen.
    return {m_auth->text(), m_email->text(), m_url->text(), m_diff->text(), m_title->text(), m_comments->toPlainText()};
}

bool AuthorPanel::fitsTheSet()
{
    // The file's buffer size is the limit each text is checked against, and a refusal names the
    // failing field as a pointer to an AuthorInfo member.
    const auto refusal = checkAuthorInfo(info(), m_file->bufferChars());
    if (!refusal)
        return true;
    showEditorMessage(this, refusal->message);
    // Pairs each AuthorInfo member with its box so the refused one gets the focus; a refusal
    // naming no listed member leaves the focus where it was.
    const std::pair<QString AuthorInfo::*, QWidget *> boxes[] = {
        {&AuthorInfo::title, m_title}, {&AuthorInfo::auth, m_auth},   {&AuthorInfo::email, m_email},
        {&AuthorInfo::url, m_url},     {&AuthorInfo::diff, m_diff},   {&AuthorInfo::comments, m_comments}};
    for (const auto &[box, widget] : boxes)
        if (box == refusal->box)
            widget->setFocus();
    return false;
}

void AuthorPanel::append()
{
    if (!fitsTheSet())
        return;
    // reportSetWrite is true only for Written, so a failure or a gone set leaves the panel shown.
    const SetWriter::Result r = writeAuthorInfo(*m_writer, info());
    const QString set = m_file->selectedName();
    // A failed write keeps the panel open with what was typed.
    if (reportSetWrite(this, r, set, setWriteFailedMessage(set, r.reason), setGone) && hideAll)
        hideAll();
}

void AuthorPanel::closePanel()
{
    if (hideAll)
        hideAll();
}

void AuthorPanel::publish()
{
    if (!fitsTheSet())
        return;
    // Answering No writes nothing and falls through to the reselect, so the panel comes back
    // unchanged.
    if (showEditorMessage(this, publishQuestion(), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        const SetWriter::Result r = publishSet(*m_writer, info());
        const QString set = m_file->selectedName();
        // Only Gone returns early, since setGone has refreshed the list and the set no longer
        // exists; a Written or Failed outcome falls through to the reselect.
        if (!reportSetWrite(this, r, set, setWriteFailedMessage(set, r.reason), setGone)
            && r.outcome == SetWriter::Outcome::Gone)
            return;
    }
    // The selection clears the screen; the panel comes back with what it
    // shows, written or not.
    if (reselect)
        reselect();
    // Shown and raised after the reselect has cleared the screen, so the panel ends up on top
    // again.
    show();
    raise();
}

void AuthorPanel::setPublished(bool published)
{
    // The casts give the braced list the single element type QWidget *, because the boxes are
    // QLineEdit and QPlainTextEdit.
    for (QWidget *box : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_url),
                         static_cast<QWidget *>(m_comments), static_cast<QWidget *>(m_diff),
                         static_cast<QWidget *>(m_email), static_cast<QWidget *>(m_auth)})
        box->setEnabled(!published);
    // The two commands are hidden rather than disabled; Close stays.
    m_publish->setVisible(!published);
    m_append->setVisible(!published);
}

} // namespace orv
