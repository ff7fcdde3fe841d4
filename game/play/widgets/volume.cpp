/*
 * Builds the volume and balance panel and ties its two sliders to a WaveVolume device through a
 * VolumeBalance state. The state is loaded from the device's volume at construction. Each slider
 * move asks the state for the device value, writes it and emits Change, and each release calls
 * KeepVolume. A failing device call shows a message and disables the whole widget, after which
 * keep() does nothing.
 */
#include "volume.h"

#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "sliderpic.h"
#include "wavevolume.h"

#include <QLabel>

namespace orv {

namespace {

// The label gets a fixed geometry rather than a size fitted to its font, with white text on the
// panel's black.
QLabel *label(QWidget *parent, const char *name, const QString &text, qreal points, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(pointFont(QStringLiteral("Tahoma"), points));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setGeometry(place);
    return l;
}

SliderPic *makeSlider(QWidget *parent, const char *name, int32_t max, int left, int top)
{
    auto *s = new SliderPic(parent);
    s->setObjectName(QLatin1String(name));
    s->setMax(max);
    s->setBackStyle(0);
    s->setDisabledIntense(80);
    s->move(px(left), px(top));
    return s;
}

} // namespace

Volume::Volume(WaveVolume *device, QWidget *parent) : QWidget(parent), m_device(device)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    resize(px(3195), px(645));

    // A label is as tall as its font; the fixed height keeps the designed rows.
    label(this, "Label1", QStringLiteral("Volume:"), 8.25, pxRect(120, 0, 705, 195));
    // The volume slider's maximum is 65535; the balance slider's is 2.
    m_volume = makeSlider(this, "sldVolume", 65535, 840, 35);
    m_volume->setSliderLeftPicSet(true);
    label(this, "Label2", QStringLiteral("Balance:"), 8.25, pxRect(120, 240, 705, 195));
    m_balance = makeSlider(this, "sldBal", 2, 840, 275);
    m_balance->setStyle(1);
    // CENTER spans 960 to 2895, so it lies over both the L box (960 to 1110) and the R box (2760
    // to 2910). R, created later, already stacks above it; L is raised below.
    QLabel *l = label(this, "Label3", QStringLiteral("L"), 6, pxRect(960, 480, 150, 150));
    QLabel *center = label(this, "Label5", QStringLiteral("CENTER"), 6, pxRect(960, 480, 1935, 150));
    // On the line of "L" and "R": top-aligned, Tahoma's capitals at this
    // size rise one pixel above the ascent it reports, and lose their tops.
    center->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label(this, "Label4", QStringLiteral("R"), 6, pxRect(2760, 480, 150, 150));
    l->raise(); // "CENTER" spans the row from the same corner

    uint32_t volume = 0;
    // On a failed read, volume stays 0, and 0 is what the state loads.
    if (!m_device->GetVolume(volume))
        deviceFailed();
    m_state.load(volume);
    m_volume->setCurPosition(m_state.volumeSlider());
    m_balance->setCurPosition(VolumeBalance::BalanceCenter);

    // The slots are connected only after the initial positions are set, so setting those positions
    // cannot reach setDevice.
    connect(m_volume, &SliderPic::PositionChanged, this, &Volume::volumeMoved);
    connect(m_balance, &SliderPic::PositionChanged, this, &Volume::balanceMoved);
    connect(m_volume, &SliderPic::Released, this, &Volume::keep);
    connect(m_balance, &SliderPic::Released, this, &Volume::keep);
}

void Volume::keep()
{
    // Skipped once the widget is disabled, so a failure is not reported again on later releases.
    if (isEnabled() && !m_device->KeepVolume())
        deviceFailed();
}

void Volume::deviceFailed()
{
    showMessage(window(), QMessageBox::NoIcon, QString(), QStringLiteral("Cant get vol device"));
    setEnabled(false);
}

void Volume::setDevice(uint32_t volume)
{
    if (!m_device->SetVolume(volume))
        deviceFailed();
    // Emitted even when the write failed.
    emit Change();
}

void Volume::volumeMoved(qint32, qint32 newPosition) { setDevice(m_state.volumeMoved(newPosition)); }

void Volume::balanceMoved(qint32, qint32 newPosition)
{
    // The balance alone does not give the device value; the state combines it with the volume
    // slider's current position.
    setDevice(m_state.balanceMoved(newPosition, m_volume->curPosition()));
}

} // namespace orv
