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

    // The lines of the table, with its line selected.
    void fill(const DisplayModeTable &table);
    void showChangedDevice();

    QListWidget *List1;
    QListWidget *List2;
    QLabel *Label1;

    static const char *const IntroText;
    static const char *const ChangedDeviceText;

signals:
    void continueRequested();
    // Quit, Escape and the window's close all end the program.
    void quitRequested();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace orv
