#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace orv {

// Runs an action on the event loop when SIGINT or SIGTERM arrives, then
// lets the signal end the program as it would have. The handler itself only
// writes the signal's number into a pipe: nothing else is safe there.
class SignalRestore : public QObject
{
    Q_OBJECT
public:
    explicit SignalRestore(std::function<void()> action, QObject *parent = nullptr);
    ~SignalRestore() override;

    // What follows the action; by default the signal's own ending.
    void setAfterAction(std::function<void(int)> after) { m_after = std::move(after); }
    bool installed() const { return m_notifier != nullptr; }

private:
    void readSignal();

    std::function<void()> m_action;
    std::function<void(int)> m_after;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace orv
