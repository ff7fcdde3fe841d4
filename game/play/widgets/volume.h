#pragma once
#include "volumebalance.h"

#include <QWidget>

class QLabel;

namespace orv {

class SliderPic;
class WaveVolume;

// The options panel's volume and balance control: two picture sliders over
// the game's sound volume. A failing volume read or write is reported once
// and leaves the control disabled.
class Volume : public QWidget
{
    Q_OBJECT
public:
    explicit Volume(WaveVolume *device, QWidget *parent = nullptr);

    // The saved "Speaker" property: 0 both channels, 1 left, 2 right.
    int speaker() const { return m_state.speaker(); }
    void setSpeaker(int mode) { m_state.setSpeaker(mode); }
    const VolumeBalance &state() const { return m_state; }

signals:
    // After every change of the device volume.
    void Change();

private:
    void volumeMoved(qint32 oldPosition, qint32 newPosition);
    void balanceMoved(qint32 oldPosition, qint32 newPosition);
    void setDevice(uint32_t volume);
    void keep();
    void deviceFailed();

    WaveVolume *m_device;
    VolumeBalance m_state;
    SliderPic *m_volume;
    SliderPic *m_balance;
};

} // namespace orv
