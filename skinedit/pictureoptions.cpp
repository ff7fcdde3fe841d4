/*
 * Builds the two picture-options dialogs and applies what they hold to the canvas's layout.
 * PictureSlotsDialog makes each row from a label, a text box starting at "(Picture)" and a
 * "Browse..." button, and keeps the boxes with their slots in m_entries. applyInOrder then
 * reorders those entries into the order they are applied. Applying passes every box's text to
 * applyPictureEntries, sets the swatch colour only if all pictures loaded, refreshes the canvas
 * and closes on success. PictureOptionsDialog handles the background colour and opens
 * MorePictureOptionsDialog, which handles the text colour.
 */
#include "pictureoptions.h"

#include "backdrop.h"
#include "colourdialog.h"
#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "opendialog.h"
#include "skincanvas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

namespace {

// The title of the message box shown when a picture cannot be loaded.
const QString OptionsBoxTitle = QStringLiteral("Orvanta Skin Editor");
// Sizes in the units that px and pxRect take, shared by every browse button and every row's
// controls.
constexpr int BrowseWidth = 975, RowHeight = 285;

QLabel *whiteLabel(QWidget *parent, const char *name, const QString &text, int left, int top, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(pointFont(QStringLiteral("Tahoma"), 8.25, bold));
    // White text, so the label stands out on the black window the backdrop paints.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    // Sized to its text before it is placed, so the label's width follows the text and font.
    l->adjustSize();
    l->move(px(left), px(top));
    return l;
}

// Enter presses the button that has the focus, and from a text box the
// dialog's default button; Escape cancels.
QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

} // namespace

PictureSlotsDialog::PictureSlotsDialog(SkinCanvas *canvas, const QString &programFolder, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_canvas(canvas),
      m_programFolder(programFolder)
{
    // The dialog is deleted when it closes, including through accept or reject, so no pointer to
    // it may be used after exec returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setModal(true);
    // The browse dialogs offer pictures from the opening on.
    openDialogRecord().filter = pictureFilters();
}

void PictureSlotsDialog::addRows(const QList<Row> &rows, int textWidth, bool boldRollovers)
{
    for (const Row &row : rows) {
        // Rollover labels are bold only when boldRollovers is set; every other label is always
        // bold.
        const bool rollover = QLatin1String(row.labelText) == QLatin1String("Rollover:");
        QLabel *label = whiteLabel(this, row.label, QString::fromLatin1(row.labelText), row.labelLeft, row.labelTop,
                                   boldRollovers || !rollover);
        auto *text = new QLineEdit(QString::fromLatin1(KeepPicture), this);
        text->setObjectName(QString::fromLatin1(row.text));
        text->setGeometry(pxRect(row.textLeft, row.textTop, textWidth, RowHeight));
        text->setAccessibleName(row.spokenText);
        label->setBuddy(text);
        const QString title = QString::fromLatin1(row.title);
        QPushButton *browseButton = button(this, row.browse, QStringLiteral("Browse..."),
                                           pxRect(row.browseLeft, row.browseTop, BrowseWidth, RowHeight));
        browseButton->setAccessibleName(row.spokenBrowse);
        // The lambda holds the text box pointer and a copy of the title. The box is a child of the
        // dialog, so the pointer stays valid as long as the button exists.
        connect(browseButton, &QPushButton::clicked, this, [this, text, title] { browse(text, title); });
        // Entries are appended in window order; applyInOrder must follow to set the order in which
        // they are applied.
        m_entries.append({text, row.slot});
    }
}

// Rebuilds m_entries in the given order. A slot missing from order is dropped, and a listed slot
// with no row adds nothing, so each caller lists every slot of its rows exactly once. The order
// matters because applying stops at the first failing picture, leaving the ones before it set.
void PictureSlotsDialog::applyInOrder(std::initializer_list<SkinSlot> order)
{
    QList<std::pair<QLineEdit *, SkinSlot>> sorted;
    for (SkinSlot slot : order)
        for (const auto &entry : m_entries)
            if (entry.second == slot)
                sorted.append(entry);
    m_entries = sorted;
}

void PictureSlotsDialog::addSwatch(const QRect &place, quint32 colour, const QString &spoken)
{
    // Must run before setSwatchColour or chooseColour, both of which use m_swatch.
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("Picture1"));
    m_swatch->setAccessibleName(spoken);
    // Lets the palette's Window colour, set in setSwatchColour, fill the label.
    m_swatch->setAutoFillBackground(true);
    // A grey rim keeps a black swatch visible on the black window.
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setLineWidth(1);
    QPalette rim = m_swatch->palette();
    rim.setColor(QPalette::WindowText, QColor(160, 160, 160));
    m_swatch->setPalette(rim);
    m_swatch->setGeometry(place);
    setSwatchColour(colour);
}

void PictureSlotsDialog::setSwatchColour(quint32 colour)
{
    // The stored value is kept exactly as given and is what applying writes back; colorFromStored
    // is used only for the display and the spoken description.
    m_swatchColour = colour;
    QPalette p = m_swatch->palette();
    const QColor shown = colorFromStored(colour);
    p.setColor(QPalette::Window, shown);
    m_swatch->setPalette(p);
    // The colour as words for those who cannot see the swatch.
    m_swatch->setAccessibleDescription(
        tr("Red %1, green %2, blue %3").arg(shown.red()).arg(shown.green()).arg(shown.blue()));
}

void PictureSlotsDialog::chooseColour()
{
    const ColourDialogResult chosen = ShowColourDialog(this, -1);
    // Cancelling leaves both the swatch and m_swatchColour unchanged.
    if (!chosen.cancelled)
        setSwatchColour(chosen.colour);
}

void PictureSlotsDialog::browse(QLineEdit *text, const QString &title)
{
    // The record is reached by reference and outlives this call, so every field is set again here
    // rather than left over from an earlier browse.
    OpenDialogSettings &record = openDialogRecord();
    record.filter = pictureFilters();
    record.flags = 0x200004; // read-only box hidden, long names
    record.title = title;
    record.initialFolder = m_programFolder;
    const OpenDialogResult result = ShowOpenDialog(this, -1);
    // On cancel the box keeps its text; otherwise the folder and the chosen file are joined into
    // it.
    if (!result.cancelled)
        text->setText(result.folder + result.file(1));
}

bool PictureSlotsDialog::applyPictures(const std::function<void(quint32)> &setColour)
{
    // The boxes are read in m_entries order, which is the order applyInOrder set.
    QList<PictureEntry> entries;
    for (const auto &[text, slot] : m_entries)
        entries.append({text->text(), slot});
    const std::optional<AppError> failure = applyPictureEntries(&m_canvas->layout(), entries);
    // The colour is set only when every picture loaded, so a failed apply changes no colour.
    if (!failure)
        setColour(m_swatchColour);
    // The slots before a failing one are set on the canvas already.
    m_canvas->refresh();
    // The dialog stays open after the message so the failing path can be corrected. Applying again
    // reloads every box, including those already set.
    if (failure) {
        showMessage(this, QMessageBox::Critical, OptionsBoxTitle, failure->description);
        return false;
    }
    return true;
}

void PictureSlotsDialog::paintEvent(QPaintEvent *) { paintBackdrop(this); }

void PictureSlotsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred each time it is shown, after the base class has handled the show.
    centreOn(this, nullptr);
}

PictureOptionsDialog::PictureOptionsDialog(SkinCanvas *canvas, const QString &programFolder, QWidget *owner)
    : PictureSlotsDialog(canvas, programFolder, owner)
{
    setObjectName(QStringLiteral("frmOps"));
    setWindowTitle(QStringLiteral("Picture Options..."));
    setAccessibleName(tr("Picture Options"));
    // A fixed size that matches the row positions laid out below.
    setFixedSize(px(6045), px(5955));

    using S = SkinSlot;
    // Text boxes are 3615 wide, and rollover labels are bold like the rest.
    addRows({
                {"Label1", "Background Image:", 120, 120, "txtBack", 840, 480, "Command1", 4560, 480,
                 "Look for background image...", S::Back,
                 tr("Background image file"), tr("Browse for the background image")},
                {"Label2", "50/50 Lifeline Image:", 120, 840, "txt5050", 840, 1200, "Command3", 4560, 1200,
                 "Look for 50/50 Lifeline image...", S::Five,
                 tr("50/50 lifeline image file"), tr("Browse for the 50/50 lifeline image")},
                {"Label8", "Rollover:", 40, 1560, "txt5050Roll", 840, 1560, "Command9", 4560, 1560,
                 "Look for 50/50 Lifeline rollover image...", S::FiveRoll,
                 tr("50/50 lifeline rollover image file"), tr("Browse for the 50/50 lifeline rollover image")},
                {"Label3", "Phone A Friend Image:", 120, 1920, "txtPhone", 840, 2280, "Command4", 4560, 2280,
                 "Look for phone lifeline image...", S::Phone,
                 tr("Phone a Friend lifeline image file"), tr("Browse for the Phone a Friend lifeline image")},
                {"Label10", "Rollover:", 40, 2640, "txtPhoneRoll", 840, 2640, "Command10", 4560, 2640,
                 "Look for Phone Lifeline rollover image...", S::PhoneRoll,
                 tr("Phone a Friend lifeline rollover image file"), tr("Browse for the Phone a Friend lifeline rollover image")},
                {"Label4", "Poll the Audience Image:", 120, 3000, "txtPoll", 840, 3360, "Command5", 4560, 3360,
                 "Look for poll the audience image...", S::Aud,
                 tr("Ask the Audience lifeline image file"), tr("Browse for the Ask the Audience lifeline image")},
                {"Label9", "Rollover:", 40, 3720, "txtPollRoll", 840, 3720, "Command11", 4560, 3720,
                 "Look for poll the audience rollover image...", S::AudRoll,
                 tr("Ask the Audience lifeline rollover image file"), tr("Browse for the Ask the Audience lifeline rollover image")},
                {"Label5", "Money Image:", 120, 4080, "txtMny", 840, 4440, "Command6", 4560, 4440,
                 "Look for money image...", S::Money,
                 tr("Money ladder image file"), tr("Browse for the money ladder image")},
            },
            3615, true);
    // Applied in this order: the background, the lifelines, the ladder,
    // then the rollovers.
    applyInOrder({S::Back, S::Five, S::Aud, S::Phone, S::Money, S::FiveRoll, S::AudRoll, S::PhoneRoll});

    whiteLabel(this, "Label6", QStringLiteral("Background color:"), 120, 4920, true);
    // The swatch starts at the layout's current background colour.
    addSwatch(pxRect(2040, 4875, 315, 345), quint32(canvas->layout().backColor), tr("Background colour"));
    QPushButton *colour = button(this, "Command8", QStringLiteral("..."), pxRect(2520, 4875, 375, 325));
    colour->setAccessibleName(tr("Choose the background colour"));
    connect(colour, &QPushButton::clicked, this, &PictureSlotsDialog::chooseColour);
    QPushButton *apply = button(this, "Command2", QStringLiteral("&Apply"), pxRect(240, 5400, 1215, 375));
    apply->setAccessibleName(tr("Apply the pictures and the colour"));
    // Made the default button, so Enter in a text box applies.
    apply->setDefault(true);
    connect(apply, &QPushButton::clicked, this, &PictureOptionsDialog::apply);
    QPushButton *cancel = button(this, "Command7", QStringLiteral("&Cancel"), pxRect(1560, 5400, 1215, 375));
    cancel->setAccessibleName(tr("Cancel without changes"));
    // Cancel only rejects the dialog: slots set by an earlier failed apply stay set on the canvas.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *more = button(this, "Command12", QStringLiteral("&More >>"), pxRect(4680, 5400, 1215, 375));
    more->setAccessibleName(tr("More picture options"));
    more->setFont(pointFont(QStringLiteral("Tahoma"), 8.25, true));
    connect(more, &QPushButton::clicked, this, &PictureOptionsDialog::openMore);
}

void PictureOptionsDialog::apply()
{
    // Only a full success closes the dialog; the colour written is the swatch's stored value.
    if (applyPictures([this](quint32 colour) { m_canvas->layout().backColor = int32_t(colour); }))
        accept();
}

void PictureOptionsDialog::openMore()
{
    // Parented to this dialog and run modally on top of it. It applies to the canvas on its own
    // OK, independently of this dialog's Apply, and deletes itself when done.
    auto *more = new MorePictureOptionsDialog(m_canvas, m_programFolder, this);
    more->exec();
}

MorePictureOptionsDialog::MorePictureOptionsDialog(SkinCanvas *canvas, const QString &programFolder,
                                                   QWidget *owner)
    : PictureSlotsDialog(canvas, programFolder, owner)
{
    setObjectName(QStringLiteral("frmMore"));
    setWindowTitle(QStringLiteral("More Picture Options..."));
    setAccessibleName(tr("More Picture Options"));
    // No close box; Escape still cancels.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(4875), px(6075));

    using S = SkinSlot;
    // Narrower text boxes, 2775 wide, and rollover labels in normal weight.
    addRows({
                {"Label1", "\"Goto Game\" Image:", 120, 120, "txtGotoGame", 960, 360, "Command10", 3840, 360,
                 "Look for \"Goto Game\" image...", S::GotoGame,
                 tr("Goto Game image file"), tr("Browse for the Goto Game image")},
                {"Label6", "Rollover:", 120, 720, "txtGotoGameRoll", 960, 720, "Command9", 3840, 720,
                 "Look for \"Goto Game\" rollover image...", S::GotoGameRoll,
                 tr("Goto Game rollover image file"), tr("Browse for the Goto Game rollover image")},
                {"Label2", "\"Restart Game\" Image:", 120, 1080, "txtRestartGame", 960, 1320, "Command8", 3840, 1320,
                 "Look for \"Restart Game\" image...", S::Restart,
                 tr("Restart Game image file"), tr("Browse for the Restart Game image")},
                {"Label10", "Rollover:", 120, 1680, "txtRestartGameRoll", 960, 1680, "Command7", 3840, 1680,
                 "Look for \"Restart Game\" rollover image...", S::RestartRoll,
                 tr("Restart Game rollover image file"), tr("Browse for the Restart Game rollover image")},
                {"Label3", "\"Yes\" Image:", 120, 2040, "txtYes", 960, 2280, "Command6", 3840, 2280,
                 "Look for \"Yes\" image...", S::Yes,
                 tr("Yes image file"), tr("Browse for the Yes image")},
                {"Label9", "Rollover:", 120, 2640, "txtYesRoll", 945, 2640, "Command5", 3840, 2640,
                 "Look for \"Yes\" rollover image...", S::YesRoll,
                 tr("Yes rollover image file"), tr("Browse for the Yes rollover image")},
                {"Label4", "\"No\" Image:", 120, 3000, "txtNo", 960, 3240, "Command4", 3840, 3240,
                 "Look for \"No\" image...", S::No,
                 tr("No image file"), tr("Browse for the No image")},
                {"Label8", "Rollover:", 120, 3600, "txtNoRoll", 960, 3600, "Command3", 3840, 3600,
                 "Look for \"No\" rollover image...", S::NoRoll,
                 tr("No rollover image file"), tr("Browse for the No rollover image")},
                {"Label5", "\"Next Question\" Image:", 120, 3960, "txtNext", 960, 4200, "Command1", 3840, 4200,
                 "Look for \"Next Question\" image...", S::Next,
                 tr("Next Question image file"), tr("Browse for the Next Question image")},
                {"Label7", "Rollover:", 120, 4560, "txtNextRoll", 960, 4560, "Command2", 3840, 4560,
                 "Look for \"Next Question\" rollover image...", S::NextRoll,
                 tr("Next Question rollover image file"), tr("Browse for the Next Question rollover image")},
            },
            2775, false);
    // Applied in this order: Restart, Goto Game, Next Question, Yes and No, each followed by its
    // rollover.
    applyInOrder({S::Restart, S::RestartRoll, S::GotoGame, S::GotoGameRoll, S::Next, S::NextRoll, S::Yes,
                  S::YesRoll, S::No, S::NoRoll});

    // Unlike the labels made by addRows in this dialog, this label is not bold.
    whiteLabel(this, "Label11", QStringLiteral("Font Color:"), 120, 5040, false);
    // The swatch starts at the layout's current text colour.
    addSwatch(pxRect(1080, 5000, 315, 345), quint32(canvas->layout().foreColor), tr("Font colour"));
    QPushButton *colour = button(this, "Command11", QStringLiteral("..."), pxRect(1560, 5000, 375, 325));
    colour->setAccessibleName(tr("Choose the font colour"));
    connect(colour, &QPushButton::clicked, this, &PictureSlotsDialog::chooseColour);
    QPushButton *ok = button(this, "Command12", QStringLiteral("&OK"), pxRect(1200, 5520, 1215, 375));
    ok->setAccessibleName(tr("Apply the pictures and the colour"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &MorePictureOptionsDialog::ok);
    QPushButton *cancel = button(this, "Command13", QStringLiteral("&Cancel"), pxRect(2520, 5520, 1215, 375));
    cancel->setAccessibleName(tr("Cancel without changes"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void MorePictureOptionsDialog::ok()
{
    // Writes the swatch value into foreColor, then closes only if every picture loaded.
    if (applyPictures([this](quint32 colour) { m_canvas->layout().foreColor = int32_t(colour); }))
        accept();
}

} // namespace orv
