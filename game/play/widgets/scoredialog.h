#pragma once
#include "scorerecord.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QTimer;

namespace orv {

class SettingsStore;
class UsrPicBox;

// "Score Record": the end of a game's result and the running total. Its
// only way out is the close button, which stores the new running total.
class ScoreDialog : public QDialog
{
    Q_OBJECT
public:
    ScoreDialog(const ScoreResult &result, SettingsStore *settings, QWidget *owner);

    // One tick of the hover timer MouseMoveDete: hides the close button's
    // rollover once the cursor has left the dialog.
    void MouseMoveDeteTick();
    void MouseMoveDeteTickAt(const QPoint &globalCursor);

    // The close button (Command1): stores the shown total and closes.
    void Command1Click();

    // No control box: Escape does not close it either.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
private:
    QLabel *addLabel(const char *name, const QString &text, int leftTwips, int topTwips, bool bold = false);
    QLabel *addValue(const char *name, const QString &text, int rightTwips, int topTwips);
    void setRollover(bool shown);

    SettingsStore *m_settings;
    ScoreRecord m_record;
    QLabel *m_run = nullptr;
    UsrPicBox *m_commandOff = nullptr;
    UsrPicBox *m_command1 = nullptr;
    QTimer *m_hoverTimer = nullptr;
};

} // namespace orv
