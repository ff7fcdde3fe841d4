#pragma once
#include <QDialog>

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

    // The lines of the table and, after them, the two lines that keep the
    // display; the line of selectedRow selected (-1: none).
    void fill(const DisplayModeTable &table, int selectedRow);
    // The row of each line that keeps the display.
    static int scaledRow(const DisplayModeTable &table);
    static int windowRow(const DisplayModeTable &table);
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

    QPushButton *m_quit = nullptr;
    bool m_cancelsOnly = false;
};

} // namespace orv
