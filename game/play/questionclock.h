#pragma once
#include "gameoptions.h"

#include <QObject>
#include <QString>

namespace orv {

// The per-question countdown. The window's one-second timer calls
// TimerTick(); the window follows runningChanged() to start and stop that
// timer, and shows timeText() in TimeNum and smallTimeText() in the three
// "Time: " labels of the phone, audience and final-answer panels.
class QuestionClock : public QObject
{
    Q_OBJECT
public:
    // What a tick did.
    enum class Tick {
        Idle,        // the clock was stopped: nothing happened
        CountedDown, // one second less; still running
        OutOfTime,   // the time is up: the question is lost
        Silenced,    // no limit ("None"): the clock stopped, no time-out
    };
    Q_ENUM(Tick)

    static inline const QString NoLimit = QStringLiteral("None");
    static inline const QString DefaultLimit = QStringLiteral("20");

    // The time text for a question from the set's [Main] Time: "" and "Def"
    // give "20", anything else is kept as it is; random mode has no limit.
    // The player's factor then doubles the seconds the clock would count
    // from (a text it reads no count in stays as it is) or lifts the limit.
    static QString timeTextFor(const QString &mainTime, bool randomMode, TimeFactor factor);

    // Whether a screen reader hears the time left when the clock counts
    // down to timeText: only at a few moments, not every second.
    static bool announces(const QString &timeText);

    explicit QuestionClock(QObject *parent = nullptr);

    // A new question: its time text, the time shown unless it is "None", and
    // the clock running. The small labels keep what the last tick wrote.
    void startQuestion(const QString &timeText);

    // Enable again (fifty-fifty, "No", back from the menu): the count goes on
    // from where it stood.
    void enable();
    void stop();
    bool isRunning() const { return m_running; }

    Tick TimerTick();

    // TimeNum.
    QString timeText() const { return m_timeText; }
    // TimeNum2, TimeNum3, TimeNum4.
    QString smallTimeText() const { return m_smallText; }
    // Label1 "Time" and TimeNum visible.
    bool timeShown() const { return m_timeShown; }

signals:
    void runningChanged(bool running);

private:
    void setRunning(bool running);

    QString m_timeText = DefaultLimit;
    QString m_smallText;
    bool m_running = false;
    bool m_timeShown = true;
};

} // namespace orv
