#pragma once
// What a screen reader finds in a window: every object it can reach that is
// shown, with its role and its name. Containers that only group other
// objects need no name; every control does.
#include <QAccessible>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace kit {

inline QString describeAccessible(QAccessibleInterface *iface)
{
    QObject *o = iface->object();
    QString what = o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("(no object)");
    if (o && !o->objectName().isEmpty())
        what += QLatin1Char(' ') + o->objectName();
    return what;
}

// Each shown object without a role or without a name, as "class name: fault".
inline QStringList unnamedAccessibles(QWidget *window)
{
    QStringList faults;
    int seen = 0;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        if (!iface || !iface->isValid() || iface->state().invisible)
            return;
        ++seen;
        const int children = iface->childCount();
        const QAccessible::Role role = iface->role();
        const bool container = children > 0
                            && (role == QAccessible::Client || role == QAccessible::Border
                                || role == QAccessible::Pane || role == QAccessible::Grouping);
        // A text box's viewport is the inside of the named box, no control.
        const bool viewport = iface->object()
                           && iface->object()->objectName() == QLatin1String("qt_scrollarea_viewport");
        if (role == QAccessible::NoRole)
            faults << describeAccessible(iface) + QStringLiteral(": no role");
        else if (!container && !viewport && iface->text(QAccessible::Name).trimmed().isEmpty())
            faults << describeAccessible(iface) + QStringLiteral(": no name (role %1)").arg(int(role));
        for (int i = 0; i < children; ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    if (seen < 2)
        faults << QStringLiteral("nothing to read in %1").arg(window->objectName());
    return faults;
}

} // namespace kit
