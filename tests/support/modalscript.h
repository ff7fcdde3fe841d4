#pragma once
// Answers the modal windows a test triggers, one after another, as a user
// would: each handler gets the active modal widget when it appears.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;

    void then(Step step)
    {
        m_steps.push_back(std::move(step));
        arm();
    }
    bool done() const { return m_steps.empty(); }
    QStringList seenTexts;

    // Records a message box's text and presses the given button.
    Step press(QMessageBox::StandardButton button)
    {
        return [this, button](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return;
            seenTexts << box->text();
            box->button(button)->click();
        };
    }

private:
    void arm()
    {
        QTimer::singleShot(0, this, [this] { poll(); });
    }
    void poll()
    {
        if (m_steps.empty())
            return;
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == m_last) {
            QTimer::singleShot(5, this, [this] { poll(); });
            return;
        }
        m_last = w;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(w);
        if (!m_steps.empty())
            arm();
    }

    std::deque<Step> m_steps;
    // Guarded: a window made after the last one closed may take its address.
    QPointer<QWidget> m_last;
};
