/*
 * Builds the question set screen and passes its commands between the SetLibrary and the
 * sub-panels. The library holds the set names and the current selection. The panel mirrors them in
 * the combo box through fillList and applySelection, and sends the user's choice back through
 * select. One SetWriter, made over the library's file, is shared by the question editor, the
 * behaviour panel and the author panel. These open at the same spot on the right and are shown one
 * at a time. The file commands write, copy or delete set files directly, then call QSetDiver to
 * take the list as the folder now holds it.
 */
#include "qsetpanel.h"

#include "authorpanel.h"
#include "behaviourpanel.h"
#include "clicklabel.h"
#include "editorwidgets.h"
#include "filereplace.h"
#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "questioneditor.h"
#include "setexchange.h"
#include "setlibrary.h"
#include "setname.h"
#include "setnamedialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace orv {
namespace {

// Title of every message box raised by the panel and by reportLibraryProblems.
const QString kEditorTitle = QStringLiteral("Orvanta Editor");

// Creates a label whose text colour is set through the palette's WindowText role. The colour is
// white unless one is given.
QLabel *label(QWidget *parent, const QString &text, const QRect &r, const QFont &font,
              const QColor &colour = Qt::white)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// A command label drawn as a button: black text, centred, inside a box frame.
ClickLabel *framedCommand(QWidget *parent, const QString &name, const QString &caption, const QRect &r)
{
    auto *c = commandLabel(parent, name, caption, r, Qt::black);
    c->setAlignment(Qt::AlignCenter);
    c->setFrameShape(QFrame::Box);
    return c;
}

// The sub-panels open in the right half of the screen.
constexpr int SubPanelLeft = 4320;
// Twips. Every sub-panel is moved to this point, so they overlap and only the one currently shown
// is seen.
constexpr int SubPanelTop = 720;

} // namespace

QSetPanel::QSetPanel(SetLibrary *library, QWidget *parent)
    : QWidget(parent), m_library(library), m_writer(&library->file())
{
    setObjectName(QStringLiteral("famQSet"));
    paintBlack(this);
    setGeometry(pxRect(360, 480, 11415, 8055));
    const QFont trebuchetBold = pointFont(QStringLiteral("Trebuchet MS"), 8.25, true);

    label(this, QStringLiteral("Orvanta 2001"), pxRect(0, 0, 4000, 420), pointFont(QStringLiteral("Trebuchet MS"), 15.75))
        ->setObjectName(QStringLiteral("Label17(1)"));
    label(this, QStringLiteral("Question Set Options"), pxRect(240, 360, 3000, 255), trebuchetBold, EditorOrange)
        ->setObjectName(QStringLiteral("Label18(1)"));
    label(this, QStringLiteral("Question Set:"), pxRect(120, 780, 1100, 255), font());
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("QSet"));
    m_list->setEditable(false);
    m_list->setGeometry(pxRect(1260, 720, 2865, 315));
    m_list->setAccessibleName(tr("Question set"));
    label(this, QStringLiteral("Question Editor:"), pxRect(360, 1330, 3000, 255), trebuchetBold, EditorOrange)
        ->setObjectName(QStringLiteral("Label32"));

    m_holder = new QWidget(this);
    m_holder->setObjectName(QStringLiteral("questionholder"));
    m_holder->setGeometry(pxRect(240, 1800, 3960, 2980));
    // For example, questions 1 and 2 go to row 0 in columns 0 and 1, and questions 13 and 14 go to
    // row 6. Question 15 gets row (15 - 1) / 2 = 7 and a left of 120 + 967, half a column step in.
    for (int n = 1; n <= 15; ++n) {
        const int col = n == 15 ? 0 : (n - 1) % 2;
        const int row = (n - 1) / 2;
        // "Question 15" centred under the two columns.
        const int left = n == 15 ? 120 + 1935 / 2 : 120 + col * 1935;
        auto *q = framedCommand(m_holder, QStringLiteral("questarray(%1)").arg(n),
                                QStringLiteral("Question %1").arg(n),
                                pxRect(left, 120 + row * 360, 1695, 255));
        // applySelection disables these question labels while the selected set is published.
        m_lockedWhenPublished << q;
        // n is captured by value so that each label opens its own question.
        connect(q, &ClickLabel::clicked, this, [this, n] { openQuestion(n); });
    }

    // Covers the question list while an old set is converted.
    m_upStat = new QWidget(this);
    m_upStat->setObjectName(QStringLiteral("upStat"));
    paintBlack(m_upStat);
    // The cover copies the holder's geometry, so it hides exactly the question list.
    m_upStat->setGeometry(m_holder->geometry());
    auto *upLabel = label(m_upStat, QStringLiteral("Upgrading..."), m_upStat->rect(),
                          pointFont(QStringLiteral("Trebuchet MS"), 8.25, true, true), QColor(224, 224, 224));
    upLabel->setAlignment(Qt::AlignCenter);
    m_upStat->hide();

    auto *behave = framedCommand(this, QStringLiteral("cmdBehave"), QStringLiteral("Behavior"), pxRect(320, 5040, 1815, 285));
    // Behavior is locked together with the questions when the set is published. Author Information
    // and File Options stay enabled.
    m_lockedWhenPublished << behave;
    auto *authorInfo = framedCommand(this, QStringLiteral("cmdQsetOps"), QStringLiteral("Author Information"), pxRect(2280, 5040, 1815, 285));
    auto *fileOptions = framedCommand(this, QStringLiteral("cmdNewQSet"), QStringLiteral("File Options"), pxRect(320, 5400, 1815, 285));
    framedCommand(this, QStringLiteral("lblUpload"), QStringLiteral("Internet Options..."), pxRect(2280, 5400, 1815, 285));
    m_fileInfo = label(this, QStringLiteral("File Size Unknown"), pxRect(360, 5895, 3800, 255), trebuchetBold, EditorOrange);
    m_fileInfo->setObjectName(QStringLiteral("lblFileInfo"));

    m_fileOptions = new QWidget(this);
    m_fileOptions->setObjectName(QStringLiteral("famNewQSet"));
    paintBlack(m_fileOptions);
    m_fileOptions->setGeometry(pxRect(SubPanelLeft, SubPanelTop, 6855, 2400));
    label(m_fileOptions, QStringLiteral("File Options"), pxRect(0, 0, 4000, 255), trebuchetBold, EditorOrange);
    auto *rename = commandLabel(m_fileOptions, QStringLiteral("cmdRname"), QStringLiteral(" &Rename Question Set"), pxRect(0, 480, 3600, 315));
    auto *remove = commandLabel(m_fileOptions, QStringLiteral("cmdRmove"), QStringLiteral(" Re&move Question Set"), pxRect(0, 900, 3600, 315));
    auto *create = commandLabel(m_fileOptions, QStringLiteral("cmdNew"), QStringLiteral(" &New Question Set"), pxRect(0, 1320, 3600, 315));
    m_exchange = new SetExchange(library, this, m_fileOptions);

    const QPoint subPanel(px(SubPanelLeft), px(SubPanelTop));
    // Given to the sub-panels, so their commands clear the screen through HideAll. HideAll uses
    // the window's handler once one is set.
    const auto hideAll = [this] { HideAll(); };
    // A set found gone at a write: the list as the folder holds it now.
    const auto setGone = [this] { m_library->QSetDiver(); };
    m_editor = new QuestionEditor(&m_writer, this);
    m_editor->move(subPanel);
    m_editor->hideAll = hideAll;
    // The question stays open with what was typed, to be copied, or appended
    // once it is opened anew; a replaced set stays selected.
    m_editor->setGone = [this] {
        const QString name = m_library->currentName();
        m_library->QSetDiver();
        if (const qsizetype again = m_library->names().indexOf(name); again > 0)
            m_library->select(int(again));
        m_editor->show();
        m_editor->raise();
    };
    m_fail = buildPasswordFailPanel(this);
    m_fail->move(subPanel);
    m_behave = new BehaviourPanel(&m_writer, this);
    m_behave->move(subPanel);
    m_behave->hideAll = hideAll;
    m_behave->setGone = setGone;
    m_author = new AuthorPanel(&m_writer, this);
    m_author->move(subPanel);
    m_author->hideAll = hideAll;
    m_author->setGone = setGone;
    // Runs select again on the current index.
    m_author->reselect = [this] { m_library->select(m_library->currentIndex()); };
    // All sub-panels start hidden. openFresh and the commands show them one at a time.
    hideSubPanels();

    connect(fileOptions, &ClickLabel::clicked, this, &QSetPanel::showFileOptions);
    connect(behave, &ClickLabel::clicked, this, &QSetPanel::showBehaviour);
    connect(authorInfo, &ClickLabel::clicked, this, &QSetPanel::showAuthorInfo);
    connect(rename, &ClickLabel::clicked, this, &QSetPanel::renameSet);
    connect(remove, &ClickLabel::clicked, this, &QSetPanel::removeSet);
    connect(create, &ClickLabel::clicked, this, &QSetPanel::newSet);

    // activated fires only on the user's choice. The panel also blocks the combo's signals while
    // it sets the index itself, so its own updates do not loop back into the library.
    connect(m_list, &QComboBox::activated, m_library, &SetLibrary::select);
    connect(m_library, &SetLibrary::listChanged, this, &QSetPanel::fillList);
    connect(m_library, &SetLibrary::selected, this, &QSetPanel::applySelection);
    connect(m_library, &SetLibrary::upgradeStarted, this, [this] {
        m_list->setEnabled(false);
        m_upStat->show();
        m_upStat->raise();
        // Lets the Upgrading cover and the disabled list paint at once, before control returns to
        // the library for the upgrade.
        QCoreApplication::processEvents();
    });
    connect(m_library, &SetLibrary::upgradeFinished, this, [this] {
        m_list->setEnabled(true);
        m_upStat->hide();
    });

    // These handlers replace any that the window set while no panel existed.
    reportLibraryProblems(m_library, this);
    // The window's hover rules go by the control under the mouse: every
    // control here reports moves without a button held.
    for (QWidget *w : findChildren<QWidget *>())
        w->setMouseTracking(true);
    setMouseTracking(true);
    // The list is filled last, after every connection is made, so the combo shows the library's
    // names and current index from the start.
    fillList();
}

void reportLibraryProblems(SetLibrary *library, QWidget *parent)
{
    // Each handler captures parent by pointer and shows its box over it, so parent must stay alive
    // for as long as the library may call these handlers.
    library->onEmptyFolder = [parent] {
        showMessage(parent, QMessageBox::Critical, kEditorTitle,
                    QStringLiteral("All Question Set's are deleted, creating a new default one..."));
    };
    library->onWriteFailed = [parent](const AppError &e) {
        showMessage(parent, QMessageBox::Warning, kEditorTitle, e.description);
    };
    library->onUpgradeFailed = [parent](const QString &name, const QString &reason) {
        showMessage(parent, QMessageBox::Warning, kEditorTitle, upgradeFailedText(name, reason));
    };
}

void QSetPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Dark grey lines frame the question list and the four commands.
    QPainter p(this);
    p.setPen(EditorDarkGrey);
    // adjusted(0, 0, -1, -1) keeps the right and bottom edges inside the area. A one-pixel pen
    // would otherwise draw the rectangle one pixel wider and taller.
    p.drawRect(m_holder->geometry().adjusted(0, 0, -1, -1));
    p.drawRect(pxRect(240, 4920, 3960, 885).adjusted(0, 0, -1, -1));
}

void QSetPanel::fillList()
{
    // The blocker keeps the clear and the refill from emitting index changes. For example, with
    // three names and currentIndex 1, the combo ends showing the second name.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(m_library->names());
    m_list->setCurrentIndex(m_library->currentIndex());
}

void QSetPanel::applySelection(int index, bool published)
{
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentIndex(index);
    }
    // std::as_const keeps the range loop from detaching the shared list.
    for (QWidget *w : std::as_const(m_lockedWhenPublished))
        w->setEnabled(!published);
    m_author->setPublished(published);
    m_author->hide();
    m_behave->hide();
    m_fileOptions->hide();
    m_editor->hide();
    // Once the sub-panels are hidden for the new set, the size line and the problems line are
    // refreshed.
    ShowQSetSize();
}

void QSetPanel::ShowQSetSize()
{
    m_fileInfo->setText(m_library->sizeText());
    m_exchange->refreshProblems();
}

void QSetPanel::hideSubPanels()
{
    for (QWidget *w : {static_cast<QWidget *>(m_behave), static_cast<QWidget *>(m_editor), m_fail,
                       static_cast<QWidget *>(m_author), m_fileOptions})
        w->hide();
}

void QSetPanel::HideAll()
{
    // Uses the handler given through setHideAll when there is one. Otherwise it hides only this
    // panel's sub-panels.
    if (m_hideAll)
        m_hideAll();
    else
        hideSubPanels();
}

void QSetPanel::openFresh()
{
    hideSubPanels();
    ShowQSetSize();
}

void QSetPanel::openQuestion(int n)
{
    m_author->hide();
    m_behave->hide();
    m_fileOptions->hide();
    // The editor is hidden before loading, so a failed load does not leave the previous question
    // showing.
    m_editor->hide();
    m_editor->showNumber(n);
    // On success, the question becomes current, the failure panel is hidden and the editor comes
    // to the front. On failure, only the failure panel is shown.
    if (m_editor->LoadQuestion(n)) {
        m_editor->setCurrentQuestion(n);
        m_fail->hide();
        m_editor->show();
        m_editor->raise();
    } else {
        m_fail->show();
        m_fail->raise();
    }
}

void QSetPanel::showBehaviour()
{
    // The behaviour panel loads before it is shown. The author panel, further down, is shown first
    // and loaded last.
    m_behave->load();
    m_behave->show();
    m_behave->raise();
    m_editor->hide();
    m_fail->hide();
    m_author->hide();
    m_fileOptions->hide();
}

void QSetPanel::showAuthorInfo()
{
    m_editor->hide();
    m_fail->hide();
    m_author->show();
    m_author->raise();
    m_behave->hide();
    m_fileOptions->hide();
    m_author->load();
}

void QSetPanel::showFileOptions()
{
    m_editor->hide();
    m_fail->hide();
    m_author->hide();
    m_behave->hide();
    m_fileOptions->show();
    m_fileOptions->raise();
}

void QSetPanel::newSet()
{
    SetNameDialog dialog(QStringLiteral("frmNew"), QStringLiteral("New Question Set"),
                         QStringLiteral("New Question Set Name:"), this);
    // A bad name or a declined overwrite returns without accepting, so the dialog stays open for
    // another try.
    connect(&dialog, &SetNameDialog::okClicked, &dialog, [&] {
        QString name = dialog.name();
        if (const QString problem = setNameProblem(name); !problem.isEmpty()) {
            showMessage(&dialog, QMessageBox::Critical, kEditorTitle, problem);
            return;
        }
        // Two sets may differ only in case here: the one spelled as typed
        // wins, and only without it does a match regardless of case decide.
        const QStringList &names = m_library->names();
        const qsizetype found = findSetName(names, name);
        // Walk the list as the user would see it; old sets met on the way are upgraded.
        for (qsizetype i = 0; i <= found; ++i)
            m_library->select(int(i));
        // found is -1 when no set matches, so the walk selects nothing and the typed name is
        // written. With found = 2, sets 0, 1 and 2 are selected in turn before the overwrite
        // question.
        if (found >= 0) {
            if (showMessage(&dialog, QMessageBox::Question, kEditorTitle,
                            QStringLiteral("Do you wish to overwrite the existing question set?"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return;
            name = m_library->names().at(found); // the file that is there, whatever the case typed
        }
        // A failed write is reported over the panel rather than the dialog. The list is still
        // reloaded and the dialog still closes.
        if (auto error = WriteDefaultQSet(m_library->file().pathOf(name), m_library->file().programFolder()))
            showMessage(this, QMessageBox::Warning, kEditorTitle, error->description);
        m_library->QSetDiver();
        // Lets pending events run before the new name is looked up in the reloaded list.
        QCoreApplication::processEvents();
        // The match is exact and case-sensitive on the final name. If no file with that name
        // appeared, nothing is selected.
        for (int i = 0; i < m_library->count(); ++i)
            if (m_library->names().at(i) == name) {
                m_library->select(i);
                break;
            }
        dialog.accept();
    });
    dialog.exec();
}

void QSetPanel::renameSet()
{
    SetNameDialog dialog(QStringLiteral("frmRename"), QStringLiteral("Rename File..."),
                         QStringLiteral("Rename Question Set to:"), this);
    connect(&dialog, &SetNameDialog::okClicked, &dialog, [&] {
        const QString name = dialog.name();
        if (const QString problem = setNameProblem(name); !problem.isEmpty()) {
            showMessage(&dialog, QMessageBox::Critical, kEditorTitle, problem);
            return;
        }
        // from is the current set's path. A rename to the same path skips the file work but still
        // reloads the list and closes the dialog.
        const QString from = m_library->file().QSetPath();
        const QString to = m_library->file().pathOf(name);
        if (from != to) {
            // Copy first; the old file goes only once the new one is complete.
            QFile source(from);
            bool copied = false;
            QString reason;
            if (source.open(QIODevice::ReadOnly))
                copied = replaceFile(to, source.readAll(), &reason, m_library->file().programFolder());
            else
                reason = source.errorString();
            if (copied)
                QFile::remove(from);
            else
                showMessage(&dialog, QMessageBox::Warning, kEditorTitle,
                            QStringLiteral("The question set could not be renamed: %1").arg(reason));
        }
        m_library->QSetDiver();
        dialog.accept();
    });
    dialog.exec();
}

void QSetPanel::removeSet()
{
    // Answering No deletes nothing. The list is still reloaded and the file options panel is shown
    // again either way.
    if (showMessage(this, QMessageBox::Question, kEditorTitle,
                    QStringLiteral("Are you sure you want to delete this Question Set File?"),
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        QFile::remove(m_library->file().QSetPath());
    m_library->QSetDiver();
    showFileOptions();
}

} // namespace orv
