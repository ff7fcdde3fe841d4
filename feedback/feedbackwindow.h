#pragma once
#include "report.h"
#include "transmitter.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class SettingsStore;

// frmMain: the five pages of the feedback wizard and the end page.
class FeedbackWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FeedbackWindow(const SettingsStore *settings, QWidget *parent = nullptr);

    int pageIndex() const { return m_pageIndex; }
    QString agreementState() const { return m_agreementState; }
    bool transmitFailed() const { return m_transmitFailed; }
    // The report of the last transmission, as the endpoint is to read it.
    QString reportText() const { return m_reportText; }

public slots:
    void next();
    void back();
    void quit();
    void BuildAndSendReport();

private slots:
    void navigationError(const QUrl &url, orv::TransmitFailure why);
    void documentComplete(const QUrl &url);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Enter in a box goes on, as the wizard's Next.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makePage(const QString &name);
    void buildFirstPage(QWidget *page);
    void buildTextPage(QWidget *page, const QString &title, const QString &hint, QPlainTextEdit *&box,
                       const QString &boxName, const QString &spoken);
    bool firstPageComplete();
    void openAgreement();
    void showPage();
    // The keys go to the page now shown, as in a wizard: to its box, or
    // where there is none to the first button that can be used.
    void focusShownPage();
    void ShowRetryPage();
    void showFailure(const QString &text);
    ReportFields fields() const;

    const SettingsStore *m_settings;
    int m_pageIndex = 0;
    QString m_agreementState;
    bool m_transmitFailed = false;
    QString m_reportText;
    QString m_base;
    bool m_centred = false;

    QWidget *m_frames[5] = {};
    QWidget *m_endFam = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_quit = nullptr;
    QLineEdit *m_name = nullptr, *m_company = nullptr, *m_title = nullptr, *m_address = nullptr,
              *m_phone = nullptr, *m_fax = nullptr, *m_email = nullptr;
    QComboBox *m_aboutBox = nullptr;
    QPlainTextEdit *m_bugs = nullptr;
    QPlainTextEdit *m_feedback = nullptr;
    QLabel *m_label16 = nullptr;
    QLabel *m_stats = nullptr;
    ReportTransmitter *m_browser = nullptr;
};

} // namespace orv
