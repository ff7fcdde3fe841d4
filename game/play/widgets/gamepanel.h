#pragma once
#include "gamecourse.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QTextEdit;
class QTimer;

namespace orv {

class ClickLabel;
class ClockLabel;
class CommandLabel;
class ShrinkLabel;
class LadderBox;
class MessagePanel;
class PictureBox;
class PollBarBox;
class RandomSource;
class SetLibrary;
class SettingsStore;
class SoundCues;
class UsrPicBox;
struct GameOptions;

// famOrva: the game screen. It lays out the controls, turns their clicks,
// moves and keys into the events of the game's course (GameCourse), which
// shows it through the GameScreen parts, and keeps the hover highlights and
// the long-text boxes. Every control carries its name as objectName so that
// skins and tests find it.
class GamePanel : public QWidget, private GameScreen
{
    Q_OBJECT
public:
    // None of the pointers may be null; all must outlive the panel. options
    // is read at each use, so the options panel may change it at any time.
    GamePanel(SetLibrary *library, SettingsStore *settings, SoundCues *sounds, RandomSource *random,
              GameOptions *options, QWidget *parent = nullptr);
    ~GamePanel() override;

    // Game flow.
    void StartGame() { m_course.StartGame(); }
    void AskQuestion(int16_t level) { m_course.AskQuestion(level); }
    void RestartGame(bool showLadder) { m_course.RestartGame(showLadder); }
    void StopGame() { m_course.StopGame(); }

    // Answering: index 0 to 3 for a to d; answer "Yes" or "No".
    void ChooseAnswer(int index) { m_course.ChooseAnswer(index); }
    void FinalAnswer(const QString &answer) { m_course.FinalAnswer(answer); }

    // The clock: TimerTimer calls TimerTick once a second.
    void TimerTick() { m_course.TimerTick(); }
    void OutOfTime() { m_course.OutOfTime(); }
    void PauseQuestionTimer() { m_course.PauseQuestionTimer(); }
    // Runs the clock again only while an answer is on screen.
    void ResumeQuestionTimer() { m_course.ResumeQuestionTimer(); }

    // Lifelines: kind "5050", "Phone" or "Ppl"; any other text does nothing.
    void OfferLifelines() { m_course.OfferLifelines(); }
    void UseLifeline(const QString &kind) { m_course.UseLifeline(kind); }

    // The boxes that show a long answer (index 0 to 3) or question in full.
    void ShowLongAnswer(int index);
    void ShowLongQuestion();

    // The window forwards every key release here (Qt key codes, the same as
    // the virtual key codes for letters and digits: A-D, Y, N; G Goto Game,
    // 1 50:50, 2 Phone a Friend, 3 Ask the Audience, S Stop Game, R Restart
    // Game, Enter Next Question). Returns whether the key did something.
    // Nothing happens unless this panel is visible. Enter is left to a
    // focused command, which runs on the key's press.
    bool KeyRelease(int key);

    // Turns off the hover twins and long-text boxes of the game screen and
    // the highlight of Stop and Restart.
    void ResetHover();

    bool gameInProgress() const { return m_course.inProgress(); }
    const GameSession &session() const { return m_course.session(); }
    const QuestionClock &clock() const { return m_course.clock(); }
    QTimer *questionTimer() const { return m_timer; }

    // The address behind the winner panel's link: "Links"/"ProductPage",
    // else the built-in one.
    QString productPage() const;
    static QString defaultProductPage();
    // Off in a kiosk: the link shows its address but opens no browser.
    void setLinksOpen(bool open);

signals:
    void gameInProgressChanged(bool inProgress);
    // The mouse moved over the background of the game screen: the panel has
    // run its own ResetHover; the window turns off its other highlights.
    void hoverResetRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextEdit *extendBigText();
    void buildControls();
    void wireControls();
    MessagePanel *addPanel(const char *name);
    QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                     const QFont &font, const QColor &color, Qt::Alignment align);
    template <typename Label>
    Label *addLabelOf(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                      const QFont &font, const QColor &color, Qt::Alignment align);
    // Names, tooltips with the keys, the Tab order and what Enter, Space
    // and a screen reader's Press run.
    void makeAccessible();
    // A rollover lies hidden over its plain image until the mouse comes.
    enum class Look { Plain, Rollover };
    UsrPicBox *addPicture(QWidget *parent, const char *name, const QPoint &pos, Look look);

    // GameScreen: what the course shows.
    void showPart(GamePart part, bool shown) override;
    bool partShown(GamePart part) const override;
    void setPartText(GameText text, const QString &value) override;
    QString partText(GameText text) const override;
    void showPhoneCall(const QString &sentence) override;
    void showPoll(const std::array<int, 4> &shares) override;
    void showScore(const ScoreResult &result) override;
    void refresh() override;
    void letEventsRun() override;
    void inProgressChanged(bool inProgress) override;
    QLabel *label(GameText text) const;

    void hoverTwin(UsrPicBox *twin, bool alsoRestart);
    void hoverStopRestart(QLabel *label);
    void resetHoverAll();
    // ResetHover, leaving keep's highlight as it is.
    void resetOwnHover(const QLabel *keep);
    void openProductPage();

    // Announcing to a screen reader what the course just showed: the
    // control that takes the focus and the panels that speak, both once the
    // course's event is over (at refresh), when every text is written.
    void announcePart(GamePart part);
    void announceNow();
    QWidget *m_focusNext = nullptr;
    QList<QWidget *> m_alertsNext;
    bool m_announceTime = false;
    void markChosenAnswer();
    SettingsStore *m_settings;
    GameCourse m_course;
    QTimer *m_timer = nullptr;
    std::array<QWidget *, GamePartCount> m_parts{};

    PictureBox *m_backBack = nullptr;
    // Top bar.
    QFrame *m_frame1 = nullptr;
    QLabel *m_questionNum = nullptr;
    CommandLabel *m_lblStop = nullptr;
    CommandLabel *m_lblRestart = nullptr;
    // Question and answers.
    ShrinkLabel *m_question = nullptr;
    std::array<CommandLabel *, 4> m_answers{};
    // Panels.
    MessagePanel *m_famMain = nullptr;
    QLabel *m_talker = nullptr;
    UsrPicBox *m_gotoGame = nullptr;
    UsrPicBox *m_gotoGameOn = nullptr;
    MessagePanel *m_timerFrame = nullptr;
    QLabel *m_label1 = nullptr;
    ClockLabel *m_timeNum = nullptr;
    MessagePanel *m_sure = nullptr;
    ClockLabel *m_timeNum4 = nullptr;
    UsrPicBox *m_yes = nullptr;
    UsrPicBox *m_yesOn = nullptr;
    UsrPicBox *m_no = nullptr;
    UsrPicBox *m_noOn = nullptr;
    MessagePanel *m_correct = nullptr;
    QLabel *m_rghtAns = nullptr;
    UsrPicBox *m_nextQOff = nullptr;
    UsrPicBox *m_nextQ = nullptr;
    MessagePanel *m_wrong = nullptr;
    QLabel *m_label3 = nullptr;
    UsrPicBox *m_restart = nullptr;
    UsrPicBox *m_restartOn = nullptr;
    MessagePanel *m_winner = nullptr;
    CommandLabel *m_label8 = nullptr;
    bool m_linksOpen = true;
    MessagePanel *m_errInQSet = nullptr;
    MessagePanel *m_phoneFrame = nullptr;
    ClockLabel *m_timeNum2 = nullptr;
    QLabel *m_phoneText = nullptr;
    MessagePanel *m_pplFrame = nullptr;
    ClockLabel *m_timeNum3 = nullptr;
    std::array<PollBarBox *, 4> m_bars{};
    // Lifelines and ladder.
    UsrPicBox *m_five = nullptr;
    UsrPicBox *m_fiveOn = nullptr;
    UsrPicBox *m_phone = nullptr;
    UsrPicBox *m_phoneOn = nullptr;
    UsrPicBox *m_ppl = nullptr;
    UsrPicBox *m_pplOn = nullptr;
    LadderBox *m_moneyDrop = nullptr;
    // Long texts.
    ClickLabel *m_extend = nullptr;
    ClickLabel *m_extendText = nullptr;
    QLabel *m_extendFrom = nullptr;
    QFrame *m_extendBig = nullptr;
    QTextEdit *m_extendBigText = nullptr;
    QLabel *m_textTest = nullptr;
};

} // namespace orv
