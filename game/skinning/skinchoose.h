#pragma once
#include "skinapplier.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace orv {

class DisplayModeControl;

// Ends the program at once, without the main window's shut-down work.
using ProgramEnd = std::function<void()>;
ProgramEnd endProgramNow();

// What a kiosk still lets the window do: no file dialog, and Quit only when
// mayQuit agrees (it may ask for the kiosk password over the window).
struct SkinChooseLimits
{
    bool browse = true;
    std::function<bool(QWidget *owner)> mayQuit;
};

// frmSkinChoose: asks for another skin when the one named cannot be
// applied. The user leaves it through OK with a path, or through Quit,
// which restores the display mode and ends the program.
class SkinChooseDialog : public QDialog
{
    Q_OBJECT
public:
    enum Outcome { Chosen = 1, Quit = 2 };

    // display may be null (no display mode manager).
    SkinChooseDialog(const QString &path, DisplayModeControl *display, ProgramEnd endProgram,
                     QWidget *owner = nullptr, SkinChooseLimits limits = {});

    QString path() const;

    // No control box: Escape and the window's close do nothing.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ok();
    void browse();
    void quit();

    DisplayModeControl *m_display;
    ProgramEnd m_endProgram;
    SkinChooseLimits m_limits;
    QLineEdit *m_text1;
    bool m_centred = false;
};

// The recovery of InitSkins through the window above.
class SkinChooseRecovery : public SkinRecovery
{
public:
    SkinChooseRecovery(QWidget *owner, DisplayModeControl *display, ProgramEnd endProgram = endProgramNow());
    std::optional<QString> chooseSkin(const QString &path) override;
    // Asked each time the window opens.
    void setLimits(std::function<SkinChooseLimits()> limits) { m_limits = std::move(limits); }

private:
    QWidget *m_owner;
    DisplayModeControl *m_display;
    ProgramEnd m_endProgram;
    std::function<SkinChooseLimits()> m_limits;
};

} // namespace orv
