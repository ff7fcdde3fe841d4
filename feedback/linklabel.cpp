/*
 * Makes a clickable label behave as a link for keyboard and screen-reader users. An accessibility
 * factory, installed by the constructor, gives each LinkLabel an interface with the Link role.
 * That interface's press action, and Enter, Return or Space, all go through activate, which emits
 * clicked only while the label is visible and enabled.
 */
#include "linklabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

namespace orv {
namespace {

class LinkLabelAccessible : public QAccessibleWidget
{
public:
    explicit LinkLabelAccessible(LinkLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // An empty accessible name falls back to the label's visible text.
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<const QLabel *>(widget())->text();
        return s;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<LinkLabel *>(widget())->activate();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *linkLabelFactory(const QString &className, QObject *object)
{
    // Matches only the exact class name. Any other object gets nullptr, so Qt goes on to its other
    // factories.
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new LinkLabelAccessible(static_cast<LinkLabel *>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget *parent) : ClickLabel(parent)
{
    // The static initialiser installs the factory once per process, when the first LinkLabel is
    // built.
    static const bool installed = [] {
        QAccessible::installFactory(linkLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::activate()
{
    if (isVisible() && isEnabled())
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    // The keypad is the only modifier allowed, so Shift+Space or Ctrl+Enter pass on to ClickLabel.
    const bool plain = !(event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier));
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        event->accept();
        activate();
        return;
    }
    ClickLabel::keyPressEvent(event);
}

} // namespace orv
