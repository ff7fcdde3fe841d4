/*
 * Builds the mode chooser dialog. It has a banner whose colour is darkened for white text, a
 * painted icon, an explanation label, and two lists kept row for row: List1 shows the lines and
 * the hidden List2 holds each line's mode number or keep text. fill lays out the table's modes,
 * then the scaled full-screen lines, then the window line, and records what each row means in
 * m_lines. The row queries read m_lines back. Quit, Escape and closing the window all go through
 * quitOrCancel, which only emits a signal and leaves the dialog open.
 */
#include "changeresdialog.h"

#include "displaymodetable.h"
#include "displayway.h"
#include "fonts.h"
#include "geometry.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <vector>
#include <cmath>

namespace orv {

// Shown from construction; showChangedDevice swaps in ChangedDeviceText.
const char *const ChangeResDialog::IntroText =
    "The list below contains a list of acepted display modes your display adapter and monitor can support.  "
    "Orvanta will remember these settings, and will also change you current display depth back after Orvanta "
    "has completed operation.";
const char *const ChangeResDialog::ChangedDeviceText =
    "Orvanta has detected that you changed your display device.  Please select a screen resolution that can be "
    "displayed from your device.";

namespace {

// A sheet of paper with a tick on it and a pencil across its corner, drawn
// in a 32 × 32 box at whatever resolution the painter has.
void paintSheetIcon(QPainter &p)
{
    // Coordinates ending in .5 put the 1-pixel pen on pixel centres, so the sheet's outline stays
    // crisp at one device pixel per pixel.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(5.5, 2.5);
    sheet.lineTo(19.5, 2.5);
    sheet.lineTo(25.5, 8.5);
    sheet.lineTo(25.5, 29.5);
    sheet.lineTo(5.5, 29.5);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawLine(QPointF(19.5, 2.5), QPointF(19.5, 8.5));
    p.drawLine(QPointF(19.5, 8.5), QPointF(25.5, 8.5));
    p.setPen(QPen(QColor(0, 140, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(9, 17), QPointF(13, 22), QPointF(21, 11)}));
    // The pencil is drawn around its own origin: its body runs from y -9 to 4 and its point
    // reaches y 9, turned 45 degrees about (24, 22).
    p.translate(24, 22);
    p.rotate(45);
    p.setPen(QPen(QColor(90, 60, 0), 1));
    p.setBrush(QColor(240, 190, 40));
    p.drawRect(QRectF(-2.5, -9, 5, 13));
    p.setBrush(QColor(250, 220, 170));
    p.drawPolygon(QPolygonF({QPointF(-2.5, 4), QPointF(2.5, 4), QPointF(0, 9)}));
}

// Image1: the icon painted at each showing, so that it is as sharp on a
// screen of two device pixels per pixel as on one.
class SheetIcon : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintSheetIcon(p);
    }
};

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
qreal luminance(const QColor &c)
{
    // Each sRGB channel is linearised and weighted by its share of perceived brightness. Black
    // gives 0 and white gives 1.
    const auto linear = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// This is the contrast ratio against white, whose luminance is 1: (1 + 0.05) / (L + 0.05). Black
// gives 21 and white gives 1.
qreal contrastWithWhite(const QColor &c) { return 1.05 / (luminance(c) + 0.05); }

// The banner's white text needs a dark ground. Desktop palettes often give
// a light workspace colour: keep its hue, darkened until white reads well.
QColor bannerColour(QColor workspace)
{
    constexpr qreal Readable = 4.5;
    // Each pass lowers the lightness by 0.02 and keeps hue and saturation. The loop always ends,
    // because at lightness 0 the colour is black, with a contrast of 21.
    while (contrastWithWhite(workspace) < Readable)
        workspace = QColor::fromHslF(workspace.hslHueF(), workspace.hslSaturationF(),
                                     std::max(0.0, workspace.lightnessF() - 0.02));
    return workspace;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

} // namespace

ChangeResDialog::ChangeResDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmChangeRes"));
    setWindowTitle(QStringLiteral("Change Screen Resolution/Depth"));
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(px(5250), px(3465));

    auto *banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setGeometry(pxRect(0, 0, 5295, 495));
    banner->setAutoFillBackground(true);
    QPalette bp = banner->palette();
    // The colour from colorFromStored is darkened by bannerColour until white text on it reaches a
    // contrast of 4.5.
    bp.setColor(QPalette::Window, bannerColour(colorFromStored(0x8000000C)));
    bp.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(bp);
    QLabel *title = label(banner, "Label2", QStringLiteral("Screen Resolution"), pxRect(120, 0, 5000, 255));
    title->setFont(pointFont(QStringLiteral("Tahoma"), 8.25, true));
    label(banner, "Label3", QStringLiteral("Please select a screen resolution"), pxRect(120, 240, 5000, 255));

    auto *icon = new SheetIcon(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setGeometry(pxRect(120, 720, 480, 480));

    Label1 = label(this, "Label1", QString::fromLatin1(IntroText), pxRect(720, 600, 4455, 855));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(pxRect(120, 1440, 5055, 1425));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    // List2 is never shown; it shares List1's geometry and only carries one value per List1 row.
    List2->setGeometry(List1->geometry());
    List2->hide();
    // List2 holds the mode number of each line of List1.
    connect(List1, &QListWidget::currentRowChanged, List2, [this](int row) { List2->setCurrentRow(row); });

    auto *go = new QPushButton(QStringLiteral("&Continue..."), this);
    go->setObjectName(QStringLiteral("Command1"));
    go->setGeometry(pxRect(1200, 3000, 1335, 375));
    go->setDefault(true);
    m_quit = new QPushButton(QStringLiteral("&Quit"), this);
    m_quit->setObjectName(QStringLiteral("Command2"));
    m_quit->setGeometry(pxRect(2760, 3000, 1335, 375));
    connect(go, &QPushButton::clicked, this, &ChangeResDialog::continueRequested);
    connect(m_quit, &QPushButton::clicked, this, &ChangeResDialog::quitOrCancel);
}

void ChangeResDialog::fill(const DisplayModeTable &table, const std::vector<Monitor> &monitors, int selectedRow)
{
    List1->clear();
    List2->clear();
    // m_lines gets one RealMode entry per table line, so its indices match List1's rows. The keep
    // lines are appended after these.
    m_lines.assign(size_t(table.lines.size()), Line{DisplayWay::RealMode, QString()});
    List1->addItems(table.lines);
    List2->addItems(table.modeNumbers);
    // Example: with 3 modes and 2 monitors, rows 0 to 2 are modes, rows 3 and 4 are the scaled
    // lines and row 5 is the window. With one monitor or none there is a single scaled line, whose
    // monitor name is empty when there are no monitors.
    if (monitors.size() > 1) {
        for (const Monitor &m : monitors) {
            List1->addItem(tr("Keep the current display (scaled full screen) on %1 — %2 × %3")
                               .arg(m.name)
                               .arg(m.pixels.width())
                               .arg(m.pixels.height()));
            m_lines.push_back({DisplayWay::ScaledFullScreen, m.name});
        }
    } else {
        List1->addItem(QString::fromLatin1(displayway::ScaledLine));
        m_lines.push_back({DisplayWay::ScaledFullScreen, monitors.empty() ? QString() : monitors.front().name});
    }
    List1->addItem(QString::fromLatin1(displayway::WindowLine));
    m_lines.push_back({DisplayWay::Window, QString()});
    // Starting at the count of mode numbers gives List2 one keep text for each appended line, so
    // List2 stays row for row with List1.
    for (size_t i = size_t(table.modeNumbers.size()); i < m_lines.size(); ++i)
        List2->addItem(keepText(m_lines[i].way));
    // Both rows are set here, because the currentRowChanged link moves List2 only when List1's row
    // actually changes.
    List1->setCurrentRow(selectedRow);
    List2->setCurrentRow(selectedRow);
}

DisplayWay ChangeResDialog::wayOfRow(int row) const
{
    // Rows out of range, -1 included, count as RealMode.
    return row >= 0 && size_t(row) < m_lines.size() ? m_lines[size_t(row)].way : DisplayWay::RealMode;
}

QString ChangeResDialog::monitorOfRow(int row) const
{
    return row >= 0 && size_t(row) < m_lines.size() ? m_lines[size_t(row)].monitor : QString();
}

int ChangeResDialog::scaledRow(const QString &monitor) const
{
    // Returns the first scaled row when no line names the monitor. After fill there is always at
    // least one scaled line, so -1 can come only before any fill.
    int first = -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].way != DisplayWay::ScaledFullScreen)
            continue;
        if (m_lines[i].monitor == monitor)
            return int(i);
        if (first < 0)
            first = int(i);
    }
    return first;
}

// The window line is always appended last by fill. Before any fill m_lines is empty and this gives
// -1.
int ChangeResDialog::windowRow() const { return int(m_lines.size()) - 1; }

int ChangeResDialog::selectedRow() const
{
    // The current row can be set with nothing selected, so the choice is read from the selected
    // items instead.
    const QList<QListWidgetItem *> chosen = List1->selectedItems();
    return chosen.isEmpty() ? -1 : List1->row(chosen.front());
}

void ChangeResDialog::showChangedDevice() { Label1->setText(QString::fromLatin1(ChangedDeviceText)); }

void ChangeResDialog::setCancelsOnly(bool cancels)
{
    m_cancelsOnly = cancels;
    // The same button is reused; quitOrCancel reads m_cancelsOnly to pick the signal.
    m_quit->setText(cancels ? QStringLiteral("&Cancel") : QStringLiteral("&Quit"));
}

void ChangeResDialog::quitOrCancel()
{
    if (m_cancelsOnly)
        emit cancelRequested();
    else
        emit quitRequested();
}

// Escape would normally hide the dialog; here it only emits a signal, and the dialog stays open
// for its owner to act.
void ChangeResDialog::reject() { quitOrCancel(); }

void ChangeResDialog::closeEvent(QCloseEvent *event)
{
    // The window has no close box; a close from outside counts as Quit.
    event->ignore();
    // A close event arriving while the dialog is hidden emits nothing.
    if (isVisible())
        quitOrCancel();
}

} // namespace orv
