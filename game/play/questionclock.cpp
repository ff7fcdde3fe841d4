#include "questionclock.h"

#include "numbers.h"

#include <cmath>

namespace orv {

QString QuestionClock::timeTextFor(const QString &mainTime, bool randomMode, TimeFactor factor)
{
    if (randomMode || factor == TimeFactor::None)
        return NoLimit;
    const QString text = mainTime.isEmpty() || mainTime == QLatin1String("Def") ? DefaultLimit : mainTime;
    if (factor != TimeFactor::Double)
        return text;
    // Only a count of seconds is doubled: "None", letters and no time at all
    // keep what the set says, as does a count too large to double.
    const LeadingNumber n = leadingNumber(text);
    if (!n.found || !std::isfinite(n.value) || n.value <= 0 || !std::isfinite(2 * n.value))
        return text;
    return shortestForm(2 * n.value);
}

bool QuestionClock::announces(const QString &timeText)
{
    return timeText == QLatin1String("10") || timeText == QLatin1String("5");
}

QuestionClock::QuestionClock(QObject *parent)
    : QObject(parent)
{
}

void QuestionClock::startQuestion(const QString &timeText)
{
    m_timeText = timeText;
    m_timeShown = timeText != NoLimit;
    setRunning(true);
}

void QuestionClock::enable()
{
    setRunning(true);
}

void QuestionClock::stop()
{
    setRunning(false);
}

void QuestionClock::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged(running);
}

QuestionClock::Tick QuestionClock::TimerTick()
{
    if (!m_running)
        return Tick::Idle;

    const LeadingNumber n = leadingNumber(m_timeText);
    // An overflowing limit ("1e999") is read as no number rather than
    // counting down from infinity.
    if (!n.found || !std::isfinite(n.value) || n.value < 2) {
        setRunning(false);
        m_smallText.clear();
        if (m_timeText == NoLimit) {
            // No limit: the clock goes quiet for the rest of the question.
            m_timeShown = false;
            return Tick::Silenced;
        }
        m_timeShown = true;
        return Tick::OutOfTime;
    }

    m_timeText = shortestForm(n.value - 1);
    m_smallText = QStringLiteral("Time: ") + m_timeText;
    return Tick::CountedDown;
}

} // namespace orv
