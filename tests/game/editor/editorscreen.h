/*
 * Builds the question set screen for a test. The constructor clears stored settings, writes each
 * given set into the fixture folder, opens a library over that folder's file, and places a panel
 * in an 800 by 600 window before showing both. Tests then find the panel's children by object name
 * to check that they show, click their centres or send them a bare mouse move, and read keys of
 * the Main section back from the file. questionSection builds one numbered question section in the
 * set file's CRLF key=value form.
 */
#pragma once
// The question set screen in a shown window, over sets written into a
// temporary program folder.
#include "qsetpanel.h"
#include "questionsets/qsetfixture.h"
#include "setlibrary.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

struct EditorScreen
{
    QSetFolder folder;
    // Declared after folder, so it is destroyed first, while the file it points at still exists.
    std::unique_ptr<orv::SetLibrary> library;
    QWidget window;
    orv::QSetPanel *panel = nullptr;

    // sets: name and content, listed in the order of their names.
    explicit EditorScreen(const QList<std::pair<QString, QByteArray>> &sets)
    {
        // Cleared before the library is made, so nothing stored by an earlier test carries into
        // this screen.
        orv::SettingsStore().deleteAll();
        for (const auto &[name, bytes] : sets)
            folder.put(name, bytes);
        library = std::make_unique<orv::SetLibrary>(&folder.file);
        window.resize(800, 600);
        // The window is the panel's parent and deletes it; this pointer does not own it.
        panel = new orv::QSetPanel(library.get(), &window);
        library->QSetDiver();
        panel->show();
        window.show();
    }
    bool activate()
    {
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    template <typename T = QWidget>
    T *w(const QString &name) const
    {
        return panel->findChild<T *>(name);
    }
    bool shown(const QString &name) const
    {
        QWidget *c = w(name);
        return c && c->isVisible();
    }
    void click(const QString &name) const
    {
        QWidget *c = w(name);
        // A missing child fails the test and returns before any click.
        QVERIFY2(c, qPrintable(name));
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }
    static void moveOver(QWidget *c)
    {
        const QPoint p = c->rect().center();
        // A move with no button held, at the centre in local and global coordinates, delivered
        // straight to the widget without moving the real cursor.
        QMouseEvent e(QEvent::MouseMove, p, c->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c, &e);
    }
    QString main(const char *key) const { return folder.file.ReadQSetKey("Main", key); }
};

// One question section with the given answers; Paris is right.
inline QByteArray questionSection(int n, const QByteArray &ll = "AD")
{
    return "[" + QByteArray::number(n) + "]\r\nquestion=Capital of France?\r\na=London\r\nb=Paris\r\nc=Rome\r\n"
           "d=Madrid\r\ncorrect=Paris\r\nll=" + ll + "\r\n";
}
