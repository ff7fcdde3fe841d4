/*
 * Runs a five-page feedback wizard and sends the answers as a report. Frames 0 to 4 share one
 * rectangle, and m_pageIndex picks which one shows. next and back step it, clamped to 0..4.
 * Entering page 1 checks the first page and may run the agreement dialog; entering page 4 builds
 * the report and starts the transmitter. The transmitter's navigateError and documentComplete then
 * lead either to a retry view on frame 3 with the failure text, or to the end page with only Quit
 * left. m_transmitFailed, m_agreementState and m_base carry state from the send to those replies.
 */
#include "feedbackwindow.h"

#include "agreementdialog.h"
#include "endpoint.h"
#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "systeminfo.h"
#include "transmitter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QKeyEvent>

#include <algorithm>

namespace orv {
namespace {

const QString Verdana = QStringLiteral("Verdana");
const QColor Orange(255, 128, 0);
// The page area below the captions and above the buttons.
constexpr int PageLeft = 240, PageTop = 720, PageWidth = 5055, PageHeight = 3015;

// Labels are plain text, so typed or translated text is never read as rich text. Wrapping is off
// unless asked for.
QLabel *label(QWidget *parent, const QString &text, const QRect &at, const QFont &font, bool wrap = false)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    l->setGeometry(at);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(wrap);
    l->setTextFormat(Qt::PlainText);
    return l;
}

void colour(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

// For example, "a\nb" comes out as "a\r\nb", which buildReportText later turns into a <br>.
QString windowsLines(const QPlainTextEdit *box)
{
    // The multi-line boxes hand their text over with CRLF line ends.
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

FeedbackWindow::FeedbackWindow(const SettingsStore *settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_settings(settings)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr("Beta Feedback/Bug Report Form"));
    setAccessibleName(tr("Beta Feedback/Bug Report Form"));
    setFixedSize(px(5490), px(4260));
    setFont(pointFont(Verdana, 8.25));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    label(this, tr("User Information"), pxRect(120, 120, 5000, 420), pointFont(Verdana, 15.75))
        ->setObjectName(QStringLiteral("Label1"));
    QLabel *beta = label(this, tr("Orvanta 2 Beta 2"), pxRect(360, 360, 3000, 240),
                         pointFont(Verdana, 8.25, true));
    beta->setObjectName(QStringLiteral("Label2"));
    colour(beta, Orange);
    // The beta caption lies inside the big caption's rectangle, and raise keeps it stacked above.
    beta->raise();

    // Frames 0 to 4 are the wizard pages. The end page is kept apart, so showPage never shows it.
    for (int i = 0; i < 5; ++i)
        m_frames[i] = makePage(QStringLiteral("Frame(%1)").arg(i));
    m_endFam = makePage(QStringLiteral("EndFam"));

    buildFirstPage(m_frames[0]);
    buildTextPage(m_frames[1], tr("Bug &Report:"),
                  tr("(Please breifly descripe any error you may have encontered while using Orvanta.  "
                     "If you have not encountered any, leave blank)"),
                  m_bugs, QStringLiteral("txtBugs"), tr("Bug report"));
    buildTextPage(m_frames[2], tr("&Feedback:"),
                  tr("(Please let Kelderwick know what you think of Orvanta, and let us know of any "
                     "improvments we can make to allow this to be a better program)"),
                  m_feedback, QStringLiteral("txtFeedback"), tr("Feedback"));

    // Frame 3 doubles as the retry view: after a failure, m_label16 is given the failure text.
    label(m_frames[3], tr("Thank You!"), pxRect(0, 0, PageWidth, 360), pointFont(Verdana, 11.25, true));
    m_label16 = label(m_frames[3],
                      tr("Press next to transmit the data collected to Kelderwick.  An internet "
                         "connection is required to continue."),
                      pxRect(0, 480, 4935, 1440), pointFont(Verdana, 8.25, false, true), true);
    m_label16->setObjectName(QStringLiteral("Label16"));

    label(m_frames[4], tr("Transmitting Data, please wait..."), pxRect(0, 0, PageWidth, 360),
          pointFont(Verdana, 11.25, true));
    colour(label(m_frames[4], tr("Status:"), pxRect(0, 480, 720, 240), pointFont(Verdana, 8.25, true)),
           Orange);
    m_stats = label(m_frames[4], tr("Configuring socket..."), pxRect(780, 480, 4155, 240),
                    pointFont(Verdana, 8.25));
    m_stats->setObjectName(QStringLiteral("lblStats"));

    label(m_endFam,
          tr("Your information has been shared with Kelderwick.  If you requested any information you "
             "will be contacted in the next few days.  Thank you for taking to the time to help make "
             "Orvanta a better program."),
          pxRect(0, 0, 4935, 1800), pointFont(Verdana, 8.25), true)
        ->setObjectName(QStringLiteral("lblEnd"));

    // The three buttons share one row and differ only in name, captions and left edge.
    auto button = [this](const QString &name, const QString &caption, const QString &spoken, int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAccessibleName(spoken);
        b->setGeometry(pxRect(left, 3840, 1095, 255));
        // Enter presses the button that has the focus.
        b->setAutoDefault(true);
        return b;
    };
    m_back = button(QStringLiteral("cmdBack"), tr("< &Back"), tr("Back"), 1560);
    m_next = button(QStringLiteral("cmdNext"), tr("&Next >"), tr("Next"), 2880);
    m_quit = button(QStringLiteral("cmdQuit"), tr("&Quit"), tr("Quit"), 4200);
    connect(m_back, &QPushButton::clicked, this, &FeedbackWindow::back);
    connect(m_next, &QPushButton::clicked, this, &FeedbackWindow::next);
    connect(m_quit, &QPushButton::clicked, this, &FeedbackWindow::quit);

    // Its two signals are the only way a send finishes, and both handlers check state that
    // BuildAndSendReport sets.
    m_browser = new ReportTransmitter(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    connect(m_browser, &ReportTransmitter::navigateError, this, &FeedbackWindow::navigationError);
    connect(m_browser, &ReportTransmitter::documentComplete, this, &FeedbackWindow::documentComplete);

    // Start.
    m_transmitFailed = false;
    // The publish box exists only after buildFirstPage, so this start-up state must come after
    // every page is built.
    m_aboutBox->setCurrentIndex(0);
    m_back->setEnabled(false);
    m_endFam->hide();
    m_pageIndex = 0;
    // Stays Bypassed unless Yes is chosen and the agreement dialog closes. A later switch to No
    // keeps the last Agreed or Refused.
    m_agreementState = QString::fromLatin1(agreement::Bypassed);
    showPage();
    m_name->setFocus();
}

QWidget *FeedbackWindow::makePage(const QString &name)
{
    auto *page = new QWidget(this);
    page->setObjectName(name);
    page->setGeometry(pxRect(PageLeft, PageTop, PageWidth, PageHeight));
    page->setAutoFillBackground(true); // black, from the window
    return page;
}

void FeedbackWindow::buildFirstPage(QWidget *page)
{
    // Each caption underlines the letter that, with Alt, reaches its box;
    // B, N and Q belong to the buttons.
    struct Row
    {
        const char *caption;
        bool bold;
        const char *name;
        // A pointer to member lets one loop store each new box in its own field.
        QLineEdit *FeedbackWindow::*field;
        QString spoken;
    };
    const Row rows[] = {
        {QT_TR_NOOP("N&ame:"), true, "txtName", &FeedbackWindow::m_name, tr("Name")},
        {QT_TR_NOOP("&Company:"), false, "txtCompany", &FeedbackWindow::m_company, tr("Company")},
        {QT_TR_NOOP("&Title:"), false, "txtTitle", &FeedbackWindow::m_title, tr("Title")},
        {QT_TR_NOOP("A&ddress:"), false, "txtAddress", &FeedbackWindow::m_address, tr("Address")},
        {QT_TR_NOOP("&Phone:"), false, "txtPhone", &FeedbackWindow::m_phone, tr("Phone")},
        {QT_TR_NOOP("&Fax:"), false, "txtFax", &FeedbackWindow::m_fax, tr("Fax")},
        {QT_TR_NOOP("&E-Mail:"), true, "txtEmail", &FeedbackWindow::m_email, tr("E-mail address")},
    };
    // Rows are 360 units apart, and each caption sits 30 below its box. For example, the fifth
    // row, Phone, has its box at 1440 and its caption at 1470.
    int y = 0;
    for (const Row &r : rows) {
        QLabel *l = label(page, tr(r.caption), pxRect(0, y + 30, 1500, 255),
                          pointFont(Verdana, 8.25, r.bold));
        auto *box = new QLineEdit(page);
        box->setObjectName(QString::fromLatin1(r.name));
        box->setGeometry(pxRect(1560, y, 3135, 285));
        box->setAccessibleName(r.spoken);
        // Bold captions mark the required fields, Name and E-Mail, which firstPageComplete checks.
        if (r.bold)
            box->setAccessibleDescription(tr("Required"));
        l->setBuddy(box);
        this->*r.field = box;
        y += 360;
    }
    m_name->setMaxLength(100);

    QLabel *publish = label(page, tr("P&ublish name under the Orvanta About Box:"),
                            pxRect(0, 2520, 1980, 420), pointFont(Verdana, 6.75, true), true);
    m_aboutBox = new QComboBox(page);
    m_aboutBox->setObjectName(QStringLiteral("resAboutBox"));
    m_aboutBox->setAccessibleName(tr("Publish name under the Orvanta About Box"));
    m_aboutBox->setAccessibleDescription(tr("Required"));
    publish->setBuddy(m_aboutBox);
    m_aboutBox->setEditable(false);
    // The report says "Yes" or "No" in English whatever the language shown.
    m_aboutBox->addItem(tr("Choose..."), QStringLiteral("Choose..."));
    m_aboutBox->addItem(tr("Yes"), QStringLiteral("Yes"));
    m_aboutBox->addItem(tr("No"), QStringLiteral("No"));
    m_aboutBox->setGeometry(pxRect(2040, 2520, 1335, 315));
}

void FeedbackWindow::buildTextPage(QWidget *page, const QString &title, const QString &hint, QPlainTextEdit *&box,
                                   const QString &boxName, const QString &spoken)
{
    QLabel *caption = label(page, title, pxRect(0, 0, 4935, 255), pointFont(Verdana, 8.25, true));
    label(page, hint, pxRect(0, 255, 4935, 555), pointFont(Verdana, 6.75, false, true), true);
    box = new QPlainTextEdit(page);
    box->setObjectName(boxName);
    box->setGeometry(pxRect(360, 840, 4575, 2055));
    // Tab moves the focus on instead of typing a tab, so keyboard users can leave the box.
    box->setTabChangesFocus(true);
    box->setAccessibleName(spoken);
    box->setAccessibleDescription(hint);
    box->verticalScrollBar()->setAccessibleName(tr("Scroll the text"));
    caption->setBuddy(box);
}

void FeedbackWindow::showEvent(QShowEvent *event)
{
    // Centres on the screen only at the first show; later shows leave the window where it is.
    if (!m_centred) {
        m_centred = true;
        centreOn(this, nullptr);
    }
    QWidget::showEvent(event);
}

void FeedbackWindow::showPage()
{
    // Touches only the five frames; the end page keeps its own visibility.
    for (QWidget *f : m_frames)
        f->hide();
    m_frames[m_pageIndex]->show();
}

void FeedbackWindow::focusShownPage()
{
    QWidget *target = nullptr;
    // isVisibleTo checks the page's own hidden state relative to this window, not whether the
    // window is on screen.
    if (m_frames[0]->isVisibleTo(this))
        target = m_name;
    else if (m_frames[1]->isVisibleTo(this))
        target = m_bugs;
    else if (m_frames[2]->isVisibleTo(this))
        target = m_feedback;
    // The order sets the preference: Next, then Back, then Quit. On the end page only Quit is
    // left.
    for (QPushButton *b : {m_next, m_back, m_quit})
        if (!target && b->isVisibleTo(this) && b->isEnabled())
            target = b;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void FeedbackWindow::keyPressEvent(QKeyEvent *event)
{
    // True when no modifier is held, keypad aside, so the keypad's Enter counts but Ctrl+Enter
    // does not.
    const bool plain = !(event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier));
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The key is accepted even when Next cannot be used, so it goes no further than this
        // window.
        event->accept();
        if (m_next->isVisible() && m_next->isEnabled())
            next();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FeedbackWindow::firstPageComplete()
{
    QWidget *focus = nullptr;
    QString message;
    // The checks run in order and the first gap wins. With both name and e-mail empty, only the
    // name message shows.
    if (m_name->text().isEmpty()) {
        message = tr("Please enter your name");
        focus = m_name;
    } else if (m_email->text().isEmpty()) {
        message = tr("Please enter your e-mail address");
        focus = m_email;
    } else if (m_aboutBox->currentIndex() == 0) {
        message = tr("Please choose your About Box publishing status");
        focus = m_aboutBox;
    }
    if (!focus)
        return true;
    showMessage(this, QMessageBox::Warning, tr("Orvanta Feedback"), message);
    // next has already moved the index to 1; this puts it back to 0.
    m_pageIndex = 0;
    showPage();
    focus->setFocus();
    return false;
}

void FeedbackWindow::openAgreement()
{
    AgreementDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        m_back->setEnabled(true);
        m_next->setEnabled(true);
        m_agreementState = QString::fromLatin1(agreement::Agreed);
    } else {
        // A refusal steps back from page 1 to page 0, and the clamp keeps the index from going
        // below 0.
        m_pageIndex = std::clamp(m_pageIndex - 1, 0, 4);
        showPage();
        m_agreementState = QString::fromLatin1(agreement::Refused);
    }
}

void FeedbackWindow::next()
{
    // The index is clamped at 4. On the retry view the index is still 4, so Next sends again
    // instead of moving on.
    m_pageIndex = std::clamp(m_pageIndex + 1, 0, 4);
    if (m_pageIndex == 1) {
        if (!firstPageComplete())
            return;
        // The "Choose..." entry cannot reach this point, because firstPageComplete rejects index
        // 0.
        if (m_aboutBox->currentText() == QLatin1String("Yes")) {
            openAgreement();
        } else if (m_aboutBox->currentText() == QLatin1String("No")) {
            m_back->setEnabled(true);
            m_next->setEnabled(true);
        }
    }
    // Next stays disabled until a send ends in failure, which enables it again for a retry.
    if (m_pageIndex == 4) {
        m_next->setEnabled(false);
        m_back->setEnabled(true);
        QCoreApplication::processEvents();
        // The flag reads as failed until BuildAndSendReport has built the report and clears it
        // just before navigating.
        m_transmitFailed = true;
        BuildAndSendReport();
    }
    if (m_pageIndex == 2 || m_pageIndex == 3) {
        m_back->setEnabled(true);
        m_next->setEnabled(true);
    }
    // After a refused agreement the index is already back at 0, so page 0 shows again.
    showPage();
    focusShownPage();
}

void FeedbackWindow::back()
{
    // A request still under way would end the wizard later with what it had
    // before the user went back to change it.
    m_browser->abort();
    // From the retry view the index drops from 4 to 3, which shows frame 3 again.
    m_pageIndex = std::clamp(m_pageIndex - 1, 0, 4);
    showPage();
    m_next->setEnabled(true);
    // Back is disabled only on page 0.
    m_back->setEnabled(m_pageIndex != 0);
    focusShownPage();
}

void FeedbackWindow::quit()
{
    // Ends the program, a transmission under way included.
    close();
}

void FeedbackWindow::closeEvent(QCloseEvent *event)
{
    // Stops any send, so no reply signal arrives once the window is closing.
    m_browser->abort();
    QWidget::closeEvent(event);
}

ReportFields FeedbackWindow::fields() const
{
    ReportFields f;
    f.name = m_name->text();
    f.company = m_company->text();
    f.title = m_title->text();
    f.address = m_address->text();
    f.phone = m_phone->text();
    f.fax = m_fax->text();
    f.email = m_email->text();
    // Uses the item data, so the report gets the English Yes or No.
    f.publish = m_aboutBox->currentData().toString();
    f.agreement = m_agreementState;
    f.feedback = windowsLines(m_feedback);
    f.bugs = windowsLines(m_bugs);
    return f;
}

void FeedbackWindow::BuildAndSendReport()
{
    SystemReport system = probeSystem(screen());
    const HostName host = localHostName();
    // A failed lookup is reported, but the report is still sent with whatever name the lookup
    // returned.
    if (host.error)
        showMessage(this, QMessageBox::NoIcon, QString(), hostNameFailure(host.error));
    system.hostName = host.name;
    m_reportText = buildReportText(fields(), system);
    m_transmitFailed = false;
    // The endpoint is read at every send. The stored base is what documentComplete matches replies
    // against.
    m_base = endpointBase(*m_settings);
    m_browser->navigate(requestUrl(m_base, m_reportText));
}

void FeedbackWindow::ShowRetryPage()
{
    // Shows frame 3 without changing m_pageIndex, which stays 4 so next can retry.
    for (int i : {0, 1, 2, 4})
        m_frames[i]->hide();
    m_frames[3]->show();
}

void FeedbackWindow::navigationError(const QUrl &url, TransmitFailure why)
{
    // Set first, so a documentComplete arriving for this request also reports failure rather than
    // success.
    m_transmitFailed = true;
    ShowRetryPage();
    m_next->show();
    m_back->show();
    m_endFam->hide();
    // The failed request ends the transmission as a failed document would.
    showFailure(transmitFailureText(why, url.toEncoded().size()));
}

void FeedbackWindow::showFailure(const QString &text)
{
    ShowRetryPage();
    m_next->show();
    m_back->show();
    m_next->setEnabled(true);
    m_back->setEnabled(true);
    m_endFam->hide();
    // The failure message replaces the instructions that were shown before sending.
    m_label16->setText(text);
    focusShownPage();
}

void FeedbackWindow::documentComplete(const QUrl &url)
{
    // Loads from any other address are ignored.
    if (!isFromEndpoint(url, m_base))
        return;
    if (m_transmitFailed) {
        // The flag is set either by navigationError or by next while a report is still being
        // built. In both cases the result is a generic failure.
        showFailure(transmitFailureText(TransmitFailure::Other, 0));
        return;
    }
    m_stats->setText(tr("Closing socket..."));
    m_stats->repaint();
    for (QWidget *f : m_frames)
        f->hide();
    // With Next, Back and every frame hidden, focusShownPage lands on Quit.
    m_next->hide();
    m_back->hide();
    m_endFam->show();
    focusShownPage();
}

} // namespace orv
