/*
 * Gives the game screen's widgets their screen-reader interfaces and implements those widgets.
 * Every widget constructor here calls installGameAccessibility, directly or through its base
 * class, so Qt's factory is installed before any interface is requested; the factory then picks an
 * interface class by the widget's class name. When a widget's state changes (chosen answer, ladder
 * level, poll result, clock announcement), it builds a QAccessibleEvent and passes it to
 * raiseAccessEvent, which shows it to the observer and then to Qt. The painting code draws stored
 * images, or a drawn plate when no skin picture is set.
 */
#include "gamewidgets.h"

#include "audiencepoll.h"
#include "moneyladder.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <array>

namespace orv {

namespace {

// ---------------------------------------------------------------- accessibility

class CommandLabelAccessible : public QAccessibleWidget
{
public:
    // The base is built as a Button, but role() is asked again on every query, so a later
    // setLink(true) makes the control a Link without a new interface.
    explicit CommandLabelAccessible(CommandLabel *label) : QAccessibleWidget(label, QAccessible::Button) {}
    CommandLabel *label() const { return static_cast<CommandLabel *>(widget()); }

    QAccessible::Role role() const override { return label()->isLink() ? QAccessible::Link : QAccessible::Button; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return label()->spokenName();
        return QAccessibleWidget::text(t);
    }
    // Only answers (labels with a letter) are checkable; checked mirrors isChosen, and setChosen
    // raises the matching state-change event.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (!label()->letter().isEmpty()) {
            s.checkable = true;
            s.checked = label()->isChosen();
        }
        return s;
    }
    // Press is listed first, and only while the label is enabled; doAction still goes through
    // activate, which checks isEnabled again.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (label()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            label()->activate();
        else
            QAccessibleWidget::doAction(name);
    }
};

class ClockLabelAccessible : public QAccessibleWidget
{
public:
    explicit ClockLabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    // The name comes from the base class (the label's accessible name), while the description and
    // value give the current count.
    QString text(QAccessible::Text t) const override
    {
        // The name stays; the count changes without telling anyone.
        if (t == QAccessible::Description || t == QAccessible::Value)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

class MessagePanelAccessible : public QAccessibleWidget
{
public:
    explicit MessagePanelAccessible(MessagePanel *panel) : QAccessibleWidget(panel, QAccessible::Pane) {}
    // Read on every query, so setAlert takes effect on an interface that already exists.
    QAccessible::Role role() const override
    {
        return static_cast<MessagePanel *>(widget())->isAlert() ? QAccessible::AlertMessage : QAccessible::Pane;
    }
};

class PollBarAccessible : public QAccessibleWidget
{
public:
    explicit PollBarAccessible(PollBarBox *bar) : QAccessibleWidget(bar, QAccessible::StaticText) {}
    // The name is the bar's spoken text, for example "A: 45 percent", or the letter alone before a
    // poll.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<PollBarBox *>(widget())->spokenText();
        return QAccessibleWidget::text(t);
    }
};

// One amount of the ladder: no widget of its own, a row of the picture.
class LadderItemAccessible : public QAccessibleInterface
{
public:
    // level runs from 1 to MoneyLadder::Levels; the box is held by QPointer, so every method below
    // degrades to empty once the ladder is deleted.
    LadderItemAccessible(LadderBox *box, int level) : m_box(box), m_level(level) {}

    bool isValid() const override { return !m_box.isNull(); }
    // A row has no QObject of its own, so it returns null here and is found only through its list
    // parent.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QAccessibleInterface *p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return m_box ? QAccessible::queryAccessibleInterface(m_box.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? MoneyLadder::amount(m_level) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    // If Levels is 15 and the box is 300 high, rowHeight is 20; level 15 is row 0 at y 0 and level
    // 1 is row 14 at y 280. Integer division leaves any remainder pixels at the bottom, outside
    // every row.
    QRect rect() const override
    {
        if (!m_box)
            return QRect();
        // Row 0 at the top holds the highest level.
        const int rowHeight = m_box->height() / MoneyLadder::Levels;
        const int row = MoneyLadder::Levels - m_level;
        return QRect(m_box->mapToGlobal(QPoint(0, row * rowHeight)), QSize(m_box->width(), rowHeight));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    // A row is selected when the box's current level equals its own, so only one row (or none, at
    // level 0) is selected.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_box)
            return s;
        s.invisible = !m_box->isVisible();
        s.selectable = true;
        s.selected = m_box->level() == m_level;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<LadderBox> m_box;
    int m_level;
};

class LadderAccessible : public QAccessibleWidget
{
public:
    // Item i holds level Levels - i, so child 0 is the top amount, which matches the row order
    // used by rect and LadderBox::setLevel.
    explicit LadderAccessible(LadderBox *box) : QAccessibleWidget(box, QAccessible::List)
    {
        // The cache owns the rows once registered; this interface removes
        // them when it goes with its ladder.
        for (int i = 0; i < MoneyLadder::Levels; ++i) {
            m_items[i] = new LadderItemAccessible(box, MoneyLadder::Levels - i);
            m_ids[i] = QAccessible::registerAccessibleInterface(m_items[i]);
        }
    }
    // Rows are removed by id because the cache owns them; deleting the pointers directly would
    // leave dangling cache entries.
    ~LadderAccessible() override
    {
        for (QAccessible::Id id : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return MoneyLadder::Levels; }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < MoneyLadder::Levels ? m_items[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < MoneyLadder::Levels; ++i)
            if (m_items[i] == child)
                return i;
        return -1;
    }
    // x and y are screen coordinates, the same space as each row's rect, which is mapped to
    // global.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QAccessibleInterface *item : m_items)
            if (item->rect().contains(x, y))
                return item;
        return nullptr;
    }
private:
    std::array<QAccessibleInterface *, MoneyLadder::Levels> m_items{};
    std::array<QAccessible::Id, MoneyLadder::Levels> m_ids{};
};

class RuleLineAccessible : public QAccessibleWidget
{
public:
    explicit RuleLineAccessible(QWidget *line) : QAccessibleWidget(line, QAccessible::Separator) {}
};

// The names carry the namespace, as the meta-object reports them. Any other class returns null, so
// Qt's own interfaces apply; PictureBox gets a plain widget interface with the Graphic role.
QAccessibleInterface *gameAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("orv::CommandLabel"))
        return new CommandLabelAccessible(static_cast<CommandLabel *>(object));
    if (className == QLatin1String("orv::ClockLabel"))
        return new ClockLabelAccessible(static_cast<QLabel *>(object));
    if (className == QLatin1String("orv::MessagePanel"))
        return new MessagePanelAccessible(static_cast<MessagePanel *>(object));
    if (className == QLatin1String("orv::PollBarBox"))
        return new PollBarAccessible(static_cast<PollBarBox *>(object));
    if (className == QLatin1String("orv::LadderBox"))
        return new LadderAccessible(static_cast<LadderBox *>(object));
    if (className == QLatin1String("orv::RuleLine"))
        return new RuleLineAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("orv::PictureBox"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

// Only one observer is held; a new setAccessEventObserver call replaces it, and null turns it off.
AccessEventObserver g_observer = nullptr;

void installGameAccessibility()
{
    // The static initializer runs once, so the factory is installed a single time however many
    // widgets are built.
    static const bool installed = [] {
        QAccessible::installFactory(gameAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// A deep blue plate with a thin gold rim.
void paintMessagePlate(QPainter &p, const QRect &panel)
{
    // save and restore keep the antialiasing, pen and brush from leaking into the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The 1.5 inset keeps the 1.5-wide rim stroke inside the widget, so it is not clipped at the
    // edges.
    const QRectF r = QRectF(panel).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(22, 30, 84, 235));
    fill.setColorAt(1, QColor(6, 8, 34, 235));
    p.setPen(QPen(QColor(255, 166, 48), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(r, 10, 10);
    // A faint white inner line, 3 pixels inside the gold rim.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
    p.restore();
}

} // namespace

// ---------------------------------------------------------------- events

void setAccessEventObserver(AccessEventObserver observer) { g_observer = observer; }

// The observer sees the event first, then Qt receives it whether or not the observer is set.
void raiseAccessEvent(QAccessibleEvent *event)
{
    if (g_observer)
        g_observer(event);
    QAccessible::updateAccessibility(event);
}

// Lets callers such as LadderBox::setLevel skip building interfaces and events when nobody
// listens.
bool accessEventsWanted() { return g_observer || QAccessible::isActive(); }

// ---------------------------------------------------------------- labels

ShrinkLabel::ShrinkLabel(QWidget *parent) : ClickLabel(parent) { installGameAccessibility(); }

// The base is the font at this call; fit shrinks copies of it and never changes m_base.
void ShrinkLabel::setFitting(bool multiLine)
{
    m_base = font();
    m_fitting = true;
    m_multiLine = multiLine;
    fit();
}

// Steps down from the base size by 0.5 point until the text fits: a 12-point base whose text fits
// only at 10.5 tries 12, 11.5, 11 and 10.5. Below MinimumPoints it settles on the minimum and
// turns wrapping on, even for one-line labels.
void ShrinkLabel::fit()
{
    if (!m_fitting)
        return;
    const QRect box = contentsRect();
    const QString t = text();
    QFont f = m_base;
    bool wrap = m_multiLine;
    for (qreal points = m_base.pointSizeF();; points -= 0.5) {
        if (points < MinimumPoints) {
            f.setPointSizeF(MinimumPoints);
            wrap = true;
            break;
        }
        f.setPointSizeF(points);
        const QFontMetricsF metrics(f);
        // Multi-line text is measured wrapped at the box width with an unbounded height and
        // compared with the box height; one-line text compares its advance with the width.
        const bool fits = m_multiLine
            ? metrics.boundingRect(QRectF(0, 0, box.width(), 1e6), int(alignment()) | Qt::TextWordWrap, t).height()
                  <= box.height()
            : metrics.horizontalAdvance(t) <= box.width();
        if (fits)
            break;
    }
    // Setting font or wrap only when they differ avoids needless relayouts, which would resize the
    // label and run fit again.
    if (font() != f)
        setFont(f);
    if (wordWrap() != wrap)
        setWordWrap(wrap);
}

// A new size changes the box the text must fit, so the font is chosen again.
void ShrinkLabel::resizeEvent(QResizeEvent *event)
{
    ClickLabel::resizeEvent(event);
    fit();
}

// StrongFocus lets both Tab and a click give the label focus, which keyPressEvent needs.
CommandLabel::CommandLabel(QWidget *parent) : ShrinkLabel(parent) { setFocusPolicy(Qt::StrongFocus); }

// The event is raised only on a real change, with just the checked flag marked as changed.
void CommandLabel::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    raiseAccessEvent(&event);
}

// With letter "A" and text "Paris" this gives "A: Paris"; a plain command uses its accessible name
// if it has one, else its text.
QString CommandLabel::spokenName() const
{
    if (!m_letter.isEmpty())
        return tr("%1: %2").arg(m_letter, text());
    return accessibleName().isEmpty() ? text() : accessibleName();
}

// Disabled labels ignore Enter, Space and the accessible Press alike.
void CommandLabel::activate()
{
    if (isEnabled())
        emit clicked();
}

void CommandLabel::keyPressEvent(QKeyEvent *event)
{
    const int k = event->key();
    // Auto-repeats are ignored, so holding the key clicks once; every other key goes to the base
    // class.
    if (!event->isAutoRepeat() && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
        event->accept();
        activate();
        return;
    }
    ShrinkLabel::keyPressEvent(event);
}

ClockLabel::ClockLabel(QWidget *parent) : ClickLabel(parent) { installGameAccessibility(); }

// DescriptionChanged first updates the count a screen reader holds; the Alert then makes it speak.
void ClockLabel::announce()
{
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    raiseAccessEvent(&changed);
    QAccessibleEvent alert(this, QAccessible::Alert);
    raiseAccessEvent(&alert);
}

LadderBox::LadderBox(QWidget *parent) : UsrPicBox(parent) { installGameAccessibility(); }

// The level is stored even when nobody listens; events go only to the old and new rows.
void LadderBox::setLevel(int level)
{
    if (m_level == level)
        return;
    const int old = m_level;
    m_level = level;
    if (!accessEventsWanted())
        return;
    // Asked as any list: the interface may come wrapped by another factory
    // (the scaling host's), so it need not be the ladder's own class.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this);
    QAccessible::State changed;
    changed.selected = true;
    // Level l is child Levels - l, the same order LadderAccessible uses; level 0 (no row) fails
    // the range check and raises nothing.
    for (int l : {old, level})
        if (QAccessibleInterface *row = list && l >= 1 && l <= MoneyLadder::Levels
                                            ? list->child(MoneyLadder::Levels - l) : nullptr) {
            QAccessibleStateChangeEvent event(row, changed);
            raiseAccessEvent(&event);
        }
}

RuleLine::RuleLine(QWidget *parent) : QWidget(parent) { installGameAccessibility(); }

// ---------------------------------------------------------------- panels

MessagePanel::MessagePanel(QWidget *parent)
    : QFrame(parent)
{
    installGameAccessibility();
    // Tracking makes move events arrive without a button held, so hover over the panel can be
    // seen.
    setMouseTracking(true);
}

void MessagePanel::setBackgroundPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

// A skin picture is drawn unscaled at the origin and wins over everything else; otherwise the
// plate is drawn unless the frame fills its own back colour.
void MessagePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.drawImage(0, 0, m_picture);
        return;
    }
    // A skin's back colour is filled by the frame itself (autoFillBackground).
    if (!autoFillBackground())
        paintMessagePlate(p, rect());
}

void MessagePanel::mouseMoveEvent(QMouseEvent *event)
{
    // Accepting keeps the move from propagating to the parent widget.
    event->accept();
    emit mouseMoved();
}

PollBarBox::PollBarBox(QWidget *parent)
    : QWidget(parent)
{
    installGameAccessibility();
}

QString PollBarBox::spokenText() const
{
    if (m_percent < 0)
        return m_letter;
    return tr("%1: %2 percent").arg(m_letter).arg(m_percent);
}

void PollBarBox::setBackgroundPicture(const QImage &picture)
{
    m_back = picture;
    update();
}

// Each call draws a fresh image at the widget's current size from its font, palette, skin picture
// and pen choices, then raises NameChanged so the new spoken text is read.
void PollBarBox::drawBar(int percent)
{
    m_percent = percent;
    m_image = QImage(size(), QImage::Format_RGB32);
    PollBarStyle style;
    style.font = font();
    style.foreColor = palette().color(QPalette::WindowText);
    style.backColor = palette().color(QPalette::Window);
    style.backPicture = m_back;
    style.outlinePen = m_outlinePen;
    style.lineFill = m_lineFill;
    DrawPollBar(m_image, percent, style);
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    raiseAccessEvent(&event);
}

// The drawn bar comes first, then the skin picture, then the plain window colour.
void PollBarBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_image.isNull())
        p.drawImage(0, 0, m_image);
    else if (!m_back.isNull())
        p.drawImage(0, 0, m_back);
    else
        p.fillRect(rect(), palette().color(QPalette::Window));
}

PictureBox::PictureBox(Painter painter, bool sizeToPicture, QWidget *parent)
    : QWidget(parent), m_painter(painter), m_sizeToPicture(sizeToPicture)
{
    installGameAccessibility();
    // A parent-painted box lets the mouse pass through to the controls under it.
    if (painter == Painter::Parent)
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (m_sizeToPicture && !picture.isNull())
        resize(picture.size());
    // A parent-painted picture is drawn by the parent, so the parent has to repaint for the change
    // to show.
    if (m_painter == Painter::Parent && parentWidget())
        parentWidget()->update();
    else
        update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_painter == Painter::Parent || m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

} // namespace orv
