#pragma once
#include <QDialog>
#include <functional>

namespace orv {

class SettingsStore;

// frmFirst: shown once, after every setting is cleared, until dismissed.
class FirstRunNotice : public QDialog
{
    Q_OBJECT
public:
    // loadMain opens the main window; it runs at once on later starts.
    FirstRunNotice(SettingsStore *settings, std::function<void()> loadMain);

    // The load step: later starts go straight on, the first one shows the notice.
    void start();
    // Whether start() will show the notice rather than go straight on.
    static bool needed(const SettingsStore &settings);
    void dismiss();

    static const char *const NoticeText;

    // No control box: "&Dismiss" is the only way on, so Escape and a close
    // request do nothing.
    void reject() override {}

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void reportFailure(const QString &step);

    SettingsStore *m_settings;
    std::function<void()> m_loadMain;
    bool m_centred = false;
};

} // namespace orv
