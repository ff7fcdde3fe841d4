/*
 * A Qt widget that shows the picture slider and turns mouse and keys into position changes. Each
 * setter stores its value, re-places the pointer when the position, range or pictures change, and
 * then calls changed(), which emits propertyChanged and calls redraw to rebuild the cached picture
 * and the widget's shape. Clicks and drags go through moveTo and keys through moveByUser; both
 * emit PositionChanged while the old position is still held and only then keep the new one.
 * m_offset is the pointer's left edge: placePointer derives it from the position, while moveTo
 * sets it from the mouse.
 */
#include "sliderpic.h"

#include "commandaccess.h"
#include "geometry.h"
#include "maskedpicture.h"

#include <QAccessible>
#include <QBitmap>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orv {

namespace {
QRgb rgbOf(quint32 stored) { return colorFromStored(stored).rgb(); }
} // namespace

// The order matters: measure first, because placePointer needs the track width, and redraw last,
// once the offset is known.
SliderPic::SliderPic(QWidget *parent) : QWidget(parent), m_pictures(slider::builtInPictures())
{
    installControlAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    measure();
    placePointer();
    redraw();
}

void SliderPic::changed(const char *name)
{
    emit propertyChanged(QLatin1String(name));
    redraw();
}

void SliderPic::measure()
{
    m_geometry.trackWidth = m_pictures.track.width();
    m_geometry.trackHeight = m_pictures.track.height();
    m_geometry.pointerWidth = m_pictures.pointer.width();
    m_geometry.pointerHeight = m_pictures.pointer.height();
    // The control takes the pictures' combined size, never less than 1 × 1.
    resize(std::max(1, m_geometry.width()), std::max(1, m_geometry.height()));
}

void SliderPic::setCurPosition(int32_t value)
{
    // A programmatic set clamps (15 in the range 0..10 becomes 10) and emits no PositionChanged.
    m_position = std::clamp(value, m_min, m_max);
    placePointer();
    changed("CurPosition");
}

std::optional<AppError> SliderPic::setMin(int32_t value)
{
    // Min must stay strictly below Max. On refusal the error is returned and nothing changes;
    // otherwise the position is clamped again into the new range.
    if (value >= m_max)
        return AppError{MinNotBelowMax, QStringLiteral("Minimum must be less than Maximum")};
    m_min = value;
    m_position = std::clamp(m_position, m_min, m_max);
    placePointer();
    changed("Min");
    return std::nullopt;
}

std::optional<AppError> SliderPic::setMax(int32_t value)
{
    // The same rule as setMin, from the other side.
    if (value <= m_min)
        return AppError{MaxNotAboveMin, QStringLiteral("Maximum must be greater than Minimum")};
    m_max = value;
    m_position = std::clamp(m_position, m_min, m_max);
    placePointer();
    changed("Max");
    return std::nullopt;
}

void SliderPic::setStyle(int16_t value)
{
    // The style takes effect at the next redraw, where style 1 re-places the pointer.
    m_style = value;
    changed("Style");
}

void SliderPic::setBackStyle(int16_t value)
{
    m_backStyle = value;
    changed("BackStyle");
}

void SliderPic::setMaskColor(quint32 value)
{
    m_maskColor = value;
    changed("MaskColor");
}

void SliderPic::setDisabledStyle(int16_t value)
{
    m_disabledStyle = value;
    changed("DisabledStyle");
}

void SliderPic::setDisabledIntense(int16_t value)
{
    m_disabledIntense = value;
    changed("DisabledIntense");
}

void SliderPic::setImageSlider(const QImage &picture)
{
    m_pictures.track = picture;
    // A new picture size changes both the control's size and the pointer offset, so both are
    // recomputed before the redraw.
    measure();
    placePointer();
    changed("ImageSlider");
}

void SliderPic::setImageLeft(const QImage &picture)
{
    m_pictures.left = picture;
    measure();
    placePointer();
    changed("ImageLeft");
}

void SliderPic::setImagePointer(const QImage &picture)
{
    m_pictures.pointer = picture;
    measure();
    placePointer();
    changed("ImagePointer");
}

void SliderPic::setSliderLeftPicSet(bool value)
{
    m_leftPicture = value;
    changed("isSliderLeftPicSet");
}

void SliderPic::redraw()
{
    const QRgb mask = rgbOf(m_maskColor);
    // With style 0 a drag keeps the offset taken from the mouse. With style 1, in the range 0..10
    // with W = 136, a drag to offset 70 gives position 5, and this call moves the pointer to 68.
    if (m_style == 1)
        placePointer(); // snaps to the position's place
    m_picture = slider::compose(m_geometry, m_pictures, mask, m_offset, m_leftPicture);
    // The disabled look is applied over the whole composed image, so the mask colour stays
    // see-through.
    if (!isEnabled())
        slider::applyDisabledLook(m_picture, mask, m_disabledIntense, m_disabledStyle);
    // BackStyle 0 gives the widget a shape built from where the picture holds the mask colour; any
    // other value shows the whole rectangle.
    if (m_backStyle == 0) {
        const QImage shape = m_picture.createMaskFromColor(mask | 0xFF000000, Qt::MaskInColor);
        setMask(QBitmap::fromImage(shape));
    } else {
        clearMask();
    }
    update();
}

void SliderPic::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Drawn scaled, the edge of the shape would blend with the mask colour.
    if (!mask().isEmpty() && (p.deviceTransform().isScaling() || devicePixelRatio() != 1.0))
        p.drawImage(0, 0, bleedBeyondShape(m_picture, mask()));
    else
        p.drawImage(0, 0, m_picture);
}

void SliderPic::moveTo(int x)
{
    // Holding x to the track span gives positionAt the range it expects.
    x = std::clamp(x, m_geometry.x0(), m_geometry.x0() + m_geometry.trackWidth);
    // For example, with x0 = 4, a mouse at 72 gives offset 68.
    m_offset = x - m_geometry.x0(); // the pointer centred under the mouse
    const int32_t position = m_geometry.positionAt(x, m_min, m_max);
    // Emitted on every move, even when the position stays the same.
    emit PositionChanged(m_position, position);
    m_position = position;
    redraw();
}

void SliderPic::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int x = int(event->position().x());
    // A press strictly inside the pointer only starts a drag. A press anywhere else jumps the
    // pointer to the click, and no drag follows it, since mouseMoveEvent then ignores moves.
    if (x > m_offset && x < m_offset + m_geometry.pointerWidth) {
        m_dragging = true;
        return;
    }
    m_dragging = false;
    moveTo(x);
}

void SliderPic::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        moveTo(int(event->position().x()));
}

void SliderPic::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    // Released follows every left release, including a press on the pointer with no move.
    emit Released();
}

// The 64-bit difference cannot overflow. In the range 0..10 both steps are 1, and in 0..1000 they
// are 20 and 100.
int32_t SliderPic::singleStep() const { return std::max<int32_t>(1, (int64_t(m_max) - m_min) / 50); }

int32_t SliderPic::pageStep() const { return std::max<int32_t>(1, (int64_t(m_max) - m_min) / 10); }

void SliderPic::moveByUser(int32_t position)
{
    position = std::clamp(position, m_min, m_max);
    emit PositionChanged(m_position, position);
    m_position = position;
    placePointer();
    redraw();
    // Assistive tools are told of the new value only while accessibility is active.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, m_position);
        QAccessible::updateAccessibility(&change);
    }
    emit Released();
}

void SliderPic::keyPressEvent(QKeyEvent *event)
{
    // Working in 64 bits lets at ± step go past the int32 limits before the clamp.
    const int64_t at = m_position;
    int64_t to = at;
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Down: to = at - singleStep(); break;
    case Qt::Key_Right: case Qt::Key_Up: to = at + singleStep(); break;
    case Qt::Key_PageDown: to = at - pageStep(); break;
    case Qt::Key_PageUp: to = at + pageStep(); break;
    case Qt::Key_Home: to = m_min; break;
    case Qt::Key_End: to = m_max; break;
    // Other keys go to QWidget and are not accepted here.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    to = std::clamp<int64_t>(to, m_min, m_max);
    // A key at the end of the track moves nothing and keeps nothing.
    if (to != at)
        moveByUser(int32_t(to));
}

void SliderPic::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A change in the enabled state cancels any drag and redraws the control with or without the
    // disabled look.
    if (event->type() == QEvent::EnabledChange) {
        m_dragging = false;
        changed("Enabled");
    }
}

} // namespace orv
