/*
 * Builds and runs the 800 x 600 game screen: a top command bar, the question and four answers,
 * message panels stacked on one rectangle, lifeline and ladder pictures, and boxes that show texts
 * too long for their labels. Clicks, keyboard activations and key releases go to m_course, which
 * is built with a reference to this panel; showPart, setPartText, showPoll, showPhoneCall and
 * showScore put the game's state on screen. Hover works through rollover twins that lie over plain
 * pictures, and any move over the background hides them again. Showing a part queues a focus
 * target and alert panels, and refresh delivers them through announceNow. The constructor must
 * build the controls before wiring them and before filling m_parts, which showPart indexes by
 * GamePart value.
 */
#include "gamepanel.h"

#include "fonts.h"
#include "gamedesign.h"
#include "gamewidgets.h"
#include "geometry.h"
#include "picbox.h"
#include "pixmaplater.h"
#include "scoredialog.h"
#include "settingsstore.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

namespace orv {
namespace {

using namespace design;
// The long-question text box as designed: the box is never narrower than
// this plus its margins.
constexpr int ExtendBigTextDesignWidth = 400;

// Caption orange, also the hover back of Stop Game and Restart Game.
const QColor Orange = colorFromStored(33023);
const QColor White = Qt::white;

// Tahoma is bold unless asked otherwise. Verdana is always bold.
QFont tahoma(qreal points, bool bold = true) { return pointFont(QStringLiteral("Tahoma"), points, bold); }
QFont verdana(qreal points) { return pointFont(QStringLiteral("Verdana"), points, true); }

// Geometry helpers work in twips, so each of x, y, width and height is scaled by TwipsPerPixel;
// toPixels below turns a result back through px.
QRect toTwips(const QRect &r)
{
    return QRect(r.x() * TwipsPerPixel, r.y() * TwipsPerPixel, r.width() * TwipsPerPixel,
                 r.height() * TwipsPerPixel);
}
QRect toPixels(const QRect &r) { return QRect(px(r.x()), px(r.y()), px(r.width()), px(r.height())); }

// Shows or hides only when the state differs, so hovering causes no repaints.
void setShown(QWidget *w, bool shown)
{
    // isHidden() equal to the wanted state means the state differs. A null widget is ignored.
    if (w && w->isHidden() == shown)
        w->setVisible(shown);
}

void setBack(QLabel *label, const QColor &color)
{
    // Already filled with this colour: leaving the palette alone keeps repeated hover moves from
    // repainting.
    if (label->autoFillBackground() && label->palette().color(QPalette::Window) == color)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, color);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
}

} // namespace

// The panel is the course's screen, and the course is built with a reference to it.
GamePanel::GamePanel(SetLibrary *library, SettingsStore *settings, SoundCues *sounds, RandomSource *random,
                     GameOptions *options, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_course(*this, library, sounds, random, options)
{
    setObjectName(QStringLiteral("famOrva"));
    // Fonts are registered before buildControls asks for Tahoma and Verdana.
    registerFonts();
    resize(800, 600);
    // Tracking delivers moves without a pressed button, so moving over the bare background reaches
    // mouseMoveEvent and clears hover.
    setMouseTracking(true);
    QPalette pal = palette();
    // paintEvent fills the panel with this dark colour before drawing the skin's background.
    pal.setColor(QPalette::Window, QColor(4, 6, 24));
    pal.setColor(QPalette::WindowText, White);
    setPalette(pal);

    // Ticks once a second into TimerTick, but only while the question clock runs, because the
    // lambda below starts and stops it on the clock's runningChanged.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerTimer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &GamePanel::TimerTick);
    connect(&m_course.clock(), &QuestionClock::runningChanged, this, [this](bool running) {
        if (running)
            m_timer->start();
        else
            m_timer->stop();
    });

    // Order matters: wireControls connects widgets and finds some by object name, so buildControls
    // must run first, and makeAccessible names and orders widgets that both have made.
    buildControls();
    wireControls();
    makeAccessible();
    // In GamePart's order.
    m_parts = {m_frame1,   m_question,  m_answers[0], m_answers[1], m_answers[2], m_answers[3], m_famMain,
               m_talker,   m_gotoGame,  m_gotoGameOn, m_timerFrame, m_label1,     m_timeNum,    m_sure,
               m_correct,  m_wrong,     m_winner,     m_errInQSet,  m_phoneFrame, m_pplFrame,   m_five,
               m_fiveOn,   m_phone,     m_phoneOn,    m_ppl,        m_pplOn,      m_moneyDrop};
}

// Every control has this panel or one of its children as parent, so Qt deletes them with it.
GamePanel::~GamePanel() = default;

// ---------------------------------------------------------------- layout

MessagePanel *GamePanel::addPanel(const char *name)
{
    // Every message panel takes the same MessagesRect and starts hidden, so only the parts
    // showPart shows appear, one over another.
    auto *p = new MessagePanel(this);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(MessagesRect);
    p->hide();
    return p;
}

QLabel *GamePanel::addLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                            const QFont &font, const QColor &color, Qt::Alignment align)
{
    // Plain labels are ClickLabels, so they can still report clicks and moves.
    return addLabelOf<ClickLabel>(parent, name, text, geometry, font, color, align);
}

template <typename Label>
Label *GamePanel::addLabelOf(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                             const QFont &font, const QColor &color, Qt::Alignment align)
{
    // The template builds any label type with the same settings; the text colour goes into the
    // WindowText role of the label's own palette.
    auto *l = new Label(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setText(text);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setAlignment(align);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

UsrPicBox *GamePanel::addPicture(QWidget *parent, const char *name, const QPoint &pos, Look look)
{
    // Transparent around its picture; the skin (or the default skin's
    // pictures until one applies) gives the picture and the mask.
    auto *b = new UsrPicBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    // A rollover picture starts hidden with a hand cursor; a plain picture stays visible and hover
    // shows its twin over it.
    b->setBackStyle(0);
    b->setFont(tahoma(8.25, false));
    b->move(pos);
    if (look == Look::Rollover) {
        b->hide();
        b->setCursor(Qt::PointingHandCursor);
    }
    return b;
}

void GamePanel::buildControls()
{
    const auto centre = Qt::AlignCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    // Width of every message panel, used to span and centre the panels' contents.
    const int w = MessagesRect.width();

    // The skin's background, at 435 twips from the top.
    m_backBack = new PictureBox(PictureBox::Painter::Parent, true, this);
    m_backBack->setObjectName(QStringLiteral("backBack"));
    // paintEvent draws this box's picture at this position.
    m_backBack->move(0, px(435));

    // Top bar.
    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(Frame1Rect);
    m_frame1->setAutoFillBackground(true);
    {
        QPalette pal = m_frame1->palette();
        pal.setColor(QPalette::Window, Qt::black);
        m_frame1->setPalette(pal);
    }
    m_frame1->setMouseTracking(true);
    // The top bar stays hidden until the course shows its part.
    m_frame1->hide();
    // The header line running through the bar, under the captions, and the
    // white separators between them, over the captions' black backs.
    const auto whiteLine = [this](const QRect &r) {
        auto *line = new RuleLine(m_frame1);
        line->setGeometry(r);
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, White);
        line->setPalette(pal);
        // Lines let mouse moves through to the bar and the captions under them.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        return line;
    };
    // The header line at y = 11, across the whole bar.
    whiteLine(QRect(0, 11, Frame1Rect.width(), 1));
    m_questionNum = addLabel(m_frame1, "QuestionNum", QStringLiteral("Welcome"), QRect(0, 3, 121, 17),
                             tahoma(8.25, false), White, centre);
    m_lblStop = addLabelOf<CommandLabel>(m_frame1, "lblStop", QStringLiteral("Stop Game"), QRect(120, 3, 89, 17),
                                         tahoma(8.25, false), White, centre);
    m_lblRestart = addLabelOf<CommandLabel>(m_frame1, "lblRestart", QStringLiteral("Restart Game"),
                                            QRect(208, 3, 89, 17), tahoma(8.25, false), White, centre);
    // QuestionNum is black for good; Stop and Restart turn orange on hover and back to black on
    // reset.
    setBack(m_questionNum, Qt::black);
    for (QLabel *l : {static_cast<QLabel *>(m_lblStop), static_cast<QLabel *>(m_lblRestart)}) {
        l->setCursor(Qt::PointingHandCursor);
        setBack(l, Qt::black);
    }
    // Separators at the captions' edges: QuestionNum spans 0 to 121, Stop 120 to 209 and Restart
    // 208 to 297. They are made after the labels, so as later siblings they lie above them.
    for (int x : {0, 120, 208, 296})
        whiteLine(QRect(x, 0, 1, Frame1Rect.height()));

    // Question and answers: plain text, so '&' shows as it is.
    m_question = addLabelOf<ShrinkLabel>(this, "Question", QStringLiteral("Welcome to Orvanta"), QuestionRect,
                                         verdana(12), White, centre);
    m_question->setWordWrap(true);
    // The question shrinks its font to fit QuestionRect; setPartText refits it for each new text.
    m_question->setFitting(true);
    static const char *answerNames[4] = {"a", "b", "c", "d"};
    // Answers a to d keep their letters from answerLetter and stay hidden until the course shows a
    // question.
    for (int i = 0; i < 4; ++i) {
        m_answers[i] = addLabelOf<CommandLabel>(this, answerNames[i], QString(), AnswerRects[i], verdana(9.75), White,
                                                left);
        m_answers[i]->setLetter(answerLetter(i));
        m_answers[i]->setFitting(false);
        m_answers[i]->setCursor(Qt::PointingHandCursor);
        m_answers[i]->hide();
    }

    // Welcome.
    m_famMain = addPanel("famMain");
    m_talker = addLabel(m_famMain, "Talker", QStringLiteral("Welcome to Orvanta"), QRect(0, 18, w, 44),
                        tahoma(12), White, centre);
    m_talker->setWordWrap(true);
    m_gotoGame = addPicture(m_famMain, "GotoGame", QPoint(0, px(1080)), Look::Plain);
    m_gotoGameOn = addPicture(m_famMain, "GotoGameOn", QPoint(0, px(1080)), Look::Rollover);
    // GotoGame is centred on the panel as (w - width) / 2 at its current picture width, and its
    // twin takes the same x, so the rollover covers it exactly.
    m_gotoGame->move((w - m_gotoGame->width()) / 2, px(1080));
    m_gotoGameOn->move(m_gotoGame->x(), px(1080));
    m_famMain->show();

    // Time.
    m_timerFrame = addPanel("TimerFrame");
    m_label1 = addLabel(m_timerFrame, "Label1", QStringLiteral("Time"), QRect(0, 12, w, 24), tahoma(12), White,
                        centre);
    m_timeNum = addLabelOf<ClockLabel>(m_timerFrame, "TimeNum", QStringLiteral("20"), QRect(0, 38, w, 56), tahoma(27.75), White,
                         centre);

    // Final answer.
    m_sure = addPanel("Sure");
    m_timeNum4 = addLabelOf<ClockLabel>(m_sure, "TimeNum4", QStringLiteral("Time: 0"), QRect(14, 8, 180, 18), tahoma(9.75), Orange,
                          left);
    addLabel(m_sure, "Label2", QStringLiteral("Is this your final answer?"), QRect(0, 24, w, 28), tahoma(12), Orange,
             centre);
    m_yes = addPicture(m_sure, "Yes", QPoint(px(1680), px(840)), Look::Plain);
    m_yesOn = addPicture(m_sure, "YesOn", QPoint(px(1320), px(840)), Look::Rollover);
    m_no = addPicture(m_sure, "no", QPoint(px(3360), px(840)), Look::Plain);
    m_noOn = addPicture(m_sure, "noon", QPoint(px(3480), px(840)), Look::Rollover);
    // The skin places Yes and No around the panel's centre line.

    // Right answer.
    m_correct = addPanel("Correct");
    addLabel(m_correct, "CorLabel", QStringLiteral("You got it!"), QRect(0, 6, w, 28), tahoma(14), Orange, centre);
    // Filled through setPartText as RightAnswer.
    m_rghtAns = addLabel(m_correct, "RghtAns", QString(), QRect(12, 34, w - 24, 20), verdana(9.75), White, centre);
    addLabel(m_correct, "Label4", QStringLiteral("Is the correct answer."), QRect(0, 52, w, 18), tahoma(9.75, false),
             White, centre);
    m_nextQOff = addPicture(m_correct, "NextQOff", QPoint(0, px(1080)), Look::Plain);
    m_nextQ = addPicture(m_correct, "NextQ", QPoint(0, px(1080)), Look::Rollover);
    m_nextQOff->move(w / 2 - m_nextQOff->width() / 2, px(1080));
    m_nextQ->move(m_nextQOff->x(), px(1080));

    // Wrong answer or out of time.
    m_wrong = addPanel("Wrong");
    // The lost caption. setPartText also makes its text the Wrong panel's accessible name.
    m_label3 = addLabel(m_wrong, "Label3", QStringLiteral("Wrong Answer"), QRect(0, 14, w, 40), tahoma(18), Orange,
                        centre);
    m_restart = addPicture(m_wrong, "Restartgame", QPoint(0, px(960)), Look::Plain);
    m_restartOn = addPicture(m_wrong, "Restartgameon", QPoint(0, px(960)), Look::Rollover);
    m_restart->move(w / 2 - m_restart->width() / 2, px(960));
    m_restartOn->move(m_restart->x(), px(960));

    // Winner.
    m_winner = addPanel("Winner");
    addLabel(m_winner, "Label6", QStringLiteral("Congratulations you are a winner!"), QRect(0, 8, w, 28), tahoma(14),
             Orange, centre);
    addLabel(m_winner, "Label11", QStringLiteral("Sorry, no prize money is awarded."), QRect(0, 38, w, 18),
             tahoma(9.75, false), White, centre);
    addLabel(m_winner, "Label7", QStringLiteral("Thank you for playing Orvanta, check for updates at:"),
             QRect(0, 66, w, 18), tahoma(8.25, false), White, centre);
    QFont link = tahoma(9.75);
    link.setUnderline(true);
    // The link text is the product page read from settings; openProductPage opens it only while
    // links are allowed.
    m_label8 = addLabelOf<CommandLabel>(m_winner, "Label8", productPage(), QRect(20, 88, w - 40, 20), link, Orange,
                                        centre);
    m_label8->setLink(true);
    m_label8->setCursor(Qt::PointingHandCursor);

    // Set error.
    m_errInQSet = addPanel("ErrInQSet");
    auto *icon = new QLabel(m_errInQSet);
    // The warning icon comes from the style, at 32 pixels.
    setStandardIconWhenShown(icon, QStyle::SP_MessageBoxWarning, 32);
    icon->setObjectName(QStringLiteral("Image2"));
    icon->setGeometry(18, 22, 32, 32);
    auto *err = addLabel(m_errInQSet, "Label16",
                         QStringLiteral("An error occurred while reading the selected question set.  This error most "
                                        "likely occurred by an invalid question or answer."),
                         QRect(64, 12, w - 80, w / 4), tahoma(9.75), White, Qt::AlignLeft | Qt::AlignVCenter);
    err->setWordWrap(true);

    // Phone a friend.
    m_phoneFrame = addPanel("llPhoneFrame");
    addLabel(m_phoneFrame, "Label9", QStringLiteral("Phone Life Line:"), QRect(14, 8, 200, 18), tahoma(9.75), Orange,
             left);
    // The phone panel's small count is right-aligned 14 pixels from the panel's right edge.
    m_timeNum2 = addLabelOf<ClockLabel>(m_phoneFrame, "TimeNum2", QStringLiteral("Time: 0"), QRect(w - 150, 8, 136, 18),
                          tahoma(9.75), Orange, Qt::AlignRight | Qt::AlignVCenter);
    // showPhoneCall sizes this text to its sentence.
    m_phoneText = addLabel(m_phoneFrame, "llPhoneText", QString(), QRect(14, 36, w - 28, 20), tahoma(9.75), Orange,
                           Qt::AlignLeft | Qt::AlignTop);
    m_phoneText->setWordWrap(true);

    // Poll the audience.
    m_pplFrame = addPanel("llPplFrame");
    addLabel(m_pplFrame, "Label10", QStringLiteral("Poll the audience:"), QRect(14, 6, 200, 18), tahoma(9.75),
             Orange, left);
    m_timeNum3 = addLabelOf<ClockLabel>(m_pplFrame, "TimeNum3", QStringLiteral("Time: 0"), QRect(w - 150, 6, 136, 18),
                          tahoma(9.75), Orange, Qt::AlignRight | Qt::AlignVCenter);
    // Four rows, 23 pixels apart: y is 30, 53, 76 and 99 for A to D.
    static const char *letterNames[4] = {"Label12", "Label13", "Label14", "Label15"};
    static const char *letters[4] = {"A:", "B:", "C:", "D:"};
    static const char *barNames[4] = {"One", "Two", "Three", "Four"};
    for (int i = 0; i < 4; ++i) {
        // Each bar's letter ties it to its answer; showPoll draws shares into the bars in the same
        // order.
        const int y = 30 + i * 23;
        addLabel(m_pplFrame, letterNames[i], QString::fromLatin1(letters[i]), QRect(24, y, 26, 20), tahoma(9.75),
                 Orange, left);
        auto *bar = new PollBarBox(m_pplFrame);
        bar->setObjectName(QString::fromLatin1(barNames[i]));
        bar->setLetter(answerLetter(i));
        bar->setGeometry(54, y, w - 80, 20);
        bar->setFont(tahoma(9.75));
        // Only A's box has a pen, and a fill of horizontal lines.
        bar->setPenAndFill(i == 0, i == 0);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, QColor(10, 14, 52));
        pal.setColor(QPalette::WindowText, White);
        bar->setPalette(pal);
        m_bars[i] = bar;
    }

    // Lifelines and the ladder; each twin lies above its plain image.
    m_five = addPicture(this, "Five", FivePos, Look::Plain);
    m_fiveOn = addPicture(this, "FiveOn", FivePos, Look::Rollover);
    m_phone = addPicture(this, "Phone", PhonePos, Look::Plain);
    m_phoneOn = addPicture(this, "PhoneOn", PhonePos, Look::Rollover);
    m_ppl = addPicture(this, "ppl", PplPos, Look::Plain);
    m_pplOn = addPicture(this, "PplOn", PplPos, Look::Rollover);
    for (UsrPicBox *b : {m_five, m_phone, m_ppl})
        b->hide();
    // The money ladder shows the current level, set on each new question number.
    m_moneyDrop = new LadderBox(this);
    m_moneyDrop->setObjectName(QStringLiteral("moneyDrop"));
    m_moneyDrop->setBackStyle(0);
    m_moneyDrop->setFont(tahoma(8.25, false));
    m_moneyDrop->move(MoneyPos);
    m_moneyDrop->hide();

    // Long texts, in the tooltip colours, above everything.
    const QPalette app = QApplication::palette();
    m_extend = new ClickLabel(this);
    m_extend->setObjectName(QStringLiteral("extend"));
    m_extend->setAutoFillBackground(true);
    m_extend->setFrameShape(QFrame::Box);
    {
        QPalette pal = m_extend->palette();
        pal.setColor(QPalette::Window, app.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::WindowText, app.color(QPalette::ToolTipText));
        m_extend->setPalette(pal);
    }
    m_extend->setCursor(Qt::PointingHandCursor);
    m_extend->hide();
    // The text inside the box, 1 pixel in from its left edge.
    m_extendText = new ClickLabel(m_extend);
    m_extendText->setObjectName(QStringLiteral("extendText"));
    m_extendText->setFont(verdana(9.75));
    m_extendText->setPalette(m_extend->palette());
    m_extendText->move(1, 0);
    // Never shown. It holds the source of the open long-text box: an answer letter, or "Question".
    m_extendFrom = new QLabel(this);
    m_extendFrom->setObjectName(QStringLiteral("extendFrom"));
    m_extendFrom->hide();

    // The long-question frame; its text edit is made only on first use by extendBigText.
    m_extendBig = new QFrame(this);
    m_extendBig->setObjectName(QStringLiteral("extendBig"));
    m_extendBig->setAutoFillBackground(true);
    m_extendBig->setFrameShape(QFrame::Box);
    m_extendBig->setPalette(m_extend->palette());
    m_extendBig->setMouseTracking(true);
    m_extendBig->hide();

    // A hidden plain-text label in the answers' font, used only to measure answer texts.
    m_textTest = new QLabel(this);
    m_textTest->setObjectName(QStringLiteral("textTest"));
    m_textTest->setTextFormat(Qt::PlainText);
    m_textTest->setFont(verdana(9.75));
    m_textTest->hide();
}

void GamePanel::wireControls()
{
    // Buttons: the twins carry the clicks; GotoGame takes one only when it
    // is pressed before any move has shown its twin.
    connect(m_gotoGameOn, &UsrPicBox::click, this, &GamePanel::StartGame);
    // Without the twin, GotoGame asks question 1 at once.
    connect(m_gotoGame, &UsrPicBox::click, this, [this] { AskQuestion(1); });
    connect(m_yesOn, &UsrPicBox::click, this, [this] { FinalAnswer(QStringLiteral("Yes")); });
    connect(m_noOn, &UsrPicBox::click, this, [this] { m_course.DeclineFinalAnswer(); });
    connect(m_nextQ, &UsrPicBox::click, this, [this] { m_course.NextQuestion(); });
    connect(m_restartOn, &UsrPicBox::click, this, [this] { RestartGame(true); });
    connect(m_fiveOn, &UsrPicBox::click, this, [this] { m_course.FiftyFiftyChosen(); });
    connect(m_phoneOn, &UsrPicBox::click, this, [this] { m_course.PhoneChosen(); });
    connect(m_pplOn, &UsrPicBox::click, this, [this] { m_course.PollChosen(); });
    // The keyboard and a screen reader press the plain image, which runs
    // what a click on its twin runs.
    connect(m_gotoGame, &UsrPicBox::activated, this, &GamePanel::StartGame);
    connect(m_yes, &UsrPicBox::activated, this, [this] { FinalAnswer(QStringLiteral("Yes")); });
    connect(m_no, &UsrPicBox::activated, this, [this] { m_course.DeclineFinalAnswer(); });
    connect(m_nextQOff, &UsrPicBox::activated, this, [this] { m_course.NextQuestion(); });
    connect(m_restart, &UsrPicBox::activated, this, [this] { RestartGame(true); });
    connect(m_five, &UsrPicBox::activated, this, [this] { m_course.FiftyFiftyChosen(); });
    connect(m_phone, &UsrPicBox::activated, this, [this] { m_course.PhoneChosen(); });
    connect(m_ppl, &UsrPicBox::activated, this, [this] { m_course.PollChosen(); });

    // Rollovers.
    connect(m_gotoGame, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_gotoGameOn, false); });
    connect(m_gotoGameOn, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_gotoGameOn, false); });
    connect(m_yes, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_yesOn, false); });
    connect(m_no, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_noOn, false); });
    connect(m_nextQOff, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_nextQ, true); });
    connect(m_restart, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_restartOn, false); });
    connect(m_five, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_fiveOn, false); });
    connect(m_phone, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_phoneOn, false); });
    connect(m_ppl, &UsrPicBox::mouseMove, this, [this] { hoverTwin(m_pplOn, false); });
    // Moving over the ladder clears every highlight.
    connect(m_moneyDrop, &UsrPicBox::mouseMove, this, &GamePanel::resetHoverAll);

    // Top bar.
    connect(m_lblStop, &ClickLabel::clicked, this, &GamePanel::StopGame);
    // The bar's Restart passes false and the Wrong panel's Restart passes true; RestartGame
    // decides what the flag means.
    connect(m_lblRestart, &ClickLabel::clicked, this, [this] { RestartGame(false); });
    connect(m_lblStop, &ClickLabel::mouseMoved, this, [this] { hoverStopRestart(m_lblStop); });
    connect(m_lblRestart, &ClickLabel::mouseMoved, this, [this] { hoverStopRestart(m_lblRestart); });

    // Question and answers.
    connect(m_question, &ClickLabel::mouseMoved, this, &GamePanel::ShowLongQuestion);
    for (int i = 0; i < 4; ++i) {
        connect(m_answers[i], &ClickLabel::clicked, this, [this, i] { ChooseAnswer(i); });
        connect(m_answers[i], &ClickLabel::mouseMoved, this, [this, i] { ShowLongAnswer(i); });
    }
    // Only a one-character source names an answer: "B" gives index 1 through answerIndexOfLetter,
    // while the question's source "Question" has 8 characters and is ignored.
    auto chooseFromBox = [this] {
        const QString from = m_extendFrom->text();
        if (from.size() != 1)
            return;
        if (const auto i = answerIndexOfLetter(from.at(0)))
            ChooseAnswer(*i);
    };
    connect(m_extend, &ClickLabel::clicked, this, chooseFromBox);
    connect(m_extendText, &ClickLabel::clicked, this, chooseFromBox);

    connect(m_label8, &ClickLabel::clicked, this, &GamePanel::openProductPage);

    // The background of the game screen turns the hover highlights off.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_frame1, m_questionNum, m_sure, m_wrong, m_label3, m_timerFrame, m_timeNum, m_label1, m_correct,
             findChild<QLabel *>(QStringLiteral("Label4")), findChild<QLabel *>(QStringLiteral("CorLabel")),
             m_rghtAns, m_famMain, m_talker}) {
        // Tracking makes moves without a button reach the filter, so hovering over panel
        // backgrounds and captions clears the highlights.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void GamePanel::makeAccessible()
{
    // Each command pairs a plain picture with its twin; both get the same name and tooltip, so
    // whichever shows describes the command.
    struct Command
    {
        UsrPicBox *plain, *twin;
        QString name, tip;
    };
    const Command commands[] = {
        {m_gotoGame, m_gotoGameOn, tr("Goto Game"), tr("Goto Game (key G)")},
        {m_yes, m_yesOn, tr("Final answer: yes"), tr("Final answer: yes (key Y)")},
        {m_no, m_noOn, tr("Final answer: no"), tr("Final answer: no (key N)")},
        {m_nextQOff, m_nextQ, tr("Next Question"), tr("Next Question (key N or Enter)")},
        {m_restart, m_restartOn, tr("Restart Game"), tr("Restart Game (key R)")},
        {m_five, m_fiveOn, tr("50:50"), tr("50:50 (key 1)")},
        {m_phone, m_phoneOn, tr("Phone a Friend"), tr("Phone a Friend (key 2)")},
        {m_ppl, m_pplOn, tr("Ask the Audience"), tr("Ask the Audience (key 3)")},
    };
    for (const Command &c : commands) {
        // Only the plain picture takes keyboard focus, and its activated signal runs the command.
        c.plain->setActivatable(true);
        for (UsrPicBox *b : {c.plain, c.twin}) {
            b->setAccessibleName(c.name);
            b->setToolTip(c.tip);
        }
    }
    m_lblStop->setAccessibleName(tr("Stop Game"));
    m_lblStop->setToolTip(tr("Stop Game (key S)"));
    m_lblRestart->setAccessibleName(tr("Restart Game"));
    m_lblRestart->setToolTip(tr("Restart Game (key R)"));
    m_moneyDrop->setAccessibleName(tr("Money ladder"));
    m_backBack->setAccessibleName(tr("Stage"));
    m_frame1->setAccessibleName(tr("Game commands"));
    // The icon was kept only by object name, so it is looked up by name.
    if (auto *icon = findChild<QLabel *>(QStringLiteral("Image2")))
        icon->setAccessibleName(tr("Warning"));
    for (ClockLabel *time : {m_timeNum, m_timeNum2, m_timeNum3, m_timeNum4})
        time->setAccessibleName(tr("Time left"));
    // The question is read when a new one comes: it takes the focus then.
    m_question->setFocusPolicy(Qt::TabFocus);

    const struct
    {
        MessagePanel *panel;
        QString name;
        // Alert panels are announced when they appear; the welcome and time panels are not.
        bool alert;
    } panels[] = {
        {m_famMain, tr("Welcome"), false},
        {m_timerFrame, tr("Time"), false},
        {m_sure, tr("Is this your final answer?"), true},
        {m_correct, tr("You got it!"), true},
        {m_wrong, tr("Wrong Answer"), true},
        {m_winner, tr("Congratulations you are a winner!"), true},
        {m_errInQSet, tr("Question set error"), true},
        {m_phoneFrame, tr("Phone a Friend"), true},
        {m_pplFrame, tr("Ask the Audience"), true},
    };
    for (const auto &p : panels) {
        p.panel->setAccessibleName(p.name);
        p.panel->setAlert(p.alert);
    }

    // Answers, the final answer, the lifelines, then the panels' commands
    // and the top bar.
    const QList<QWidget *> order = {m_question,  m_answers[0], m_answers[1], m_answers[2], m_answers[3],
                                    m_yes,       m_no,         m_five,       m_phone,      m_ppl,
                                    m_nextQOff,  m_restart,    m_gotoGame,   m_label8,     m_lblStop,
                                    m_lblRestart};
    // Chains each widget to the next: 16 widgets give 15 setTabOrder calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------- announcing

void GamePanel::announcePart(GamePart part)
{
    // Only records what to announce; announceNow delivers it on the next refresh. The phone and
    // poll panels alert without moving focus.
    switch (part) {
    case GamePart::Welcome:
        m_focusNext = m_gotoGame;
        break;
    case GamePart::Sure:
        m_focusNext = m_yes;
        m_alertsNext << m_sure;
        break;
    case GamePart::Correct:
        m_focusNext = m_nextQOff;
        m_alertsNext << m_correct;
        break;
    case GamePart::Wrong:
        m_focusNext = m_restart;
        m_alertsNext << m_wrong;
        break;
    case GamePart::Winner:
        m_focusNext = m_lblRestart;
        m_alertsNext << m_winner;
        break;
    case GamePart::SetError:
        m_focusNext = m_lblRestart;
        m_alertsNext << m_errInQSet;
        break;
    case GamePart::PhonePanel:
        m_alertsNext << m_phoneFrame;
        break;
    case GamePart::PollPanel:
        m_alertsNext << m_pplFrame;
        break;
    default:
        break;
    }
}

void GamePanel::announceNow()
{
    // Both queues are taken and cleared first, so a hidden panel drops them rather than delivering
    // them at a later refresh.
    QWidget *focus = std::exchange(m_focusNext, nullptr);
    const QList<QWidget *> alerts = std::exchange(m_alertsNext, {});
    if (!isVisible())
        return;
    // A panel hidden again since it was queued gets no alert.
    for (QWidget *panel : alerts)
        if (panel->isVisible()) {
            QAccessibleEvent event(panel, QAccessible::Alert);
            raiseAccessEvent(&event);
        }
    if (focus && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
}

void GamePanel::markChosenAnswer()
{
    const GameSession &s = session();
    // Answers are marked only while the final-answer panel shows; when it hides, every mark is
    // cleared.
    const bool asking = !m_sure->isHidden();
    bool marked = false;
    for (int i = 0; i < 4; ++i) {
        // Only the first answer equal to the chosen one is marked: with answers "Paris", "Rome",
        // "Paris", "Oslo" and "Paris" chosen, only A is marked.
        const bool chosen = asking && !marked && s.answers[i] == s.chosenAnswer;
        marked = marked || chosen;
        m_answers[i]->setChosen(chosen);
    }
}

// ---------------------------------------------------------------- the course's parts

void GamePanel::showPart(GamePart part, bool shown)
{
    // m_parts follows GamePart's order, as filled in the constructor.
    QWidget *w = m_parts[size_t(part)];
    // Measured before the change, so a part that is already shown is not announced again.
    const bool changes = w->isHidden() == shown;
    setShown(w, shown);
    if (changes && shown)
        announcePart(part);
    // The chosen answer is marked when the final-answer panel appears and unmarked when it goes.
    if (changes && part == GamePart::Sure)
        markChosenAnswer();
}

bool GamePanel::partShown(GamePart part) const { return !m_parts[size_t(part)]->isHidden(); }

QLabel *GamePanel::label(GameText text) const
{
    switch (text) {
    case GameText::QuestionNumber: return m_questionNum;
    case GameText::TimeNumber: return m_timeNum;
    case GameText::SmallTimes: return m_timeNum2;
    case GameText::Question: return m_question;
    case GameText::AnswerA:
    case GameText::AnswerB:
    case GameText::AnswerC:
    // Answers are found by offset from AnswerA, so AnswerC gives index 2; this needs A to D to
    // follow each other in the enum.
    case GameText::AnswerD: return m_answers[size_t(int(text) - int(GameText::AnswerA))];
    case GameText::RightAnswer: return m_rghtAns;
    case GameText::LostCaption: return m_label3;
    }
    // Reached only for a value outside the listed cases.
    return nullptr;
}

void GamePanel::setPartText(GameText text, const QString &value)
{
    // The three small counts always show the same text, written together.
    if (text == GameText::SmallTimes) {
        m_timeNum2->setText(value);
        m_timeNum3->setText(value);
        m_timeNum4->setText(value);
        // Set by the last TimeNumber write and cleared here, so each changed large count is
        // announced once, after the small counts have the same value.
        if (std::exchange(m_announceTime, false)) {
            // The time left where it shows: the time panel or the small
            // count on the panel over it, both written by now.
            ClockLabel *shown = m_timeNum;
            // The first visible count in this order is read; when none is visible, the time
            // panel's count is used.
            for (ClockLabel *t : {m_timeNum, m_timeNum4, m_timeNum2, m_timeNum3})
                if (t->isVisible()) {
                    shown = t;
                    break;
                }
            shown->announce();
        }
        return;
    }
    QLabel *l = label(text);
    // Compared before writing, so the time announcement below fires only on a real change.
    const bool changes = l->text() != value;
    l->setText(value);
    switch (text) {
    case GameText::Question:
        m_question->fit();
        // Focus moves to a new question only while a game is in progress, so a screen reader reads
        // it.
        if (m_course.inProgress())
            m_focusNext = m_question;
        break;
    case GameText::AnswerA:
    case GameText::AnswerB:
    case GameText::AnswerC:
    case GameText::AnswerD:
        static_cast<ShrinkLabel *>(l)->fit();
        break;
    case GameText::TimeNumber:
        // A tick writes the small counts next; the announcement waits for them.
        m_announceTime = changes && m_course.clock().isRunning() && QuestionClock::announces(value);
        break;
    case GameText::QuestionNumber:
        // The ladder follows the session's level each time the question number is written.
        m_moneyDrop->setLevel(session().level);
        break;
    case GameText::LostCaption:
        m_wrong->setAccessibleName(value);
        break;
    default:
        break;
    }
}

QString GamePanel::partText(GameText text) const { return label(text)->text(); }

void GamePanel::showPhoneCall(const QString &sentence)
{
    m_phoneText->setText(sentence);
    // adjustSize sets the height for the sentence; the width is then set to the frame's width
    // minus the left margin on both sides, 440 - 28 = 412 at the design size, and the height fixed
    // for that width, so every wrapped line shows.
    m_phoneText->adjustSize();
    m_phoneText->resize(m_phoneFrame->width() - 2 * m_phoneText->x(), m_phoneText->height());
    m_phoneText->setFixedHeight(m_phoneText->heightForWidth(m_phoneText->width()));
}

void GamePanel::showPoll(const std::array<int, 4> &shares)
{
    // The shares are given A to D, one per bar.
    for (int i = 0; i < 4; ++i)
        m_bars[i]->drawBar(shares[i]);
}

void GamePanel::showScore(const ScoreResult &result)
{
    // The answers just changed: paint them now, or the dialog's own loop
    // leaves the old picture behind it until it closes.
    repaint();
    // Modal over the main window; the game waits until it is closed.
    ScoreDialog dialog(result, m_settings, window());
    // exec blocks until the dialog closes.
    dialog.exec();
}

void GamePanel::refresh()
{
    // update only schedules a paint; the queued focus and alerts then go out.
    update();
    announceNow();
}

// Runs the pending events once, inside the caller's work.
void GamePanel::letEventsRun() { QCoreApplication::processEvents(); }

void GamePanel::inProgressChanged(bool inProgress) { emit gameInProgressChanged(inProgress); }

// Returns the course's answer, or false when the release comes from Enter on a focused command.
bool GamePanel::KeyRelease(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A focused command ran on the press; its release must not run
        // Next Question on the panel that press brought up.
        const QWidget *f = focusWidget();
        // The question takes focus only to be read, so Enter released on it still reaches the
        // course.
        if (f && f->hasFocus() && (f->focusPolicy() & Qt::TabFocus) && f != m_question)
            return false;
    }
    // Qt's special keys lie above 0xFFFF and are turned into virtual keys; letters and digits pass
    // as they are, as Qt::Key_A is 0x41.
    return m_course.KeyRelease(key > 0xFFFF ? virtualKeyFromQt(key) : key, isVisible());
}

// ---------------------------------------------------------------- hover

void GamePanel::hoverTwin(UsrPicBox *twin, bool alsoRestart)
{
    // Hides every other lifeline and command twin first, so only one highlight shows at a time.
    for (UsrPicBox *t : {m_noOn, m_yesOn, m_gotoGameOn, m_fiveOn, m_phoneOn, m_pplOn})
        if (t != twin)
            setShown(t, false);
    // Only the Next Question twin passes true, so it hides the Restart twin too.
    if (alsoRestart)
        setShown(m_restartOn, false);
    setShown(twin, true);
}

void GamePanel::hoverStopRestart(QLabel *label)
{
    // Straight to orange, never through black: moving over the label
    // repaints nothing.
    resetOwnHover(label);
    // Already orange after an earlier move, setBack does nothing.
    setBack(label, Orange);
    // Lets widgets outside the panel clear their own highlights.
    emit hoverResetRequested();
}

void GamePanel::resetHoverAll()
{
    ResetHover();
    emit hoverResetRequested();
}

// Sends no signal, so a handler of hoverResetRequested can call it without echoing back.
void GamePanel::ResetHover() { resetOwnHover(nullptr); }

void GamePanel::resetOwnHover(const QLabel *keep)
{
    // Hides both long-text boxes, all eight twins, and turns the bar commands black except keep.
    setShown(m_extend, false);
    setShown(m_extendBig, false);
    for (UsrPicBox *t : {m_noOn, m_yesOn, m_gotoGameOn, m_fiveOn, m_phoneOn, m_pplOn, m_restartOn, m_nextQ})
        setShown(t, false);
    for (QLabel *l : {static_cast<QLabel *>(m_lblStop), static_cast<QLabel *>(m_lblRestart)})
        if (l != keep)
            setBack(l, Qt::black);
}

QString GamePanel::defaultProductPage() { return QString::fromLatin1(links::DefaultProductPage); }

QString GamePanel::productPage() const
{
    // The product page comes from settings, read through readLink.
    return readLink(*m_settings, keys::ProductPage);
}

void GamePanel::setLinksOpen(bool open)
{
    m_linksOpen = open;
    // The cursor tells whether a click on the link will open it.
    m_label8->setCursor(open ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GamePanel::openProductPage()
{
    if (m_linksOpen)
        QDesktopServices::openUrl(QUrl(productPage()));
}

// ---------------------------------------------------------------- long texts

void GamePanel::ShowLongAnswer(int index)
{
    // Clears every highlight and box first, so at most one long-text box is open.
    resetHoverAll();
    if (index < 0 || index > 3)
        return;
    ClickLabel *x = m_answers[index];
    m_textTest->setText(x->text());
    m_textTest->adjustSize();
    // The answer's width as one unwrapped line decides whether the box is needed.
    const QSize text = m_textTest->fontMetrics().size(Qt::TextSingleLine, x->text());
    if (!answerNeedsBox(text.width(), x->width()))
        return;
    // Box and text top are computed in twips from the answer's geometry and the text size, then
    // turned back into pixels.
    const LongAnswerGeometry g = longAnswerGeometry(toTwips(x->geometry()), text.width() * TwipsPerPixel,
                                                    text.height() * TwipsPerPixel);
    m_extendText->setText(x->text());
    m_extendText->resize(text);
    m_extend->setGeometry(toPixels(g.box));
    m_extendText->move(1, px(g.textTop));
    // Lets a click on the box choose this answer through chooseFromBox.
    m_extendFrom->setText(answerLetter(index));
    m_extend->raise();
    setShown(m_extend, true);
}

// The long question's box: a text document costs a font face and a few
// milliseconds at start, and most questions never need it.
QTextEdit *GamePanel::extendBigText()
{
    if (!m_extendBigText) {
        const QPalette app = QApplication::palette();
        m_extendBigText = new QTextEdit(m_extendBig);
        m_extendBigText->setObjectName(QStringLiteral("extendBigText"));
        m_extendBigText->setReadOnly(true);
        m_extendBigText->setFrameShape(QFrame::NoFrame);
        // The scroll bar is always on, so the text never rewraps when a bar would appear.
        m_extendBigText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_extendBigText->setFont(verdana(9.75));
        {
            QPalette pal = m_extendBigText->palette();
            pal.setColor(QPalette::Base, app.color(QPalette::ToolTipBase));
            pal.setColor(QPalette::Text, app.color(QPalette::ToolTipText));
            m_extendBigText->setPalette(pal);
        }
        // 1 pixel inside the frame's border, at the designed width and the question's height minus
        // 2: 66 - 2 = 64.
        m_extendBigText->setGeometry(1, 1, ExtendBigTextDesignWidth, QuestionRect.height() - 2);
        // Made after its parent was built, so it is shown explicitly to appear with the frame.
        m_extendBigText->show();
    }
    return m_extendBigText;
}

void GamePanel::ShowLongQuestion()
{
    resetHoverAll();
    const QRect q = toTwips(m_question->geometry());
    // Decided from the text's length and the question's size in twips.
    if (!questionNeedsBox(m_question->text().size(), q.width(), q.height()))
        return;
    // Placed over the question before its size is set.
    m_extendBig->move(m_question->pos());
    QTextEdit *text = extendBigText();
    text->setPlainText(m_question->text());
    text->setAlignment(Qt::AlignCenter);
    // The designed text box width, not the last one, so the box does not
    // creep wider with every showing.
    const LongQuestionGeometry g = longQuestionGeometry(q, ExtendBigTextDesignWidth * TwipsPerPixel);
    m_extendBig->setGeometry(toPixels(g.box));
    text->setGeometry(1, 1, px(g.textBox.width()), px(g.textBox.height()));
    // chooseFromBox ignores this source, so a click on the question's box chooses nothing.
    m_extendFrom->setText(QStringLiteral("Question"));
    m_extendBig->raise();
    setShown(m_extendBig, true);
    // Painted at once, not at the next event loop pass.
    m_extendBig->repaint();
}

// ---------------------------------------------------------------- events

void GamePanel::mouseMoveEvent(QMouseEvent *event)
{
    // A move over the panel's own background clears every highlight.
    resetHoverAll();
    QWidget::mouseMoveEvent(event);
}

bool GamePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // Handled here, so the move does not reach the panel a second time.
        resetHoverAll();
        // Consumed, so the watched widget does not handle the move as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GamePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // On the welcome panel the keyboard starts at Goto Game.
    const QWidget *focus = window()->focusWidget();
    // Focus goes to Goto Game only while the welcome button is visible and no visible widget
    // inside the panel already has focus.
    if (m_gotoGame->isVisibleTo(this) && !(focus && isAncestorOf(focus) && focus->isVisible()))
        m_gotoGame->setFocus(Qt::OtherFocusReason);
}

void GamePanel::paintEvent(QPaintEvent *)
{
    // The skin owns the look: its back colour, its background at backBack's
    // place, and over them only the controls, transparent.
    QPainter p(this);
    // The back colour first, then the skin's background when it has a picture; the controls paint
    // over both.
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_backBack->picture().isNull())
        p.drawImage(m_backBack->pos(), m_backBack->picture());
}

} // namespace orv
