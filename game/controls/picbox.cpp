/*
 * Implements the game's image control and its property store. A fixed table lists each persisted
 * property's name and default; readProperties walks it to apply a PropertyBag, and writeProperties
 * walks it to store only the non-default values. A picture can be given now or as maker functions,
 * which makeLater runs on the first show, paint or read of the picture, mask or shape. A mask
 * picture becomes a region of runs of opaque pixels, which sets the widget mask, the mouse
 * transparency and whether a release counts as a click. Mouse and key events are re-emitted as
 * signals, with twip coordinates and virtual-key codes. An accessibility factory is installed on
 * first construction.
 */
#include "picbox.h"

#include "geometry.h"
#include "maskedpicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace orv {

const std::array<PicBoxPropertyInfo, 8> &picBoxProperties()
{
    // info() indexes this table by size_t(id), so rows must follow PicBoxProperty order. Both
    // reading and saving walk it top to bottom, so the mask is applied before the picture.
    static const std::array<PicBoxPropertyInfo, 8> table = {{
        {PicBoxProperty::BackColor, QLatin1StringView("BackColor"), QVariant(UsrPicBox::DefaultBackColor)},
        {PicBoxProperty::ForeColor, QLatin1StringView("ForeColor"), QVariant(UsrPicBox::DefaultForeColor)},
        {PicBoxProperty::Enabled, QLatin1StringView("Enabled"), QVariant(true)},
        {PicBoxProperty::Font, QLatin1StringView("Font"), QVariant()},
        {PicBoxProperty::BackStyle, QLatin1StringView("BackStyle"), QVariant(qint16(1))},
        {PicBoxProperty::BorderStyle, QLatin1StringView("BorderStyle"), QVariant(qint16(0))},
        {PicBoxProperty::MaskPicture, QLatin1StringView("MaskPicture"), QVariant()},
        {PicBoxProperty::Picture, QLatin1StringView("Picture"), QVariant()},
    }};
    return table;
}

static const PicBoxPropertyInfo &info(PicBoxProperty id)
{
    return picBoxProperties()[size_t(id)];
}

bool PropertyBag::contains(QStringView name) const
{
    // write never stores two names that differ only by case, so at most one entry can match.
    for (const auto &e : m_entries)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant PropertyBag::read(QStringView name, const QVariant &defaultValue) const
{
    for (const auto &e : m_entries)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0)
            return e.second;
    return defaultValue;
}

void PropertyBag::write(const QString &name, const QVariant &value)
{
    // A name already present keeps its place and original spelling. Writing "backcolor" after
    // "BackColor" only replaces the value stored under "BackColor".
    for (auto &e : m_entries)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    m_entries.append({name, value});
}

namespace {

// A screen reader sees a command picture as a button that can be pressed,
// any other as a graphic.
class PicBoxAccessible : public QAccessibleWidget
{
public:
    explicit PicBoxAccessible(UsrPicBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    UsrPicBox *box() const { return static_cast<UsrPicBox *>(widget()); }
    QAccessible::Role role() const override
    {
        // The role is asked for on every query, so setActivatable takes effect without rebuilding
        // the interface.
        return box()->isActivatable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Press is offered only while the control is enabled. doAction still forwards it at any
        // time, but activate then does nothing.
        if (box()->isActivatable() && box()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            box()->activate();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *picBoxAccessibleFactory(const QString &className, QObject *object)
{
    // Qt asks with the meta-object class name, which includes the namespace. Returning nullptr
    // leaves other widgets to other factories.
    if (className == QLatin1String("orv::UsrPicBox") && object && object->isWidgetType())
        return new PicBoxAccessible(static_cast<UsrPicBox *>(object));
    return nullptr;
}

} // namespace

UsrPicBox::UsrPicBox(QWidget *parent) : QWidget(parent)
{
    // A function-local static runs the lambda once per process, on the first UsrPicBox
    // constructed.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(picBoxAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Hover moves matter: the game shows rollover twins on MouseMove.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void UsrPicBox::markChanged(PicBoxProperty id)
{
    if (!m_loading)
        emit propertyChanged(QString(info(id).name));
}

void UsrPicBox::setBackColor(quint32 value)
{
    m_backColor = value;
    update();
    markChanged(PicBoxProperty::BackColor);
}

void UsrPicBox::setForeColor(quint32 value)
{
    m_foreColor = value;
    // paintEvent never reads the fore colour, so no repaint is requested.
    markChanged(PicBoxProperty::ForeColor);
}

bool UsrPicBox::setBackStyle(qint16 value)
{
    if (value != 0 && value != 1)
        return false;
    m_backStyle = value;
    updateShape();
    update();
    markChanged(PicBoxProperty::BackStyle);
    return true;
}

bool UsrPicBox::setBorderStyle(qint16 value)
{
    if (value != 0 && value != 1)
        return false;
    m_borderStyle = value;
    update();
    markChanged(PicBoxProperty::BorderStyle);
    return true;
}

QImage UsrPicBox::maskPicture() const
{
    makeLater();
    return m_mask;
}

void UsrPicBox::setMaskPicture(const QImage &mask, MaskMatch match)
{
    // Dropping the pending maker lets an explicit mask replace the deferred one. The shape is
    // computed once here, and a null mask leaves it empty. The cached scaled picture is dropped
    // because its bleed depends on the shape.
    m_laterMask = nullptr;
    m_mask = mask;
    m_shape = mask.isNull() ? QRegion() : regionOfMask(mask, match);
    m_scaledPicture = QImage();
    updateShape();
    update();
    markChanged(PicBoxProperty::MaskPicture);
}

void UsrPicBox::setPicture(const QImage &picture)
{
    m_laterPicture = nullptr;
    m_picture = picture;
    m_scaledPicture = QImage();
    applyPictureSize();
    update();
    markChanged(PicBoxProperty::Picture);
}

void UsrPicBox::setPictureLater(const QSize &size, std::function<QImage()> makePicture,
                               std::function<QImage()> makeMask)
{
    // The maker is copied for the mask before it is moved into m_laterPicture; the other order
    // would leave the mask empty. With no makeMask, the picture's own magenta pixels become
    // see-through.
    m_laterMask = makeMask ? std::move(makeMask) : makePicture;
    m_laterPicture = std::move(makePicture);
    // Resizing now gives layouts the final size before any picture exists.
    resize(size);
}

void UsrPicBox::makeLater() const
{
    if (!m_laterPicture && !m_laterMask)
        return;
    auto *self = const_cast<UsrPicBox *>(this);
    // Both makers are cleared before they run. This means the setters, and any makeLater reached
    // from inside them, find nothing left to make.
    const auto makeMask = std::exchange(self->m_laterMask, nullptr);
    const auto makePicture = std::exchange(self->m_laterPicture, nullptr);
    // Made, not changed: no property event.
    const bool loading = std::exchange(self->m_loading, true);
    if (makeMask)
        self->setMaskPicture(makeMask());
    if (makePicture)
        self->setPicture(makePicture());
    self->m_loading = loading;
}

void UsrPicBox::showEvent(QShowEvent *event)
{
    makeLater();
    QWidget::showEvent(event);
}

QImage UsrPicBox::picture()
{
    makeLater();
    // This brings the control back to the picture's size if something resized it in the meantime.
    applyPictureSize();
    return m_picture;
}

void UsrPicBox::applyPictureSize()
{
    if (m_picture.isNull())
        return;
    if (size() != m_picture.size())
        resize(m_picture.size());
}

QSize UsrPicBox::sizeTwips() const
{
    // At 15 twips a pixel, a 100 × 40 control is 1500 × 600.
    return size() * TwipsPerPixel;
}

UsrPicBox::MaskMatch UsrPicBox::maskMatchFor(const QByteArray &format)
{
    const QByteArray f = format.toLower();
    // The comparison ignores case, so "JPEG" and "jpg" both give Jpeg. Every other name, empty
    // included, gives Exact.
    return f == "jpeg" || f == "jpg" ? MaskMatch::Jpeg : MaskMatch::Exact;
}

bool UsrPicBox::isSeeThrough(QRgb pixel, MaskMatch match)
{
    // The alpha byte is ignored; only the red, green and blue bytes must equal magenta.
    if (match == MaskMatch::Exact)
        return (pixel & 0xffffff) == 0xff00ff;
    // Within a distance of 60 of magenta in RGB space.
    const int dr = 255 - qRed(pixel), dg = qGreen(pixel), db = 255 - qBlue(pixel);
    // The distance is compared squared to avoid a square root. For example, the pixel (250, 10,
    // 245) gives 25 + 100 + 100 = 225, which is at most 3600, so it is see-through.
    return dr * dr + dg * dg + db * db <= 60 * 60;
}

QRegion UsrPicBox::shapeRegion() const
{
    makeLater();
    if (m_backStyle != 0 || m_mask.isNull())
        return QRegion(rect());
    // The mask picture may be larger than the control, so its region is clipped to the rectangle.
    return m_shape.intersected(rect());
}

QRegion UsrPicBox::regionOfMask(const QImage &mask, MaskMatch match)
{
    // Runs of non-magenta pixels, row by row; everything outside the mask
    // picture is see-through as well.
    const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
    QList<QRect> runs;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        int x = 0;
        // Each pass skips see-through pixels and then collects one opaque run. The row M O O M O
        // (M magenta) yields the rectangles x 1 width 2 and x 4 width 1. A row ending in magenta
        // adds no empty run.
        while (x < rgb.width()) {
            while (x < rgb.width() && isSeeThrough(line[x], match))
                ++x;
            const int start = x;
            while (x < rgb.width() && !isSeeThrough(line[x], match))
                ++x;
            if (x > start)
                runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion region;
    // With no runs, this gives an empty region.
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

bool UsrPicBox::whollySeeThrough() const
{
    return m_backStyle == 0 && !m_mask.isNull() && m_shape.isEmpty();
}

void UsrPicBox::updateShape()
{
    // An empty mask region means "no mask" to Qt: a mask without an opaque
    // pixel instead draws nothing and lets every mouse event pass.
    const bool none = whollySeeThrough();
    // With nothing opaque, the control lets mouse events through to whatever lies under it. A
    // widget mask cannot express this, because an empty one means no mask.
    setAttribute(Qt::WA_TransparentForMouseEvents, none);
    // An opaque back style fills the whole rectangle, so it drops the mask even when a mask
    // picture is set.
    if (m_backStyle == 0 && !m_mask.isNull() && !none)
        setMask(m_shape);
    else
        clearMask();
}

void UsrPicBox::refresh()
{
    // Unlike update(), this paints at once, before returning.
    repaint();
}

void UsrPicBox::paintEvent(QPaintEvent *)
{
    makeLater();
    if (whollySeeThrough())
        return;
    QPainter p(this);
    // The back colour is filled only for the opaque style. The transparent style relies on the
    // widget mask to leave out the magenta areas.
    if (m_backStyle == 1)
        p.fillRect(rect(), colorFromStored(m_backColor));
    if (!m_picture.isNull()) {
        // Drawn scaled (a display that scales the game), the edge of the
        // shape would blend with the see-through colour next to it.
        const bool scaled = p.deviceTransform().isScaling() || devicePixelRatio() != 1.0;
        if (scaled && !mask().isEmpty()) {
            // The bled copy is made once and reused until setPicture or setMaskPicture clears it.
            if (m_scaledPicture.isNull())
                m_scaledPicture = bleedBeyondShape(m_picture, m_shape);
            p.drawImage(0, 0, m_scaledPicture);
        } else {
            p.drawImage(0, 0, m_picture);
        }
    }
    if (m_borderStyle == 1) {
        p.setPen(Qt::black);
        // The rectangle is shrunk by one so the right and bottom edges fall on the last pixel
        // inside the control.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

qint16 shiftStateFromQt(Qt::KeyboardModifiers modifiers)
{
    qint16 s = 0;
    // Ctrl+Shift, for example, gives 1 | 2 = 3.
    if (modifiers & Qt::ShiftModifier)
        s |= 1;
    if (modifiers & Qt::ControlModifier)
        s |= 2;
    if (modifiers & Qt::AltModifier)
        s |= 4;
    return s;
}

static qint16 buttonCode(Qt::MouseButtons buttons)
{
    qint16 b = 0;
    // Press and release pass one button, and a move passes every held button. Left and right held
    // together give 3.
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

qint16 virtualKeyFromQt(int key)
{
    // Qt codes for digits, upper-case letters and Space equal their ASCII values, which the
    // virtual-key codes share.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Space)
        return qint16(key); // same codes on both sides
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    // Both characters of one punctuation key map to one code, so ':' reports the same as ';'. Keys
    // not listed give 0.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 0xBF;
    default: return 0;
    }
}

static void emitMouse(UsrPicBox *box, void (UsrPicBox::*sig)(qint16, qint16, float, float), qint16 button,
                      const QMouseEvent *event)
{
    // The event position is in pixels, so it is scaled to twips. This keeps fractional positions
    // on scaled displays.
    const QPointF pos = event->position() * TwipsPerPixel;
    emit(box->*sig)(button, shiftStateFromQt(event->modifiers()), float(pos.x()), float(pos.y()));
}

void UsrPicBox::mousePressEvent(QMouseEvent *event)
{
    // Every fresh press clears the double-click flag, so the next ordinary release can click
    // again.
    m_afterDoubleClick = false;
    emitMouse(this, &UsrPicBox::mouseDown, buttonCode(event->button()), event);
    event->accept();
}

void UsrPicBox::mouseReleaseEvent(QMouseEvent *event)
{
    emitMouse(this, &UsrPicBox::mouseUp, buttonCode(event->button()), event);
    // The release that ends a double click raises no second Click; a press
    // dragged off the control's shape before release is no click either.
    const bool over = shapeRegion().contains(event->position().toPoint());
    // Only the left button clicks. The test uses shapeRegion, so releasing over a masked-out part
    // is no click.
    if (event->button() == Qt::LeftButton && !m_afterDoubleClick && over)
        emit click();
    m_afterDoubleClick = false;
    event->accept();
}

void UsrPicBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is reported as DblClick alone.
    m_afterDoubleClick = true;
    if (event->button() == Qt::LeftButton)
        emit dblClick();
    else
        emitMouse(this, &UsrPicBox::mouseDown, buttonCode(event->button()), event);
    event->accept();
}

void UsrPicBox::mouseMoveEvent(QMouseEvent *event)
{
    emitMouse(this, &UsrPicBox::mouseMove, buttonCode(event->buttons()), event);
    event->accept();
}

void UsrPicBox::setActivatable(bool on)
{
    m_activatable = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void UsrPicBox::activate()
{
    if (!isEnabled())
        return;
    // The connection is checked on each call, so connecting to activated() later moves keyboard
    // activation away from click().
    if (isSignalConnected(QMetaMethod::fromSignal(&UsrPicBox::activated)))
        emit activated();
    else
        emit click();
}

void UsrPicBox::keyPressEvent(QKeyEvent *event)
{
    // keyDown goes out for every press, including the keys that activate and the Escape that is
    // passed on.
    emit keyDown(virtualKeyFromQt(event->key()), shiftStateFromQt(event->modifiers()));
    // A held key repeats its press: one activation per stroke, or a second
    // one would land on whatever the first put under the focus.
    const int k = event->key();
    // An auto-repeated Enter or Space does not activate. It falls through and is reported through
    // keyPress like any other key.
    if (m_activatable && !event->isAutoRepeat()
        && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
        event->accept();
        activate();
        return;
    }
    // KeyPress carries the character typed, in the 8-bit code page.
    const QString text = event->text();
    if (!text.isEmpty()) {
        const char16_t c = text.at(0).unicode();
        // Characters above 0xFF produce no keyPress.
        if (c < 0x100)
            emit keyPress(qint16(c));
    }
    // A command that holds the focus leaves Escape to its window (going
    // back, the quit panel), as a push button does.
    if (m_activatable && k == Qt::Key_Escape) {
        // Ignoring the event sends Escape on to the parent, after keyDown and keyPress have
        // already been emitted.
        event->ignore();
        return;
    }
    event->accept();
}

void UsrPicBox::keyReleaseEvent(QKeyEvent *event)
{
    emit keyUp(virtualKeyFromQt(event->key()), shiftStateFromQt(event->modifiers()));
    event->accept();
}

void UsrPicBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Only the control's own setting is a property; a disabled container
        // also disables it without changing that setting.
        const bool explicitEnabled = !testAttribute(Qt::WA_ForceDisabled);
        if (explicitEnabled != m_explicitEnabled) {
            m_explicitEnabled = explicitEnabled;
            markChanged(PicBoxProperty::Enabled);
        }
    } else if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont)) {
        markChanged(PicBoxProperty::Font);
    }
    QWidget::changeEvent(event);
}

static QFont containerFont(const QWidget *w)
{
    // A control without a parent compares against the application font.
    return w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
}

void UsrPicBox::readProperties(const PropertyBag &bag)
{
    // Every property in the table is applied, with missing ones taking their default, so loading a
    // bag fully resets the control. m_loading keeps the setters silent meanwhile.
    m_loading = true;
    for (const PicBoxPropertyInfo &p : picBoxProperties()) {
        const QVariant v = bag.read(QString(p.name), p.defaultValue);
        switch (p.id) {
        case PicBoxProperty::BackColor: setBackColor(v.toUInt()); break;
        case PicBoxProperty::ForeColor: setForeColor(v.toUInt()); break;
        case PicBoxProperty::Enabled:
            setEnabled(v.toBool());
            // The flag is set directly because a change made while loading is not reported.
            m_explicitEnabled = v.toBool();
            break;
        case PicBoxProperty::Font:
            if (v.canConvert<QFont>() && v.isValid())
                setFont(v.value<QFont>());
            else
                setFont(QFont()); // inherit the container's font again
            break;
        case PicBoxProperty::BackStyle:
            if (!setBackStyle(qint16(v.toInt())))
                setBackStyle(p.defaultValue.value<qint16>());
            break;
        case PicBoxProperty::BorderStyle:
            if (!setBorderStyle(qint16(v.toInt())))
                setBorderStyle(p.defaultValue.value<qint16>());
            break;
        case PicBoxProperty::MaskPicture: setMaskPicture(v.value<QImage>()); break;
        case PicBoxProperty::Picture: setPicture(v.value<QImage>()); break;
        }
    }
    m_loading = false;
}

void UsrPicBox::writeProperties(PropertyBag &bag) const
{
    // Pending makers run first, so deferred pictures are saved as well.
    makeLater();
    for (const PicBoxPropertyInfo &p : picBoxProperties()) {
        QVariant v;
        switch (p.id) {
        case PicBoxProperty::BackColor: v = m_backColor; break;
        case PicBoxProperty::ForeColor: v = m_foreColor; break;
        case PicBoxProperty::Enabled: v = m_explicitEnabled; break;
        case PicBoxProperty::Font:
            // A font is stored only when it differs from the one the container would give.
            if (font() != containerFont(this))
                v = font();
            break;
        case PicBoxProperty::BackStyle: v = m_backStyle; break;
        case PicBoxProperty::BorderStyle: v = m_borderStyle; break;
        case PicBoxProperty::MaskPicture:
            if (!m_mask.isNull())
                v = m_mask;
            break;
        case PicBoxProperty::Picture:
            if (!m_picture.isNull())
                v = m_picture;
            break;
        }
        // Values equal to their default are omitted.
        if (v.isValid() && v != p.defaultValue)
            bag.write(QString(p.name), v);
    }
}

} // namespace orv
