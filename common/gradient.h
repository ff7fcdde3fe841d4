#pragma once
#include <QImage>
#include <QtGlobal>
#include <vector>

namespace orv {

// A two-colour linear gradient drawn as one-pixel lines across the
// gradient's direction, from Color1 to Color2.
class clsGradient
{
public:
    // Stored colours (red in the lowest byte). A system colour value stores
    // the colour that system element has now.
    quint32 Color1() const { return m_color1; }
    void setColor1(quint32 value);
    quint32 Color2() const { return m_color2; }
    void setColor2(quint32 value);
    // Degrees counter-clockwise from left-to-right (90: bottom to top),
    // kept in 0 to under 360.
    float Angle() const { return m_angle; }
    void setAngle(float degrees);

    // Fills the whole surface; true when at least one line was drawn.
    bool Draw(QImage &picObj) const;

    // The colour of each of lSteps lines (at least 2): the first is lColor1,
    // the last lColor2, the ones between stop one increment short.
    static int BlendColors(quint32 lColor1, quint32 lColor2, int lSteps, std::vector<quint32> &laRetColors);

private:
    quint32 m_color1 = 16777168;
    quint32 m_color2 = 4194304;
    float m_angle = 315;
};

} // namespace orv
