// The menu bar, the options, about and quit screens of the main window, the
// navigation between the screens and the hover highlights.
#include "mainwindow.h"

#include "clicklabel.h"
#include "commandaccess.h"
#include "creditsroll.h"
#include "displaymodecontrol.h"
#include "fitlabel.h"
#include "fonts.h"
#include "gamepanel.h"
#include "geometry.h"
#include "hoverrules.h"
#include "kioskmode.h"
#include "messagebox.h"
#include "opendialog.h"
#include "pixmaplater.h"
#include "qsetmirror.h"
#include "qsetpanel.h"
#include "sdlsoundcues.h"
#include "settingsstore.h"
#include "skinapplier.h"
#include "volume.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

namespace orv {

namespace {

// Orange is the accent colour: option headings, the hovered quit answer, hovered commands and
// editor entries, and the maker's K.
const QColor Orange = colorFromStored(33023);
// Through darkGreyBox this is the ground of the combo boxes, the skin box, and the Browse and
// Change Display labels.
const QColor DarkGrey = colorFromStored(4210752);
// Any marker but "ORVA" says the quit panel lies over another screen.
const QString FromGame = QStringLiteral("ORVA");
// showQuitPanel writes FromGame or FromOther into the hidden fromwho label. quitNo returns to the
// game screen only when it reads FromGame.
const QString FromOther = QStringLiteral("otherscreen");

// Hover writes happen only on a change, so moving the mouse repaints nothing.
void setShown(QWidget *w, bool shown)
{
    // isHidden() is the widget's own flag, so when it equals shown a change is due. For example, a
    // hidden widget with shown true gives true == true and is shown.
    if (w && w->isHidden() == shown)
        w->setVisible(shown);
}

void setBack(QWidget *w, const QColor &colour)
{
    // The write is skipped only when the widget already fills with this colour. autoFillBackground
    // must be on, or the Window colour is never painted.
    if (!w || (w->autoFillBackground() && w->palette().color(QPalette::Window) == colour))
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget *w, const QColor &colour)
{
    // Only the text colour is touched, and a colour that already matches writes nothing.
    if (!w || w->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

QWidget *blackBox(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    // Black ground and white text go into the palette, which Qt passes to any child widget that
    // sets no colours of its own.
    setBack(w, Qt::black);
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
    return w;
}

void whiteLine(QWidget *parent, const QString &name, const QRect &geometry)
{
    QWidget *line = blackBox(parent, name, geometry);
    setBack(line, Qt::white);
    // A one-pixel white strip that ignores the mouse, so hovers and clicks reach the tabs beneath
    // it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

FitLabel *label(QWidget *parent, const QString &name, const QString &text, const QPoint &twips,
                const QFont &font = QFont(), const QColor &colour = Qt::white)
{
    auto *l = new FitLabel(text, parent);
    l->setObjectName(name);
    // Only a non-default font is set; otherwise the label keeps the font it inherits. The label is
    // only moved here, and its size is left to FitLabel.
    if (font != QFont())
        l->setFont(font);
    setTextColour(l, colour);
    l->move(px(twips.x()), px(twips.y()));
    return l;
}

QFont trebuchet(qreal points, bool bold = false) { return pointFont(QStringLiteral("Trebuchet MS"), points, bold); }

void darkGreyBox(QWidget *w)
{
    QPalette pal = w->palette();
    // All three ground roles and all three text roles are set, so one call works for combo boxes,
    // line edits and labels alike.
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        pal.setColor(role, DarkGrey);
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        pal.setColor(role, Qt::white);
    w->setPalette(pal);
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    // The rectangle is given in twips and converted through pxRect.
    c->setGeometry(pxRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QPalette pal = c->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    c->setPalette(pal);
    return c;
}

// The quit panel's picture: grey arcs and spokes on black.
QPixmap arcsPicture(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size.width() * 0.5, size.height() * 0.5);
    const qreal r = std::min(size.width(), size.height()) * 0.48;
    // Twenty-four spokes, 15 degrees apart, go round the full circle. Each starts at 18% of the
    // radius, leaving the middle clear, and the pens alternate between 2 and 1 pixels.
    for (int i = 0; i < 24; ++i) {
        QLineF spoke(c, c + QPointF(r, 0));
        spoke.setAngle(i * 15.0);
        spoke.setP1(spoke.pointAt(0.18));
        p.setPen(QPen(QColor(40, 40, 40), i % 2 ? 1 : 2));
        p.drawLine(spoke);
    }
    for (int k = 1; k <= 6; ++k) {
        // Six rings at radii r/6 up to r, getting lighter from grey 54 to grey 99 as they grow;
        // the outermost has a 3-pixel pen.
        const qreal rr = r * k / 6.0;
        const int grey = 45 + k * 9;
        p.setPen(QPen(QColor(grey, grey, grey), k == 6 ? 3 : 1.5));
        const QRectF box(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr);
        // QPainter arc angles are in sixteenths of a degree. Ring 1 draws from 40 degrees over 162
        // and from 240 over 98. Ring 6 draws from 240 over 222 and from 440 (that is, 80) over
        // 138.
        p.drawArc(box, (k * 40) * 16, (150 + k * 12) * 16);
        p.drawArc(box, (k * 40 + 200) * 16, (90 + k * 8) * 16);
    }
    return pm;
}

// The maker's sign under the credits: a ringed K.
QPixmap makerSign(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    // The ring is inset by 3 pixels so the 2-pixel pen is not cut off at the pixmap's edge.
    p.drawEllipse(QRectF(pm.rect()).adjusted(3, 3, -3, -3));
    QFont f(QStringLiteral("Trebuchet MS"));
    // The K is half as tall as the sign and centred in it.
    f.setPixelSize(size.height() / 2);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Orange);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return pm;
}

} // namespace

// ---------------------------------------------------------------- building

void MainWindow::buildOptionsScreen()
{
    // The options screen starts hidden; showOptionsScreen shows it, and escapeScreen leaves it for
    // the game screen.
    m_famOpt = blackBox(this, QStringLiteral("famOpt"), pxRect(120, 360, 11535, 8535));
    m_famOpt->hide();
    QWidget *o = m_famOpt;
    auto *title = label(o, QStringLiteral("Label17(0)"), QStringLiteral("Orvanta 2001"), {240, 120}, trebuchet(15.75));
    // A fixed box of 5655 by 375 twips, whatever size the text measures.
    title->setSizeRule([](const QSize &) { return QSize(px(5655), px(375)); });
    label(o, QStringLiteral("Label18(0)"), QStringLiteral("Program Options:"), {480, 480}, trebuchet(8.25, true),
          Orange);
    label(o, QStringLiteral("Label44"), QStringLiteral("Question Set:"), {840, 840});
    m_qsetalt = new QComboBox(o);
    m_qsetalt->setObjectName(QStringLiteral("qsetalt"));
    m_qsetalt->setGeometry(pxRect(2040, 800, 2265, 315));
    darkGreyBox(m_qsetalt);
    m_qsetalt->setAccessibleName(tr("Question set to play"));
    // The mirror is a child of the combo box, and showOptionsScreen refills it from the library on
    // every opening.
    m_mirror = new QSetMirror(m_qsetalt, m_library);

    m_check1 = checkBox(o, "Check1", QStringLiteral("Use Sounds"), {840, 1200, 3015, 270});
    // The volume control works on the sound cues held in m_sounds.
    m_volume = new Volume(m_sounds.get(), o);
    m_volume->setObjectName(QStringLiteral("Volume1"));
    m_volume->setGeometry(pxRect(1320, 1560, 3615, 735));
    // The sliders are found by name inside the control; a missing one just gets no accessible
    // name.
    if (auto *slider = m_volume->findChild<QWidget *>(QStringLiteral("sldVolume")))
        slider->setAccessibleName(tr("Volume"));
    if (auto *slider = m_volume->findChild<QWidget *>(QStringLiteral("sldBal")))
        slider->setAccessibleName(tr("Balance"));
    m_check2 = checkBox(o, "Check2", QStringLiteral("Show score record"), {840, 2160, 3015, 270});
    m_check2->setToolTip(QStringLiteral("Shows the score record when the question set is completed"));
    m_chkRandom = checkBox(o, "chkRandom", QStringLiteral("Randomize Questions"), {840, 2520, 3015, 270});
    m_chkRandom->setToolTip(QStringLiteral("Randomly selects questions from all availible question sets"));
    // Beside the question options, so that Tab reaches it after them; the
    // item data, not the text, says which way was chosen.
    auto *timeLabel = label(o, QStringLiteral("lblTime"), tr("Time for each question:"), {4320, 2520});
    m_cboTime = new QComboBox(o);
    m_cboTime->setObjectName(QStringLiteral("cboTime"));
    // Each entry's data is a TimeFactor stored as int; both the handler below and showOptions go
    // by that data.
    m_cboTime->addItem(tr("As the question set says"), int(TimeFactor::Set));
    m_cboTime->addItem(tr("Twice as long"), int(TimeFactor::Double));
    m_cboTime->addItem(tr("No time limit"), int(TimeFactor::None));
    m_cboTime->setGeometry(pxRect(6480, 2480, 2895, 315));
    // Not the wheel: scrolling the screen must not change the time by chance.
    m_cboTime->setFocusPolicy(Qt::StrongFocus);
    // The label's text is also the accessible name, and the label is the buddy for its mnemonic.
    m_cboTime->setAccessibleName(timeLabel->text());
    timeLabel->setBuddy(m_cboTime);
    darkGreyBox(m_cboTime);

    // The skin controls join m_kioskHidden, as do the display and language controls further down.
    m_kioskHidden << label(o, QStringLiteral("Label33"), QStringLiteral("Skins:"), {480, 3000}, trebuchet(8.25, true),
                           Orange)
                  << label(o, QStringLiteral("Label34"), QStringLiteral("Choose a skin:"), {840, 3360});
    m_skinBox = new QLineEdit(o);
    m_skinBox->setObjectName(QStringLiteral("Skin"));
    m_skinBox->setGeometry(pxRect(2040, 3360, 2895, 285));
    m_skinBox->setFrame(false);
    darkGreyBox(m_skinBox);
    m_skinBox->setAccessibleName(tr("Skin file"));
    auto *browse = new ClickLabel(o);
    browse->setObjectName(QStringLiteral("Label35"));
    browse->setText(QStringLiteral(" Browse..."));
    browse->setGeometry(pxRect(5040, 3360, 975, 255));
    // Auto-fill lets the dark grey ground show behind the label's text.
    browse->setAutoFillBackground(true);
    browse->setCursor(Qt::PointingHandCursor);
    darkGreyBox(browse);
    // makeKeyCommand gives the label a name and a keyboard way to click it.
    makeKeyCommand(browse, tr("Browse for a skin file"));
    connect(browse, &ClickLabel::clicked, this, &MainWindow::browseSkin);
    m_kioskHidden << m_skinBox << browse;

    // Kiosk mode is another screen's; the button only stands here.
    auto *kiosk = new QPushButton(KioskLock::startCaption(), o);
    kiosk->setObjectName(QStringLiteral("startKiosk"));
    kiosk->setGeometry(pxRect(840, 3960, 1575, 375));

    // Which display the game uses, and the chooser to change it.
    label(o, QStringLiteral("lblDisplayHead"), QStringLiteral("Display:"), {480, 4560}, trebuchet(8.25, true),
          Orange);
    // Left empty here; showDisplayChoice fills it when the options screen opens.
    m_displayLine = label(o, QStringLiteral("lblDisplay"), QString(), {840, 4920});
    // Its designed box: the text comes after the screen first shows.
    m_displayLine->setSizeRule([](const QSize &) { return QSize(px(5175), px(255)); });
    auto *change = new ClickLabel(o);
    change->setObjectName(QStringLiteral("cmdDisplay"));
    change->setText(QStringLiteral(" Change Display..."));
    change->setGeometry(pxRect(840, 5280, 1575, 255));
    change->setAutoFillBackground(true);
    change->setCursor(Qt::PointingHandCursor);
    darkGreyBox(change);
    makeKeyCommand(change, tr("Change Display"));
    connect(change, &ClickLabel::clicked, this, [this] {
        // m_display may be absent, and then the label does nothing.
        if (m_display)
            m_display->openChooser();
    });
    m_displayKeys = label(o, QStringLiteral("lblDisplayKeys"),
                          QStringLiteral("F11 switches between a window and the full screen."), {840, 5640});
    m_kioskHidden << change << m_displayKeys;

    // The language of the three programs. Every screen is made in it at the
    // start, so a change waits for the next one; the screen says so.
    label(o, QStringLiteral("lblLanguageHead"), tr("Language:"), {480, 6120}, trebuchet(8.25, true), Orange);
    m_cboLanguage = new QComboBox(o);
    m_cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
    m_cboLanguage->addItem(tr("System"), QStringLiteral("System"));
    // Each language by its own name, as its speakers look for it.
    m_cboLanguage->addItem(QStringLiteral("English"), QStringLiteral("en"));
    m_cboLanguage->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    m_cboLanguage->addItem(QStringLiteral("Fran\u00e7ais"), QStringLiteral("fr"));
    m_cboLanguage->addItem(QStringLiteral("Espa\u00f1ol"), QStringLiteral("es"));
    // The stored code is trimmed and lower-cased before the lookup, so " DE " finds "de". An
    // unknown or missing value gives -1, which std::max turns into 0, System.
    const int stored = m_cboLanguage->findData(m_settings->read(keys::Options, keys::Language).trimmed().toLower());
    // This is set before the handler below is connected, so the starting selection writes nothing
    // to the settings.
    m_cboLanguage->setCurrentIndex(std::max(stored, 0));
    m_cboLanguage->setGeometry(pxRect(840, 6480, 2265, 315));
    m_cboLanguage->setFocusPolicy(Qt::StrongFocus);
    m_cboLanguage->setAccessibleName(tr("Language"));
    darkGreyBox(m_cboLanguage);
    auto *languageNote = label(o, QStringLiteral("lblLanguageNote"),
                               tr("A new language is used from the next start of Orvanta."), {3240, 6510});
    languageNote->setVisible(false);
    connect(m_cboLanguage, &QComboBox::currentIndexChanged, this, [this, languageNote](int index) {
        // Each change stores the chosen code at once. If the write fails, the note stays as it was
        // and an error is shown.
        if (!m_settings->write(keys::Options, keys::Language, m_cboLanguage->itemData(index).toString())) {
            showMessage(this, QMessageBox::Critical, QStringLiteral("Orvanta"),
                        tr("The language could not be stored in the settings."));
            return;
        }
        languageNote->setVisible(true);
    });
    m_kioskHidden << m_cboLanguage << languageNote;

    // Each control writes straight into m_options; showOptions does the reverse with the signals
    // blocked.
    connect(m_check1, &QCheckBox::toggled, this, &MainWindow::Check1Click);
    connect(m_check2, &QCheckBox::toggled, this, [this](bool on) { m_options.showScore = on; });
    connect(m_chkRandom, &QCheckBox::toggled, this, [this](bool on) { m_options.random = on; });
    connect(m_cboTime, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_options.time = TimeFactor(m_cboTime->itemData(index).toInt()); });
}

void MainWindow::buildMenuBar()
{
    // A 135-twip black strip at the very top, overlapped by the header, which starts 60 twips
    // down.
    m_picture1 = blackBox(this, QStringLiteral("Picture1"), QRect(0, 0, px(12000), px(135)));
    m_header = blackBox(this, QStringLiteral("famHeader"), QRect(0, px(60), px(12000), px(255)));
    // The header's white rule, one pixel high, drawn at MenuLineTwips.
    whiteLine(m_header, QStringLiteral("Line1"), QRect(0, px(MenuLineTwips), px(12000), 1));
    for (const MenuItemInfo &info : menuItems()) {
        // Each tab gets three stacked images at the same left edge. Only the Hover image takes the
        // hand cursor, and it starts hidden.
        for (MenuLook look : {MenuLook::Current, MenuLook::Selectable, MenuLook::Hover}) {
            auto *image = new ClickLabel(m_header);
            image->setObjectName(menuImageName(info.item, look));
            // Drawn when first shown: most tabs' other looks wait for a hover.
            image->setGeometry(QRect(QPoint(px(info.left), 0), menuTabSize(info.item, look)));
            setPixmapWhenShown(image, [item = info.item, look] { return QPixmap::fromImage(menuTabImage(item, look)); });
            if (look == MenuLook::Hover) {
                image->setCursor(Qt::PointingHandCursor);
                image->hide();
            }
            // m_menu is indexed by item and then by look; hoverOver walks it to switch the hover
            // images.
            m_menu[size_t(info.item)][size_t(look)] = image;
        }
    }
    // Kiosk mode lays these over the question set and quit tabs.
    m_qsetBlot = blackBox(m_header, QStringLiteral("topQsetBlot"), pxRect(1560, 0, 1575, 255));
    whiteLine(m_qsetBlot, QString(), QRect(0, px(MenuLineTwips), m_qsetBlot->width(), 1));
    m_qsetBlot->hide();
    m_quitBlot = blackBox(m_header, QStringLiteral("topQuitBlot"), pxRect(5280, 0, 855, 255));
    whiteLine(m_quitBlot, QString(), QRect(0, px(MenuLineTwips), m_quitBlot->width(), 1));
    m_quitBlot->hide();

    // The keyboard's way to the tabs: Alt with the underlined letter, or Tab
    // to the selectable picture and Enter; either only where a click could go.
    for (const MenuItemInfo &info : menuItems()) {
        const MenuItem item = info.item;
        const QString name = menuItemName(item);
        // The tooltip pairs the tab's name with its shortcut in the platform's own notation.
        const QString tip = tr("%1 (%2)").arg(name, menuItemKey(item).toString(QKeySequence::NativeText));
        // Both the keyboard command and the window shortcut go through openMenuItem, so they are
        // refused wherever that tab cannot be opened.
        makeKeyCommand(menuImage(item, MenuLook::Selectable), name, [this, item] { openMenuItem(item); },
                       QAccessible::PageTab);
        for (MenuLook look : {MenuLook::Selectable, MenuLook::Hover})
            menuImage(item, look)->setToolTip(tip);
        menuImage(item, MenuLook::Current)->setAccessibleName(tr("%1 (open)").arg(name));
        auto *key = new QShortcut(menuItemKey(item), this);
        connect(key, &QShortcut::activated, this, [this, item] { openMenuItem(item); });
    }

    // Only Hover images open screens, because a click lands on the hover image that hoverOver
    // showed over the selectable one.
    connect(menuImage(MenuItem::Game, MenuLook::Hover), &ClickLabel::clicked, this, &MainWindow::showGameScreen);
    connect(menuImage(MenuItem::QSet, MenuLook::Hover), &ClickLabel::clicked, this, &MainWindow::showQSetScreen);
    connect(menuImage(MenuItem::Options, MenuLook::Hover), &ClickLabel::clicked, this,
            &MainWindow::showOptionsScreen);
    connect(menuImage(MenuItem::About, MenuLook::Hover), &ClickLabel::clicked, this, &MainWindow::showAboutScreen);
    connect(menuImage(MenuItem::Quit, MenuLook::Hover), &ClickLabel::clicked, this, &MainWindow::showQuitPanel);
}

void MainWindow::buildAboutScreen()
{
    m_famAbout = blackBox(this, QStringLiteral("famAbout"), pxRect(120, 480, 11895, 8415));
    m_famAbout->hide();
    m_credits = new CreditsRoll(m_famAbout);
    m_credits->setGeometry(pxRect(0, 0, 11775, 8415));
    // The maker's sign lies over the credits, so that it can be clicked.
    auto *sign = new ClickLabel(m_famAbout);
    sign->setObjectName(QStringLiteral("Label36"));
    sign->setGeometry(pxRect(480, 480, 1095, 1095));
    setPixmapWhenShown(sign, [size = sign->size()] { return makerSign(size); });
    sign->setCursor(Qt::PointingHandCursor);
    // The tooltip shows the stored MakerHome link, the one openMakerHome opens.
    sign->setToolTip(readLink(*m_settings, keys::MakerHome));
    makeKeyCommand(sign, tr("Open the maker's home page"), QAccessible::Link);
    connect(sign, &ClickLabel::clicked, this, &MainWindow::openMakerHome);
}

void MainWindow::buildQuitPanel()
{
    m_famQ = blackBox(this, QStringLiteral("famQ"), pxRect(0, 480, 12015, 8535));
    m_famQ->hide();
    auto *picture = new QLabel(m_famQ);
    picture->setObjectName(QStringLiteral("Image5"));
    picture->setGeometry(pxRect(1560, 1200, 4425, 4335));
    // The size is taken once, at build time, and the picture is drawn at that size on the first
    // show.
    setPixmapWhenShown(picture, [size = picture->size()] { return arcsPicture(size); });
    auto *question = label(m_famQ, QStringLiteral("Label58"), QStringLiteral("Are you sure you want to quit?"),
                           {4560, 2040}, trebuchet(15.75));
    // At least as designed; wider where this system's face runs wider.
    question->setSizeRule([](const QSize &text) { return QSize(std::max(px(4575), text.width()), px(615)); });
    // Both answers share this look: bold 15.75-point Trebuchet, white text, a hand cursor and twip
    // geometry.
    const auto answer = [this](const char *name, const QString &text, const QRect &twips) {
        auto *l = new ClickLabel(m_famQ);
        l->setObjectName(QLatin1String(name));
        l->setText(text);
        l->setFont(trebuchet(15.75, true));
        l->setGeometry(pxRect(twips.x(), twips.y(), twips.width(), twips.height()));
        l->setCursor(Qt::PointingHandCursor);
        setTextColour(l, Qt::white);
        return l;
    };
    auto *yes = answer("Label59", QStringLiteral("Yes"), {5280, 2640, 2775, 405});
    auto *no = answer("Label60", QStringLiteral("No"), {5280, 3120, 2775, 495});
    m_label59 = yes;
    m_label60 = no;
    makeKeyCommand(yes, tr("Yes, quit Orvanta"));
    makeKeyCommand(no, tr("No, do not quit"));
    // A hidden label whose text records where the quit panel was opened from; it starts as
    // FromOther.
    m_fromwho = new QLabel(FromOther, m_famQ);
    m_fromwho->setObjectName(QStringLiteral("fromwho"));
    m_fromwho->hide();
    // Yes closes the main window; No goes through quitNo.
    connect(yes, &ClickLabel::clicked, this, &QWidget::close);
    connect(no, &ClickLabel::clicked, this, &MainWindow::quitNo);
}

void MainWindow::wireShell()
{
    // The in-game bar sits on the form, beside the menu tabs.
    m_frame1 = m_game->findChild<QWidget *>(QStringLiteral("Frame1"));
    if (m_frame1) {
        // setParent hides a widget, so its earlier visibility is saved and given back after the
        // move.
        const bool shown = !m_frame1->isHidden();
        m_frame1->setParent(this);
        m_frame1->setVisible(shown);
    }
    // They are raised in this order, so Frame1 ends up on top of the header and the header over
    // Picture1. A missing widget is skipped.
    for (QWidget *w : {m_picture1, m_header, findChild<QWidget *>(QStringLiteral("gradtoBack")), m_frame1})
        if (w)
            w->raise();

    // A game hides the question set tab; its end brings it back (the game
    // screen is then up, so it shows selectable).
    connect(m_game, &GamePanel::gameInProgressChanged, this, [this](bool inProgress) {
        // During a game both the current and the selectable question set images are hidden; when
        // the game ends both are shown again.
        setShown(menuImage(MenuItem::QSet, MenuLook::Current), !inProgress);
        setShown(menuImage(MenuItem::QSet, MenuLook::Selectable), !inProgress);
        // The hover image is hidden only when a game starts; at its end it stays as hover last
        // left it.
        if (inProgress)
            setShown(menuImage(MenuItem::QSet, MenuLook::Hover), false);
    });
    // The tabs start as if the game screen were open, and the controls take the values already in
    // m_options.
    setMenuStartState();
    showOptions();
}

// ---------------------------------------------------------------- options

void MainWindow::showOptions()
{
    const std::pair<QCheckBox *, bool> boxes[] = {
        {m_check1, m_options.sounds}, {m_chkRandom, m_options.random}, {m_check2, m_options.showScore}};
    for (const auto &[box, on] : boxes) {
        // Boxes that do not exist yet, before the options screen is built, are skipped.
        if (!box)
            continue;
        // Signals are blocked so the toggled handlers do not write the value back into m_options.
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    if (m_cboTime) {
        const QSignalBlocker block(m_cboTime);
        // A time not found among the items gives index -1, which leaves the box with nothing
        // selected.
        m_cboTime->setCurrentIndex(m_cboTime->findData(int(m_options.time)));
    }
}

void MainWindow::setMenuStartState()
{
    // Nothing to do until the menu bar exists.
    if (!m_header)
        return;
    menuImage(MenuItem::Game, MenuLook::Hover)->hide();
    menuImage(MenuItem::Game, MenuLook::Selectable)->hide();
    menuImage(MenuItem::QSet, MenuLook::Selectable)->show();
    menuImage(MenuItem::Options, MenuLook::Selectable)->show();
    menuImage(MenuItem::QSet, MenuLook::Hover)->hide();
    menuImage(MenuItem::Options, MenuLook::Hover)->hide();
}

void MainWindow::browseSkin()
{
    // A file dialog reaches every file of the machine.
    if (m_kiosk->active())
        return;
    // The open dialog's settings live in one shared record, which is filled in before each use.
    OpenDialogSettings &dialog = openDialogRecord();
    dialog.filter = {{QStringLiteral("Orvanta Skin File (*.osf)"), QStringLiteral("*.osf")}};
    dialog.flags = 2621444;
    dialog.title = QStringLiteral("Look for skin file...");
    // The dialog starts from whatever the skin box holds.
    dialog.initialFolder = m_skinBox->text();
    // The window is painted before the modal dialog opens, so the window behind the dialog is
    // drawn.
    repaint();
    const OpenDialogResult chosen = ShowOpenDialog(this, -1);
    // Applied only by the next visit to the game screen.
    if (!chosen.cancelled)
        m_skinBox->setText(chosen.folder + chosen.file(1));
}

void MainWindow::showInternetOptions()
{
    // As in browseSkin, the window is painted before the modal message appears.
    repaint();
    showMessage(this, QMessageBox::NoIcon, QString(),
                QStringLiteral("Due to server trouble, internet options is disabled in this version of Orvanta.  "
                               "This problem will be fixed soon."));
}

void MainWindow::openMakerHome()
{
    // A browser leaves the kiosk for the whole desktop.
    if (!m_kiosk->active())
        QDesktopServices::openUrl(QUrl(readLink(*m_settings, keys::MakerHome)));
}

// ---------------------------------------------------------------- keyboard

QString MainWindow::menuItemName(MenuItem item)
{
    switch (item) {
    case MenuItem::Game: return tr("Game");
    case MenuItem::QSet: return tr("Question Set");
    case MenuItem::Options: return tr("Options");
    case MenuItem::About: return tr("About");
    case MenuItem::Quit: return tr("Quit");
    }
    // Reached only for a value outside the five items.
    return QString();
}

bool MainWindow::openMenuItem(MenuItem item)
{
    ClickLabel *selectable = menuImage(item, MenuLook::Selectable);
    // Not the open screen's tab, not one a game or the kiosk takes away.
    if (!selectable->isVisible() || !selectable->isEnabled())
        return false;
    // While a kiosk blot covers the question set or quit tab, that tab is refused too.
    if ((item == MenuItem::QSet && !m_qsetBlot->isHidden()) || (item == MenuItem::Quit && !m_quitBlot->isHidden()))
        return false;
    // Emitting the Hover image's clicked() reuses the screen connections made in buildMenuBar.
    emit menuImage(item, MenuLook::Hover)->clicked();
    return true;
}

bool MainWindow::escapeScreen()
{
    // The quit panel lies over other screens, so it is checked first. A false return means this
    // window did not use the Escape.
    if (m_famQ->isVisible()) {
        quitNo();
        return true;
    }
    if (m_famAbout->isVisible()) {
        // The first Escape stops the roll where it is.
        if (m_credits->isPlaying())
            m_credits->stop();
        else
            showGameScreen();
        return true;
    }
    if (m_famOpt->isVisible()) {
        showGameScreen();
        return true;
    }
    // m_qset may still be null here, so it is checked before use.
    if (m_qset && m_qset->isVisible()) {
        // A question, the behaviour or the author panel may hold typing.
        for (const char *panel : {"NormQuest", "famBehave", "famQsetOps", "famFail"})
            if (QWidget *w = m_qset->findChild<QWidget *>(QLatin1String(panel)); w && w->isVisible())
                return false;
        showGameScreen();
        return true;
    }
    return false;
}

void MainWindow::keyWelcome()
{
    QWidget *gotoGame = m_game->findChild<QWidget *>(QStringLiteral("GotoGame"));
    QWidget *gotoGameOn = m_game->findChild<QWidget *>(QStringLiteral("GotoGameOn"));
    // Both the plain and the "On" picture must exist, but only the plain one is made focusable.
    if (!gotoGame || !gotoGameOn)
        return;
    gotoGame->setAccessibleName(tr("Goto Game"));
    gotoGame->setToolTip(tr("Goto Game (Enter)"));
    gotoGame->setFocusPolicy(Qt::StrongFocus);
}

void MainWindow::focusGotoGame()
{
    QWidget *gotoGame = m_game->findChild<QWidget *>(QStringLiteral("GotoGame"));
    // isVisibleTo checks every parent up to this window, so a button on a hidden game panel never
    // takes focus.
    if (gotoGame && gotoGame->isVisibleTo(this) && m_game->isVisibleTo(this))
        gotoGame->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- navigation

void MainWindow::HideAll()
{
    // Every control of each name: a panel added later under the same name
    // is cleared with the one that was there first.
    for (const char *name : {"famBehave", "famAbout", "NormQuest", "famFail", "famQsetOps", "famNewQSet", "famOrva"})
        for (QWidget *w : findChildren<QWidget *>(QLatin1String(name)))
            w->hide();
}

void MainWindow::stopCredits()
{
    if (m_credits)
        m_credits->stop();
}

void MainWindow::showGameScreen()
{
    auto image = [this](MenuItem item, MenuLook look) { return menuImage(item, look); };
    // The selectable images of the other four tabs, disabled for the skin step and enabled again
    // at its end.
    const std::array<QWidget *, 4> others = {image(MenuItem::About, MenuLook::Selectable),
                                             image(MenuItem::Options, MenuLook::Selectable),
                                             image(MenuItem::QSet, MenuLook::Selectable),
                                             image(MenuItem::Quit, MenuLook::Selectable)};
    // No other tab reacts while the skin goes on: it lets events run.
    for (QWidget *w : others)
        w->setEnabled(false);
    // Read once, before any tab changes, and used for both the question set tab and Frame1.
    const bool inGame = m_game->gameInProgress();
    if (QWidget *strip = findChild<QWidget *>(QStringLiteral("gradtoBack")))
        strip->show();
    m_famOpt->hide();
    if (m_qset)
        m_qset->hide();
    image(MenuItem::Game, MenuLook::Hover)->hide();
    image(MenuItem::Game, MenuLook::Selectable)->hide();
    // The question set tab shows only outside a game, and Frame1, the in-game bar, only inside
    // one.
    image(MenuItem::QSet, MenuLook::Selectable)->setVisible(!inGame);
    if (m_frame1)
        m_frame1->setVisible(inGame);
    image(MenuItem::Options, MenuLook::Selectable)->show();
    image(MenuItem::QSet, MenuLook::Hover)->hide();
    image(MenuItem::Options, MenuLook::Hover)->hide();
    m_famAbout->hide();
    image(MenuItem::About, MenuLook::Current)->hide();
    image(MenuItem::About, MenuLook::Hover)->hide();
    image(MenuItem::About, MenuLook::Selectable)->show();
    stopCredits();
    // Runs between the disable and the enable of the other tabs.
    m_skins->InitSkins();
    for (QWidget *w : others)
        w->setEnabled(true);
    // The question timer, paused by the question set, options and about screens, runs on from
    // here.
    m_game->ResumeQuestionTimer();
    focusGotoGame();
}

void MainWindow::showQSetScreen()
{
    // The tab is not offered during a game.
    if (m_game->gameInProgress())
        return;
    if (QWidget *strip = findChild<QWidget *>(QStringLiteral("gradtoBack")))
        strip->hide();
    if (m_frame1)
        m_frame1->hide();
    m_game->hide();
    m_famOpt->hide();
    qsetPanel()->show();
    menuImage(MenuItem::Game, MenuLook::Hover)->hide();
    menuImage(MenuItem::Game, MenuLook::Selectable)->show();
    menuImage(MenuItem::QSet, MenuLook::Current)->show();
    menuImage(MenuItem::QSet, MenuLook::Selectable)->hide();
    menuImage(MenuItem::Options, MenuLook::Selectable)->show();
    menuImage(MenuItem::QSet, MenuLook::Hover)->hide();
    menuImage(MenuItem::Options, MenuLook::Hover)->hide();
    m_famAbout->hide();
    menuImage(MenuItem::About, MenuLook::Current)->hide();
    menuImage(MenuItem::About, MenuLook::Hover)->hide();
    menuImage(MenuItem::About, MenuLook::Selectable)->show();
    // The sub-panels are hidden both before and after openFresh, so the screen opens with none of
    // them showing, whatever openFresh shows.
    for (const char *name : {"famQsetOps", "famBehave"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->hide();
    m_qset->openFresh();
    for (const char *name : {"NormQuest", "famFail"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->hide();
    stopCredits();
    // The timer stays paused while this screen is up; showGameScreen resumes it.
    m_game->PauseQuestionTimer();
    // The keyboard starts on the screen, not on a tab left behind.
    if (QWidget *list = m_qset->findChild<QWidget *>(QStringLiteral("QSet")))
        list->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showOptionsScreen()
{
    // Refilled on every opening, so the copy matches the library's current list and index.
    m_mirror->syncFromLibrary();
    if (QWidget *strip = findChild<QWidget *>(QStringLiteral("gradtoBack")))
        strip->hide();
    m_game->hide();
    m_famOpt->show();
    if (m_qset)
        m_qset->hide();
    if (m_frame1)
        m_frame1->hide();
    menuImage(MenuItem::Game, MenuLook::Hover)->hide();
    menuImage(MenuItem::Game, MenuLook::Selectable)->show();
    menuImage(MenuItem::QSet, MenuLook::Selectable)->setVisible(!m_game->gameInProgress());
    menuImage(MenuItem::Options, MenuLook::Selectable)->hide();
    menuImage(MenuItem::QSet, MenuLook::Hover)->hide();
    menuImage(MenuItem::Options, MenuLook::Hover)->hide();
    m_famAbout->hide();
    menuImage(MenuItem::About, MenuLook::Current)->hide();
    menuImage(MenuItem::About, MenuLook::Hover)->hide();
    menuImage(MenuItem::About, MenuLook::Selectable)->show();
    stopCredits();
    // Refreshes the display line and the F11 note.
    showDisplayChoice();
    m_game->PauseQuestionTimer();
    // Tab goes on through the screen from its first control.
    m_qsetalt->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showDisplayChoice()
{
    if (!m_display)
        return;
    // The listener is added only on the first call. After that, each change of display way calls
    // this method again, which then only refreshes.
    if (!m_displayListened) {
        m_displayListened = true;
        m_display->addWayListener(this, [this] { showDisplayChoice(); });
    }
    const QString in = m_display->displayDescription();
    // An empty description gives an empty line rather than "In use: " on its own.
    m_displayLine->setFittedText(
        in.isEmpty() ? QString() : tr("In use: %1", "the options screen's display line; %1 is how the display is used").arg(in));
    // The F11 note shows only when the way is not RealMode and no kiosk is active.
    m_displayKeys->setVisible(m_display->displayWay() != DisplayWay::RealMode && !m_kiosk->active());
}

void MainWindow::showAboutScreen()
{
    // The timer is paused first, before the game panel is hidden.
    m_game->PauseQuestionTimer();
    if (QWidget *strip = findChild<QWidget *>(QStringLiteral("gradtoBack")))
        strip->hide();
    m_game->hide();
    if (m_frame1)
        m_frame1->hide();
    m_famOpt->hide();
    if (m_qset)
        m_qset->hide();
    menuImage(MenuItem::Game, MenuLook::Hover)->hide();
    menuImage(MenuItem::Game, MenuLook::Selectable)->show();
    menuImage(MenuItem::QSet, MenuLook::Selectable)->setVisible(!m_game->gameInProgress());
    menuImage(MenuItem::Options, MenuLook::Selectable)->show();
    menuImage(MenuItem::QSet, MenuLook::Hover)->hide();
    menuImage(MenuItem::Options, MenuLook::Hover)->hide();
    menuImage(MenuItem::About, MenuLook::Current)->show();
    menuImage(MenuItem::About, MenuLook::Hover)->hide();
    menuImage(MenuItem::About, MenuLook::Selectable)->hide();
    m_famAbout->show();
    // Every visit starts the roll from the beginning.
    m_credits->rewind();
    m_credits->play();
    m_credits->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showQuitPanel()
{
    // isVisibleTo(this) tells whether the game screen lies beneath. If so, its panels and the
    // gradient strip are hidden and FromGame is recorded.
    if (m_game->isVisibleTo(this)) {
        m_fromwho->setText(FromGame);
        HideAll();
        if (QWidget *strip = findChild<QWidget *>(QStringLiteral("gradtoBack")))
            strip->hide();
    } else {
        m_fromwho->setText(FromOther);
    }
    // The header is hidden so no tab can be clicked while the question is up; raise puts the panel
    // above every other screen.
    m_header->hide();
    m_famQ->show();
    if (m_frame1)
        m_frame1->hide();
    m_famQ->raise();
    // The safe answer is the one Enter gives.
    m_label60->setFocus(Qt::OtherFocusReason);
}

void MainWindow::quitNo()
{
    m_header->show();
    m_famQ->hide();
    // Only a panel opened from the game screen returns to it. A panel opened over another screen
    // never hid that screen, so hiding famQ reveals it again.
    if (m_fromwho->text() == FromGame)
        showGameScreen();
}

// ---------------------------------------------------------------- hover

QWidget *MainWindow::hoverControlFor(QWidget *receiver) const
{
    // The parts of a user control are the control as far as the window is
    // concerned: the volume control's "Label1" is not the game's.
    QWidget *control = receiver;
    // The loop keeps overwriting control, so the outermost Volume or SliderPic wins: a slider
    // inside the volume control maps to the volume control. With neither, the receiver itself is
    // returned.
    for (QWidget *w = receiver; w && w != this; w = w->parentWidget())
        if (w->inherits("orv::Volume") || w->inherits("orv::SliderPic"))
            control = w;
    return control;
}

void MainWindow::hoverOver(QWidget *control)
{
    // A null or disabled control gets no hover look.
    if (!control || !control->isEnabled())
        return;
    switch (hoverRuleFor(control->objectName())) {
    case HoverRule::None:
        return;
    case HoverRule::Tab:
        // Each tab shows its hover image only when its selectable image is the control; every
        // other hover image is hidden.
        for (const auto &item : m_menu)
            setShown(item[size_t(MenuLook::Hover)], item[size_t(MenuLook::Selectable)] == control);
        return;
    case HoverRule::QuitYes:
        setTextColour(m_label59, Orange);
        setTextColour(m_label60, Qt::white);
        return;
    case HoverRule::QuitNo:
        setTextColour(m_label59, Qt::white);
        setTextColour(m_label60, Orange);
        return;
    case HoverRule::QuitPanel:
        setTextColour(m_label59, Qt::white);
        setTextColour(m_label60, Qt::white);
        return;
    case HoverRule::Command:
        // Every other target is reset first but this control is spared, so it does not flash black
        // before turning orange.
        resetHoverExcept(control);
        setBack(control, Orange);
        return;
    case HoverRule::EditorGroup:
        findHoverTargets();
        // Within the editor group only, the others go black and this one turns orange.
        for (const QPointer<QWidget> &w : std::as_const(m_editorGroup))
            if (w != control)
                setBack(w, Qt::black);
        setBack(control, Orange);
        return;
    case HoverRule::Reset:
        ResetHover();
        return;
    }
}

void MainWindow::findHoverTargets()
{
    if (m_hoverTargetsFound)
        return;
    // Looked up once the window's own screens exist, and again when the
    // question set screen is made (on its first opening).
    m_hoverTargetsFound = m_famQ && m_header;
    for (auto &step : m_resetSteps)
        step.clear();
    auto add = [this](int step, const QString &name) {
        // A name with no widget is left out. A QPointer entry becomes null if its widget is
        // deleted, and resetHoverExcept skips those.
        if (auto *w = findChild<QWidget *>(name))
            m_resetSteps[step].append(w);
    };
    for (const char *n : {"Label59", "Label60"})
        add(0, QLatin1String(n));
    for (const char *n : {"extend", "extendBig"})
        add(1, QLatin1String(n));
    for (const char *n : {"cmdBehave", "cmdNewQSet", "cmdQsetOps"})
        add(2, QLatin1String(n));
    for (const char *n : {"noon", "YesOn", "GotoGameOn", "FiveOn", "PhoneOn", "PplOn", "Restartgameon", "NextQ"})
        add(3, QLatin1String(n));
    for (const char *n : {"topAbtOn", "topQSetOn", "topOrvaOn", "topQuitOn", "topOptOn"})
        add(4, QLatin1String(n));
    for (int i = 1; i <= 15; ++i)
        add(5, QStringLiteral("questarray(%1)").arg(i));
    for (const char *n : {"lblUpload", "lblStop", "lblRestart"})
        add(6, QLatin1String(n));
    // The editor group is the question set commands of step 2 and the 15 question entries of step
    // 5, plus lblUpload, which is also in step 6.
    m_editorGroup = m_resetSteps[2] + m_resetSteps[5];
    if (auto *upload = findChild<QWidget *>(QStringLiteral("lblUpload")))
        m_editorGroup.append(upload);
}

void MainWindow::ResetHover() { resetHoverExcept(nullptr); }

void MainWindow::resetHoverExcept(const QWidget *keep)
{
    findHoverTargets();
    // Step 0 goes back to white text; steps 1, 3 and 4 are hidden; steps 2, 5 and 6 go back to a
    // black ground.
    for (int step = 0; step < 7; ++step) {
        for (const QPointer<QWidget> &w : std::as_const(m_resetSteps[step])) {
            // keep is left as it is. Hovering cmdBehave, for example, turns the other commands
            // black but not cmdBehave itself.
            if (!w || w == keep)
                continue;
            switch (step) {
            case 0: setTextColour(w, Qt::white); break;
            case 1: case 3: case 4: setShown(w, false); break;
            default: setBack(w, Qt::black); break;
            }
        }
    }
}

} // namespace orv
