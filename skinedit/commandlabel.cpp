/*
 * Makes CommandLabel work as a button from the keyboard and for screen readers. The constructor
 * installs an accessibility factory once per process. The factory wraps each CommandLabel in
 * CommandLabelAccessible, which reports the Button role, takes the label's trimmed text when no
 * name is set, and maps the press action to activate(). Return, Enter and Space call activate() as
 * well, and it emits clicked() only while the label is visible and enabled.
 */
#include "commandlabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

namespace orv {
namespace {

class CommandLabelAccessible : public QAccessibleWidget
{
public:
    explicit CommandLabelAccessible(CommandLabel *label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // An explicitly set accessible name wins over the label text.
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<const QLabel *>(widget())->text().trimmed();
        return s;
    }
    // The press action comes first, ahead of the widget's own actions.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<CommandLabel *>(widget())->activate();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *commandLabelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(CommandLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new CommandLabelAccessible(static_cast<CommandLabel *>(object));
    return nullptr;
}

} // namespace

CommandLabel::CommandLabel(QWidget *parent) : ClickLabel(parent)
{
    // The static initialiser runs once, so many labels still install the factory only one time.
    static const bool installed = [] {
        QAccessible::installFactory(commandLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void CommandLabel::activate()
{
    if (isVisible() && isEnabled())
        emit clicked();
}

void CommandLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Any modifier other than the keypad one passes the key on, so Ctrl+Space does not click;
        // Enter on the keypad carries KeypadModifier and does click.
        if (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
            break;
        event->accept();
        activate();
        return;
    default:
        break;
    }
    ClickLabel::keyPressEvent(event);
}

} // namespace orv
