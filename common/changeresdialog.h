#pragma once
#include "displayway.h"

#include <QDialog>
#include <QSize>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace orv {

struct DisplayModeTable;

// frmChangeRes: the list of 800 × 600 modes to choose from. It only shows
// and reports; the display mode manager decides what a choice does.
class ChangeResDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChangeResDialog(QWidget *owner = nullptr);

    // A monitor the scaled full screen can go to, by its name and size in
    // pixels.
    struct Monitor
    {
        QString name;
        QSize pixels;
    };
    // The lines of the table and, after them, the lines that keep the
    // display: the scaled full screen (one line per monitor where there is
    // more than one), then the window. The line of selectedRow is selected
    // (-1: none).
    void fill(const DisplayModeTable &table, const std::vector<Monitor> &monitors, int selectedRow);
    // What a line stands for: a mode of the table (RealMode) or a way of
    // keeping the display, with the monitor of a scaled line.
    DisplayWay wayOfRow(int row) const;
    QString monitorOfRow(int row) const;
    // The scaled line of the named monitor, else the first scaled line.
    int scaledRow(const QString &monitor) const;
    int windowRow() const;
    // The highlighted line, -1 when none is: a line that only has the focus
    // frame is not chosen.
    int selectedRow() const;
    void showChangedDevice();
    // Opened again while the program runs: Quit becomes Cancel and only
    // closes the chooser.
    void setCancelsOnly(bool cancels);
    bool cancelsOnly() const { return m_cancelsOnly; }

    QListWidget *List1;
    QListWidget *List2;
    QLabel *Label1;

    static const char *const IntroText;
    static const char *const ChangedDeviceText;

signals:
    void continueRequested();
    // Cancel, Escape or the window's close of a chooser opened again.
    void cancelRequested();
    // Quit, Escape and the window's close all end the program.
    void quitRequested();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void quitOrCancel();

    struct Line
    {
        DisplayWay way;
        QString monitor;
    };
    std::vector<Line> m_lines;
    QPushButton *m_quit = nullptr;
    bool m_cancelsOnly = false;
};

} // namespace orv
