#pragma once
#include <QStringList>
#include <QWidget>

class QTimer;

namespace orv {

// FlashCredit: the about screen's credits, drawn frame by frame. It plays
// once from the frame it stands on and stops on the last one; it never
// starts by itself. No timer runs while it is stopped. Escape or a click
// stops it; a screen reader reads the whole roll as its description.
class CreditsRoll : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FrameMs = 40;
    static constexpr int FrameCount = 500;

    explicit CreditsRoll(QWidget *parent = nullptr);

    void play();
    void stop();
    void rewind();
    // The next frame, as the timer shows it; stops on the last frame.
    void advance();

    int frame() const { return m_frame; }
    bool isPlaying() const;
    QTimer *timer() const { return m_timer; }

    // The lines of the roll: "#" starts a heading, "" a gap.
    static const QStringList &lines();
    // Rolls other lines under the same title.
    void setLines(const QStringList &lines);
    // The roll as text: the title, then each line, headings ending in ":".
    QString wholeText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTimer *m_timer;
    QStringList m_lines = lines();
    int m_frame = 0;
};

} // namespace orv
