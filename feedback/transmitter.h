#pragma once
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

namespace orv {

// Why a request did not succeed, as far as the user can act on it.
enum class TransmitFailure {
    Other,   // no connection, an error status, no answer in time, not a web address
    TooLong, // the server refused the address for its length (414, or closed on a long one)
};

// Requests one address at a time and reports how it ended, as a browser
// control would: documentComplete when the final answer, after any
// redirects, has a 2xx status; navigateError otherwise. Only http and https
// addresses are requested, and followed. The time limit covers the whole
// request, redirects included. Both signals carry the address asked for and
// arrive from the event loop, never from within navigate(). Success needs the
// whole final answer: one cut off by the time limit or by a dropped
// connection fails, whatever its status said. Of its body only the first
// KeptAnswer bytes are kept; the rest is read and dropped as it arrives, so
// an endless answer costs no memory.
class ReportTransmitter : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimeLimitMs = 30000;
    // A request address at least this long counts as long: a server that
    // closes the connection on one without answering is taken to refuse its
    // length (every common server takes 4 KB; many stop at 8 KB, not all
    // with 414).
    static constexpr qsizetype LongRequest = 4096;
    // Enough of an answer to tell a form-mail script's thank-you page from
    // an error page.
    static constexpr qsizetype KeptAnswer = 16 * 1024;

    explicit ReportTransmitter(QObject *parent = nullptr);
    ~ReportTransmitter() override;

    // Starts a GET; a request still under way is dropped without a report.
    void navigate(const QUrl &url);
    // Drops the request under way without a report.
    void abort();
    bool busy() const;
    // Of the answer under way or the last one: the bytes of its body kept
    // (at most KeptAnswer), and all that arrived.
    qsizetype keptAnswerSize() const { return m_answer.size(); }
    qint64 answerBytes() const { return m_answerBytes; }

    // The schemes requested and followed.
    static bool isWebAddress(const QUrl &url);

public slots:
    // The time limit ran out: the request under way fails.
    void timeOut();

signals:
    void documentComplete(const QUrl &url);
    void navigateError(const QUrl &url, orv::TransmitFailure why, const QString &error);

private:
    void redirected(QNetworkReply *reply, const QUrl &to);
    void readAnswer(QNetworkReply *reply);
    void finished(QNetworkReply *reply);
    void fail(TransmitFailure why, const QString &error);

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    QTimer *m_deadline;
    QTimer *m_refusal; // reports an address that is not requested
    QString m_refusalError;
    QByteArray m_answer;
    qint64 m_answerBytes = 0;
    bool m_timedOut = false;
};

// The text the confirmation page shows after a failed transmission;
// requestBytes is the length of the request address.
QString transmitFailureText(TransmitFailure why, qsizetype requestBytes);

} // namespace orv
