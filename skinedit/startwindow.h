#pragma once
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace orv {

class CanvasDisplay;
class SettingsStore;
class SkinCanvas;

// frmMain: names a skin and loads it, or starts a new one.
class StartWindow : public QWidget
{
    Q_OBJECT
public:
    // commandLine: the whole command line; empty shows the last path.
    StartWindow(const QString &commandLine, const QString &programFolder, SettingsStore *settings,
                CanvasDisplay *display, QWidget *parent = nullptr);
    ~StartWindow() override;

    // After show(): a command line loads at once, as Load Skin would.
    void start();

    void loadSkin();
    void newSkin();
    void browse();
    void quit();

    SkinCanvas *canvas() const { return m_canvas; }

signals:
    // "&Quit": the program ends at once.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool ensureCanvas();

    QString m_commandLine;
    QString m_programFolder;
    SettingsStore *m_settings;
    CanvasDisplay *m_display;
    QLineEdit *m_text;
    QPointer<SkinCanvas> m_canvas;
};

} // namespace orv
