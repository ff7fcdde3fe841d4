#pragma once
// Playing the game screen with keys only, and looking at it as a screen
// reader's bridge does.
#include "gametestkit.h"
#include "gamewidgets.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QtTest>

namespace kit {


// A rig that plays with keys only: the window is active, key strokes go to
// the control with the focus, and the window sees the releases first.
struct KeyRig : Rig
{
    void startActive()
    {
        start();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        keys = std::make_unique<ShellKeys>(&host, panel);
    }
    void stroke(Qt::Key k)
    {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f ? f : static_cast<QWidget *>(&host), k);
    }
    QString focusName() const
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    std::unique_ptr<ShellKeys> keys;
};

inline QAccessibleInterface *iface(QWidget *w) { return QAccessible::queryAccessibleInterface(w); }

inline void press(QWidget *w)
{
    QAccessibleInterface *i = iface(w);
    QVERIFY(i);
    QAccessibleActionInterface *a = i->actionInterface();
    QVERIFY2(a, qPrintable(w->objectName()));
    QVERIFY2(a->actionNames().contains(QAccessibleActionInterface::pressAction()), qPrintable(w->objectName()));
    a->doAction(QAccessibleActionInterface::pressAction());
}

// What the screen shows: the parts that matter and the level.
inline QString snapshot(const Rig &rig)
{
    QStringList shown;
    for (const char *n : {"famMain", "Sure", "Correct", "Wrong", "Winner", "llPhoneFrame", "llPplFrame", "TimerFrame",
                          "a", "b", "c", "d", "Five", "Phone", "ppl", "moneyDrop", "Question"})
        if (rig.shown(n))
            shown << QString::fromLatin1(n);
    return shown.join(' ') + QStringLiteral(" @%1").arg(rig.panel->session().level);
}

// Accessibility events as a screen reader's bridge would get them.
struct Heard
{
    QAccessible::Event type;
    QString objectName;
    QString description;
};
inline QList<Heard> g_heard;
inline void hear(QAccessibleEvent *event)
{
    QObject *o = event->object();
    QAccessibleInterface *i = event->accessibleInterface();
    g_heard.append({event->type(), o ? o->objectName() : QString(),
                    i ? i->text(QAccessible::Description) : QString()});
}


} // namespace kit
