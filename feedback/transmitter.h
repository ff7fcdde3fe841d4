#pragma once
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

namespace orv {

// Requests one address at a time and reports how it ended, as a browser
// control would: documentComplete with the address of the document that
// arrived, or navigateError for a network error, an HTTP error status or no
// answer within the time limit. Nothing of the answer is read.
class ReportTransmitter : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimeLimitMs = 30000;

    explicit ReportTransmitter(QObject *parent = nullptr);
    ~ReportTransmitter() override;

    // Starts a GET; a request still under way is dropped without a report.
    void navigate(const QUrl &url);
    bool busy() const { return !m_reply.isNull(); }

public slots:
    // The time limit ran out: the request under way fails.
    void timeOut();

signals:
    void documentComplete(const QUrl &url);
    void navigateError(const QUrl &url, const QString &error);

private:
    void finished(QNetworkReply *reply);
    void drop();

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_deadline;
    bool m_timedOut = false;
};

} // namespace orv
