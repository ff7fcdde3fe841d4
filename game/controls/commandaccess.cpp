#include "commandaccess.h"

#include "clicklabel.h"
#include "creditsroll.h"
#include "sliderpic.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QWidget>

namespace orv {

namespace {

// Rides on the control as its child: the key filter and what pressing does.
class KeyCommand : public QObject
{
public:
    KeyCommand(QWidget *control, std::function<void()> press, QAccessible::Role role)
        : QObject(control), press(std::move(press)), role(role)
    {
        control->installEventFilter(this);
    }

    std::function<void()> press;
    QAccessible::Role role;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool pressKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (!pressKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The press on the key going down; its release is used up with it.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            pressKeyCommand(static_cast<QWidget *>(watched));
        return true;
    }
};

class RoleMark : public QObject
{
public:
    RoleMark(QWidget *widget, QAccessible::Role role) : QObject(widget), role(role) {}
    QAccessible::Role role;
};

// The helper riding on a widget; found by its C++ type, since it carries no
// meta-object of its own that findChild could tell apart.
template<typename T>
T *riderOf(const QObject *widget)
{
    if (widget)
        for (QObject *child : widget->children())
            if (auto *rider = dynamic_cast<T *>(child))
                return rider;
    return nullptr;
}

KeyCommand *commandOf(const QObject *control) { return riderOf<KeyCommand>(control); }

class CommandAccessible : public QAccessibleWidget
{
public:
    CommandAccessible(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            pressKeyCommand(widget());
        else
            QAccessibleWidget::doAction(action);
    }
};

class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SliderAccessible(SliderPic *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(slider()->curPosition());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return slider()->curPosition(); }
    // As a move of the pointer by hand: reported and kept.
    void setCurrentValue(const QVariant &value) override { slider()->moveByUser(value.toInt()); }
    QVariant maximumValue() const override { return slider()->max(); }
    QVariant minimumValue() const override { return slider()->min(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    SliderPic *slider() const { return static_cast<SliderPic *>(widget()); }
};

QAccessibleInterface *controlAccessible(const QString &className, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    // Only for the class the object is, not for each class it derives from.
    if (!w || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (KeyCommand *command = commandOf(w))
        return new CommandAccessible(w, command->role);
    if (auto *mark = riderOf<RoleMark>(w))
        return new QAccessibleWidget(w, mark->role);
    if (auto *slider = qobject_cast<SliderPic *>(w))
        return new SliderAccessible(slider);
    // The whole credits are its description.
    if (qobject_cast<CreditsRoll *>(w))
        return new QAccessibleWidget(w, QAccessible::StaticText);
    return nullptr;
}

// An interface made before the control became what it is now (a label's text
// change asks for one) is dropped, so that the next question makes the right one.
template<typename Wanted>
void renewInterface(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (iface && !dynamic_cast<Wanted *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void installControlAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(controlAccessible);
}

void makeKeyCommand(QWidget *control, const QString &name, std::function<void()> press, QAccessible::Role role)
{
    installControlAccessibility();
    if (KeyCommand *old = commandOf(control))
        delete old;
    new KeyCommand(control, std::move(press), role);
    renewInterface<CommandAccessible>(control);
    control->setFocusPolicy(Qt::StrongFocus);
    control->setAccessibleName(name);
}

void makeKeyCommand(ClickLabel *label, const QString &name, QAccessible::Role role)
{
    makeKeyCommand(label, name, [label] { emit label->clicked(); }, role);
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    installControlAccessibility();
    delete riderOf<RoleMark>(widget);
    new RoleMark(widget, role);
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget); iface && iface->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

bool pressKeyCommand(QWidget *control)
{
    KeyCommand *command = commandOf(control);
    if (!command || !control->isVisible() || !control->isEnabled())
        return false;
    // The press may take the control away: keep the function until it ends.
    const std::function<void()> press = command->press;
    press();
    return true;
}

} // namespace orv
