#pragma once
#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRegion>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>

namespace orv {

// The persisted properties of the image button, in load and save order.
enum class PicBoxProperty { BackColor, ForeColor, Enabled, Font, BackStyle, BorderStyle, MaskPicture, Picture };

struct PicBoxPropertyInfo
{
    PicBoxProperty id;
    QLatin1StringView name;   // persisted name, compared without regard to case
    QVariant defaultValue;    // invalid: no fixed default (the container's font, no picture)
};

// The one table of persisted names and defaults.
const std::array<PicBoxPropertyInfo, 8> &picBoxProperties();

// Ordered name/value store for a control's persisted properties; names
// compare without regard to case.
class PropertyBag
{
public:
    bool contains(QStringView name) const;
    QVariant read(QStringView name, const QVariant &defaultValue) const;
    void write(const QString &name, const QVariant &value);
    const QList<QPair<QString, QVariant>> &entries() const { return m_entries; }

private:
    QList<QPair<QString, QVariant>> m_entries;
};

// The game's image button: shows one picture at exactly the picture's size,
// optionally shaped by a mask picture, and hands every mouse and key event on
// to its container through its signals.
class UsrPicBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr quint32 MaskColor = 0xFF00FF;        // stored form of magenta
    static constexpr quint32 DefaultBackColor = 0x8000000F; // system button face
    static constexpr quint32 DefaultForeColor = 0x80000012; // system button text

    explicit UsrPicBox(QWidget *parent = nullptr);

    // How a mask's magenta is matched: exactly in pictures decoded without
    // loss (BMP, GIF, PNG), where a near-magenta is a colour of the drawing;
    // within a tolerance in JPEG pictures, whose compression moves the
    // magenta (an exact match would leave a speckled pink frame).
    enum class MaskMatch { Exact, Jpeg };
    // The match for a picture read in format (as QImageReader::format() names it).
    static MaskMatch maskMatchFor(const QByteArray &format);
    static bool isSeeThrough(QRgb pixel, MaskMatch match);

    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 value);
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    qint16 backStyle() const { return m_backStyle; }
    // 0 transparent, 1 opaque; other values are refused (false).
    bool setBackStyle(qint16 value);
    qint16 borderStyle() const { return m_borderStyle; }
    // 0 none, 1 thin frame; other values are refused (false).
    bool setBorderStyle(qint16 value);

    QImage maskPicture() const;
    void setMaskPicture(const QImage &mask, MaskMatch match = MaskMatch::Exact);

    // Reading re-applies the size invariant, hence not const.
    QImage picture();
    // A null image means "no picture"; the control then keeps its size.
    void setPicture(const QImage &picture);
    // Picture and mask made by makePicture and makeMask (the picture itself
    // when none), of the given size, only once they are needed: when the
    // control shows or either is read. A picture or mask set before then
    // takes the made one's place, so a control whose skin replaces both never
    // draws its own.
    void setPictureLater(const QSize &size, std::function<QImage()> makePicture,
                         std::function<QImage()> makeMask = nullptr);

    // The control's size in the container's units (15 twips a pixel).
    QSize sizeTwips() const;

    // The area that is drawn and takes the mouse; the whole rectangle unless
    // shaped by a mask.
    QRegion shapeRegion() const;

    void refresh();

    // A command button: it takes the focus with Tab, and Enter, Space and the
    // accessible Press action activate it. Off by default (a picture).
    void setActivatable(bool on);
    bool isActivatable() const { return m_activatable; }
    // What Enter, Space and Press run: activated() when something listens
    // to it (a plain image whose rollover twin takes the clicks), else
    // click(). Nothing while disabled.
    void activate();

    void readProperties(const PropertyBag &bag);
    void writeProperties(PropertyBag &bag) const;

signals:
    void click();
    void activated();
    void dblClick();
    void keyDown(qint16 keyCode, qint16 shift);
    void keyPress(qint16 keyAscii);
    void keyUp(qint16 keyCode, qint16 shift);
    // Button: 1 left, 2 right, 4 middle (a mask of the held buttons for
    // mouseMove); shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips from the
    // control's top-left corner.
    void mouseDown(qint16 button, qint16 shift, float x, float y);
    void mouseMove(qint16 button, qint16 shift, float x, float y);
    void mouseUp(qint16 button, qint16 shift, float x, float y);
    // A property was written; name as persisted.
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void makeLater() const;
    static QRegion regionOfMask(const QImage &mask, MaskMatch match);
    // Shaped by a mask without a single opaque pixel.
    bool whollySeeThrough() const;
    void applyPictureSize();
    void updateShape();
    void markChanged(PicBoxProperty id);

    quint32 m_backColor = DefaultBackColor;
    quint32 m_foreColor = DefaultForeColor;
    qint16 m_backStyle = 1;
    qint16 m_borderStyle = 0;
    QImage m_mask;
    QRegion m_shape; // the mask's non-magenta pixels
    QImage m_picture;
    std::function<QImage()> m_laterPicture, m_laterMask;
    QImage m_scaledPicture; // m_picture for scaled drawing under the mask, made when first needed
    bool m_explicitEnabled = true;
    bool m_loading = false;
    bool m_afterDoubleClick = false;
    bool m_activatable = false;
};

// Windows virtual-key code and key-state mask for Qt keys and modifiers, as
// the control's key and mouse events carry them.
qint16 virtualKeyFromQt(int qtKey);
qint16 shiftStateFromQt(Qt::KeyboardModifiers modifiers);

} // namespace orv
