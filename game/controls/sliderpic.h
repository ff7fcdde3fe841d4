#pragma once
#include "apperror.h"
#include "sliderlogic.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace orv {

// A horizontal slider drawn from three pictures: the track, the part of the
// track left of the pointer, and the pointer. The mouse or the keys move the
// pointer; every move is reported through PositionChanged before the position
// is kept. The keys are a QSlider's: arrows, Page Up/Down, Home and End.
class SliderPic : public QWidget
{
    Q_OBJECT
public:
    static constexpr quint32 DefaultMaskColor = 12632256; // light grey, stored form
    static constexpr int MinNotBelowMax = 513;
    static constexpr int MaxNotAboveMin = 514;
    // The source the limit errors name.
    static constexpr const char *ErrorSource = "ActiveSlider";

    explicit SliderPic(QWidget *parent = nullptr);

    int32_t curPosition() const { return m_position; }
    // Held to [Min, Max].
    void setCurPosition(int32_t value);
    int32_t min() const { return m_min; }
    // Error 513 when value is not below Max; nothing changes then.
    std::optional<AppError> setMin(int32_t value);
    int32_t max() const { return m_max; }
    // Error 514 when value is not above Min; nothing changes then.
    std::optional<AppError> setMax(int32_t value);
    // 0: the pointer stays where the mouse left it; 1: it snaps to the position.
    int16_t style() const { return m_style; }
    void setStyle(int16_t value);
    // 1 opaque, 0 transparent (the mask colour neither shows nor takes clicks).
    int16_t backStyle() const { return m_backStyle; }
    void setBackStyle(int16_t value);
    quint32 maskColor() const { return m_maskColor; }
    void setMaskColor(quint32 value);
    // 0 lighter, 1 darker.
    int16_t disabledStyle() const { return m_disabledStyle; }
    void setDisabledStyle(int16_t value);
    int16_t disabledIntense() const { return m_disabledIntense; }
    void setDisabledIntense(int16_t value);
    QImage imageSlider() const { return m_pictures.track; }
    void setImageSlider(const QImage &picture);
    QImage imageLeft() const { return m_pictures.left; }
    void setImageLeft(const QImage &picture);
    QImage imagePointer() const { return m_pictures.pointer; }
    void setImagePointer(const QImage &picture);
    bool isSliderLeftPicSet() const { return m_leftPicture; }
    void setSliderLeftPicSet(bool value);

    // One arrow key's step and one Page key's step: a fiftieth and a tenth of
    // the range, at least 1.
    int32_t singleStep() const;
    int32_t pageStep() const;
    // A move by the user, as a drag to that position does: reported through
    // PositionChanged, kept, then Released.
    void moveByUser(int32_t position);

    const slider::Geometry &geometryPx() const { return m_geometry; }
    // The pointer's left edge, in pixels from the control's left.
    int pointerOffset() const { return m_offset; }
    // What the control shows (and, when transparent, its shape).
    QImage picture() const { return m_picture; }

signals:
    void PositionChanged(qint32 oldPosition, qint32 newPosition);
    // The left button let go: a click or drag is complete.
    void Released();
    // A property was written; name as saved ("CurPosition", "Max", ...).
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void changed(const char *name);
    void measure();
    void placePointer() { m_offset = m_geometry.offsetFor(m_position, m_min, m_max); }
    void moveTo(int x);
    void redraw();

    int32_t m_position = 0;
    int32_t m_min = 0;
    int32_t m_max = 10;
    int16_t m_style = 0;
    int16_t m_backStyle = 1;
    quint32 m_maskColor = DefaultMaskColor;
    int16_t m_disabledStyle = 0;
    int16_t m_disabledIntense = 20;
    bool m_leftPicture = false;
    slider::Pictures m_pictures;
    slider::Geometry m_geometry;
    int m_offset = 0;
    bool m_dragging = false;
    QImage m_picture;
};

} // namespace orv
