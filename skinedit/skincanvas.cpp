/*
 * Shows a skin layout as a frameless canvas of labels, places them from the layout's twip
 * rectangles, and lets the user move or resize them with the mouse or the keyboard, writing each
 * result back into the layout. A press on an element selects it and starts a move at once; a press
 * on one of eight handle widgets starts a resize. During a drag the canvas grabs its own image,
 * and a DragFrame paints an inverted outline over that snapshot. On release, placeDragRect
 * converts the pixel rectangle back to twips, stores it and re-places the label. Where the display
 * scales the design area, a DesignAreaHost shows the canvas and owns the window, and eventFilter
 * forwards the host's Tab keys and the pressed element's mouse moves back to the canvas. The
 * canvas closes only through closeCanvas, which sets m_left so that closeEvent lets the close
 * through.
 */
#include "skincanvas.h"

#include "canvasdisplay.h"
#include "commandlabel.h"
#include "designareahost.h"
#include "fonts.h"
#include "geometry.h"
#include "pictureoptions.h"
#include "savewindow.h"
#include "skinsave.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace orv {

namespace {

// Size of a handle square. ShowHandles turns it into twips with TwipsPerPixel so the handles can
// be placed around the element's twip rectangle.
constexpr int HandlePixels = 5;
// Value of the "tag" property on labels that must not be resized: the picture elements and
// Messages. startResize and resizeSelected refuse them, and colourHandles greys their handles.
const char *const NoStretch = "NoStretch";

// Fixed description of one element: its layout section, object name, placeholder text, whether it
// shows a picture, and its accessible name.
struct ElementDesign
{
    SkinElement section;
    const char *name;
    const char *placeholder;
    // True where the label shows a picture from a SkinSlot. False elements get a boxed text
    // placeholder instead.
    bool picture;
    const char *spoken; // its name for a screen reader
};

// In the skin's own order, which is also the order Tab selects them in.
const ElementDesign elementDesigns[SkinElementCount] = {
    {SkinElement::Money, "Label3", " Money", true, QT_TRANSLATE_NOOP("orv::SkinCanvas", "Money ladder")},
    {SkinElement::A, "A", " A Choice", false, QT_TRANSLATE_NOOP("orv::SkinCanvas", "Choice A")},
    {SkinElement::B, "B", " B Choice", false, QT_TRANSLATE_NOOP("orv::SkinCanvas", "Choice B")},
    {SkinElement::C, "C", " C Choice", false, QT_TRANSLATE_NOOP("orv::SkinCanvas", "Choice C")},
    {SkinElement::D, "D", " D Choice", false, QT_TRANSLATE_NOOP("orv::SkinCanvas", "Choice D")},
    {SkinElement::Messages, "Label2", " Messages", false, QT_TRANSLATE_NOOP("orv::SkinCanvas", "Messages")},
    {SkinElement::Question, "Question", " Question", false, QT_TRANSLATE_NOOP("orv::SkinCanvas", "Question")},
    {SkinElement::L5050, "l5050", " 50/50", true, QT_TRANSLATE_NOOP("orv::SkinCanvas", "50/50 lifeline")},
    {SkinElement::LAud, "lAud", " Audience", true, QT_TRANSLATE_NOOP("orv::SkinCanvas", "Ask the Audience lifeline")},
    {SkinElement::LPhone, "lPhone", " Phone A Friend", true,
     QT_TRANSLATE_NOOP("orv::SkinCanvas", "Phone a Friend lifeline")},
};

// Indexed by handle number, clockwise from the top left corner. Entry i matches handleCursors[i]
// and the index stored in each handle's "index" property.
const char *const handleNames[8] = {
    QT_TRANSLATE_NOOP("orv::SkinCanvas", "Resize handle, top left corner"),
    QT_TRANSLATE_NOOP("orv::SkinCanvas", "Resize handle, top edge"),
    QT_TRANSLATE_NOOP("orv::SkinCanvas", "Resize handle, top right corner"),
    QT_TRANSLATE_NOOP("orv::SkinCanvas", "Resize handle, right edge"),
    QT_TRANSLATE_NOOP("orv::SkinCanvas", "Resize handle, bottom right corner"),
    QT_TRANSLATE_NOOP("orv::SkinCanvas", "Resize handle, bottom edge"),
    QT_TRANSLATE_NOOP("orv::SkinCanvas", "Resize handle, bottom left corner"),
    QT_TRANSLATE_NOOP("orv::SkinCanvas", "Resize handle, left edge"),
};

// Linear search that dereferences its result unchecked, so e must be one of the table's sections.
const ElementDesign &designOf(SkinElement e)
{
    return *std::find_if(std::begin(elementDesigns), std::end(elementDesigns),
                         [e](const ElementDesign &d) { return d.section == e; });
}

// Only the four picture elements have a picture slot. For any other element, placeElement keeps
// the size stored in the layout.
std::optional<SkinSlot> elementSlot(SkinElement e)
{
    switch (e) {
    case SkinElement::Money: return SkinSlot::Money;
    case SkinElement::L5050: return SkinSlot::Five;
    case SkinElement::LAud: return SkinSlot::Aud;
    case SkinElement::LPhone: return SkinSlot::Phone;
    default: return std::nullopt;
    }
}

// Diagonal cursors for the corners, vertical or horizontal ones for the edges, in the same order
// as handleNames.
const Qt::CursorShape handleCursors[8] = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
};

// Each value is converted on its own, so the width is not derived from converted left and right
// edges.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToScreen(left, TwipsPerPixel, 0), twipsToScreen(top, TwipsPerPixel, 0),
                 twipsToScreen(width, TwipsPerPixel, 0), twipsToScreen(height, TwipsPerPixel, 0));
}

// Paints the canvas under the frame inverted: drawing it changes nothing
// below, and removing it restores the screen exactly.
class DragFrame : public QWidget
{
public:
    // Holds a pointer to the canvas's m_snapshot, which beginDrag refreshes before showing the
    // frame. Being transparent to mouse events lets the moves reach the widgets below.
    DragFrame(QWidget *parent, const QImage *snapshot) : QWidget(parent), m_snapshot(snapshot)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    // Corners as drawDragFrame sets them. While a resize crosses the opposite edge, the frame can
    // be unnormalised, so paintEvent normalises it first.
    QRect frame; // in the canvas's pixels

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Nothing is drawn for a frame of zero width and height, such as one that has not been set
        // yet.
        if (frame.isNull() && frame.width() == 0 && frame.height() == 0)
            return;
        QPainter p(this);
        const QRect r = frame.normalized();
        // Each strip is two pixels thick and reaches one pixel past the inclusive right or bottom
        // edge. For a frame from (10,10) to (20,15), the top strip starts at x 10 and is 12 pixels
        // wide, and the bottom strip covers rows 14 and 15.
        const QRect strips[4] = {
            QRect(r.left(), r.top(), r.width() + 1, 2), QRect(r.left(), r.bottom() - 1, r.width() + 1, 2),
            QRect(r.left(), r.top(), 2, r.height() + 1), QRect(r.right() - 1, r.top(), 2, r.height() + 1)};
        // Strips overlap at the corners. Inverting a pixel twice would restore it and leave holes,
        // so each area already painted is subtracted before painting.
        QRegion done;
        for (const QRect &s : strips) {
            // Clipping to both the widget and the snapshot keeps copy() from reading outside the
            // image.
            const QRect part = s.intersected(rect()).intersected(m_snapshot->rect());
            const QRegion fresh = QRegion(part).subtracted(done);
            for (const QRect &piece : fresh) {
                // The pixels come from the snapshot taken before the frame appeared, not from the
                // screen, so the outline is always the inverse of the undisturbed canvas.
                QImage copy = m_snapshot->copy(piece);
                copy.invertPixels();
                p.drawImage(piece.topLeft(), copy);
            }
            done += part;
        }
    }

private:
    const QImage *m_snapshot;
};

} // namespace

// Builds the labels, the title strip, the hidden handles and the hidden drag frame. Then it fills
// them from the layout, and in scaled mode it creates the host.
SkinCanvas::SkinCanvas(CanvasDisplay *display, QWidget *owner, const QString &programFolder)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Tool), m_display(display), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmSkin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setAccessibleName(tr("Skin layout"));
    // The canvas holds the keyboard until Tab selects an element.
    setFocusPolicy(Qt::StrongFocus);
    // Scaled, the canvas keeps the design size and the host scales it. Otherwise it covers the
    // whole screen.
    if (m_display->scalesDesignArea()) {
        setFixedSize(px(DesignWidthTwips), px(DesignHeightTwips));
    } else {
        // The whole screen in the mode just switched to, which the toolkit
        // may not have heard of yet.
        QRect screenArea;
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            screenArea = screen->geometry();
        // A non-empty mode size from the display overrides the screen's reported size; the
        // screen's position is kept.
        if (const QSize mode = m_display->modeSize(); !mode.isEmpty())
            screenArea.setSize(mode);
        if (!screenArea.isEmpty())
            setGeometry(screenArea);
    }

    m_back = new QLabel(this);
    m_back->setObjectName(QStringLiteral("iBack"));
    m_back->setAccessibleName(tr("Background picture"));
    m_back->move(0, twipsToScreen(435, TwipsPerPixel, 0));
    // The filter swallows presses on the background (see eventFilter). They neither select
    // anything nor reach mousePressEvent to clear the selection.
    m_back->installEventFilter(this);

    const QFont tahoma = pointFont(QStringLiteral("Tahoma"), 8.25);
    for (const ElementDesign &element : elementDesigns) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(element.name));
        l->setAccessibleName(tr(element.spoken));
        // A press selects it and gives it the keys; Tab reaches it through
        // focusNextPrevChild.
        l->setFocusPolicy(Qt::ClickFocus);
        l->setFont(tahoma);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Pictures and Messages keep their size, so they are tagged NoStretch.
        if (element.picture || element.section == SkinElement::Messages)
            l->setProperty("tag", QString::fromLatin1(NoStretch));
        // Text elements are drawn as boxes in the base and text colours, so they stay visible on
        // any canvas colour.
        if (!element.picture) {
            l->setFrameShape(QFrame::Box);
            l->setAutoFillBackground(true);
            QPalette p = l->palette();
            p.setColor(QPalette::Window, p.color(QPalette::Base));
            p.setColor(QPalette::WindowText, p.color(QPalette::Text));
            l->setPalette(p);
            l->setText(QString::fromLatin1(element.placeholder));
        }
        l->installEventFilter(this);
        // The array is indexed by the SkinElement value, not by table position. eventFilter relies
        // on this when it turns index i back into SkinElement(i).
        m_elements[size_t(element.section)] = l;
    }

    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("Picture1"));
    m_strip->setAutoFillBackground(true);
    QPalette stripColours = m_strip->palette();
    // The strip uses the active highlight colours so it stands out from the skin's own colours.
    stripColours.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    stripColours.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
    m_strip->setPalette(stripColours);
    // Uses width() after the geometry above has been set, so the strip spans the final canvas
    // width.
    m_strip->setGeometry(0, 0, width(), twipsToScreen(440, TwipsPerPixel, 0));

    const QFont bold = pointFont(QStringLiteral("Tahoma"), 8.25, true);
    auto *title = new QLabel(QStringLiteral("Orvanta Skin Editor"), m_strip);
    title->setObjectName(QStringLiteral("Label6"));
    title->setFont(bold);
    title->setGeometry(pxRect(120, 120, 4695, 255));
    auto *options = new CommandLabel(m_strip);
    options->setObjectName(QStringLiteral("Label4"));
    options->setAccessibleName(tr("Picture options"));
    options->setText(QStringLiteral("  Options..."));
    options->setFont(bold);
    options->setGeometry(pxRect(8400, 120, 1155, 195));
    auto *save = new CommandLabel(m_strip);
    save->setObjectName(QStringLiteral("Label5"));
    save->setAccessibleName(tr("Save the skin"));
    save->setText(QStringLiteral("   Save..."));
    save->setFont(bold);
    save->setGeometry(pxRect(10080, 120, 975, 255));

    // The cross and the invisible area round it both close.
    auto *area = new CommandLabel(m_strip);
    area->setObjectName(QStringLiteral("quithold"));
    area->setAccessibleName(tr("Close the layout"));
    area->setGeometry(pxRect(11520, 0, 375, 495));
    auto *cross = new CommandLabel(m_strip);
    cross->setObjectName(QStringLiteral("Label1"));
    cross->setAccessibleName(tr("Close the layout"));
    cross->setText(QStringLiteral("\u00d7"));
    cross->setFont(bold);
    cross->setAlignment(Qt::AlignCenter);
    // Two pixels wider on every side than the design, which gives the small cross a larger target.
    cross->setGeometry(px(11640) - 2, px(160) - 2, px(135) + 4, px(135) + 4);
    // The invisible close area is left out, so Tab reaches only Options, Save and the cross.
    m_commands = {options, save, cross};
    for (QWidget *command : m_commands)
        command->setFocusPolicy(Qt::ClickFocus);
    connect(options, &ClickLabel::clicked, this, &SkinCanvas::openOptions);
    connect(save, &ClickLabel::clicked, this, &SkinCanvas::openSave);
    connect(area, &ClickLabel::clicked, this, &SkinCanvas::closeCanvas);
    connect(cross, &ClickLabel::clicked, this, &SkinCanvas::closeCanvas);

    // CreateHandles: in front of every element, hidden, nothing selected.
    for (int i = 0; i < 8; ++i) {
        auto *h = new QWidget(this);
        h->setObjectName(QStringLiteral("picHandle%1").arg(i));
        // Only handles carry "index". eventFilter uses this property to tell a press on a handle
        // from a press on an element.
        h->setProperty("index", i);
        h->setAccessibleName(tr(handleNames[i]));
        h->setFixedSize(HandlePixels, HandlePixels);
        h->setAutoFillBackground(true);
        h->setCursor(handleCursors[i]);
        h->installEventFilter(this);
        h->hide();
        // Raised so the handles sit above every element created earlier. ShowHandles raises them
        // again each time they appear.
        h->raise();
        m_handles[size_t(i)] = h;
    }
    // Covers the whole canvas so it can outline a drag anywhere. It stays hidden until beginDrag.
    auto *frame = new DragFrame(this, &m_snapshot);
    frame->setGeometry(rect());
    frame->hide();
    m_frame = frame;
    // Fills palette, labels and background from the layout before any host shows the canvas.
    refresh();
    if (m_display->scalesDesignArea()) {
        m_host = new DesignAreaHost(this);
        // Scaled, the host receives key events, so its Tab presses are filtered here
        // (eventFilter).
        m_display->attachHost(m_host);
        // The host's scene would take Tab to its own focus chain.
        m_keyHost = m_host;
        m_host->installEventFilter(this);
    }
}

// The host is deleted explicitly. leave() is called here only when closeCanvas has not already
// called it, so the display is left exactly once.
SkinCanvas::~SkinCanvas()
{
    delete m_host;
    if (!m_left)
        m_display->leave();
}

// With a host, the host is the visible window, so it is shown, raised and activated instead of the
// canvas.
void SkinCanvas::showCanvas()
{
    show();
    if (m_host) {
        m_host->showAs(m_display->way());
        m_host->raise();
        m_host->activateWindow();
    } else {
        raise();
        activateWindow();
    }
}

// Without a host this is a plain exec(). With one, a local loop runs until the canvas finishes or
// is destroyed.
int SkinCanvas::runModal()
{
    if (!m_host)
        return exec();
    // The canvas is no window of its own here, so the host is the modal
    // window, and the wait is for the canvas to finish.
    QPointer<SkinCanvas> self = this;
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    // The canvas deletes itself on close, so the loop must also end on destruction; the QPointer
    // then reports that case as Rejected.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (m_host->isVisible())
        m_host->hide(); // modality takes effect at the next showing
    m_host->setWindowModality(Qt::ApplicationModal);
    // Any end other than an explicit done() result reads as Rejected.
    setResult(Rejected);
    showCanvas();
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return Rejected;
    // m_host is checked again because it is owned by the canvas and could be gone after the loop.
    if (m_host) {
        m_host->hide();
        m_host->setWindowModality(Qt::NonModal);
    }
    return result();
}

// Pixel rectangle of the element as stored in the layout, before any picture size overrides it.
QRect SkinCanvas::elementRect(SkinElement e) const
{
    const SkinRect &r = m_layout.rect(e);
    return twipsRect(r.left, r.top, r.width, r.height);
}

// A picture element shows its picture as the save writes it and the game
// shows it: stretched to the element's size where the element has one,
// else at the picture's own size.
void SkinCanvas::placeElement(SkinElement e)
{
    const ElementDesign &element = designOf(e);
    QLabel *l = m_elements[size_t(e)];
    QRect place = elementRect(e);
    if (const auto slot = elementSlot(e)) {
        const QImage shown = displayedImage(m_layout, *slot);
        if (shown.isNull()) {
            l->setPixmap(QPixmap());
            l->setText(QString::fromLatin1(element.placeholder));
        } else {
            l->setPixmap(QPixmap::fromImage(shown));
            // The label takes the displayed image's size, so a picture element's geometry follows
            // the picture rather than the stored width and height.
            place.setSize(shown.size());
        }
    }
    l->setGeometry(place);
    // The accessible text is built from the geometry just set, so it reports the final pixel
    // place.
    l->setAccessibleDescription(placeText(e));
    // Keeps the canvas's own description in step when the selected element moves.
    if (m_selected == e)
        describeSelection();
}

QString SkinCanvas::placeText(SkinElement e) const
{
    const QRect r = m_elements[size_t(e)]->geometry();
    return tr("Left %1, top %2, width %3, height %4 pixels.").arg(r.left()).arg(r.top()).arg(r.width()).arg(
        r.height());
}

void SkinCanvas::describeSelection()
{
    // The selected element's spoken name is passed through tr() at use, because the table holds
    // untranslated strings marked with QT_TRANSLATE_NOOP.
    if (m_selected)
        setAccessibleDescription(tr("%1 selected. %2").arg(tr(designOf(*m_selected).spoken), placeText(*m_selected)));
    else
        setAccessibleDescription(tr("No element selected. Tab selects the next element; the arrow keys move it by "
                                    "one pixel, with Shift by ten."));
}

void SkinCanvas::placeElements()
{
    for (const ElementDesign &element : elementDesigns)
        placeElement(element.section);
    // The background is shown at its picture's own size below the strip, with no stretching.
    const QImage &back = m_layout.picture(SkinSlot::Back);
    m_back->setPixmap(QPixmap::fromImage(back));
    m_back->resize(back.size());
}

// Re-reads colours and places from the layout. Call it after anything changes the layout outside a
// drag.
void SkinCanvas::refresh()
{
    describeSelection();
    QPalette p = palette();
    // Both colours are stored as numbers in the layout and converted by colorFromStored.
    p.setColor(QPalette::Window, colorFromStored(quint32(m_layout.backColor)));
    p.setColor(QPalette::WindowText, colorFromStored(quint32(m_layout.foreColor)));
    setPalette(p);
    // Picture elements show their placeholder in the canvas's text colour.
    for (SkinElement e : {SkinElement::Money, SkinElement::L5050, SkinElement::LAud, SkinElement::LPhone})
        m_elements[size_t(e)]->setPalette(p);
    placeElements();
    update();
}

// m_left is set before done() so that closeEvent accepts the close that done() causes.
void SkinCanvas::closeCanvas()
{
    if (!m_left) {
        m_left = true;
        m_display->leave();
    }
    if (QWidget *owner = parentWidget())
        owner->activateWindow();
    // The only path that finishes the dialog, because reject() is empty.
    done(Rejected);
}

void SkinCanvas::openOptions()
{
    // Runs modally over the canvas. The dialog is given the canvas and its folder.
    auto *options = new PictureOptionsDialog(this, m_programFolder, this);
    options->exec();
}

// Created on first use and reused afterwards.
SaveWindow *SkinCanvas::saveWindow()
{
    if (!m_save)
        m_save = new SaveWindow(this, m_programFolder);
    return m_save;
}

void SkinCanvas::openSave() { saveWindow()->exec(); }

// The drag works in the canvas's own pixels: on a full screen of the design
// size they are the screen's, and where the canvas is shown scaled they stay
// the design area's, whatever the scale.
DragRect SkinCanvas::toScreen(const SkinRect &r) const
{
    // Right and bottom are summed in int32_t, so two 16-bit values cannot wrap. For example, left
    // 30000 plus width 5000 gives 35000.
    return {twipsToScreen(r.left, TwipsPerPixel, 0), twipsToScreen(r.top, TwipsPerPixel, 0),
            twipsToScreen(int32_t(r.left) + r.width, TwipsPerPixel, 0),
            twipsToScreen(int32_t(r.top) + r.height, TwipsPerPixel, 0)};
}

void SkinCanvas::colourHandles(SkinElement e)
{
    // Every handle gets the same colour: grey for NoStretch elements, white otherwise.
    const bool fixed = m_elements[size_t(e)]->property("tag").toString() == QLatin1String(NoStretch);
    for (QWidget *h : m_handles) {
        QPalette p = h->palette();
        p.setColor(QPalette::Window, fixed ? QColor(224, 224, 224) : QColor(Qt::white));
        h->setPalette(p);
    }
}

// Remembers the previous state for cancelDrag, then starts a move straight away. m_grab keeps the
// pressed point under the cursor: for an element at (100,50) pressed at (110,60), m_grab is
// (10,10), and a move to (200,200) puts the left and top at (190,190).
void SkinCanvas::SelectElement(SkinElement e, const QPoint &cursor)
{
    rememberBeforeDrag();
    colourHandles(e);
    ShowHandles(false);
    m_selected = e;
    describeSelection();
    m_dragRect = toScreen(m_layout.rect(e));
    m_grab = cursor - QPoint(m_dragRect.left, m_dragRect.top);
    beginDrag(Drag::Moving);
}

// Selects without dragging or changing the element, shows the handles, and gives the label focus
// so Tab continues from it.
void SkinCanvas::selectByKeyboard(SkinElement e)
{
    if (m_drag != Drag::Idle)
        return;
    colourHandles(e);
    m_selected = e;
    // Selecting alone changes nothing of the element, also where its place
    // is no whole number of pixels.
    m_dragRect = toScreen(m_layout.rect(e));
    describeSelection();
    ShowHandles(true);
    m_elements[size_t(e)]->setFocus(Qt::TabFocusReason);
}

// Ctrl+arrows act like a drag of the bottom right edges by the key's step. NoStretch elements and
// active drags are ignored.
void SkinCanvas::resizeSelected(int dw, int dh)
{
    if (!m_selected || m_drag != Drag::Idle
        || m_elements[size_t(*m_selected)]->property("tag").toString() == QLatin1String(NoStretch))
        return;
    // As a drag of the right edge's and the bottom edge's handles.
    m_dragRect = toScreen(m_layout.rect(*m_selected));
    m_dragRect.right += dw;
    m_dragRect.bottom += dh;
    placeDragRect();
    ShowHandles(true);
}

// Starts again from the stored place each time, so the step is added in pixels to the element's
// current rounded place.
void SkinCanvas::moveSelected(int dx, int dy)
{
    if (!m_selected || m_drag != Drag::Idle)
        return;
    m_dragRect = toScreen(m_layout.rect(*m_selected));
    m_dragRect.left += dx;
    m_dragRect.right += dx;
    m_dragRect.top += dy;
    m_dragRect.bottom += dy;
    placeDragRect();
    ShowHandles(true);
}

// Does nothing for NoStretch elements. Otherwise it starts from the element's stored place, with
// the pressed handle driving resizedByHandle.
void SkinCanvas::startResize(int handle)
{
    if (!m_selected || m_elements[size_t(*m_selected)]->property("tag").toString() == QLatin1String(NoStretch))
        return;
    rememberBeforeDrag();
    m_dragRect = toScreen(m_layout.rect(*m_selected));
    m_handle = handle;
    ShowHandles(false);
    beginDrag(Drag::Resizing);
}

void SkinCanvas::rememberBeforeDrag()
{
    // All handles share one colour, so handle 0 stands for the others.
    m_beforeDrag = {m_selected, !m_handles[0]->isHidden(), m_handles[0]->palette().color(QPalette::Window)};
}

// Only the selection, the handle colour and the handle visibility are restored. The layout is
// untouched because it changes only on release.
void SkinCanvas::cancelDrag()
{
    if (m_drag == Drag::Idle)
        return;
    m_frame->hide();
    if (!m_host)
        releaseMouse();
    m_drag = Drag::Idle;
    // The element never moved: only the selection and the handles go back.
    m_selected = m_beforeDrag.selected;
    describeSelection();
    for (QWidget *h : m_handles) {
        QPalette p = h->palette();
        p.setColor(QPalette::Window, m_beforeDrag.handleColour);
        h->setPalette(p);
    }
    ShowHandles(m_beforeDrag.handlesShown);
}

// The frame is hidden before grab(), so the snapshot never contains an earlier outline; inverting
// it again would be wrong.
void SkinCanvas::beginDrag(Drag state)
{
    m_drag = state;
    m_frame->hide();
    m_snapshot = grab().toImage();
    drawDragFrame();
    m_frame->show();
    m_frame->raise();
    // The canvas follows the mouse until the release, wherever the cursor
    // is. Scaled, the host's scene keeps the mouse on the pressed element,
    // whose events the canvas takes (eventFilter).
    if (!m_host)
        grabMouse();
}

void SkinCanvas::drawDragFrame()
{
    auto *frame = static_cast<DragFrame *>(m_frame);
    // Both corners are inclusive points, matching QRect's point constructor.
    frame->frame = QRect(QPoint(m_dragRect.left, m_dragRect.top), QPoint(m_dragRect.right, m_dragRect.bottom));
    frame->update();
}

void SkinCanvas::ShowHandles(bool visible)
{
    if (m_selected && visible) {
        const SkinRect &r = m_layout.rect(*m_selected);
        // The handle's side in twips, so that handlePlaces works in the same units as the layout
        // rectangle.
        const int side = HandlePixels * TwipsPerPixel;
        const auto places = handlePlaces(r.left, r.top, r.width, r.height, side, side, TwipsPerPixel, TwipsPerPixel);
        for (int i = 0; i < 8; ++i)
            m_handles[size_t(i)]->move(twipsToScreen(places[size_t(i)].x(), TwipsPerPixel, 0),
                                       twipsToScreen(places[size_t(i)].y(), TwipsPerPixel, 0));
    }
    for (QWidget *h : m_handles) {
        h->setVisible(visible);
        if (visible)
            h->raise();
    }
}

bool SkinCanvas::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Tab from the host is handled here with the canvas's own ring. Ctrl or Alt combinations pass
    // on untouched.
    if (watched == m_keyHost && type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    // Where the canvas is shown scaled, the moves and the release of a drag
    // go on to the element that was pressed: the canvas takes them there.
    if (m_drag != Drag::Idle && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)
        && watched != this && watched->isWidgetType()) {
        auto *e = static_cast<QMouseEvent *>(event);
        // The position is remapped from the watched widget to the canvas, so mouseMoveEvent sees
        // canvas coordinates.
        QMouseEvent mapped(type, static_cast<QWidget *>(watched)->mapTo(this, e->position()), e->scenePosition(),
                           e->globalPosition(), e->button(), e->buttons(), e->modifiers());
        if (type == QEvent::MouseMove)
            mouseMoveEvent(&mapped);
        else
            mouseReleaseEvent(&mapped);
        return true;
    }
    // Everything other than a press while idle goes to the default handling.
    if (type != QEvent::MouseButtonPress || m_drag != Drag::Idle)
        return QDialog::eventFilter(watched, event);
    auto *press = static_cast<QMouseEvent *>(event);
    if (watched == m_back)
        return true; // the background is no element
    // A press on a handle starts a resize, whichever button is pressed.
    const QVariant index = watched->property("index");
    if (index.isValid()) {
        startResize(index.toInt());
        return true;
    }
    for (int i = 0; i < SkinElementCount; ++i) {
        // Only a left press selects and starts a move. Other buttons on an element fall through.
        if (watched == m_elements[size_t(i)] && press->button() == Qt::LeftButton) {
            SelectElement(SkinElement(i), m_elements[size_t(i)]->mapTo(this, press->position()).toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Presses reaching the canvas itself, outside any element, clear the selection.
void SkinCanvas::mousePressEvent(QMouseEvent *event)
{
    if (m_drag == Drag::Idle && event->button() == Qt::LeftButton) {
        m_selected.reset();
        describeSelection();
        ShowHandles(false);
    }
    QDialog::mousePressEvent(event);
}

void SkinCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The cursor counts as confined to the canvas: past its edges it stays
    // at the edge.
    const QPoint raw = event->position().toPoint();
    // Clamped to the canvas. An element dragged past an edge stops with the cursor at that edge.
    const QPoint at(qBound(0, raw.x(), width() - 1), qBound(0, raw.y(), height() - 1));
    if (m_drag == Drag::Moving) {
        // The width and height are kept, so a move only shifts the rectangle.
        const int32_t w = m_dragRect.right - m_dragRect.left, h = m_dragRect.bottom - m_dragRect.top;
        m_dragRect.left = at.x() - m_grab.x();
        m_dragRect.top = at.y() - m_grab.y();
        m_dragRect.right = m_dragRect.left + w;
        m_dragRect.bottom = m_dragRect.top + h;
        drawDragFrame();
    } else if (m_drag == Drag::Resizing) {
        // resizedByHandle gives the new rectangle for the handle index stored by startResize.
        m_dragRect = resizedByHandle(m_dragRect, m_handle, at.x(), at.y());
        drawDragFrame();
    }
}

void SkinCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of another button, or with nothing selected, leaves the drag running.
    if (m_drag == Drag::Idle || event->button() != Qt::LeftButton || !m_selected)
        return;
    m_frame->hide();
    placeDragRect();
    ShowHandles(true);
    if (!m_host)
        releaseMouse();
    m_drag = Drag::Idle;
}

void SkinCanvas::placeDragRect()
{
    // Normalising puts left at or before right, so a resize dragged past the opposite edge still
    // gives a positive width and height.
    const DragRect t = normalised({screenToTwips(m_dragRect.left, TwipsPerPixel, 0),
                                   screenToTwips(m_dragRect.top, TwipsPerPixel, 0),
                                   screenToTwips(m_dragRect.right, TwipsPerPixel, 0),
                                   screenToTwips(m_dragRect.bottom, TwipsPerPixel, 0)});
    // What does not fit the element's 16 bits keeps its old value.
    SkinRect &r = m_layout.rect(*m_selected);
    auto fits = [](int64_t v) { return v >= -32768 && v <= 32767; };
    if (fits(t.left)) r.left = int16_t(t.left);
    if (fits(t.top)) r.top = int16_t(t.top);
    // The difference is taken in 64 bits. For left -30000 and right 10000 the width 40000 does not
    // fit, so the width keeps its old value while the left edge updates.
    if (fits(int64_t(t.right) - t.left)) r.width = int16_t(t.right - t.left);
    if (fits(int64_t(t.bottom) - t.top)) r.height = int16_t(t.bottom - t.top);
    placeElement(*m_selected);
}

// Escape cancels a drag and nothing else: the canvas holds every unsaved
// move, and only its close cross ends it.
void SkinCanvas::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cancelDrag();
        event->accept();
        return;
    }
    // The keypad modifier is dropped so keypad arrows behave like the main arrows.
    Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const bool resize = mods & Qt::ControlModifier;
    mods &= ~Qt::KeyboardModifiers(Qt::ControlModifier);
    // Ctrl is removed above, so Ctrl+Shift resizes by ten pixels and Ctrl alone by one.
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
        const int step = mods == Qt::ShiftModifier ? 10 : 1;
        QPoint by;
        switch (event->key()) {
        case Qt::Key_Left: by = {-step, 0}; break;
        case Qt::Key_Right: by = {step, 0}; break;
        case Qt::Key_Up: by = {0, -step}; break;
        case Qt::Key_Down: by = {0, step}; break;
        default: break;
        }
        if (!by.isNull()) {
            event->accept();
            if (resize)
                resizeSelected(by.x(), by.y());
            else
                moveSelected(by.x(), by.y());
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// Tab goes round the elements in the skin's order, then the strip's
// commands; the element reached is selected.
bool SkinCanvas::focusNextPrevChild(bool next)
{
    // Tab is swallowed during a drag so focus cannot change mid-drag.
    if (m_drag != Drag::Idle)
        return true;
    QList<QWidget *> ring;
    for (const ElementDesign &element : elementDesigns)
        ring << m_elements[size_t(element.section)];
    for (QWidget *command : m_commands)
        ring << command;
    const int n = int(ring.size());
    const int at = int(ring.indexOf(focusWidget()));
    // Wraps around. With n entries, Tab from the last entry gives 0, and Backtab from 0 gives n-1,
    // because adding n-1 modulo n steps back one. With no focused ring member, Tab starts at the
    // first entry and Backtab at the last.
    const int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    // The first SkinElementCount ring entries are the elements in table order, so the index picks
    // the same table entry.
    if (to < SkinElementCount)
        selectByKeyboard(elementDesigns[to].section);
    else
        ring[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Empty so that Escape and other reject paths leave the canvas open. Only closeCanvas ends it.
void SkinCanvas::reject() {}

void SkinCanvas::closeEvent(QCloseEvent *event)
{
    // A close request from outside (the window manager, the scaling host)
    // is refused for the same reason; the cross closes through done().
    if (!m_left) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace orv
