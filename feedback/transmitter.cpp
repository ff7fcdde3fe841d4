/*
 * Sends one GET at a time and turns each outcome into exactly one signal. navigate resets the
 * per-request state, then either starts the reply and the deadline timer or arms a zero-interval
 * timer, so a refused address is also reported from the event loop. The reply's readyRead,
 * redirected and finished signals reach private handlers that ignore any reply other than m_reply.
 * Success and fail both call abort, stopping both timers and releasing the reply before they emit,
 * so a slot may call navigate again.
 */
#include "transmitter.h"

#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace orv {

ReportTransmitter::ReportTransmitter(QObject *parent)
    : QObject(parent), m_network(this), m_deadline(new QTimer(this)), m_refusal(new QTimer(this))
{
    m_deadline->setObjectName(QStringLiteral("transmitDeadline"));
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(TimeLimitMs);
    connect(m_deadline, &QTimer::timeout, this, &ReportTransmitter::timeOut);
    m_refusal->setSingleShot(true);
    m_refusal->setInterval(0);
    // m_refusalError is read when the timer fires, after navigate has returned.
    connect(m_refusal, &QTimer::timeout, this, [this] { fail(TransmitFailure::Other, m_refusalError); });
}

ReportTransmitter::~ReportTransmitter() { abort(); }

bool ReportTransmitter::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A pending refusal also counts, so the request looks under way until its failure is emitted.
bool ReportTransmitter::busy() const { return !m_reply.isNull() || m_refusal->isActive(); }

void ReportTransmitter::navigate(const QUrl &url)
{
    // Dropping the previous reply first keeps its late signals away from the new request's
    // handlers.
    abort();
    m_url = url;
    m_timedOut = false;
    m_answer.clear();
    m_answerBytes = 0;
    if (!isWebAddress(url)) {
        // Reported from the event loop, as every other outcome is.
        m_refusalError = tr("Not a web address: %1").arg(url.toDisplayString());
        m_refusal->start();
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Each redirect is checked before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = m_network.get(request);
    m_reply = reply;
    // With the body drained at each readyRead, the reply holds no more than
    // this between two of them.
    reply->setReadBufferSize(KeptAnswer);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readAnswer(reply); });
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &to) { redirected(reply, to); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    m_deadline->start();
}

void ReportTransmitter::abort()
{
    m_deadline->stop();
    m_refusal->stop();
    if (QNetworkReply *old = m_reply) {
        m_reply = nullptr;
        // Disconnecting before abort keeps the reply's own finished signal from re-entering
        // finished().
        old->disconnect(this);
        old->abort();
        // deleteLater, not delete, since abort can run inside one of the reply's own signal
        // handlers.
        old->deleteLater();
    }
}

void ReportTransmitter::timeOut()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort(); // finishes the reply with an error
}

void ReportTransmitter::redirected(QNetworkReply *reply, const QUrl &to)
{
    if (reply != m_reply)
        return;
    // A relative target is resolved against the reply's current address before its scheme is
    // checked.
    const QUrl target = reply->url().resolved(to);
    if (isWebAddress(target)) {
        // Only the final answer's body counts.
        m_answer.clear();
        m_answerBytes = 0;
        // Under the user-verified policy the reply waits for redirectAllowed; without it, fail
        // aborts the reply.
        emit reply->redirectAllowed();
        return;
    }
    fail(TransmitFailure::Other, tr("Redirected to an address that is not a web address: %1")
                                     .arg(target.toDisplayString()));
}

void ReportTransmitter::readAnswer(QNetworkReply *reply)
{
    if (reply != m_reply || !reply->isReadable())
        return;
    // Reads only the room left: with 16000 bytes kept, 384 more are read, and the rest is skipped
    // but counted.
    if (m_answer.size() < KeptAnswer) {
        const QByteArray part = reply->read(KeptAnswer - m_answer.size());
        m_answer += part;
        m_answerBytes += part.size();
    }
    for (qint64 skipped; reply->bytesAvailable() > 0 && (skipped = reply->skip(reply->bytesAvailable())) > 0;)
        m_answerBytes += skipped;
}

void ReportTransmitter::finished(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    // Drains what arrived since the last readyRead, so the byte count is complete before the
    // outcome is judged.
    readAnswer(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status alone proves nothing: the answer must have arrived whole.
    const bool whole = !m_timedOut && reply->error() == QNetworkReply::NoError;
    if (whole && status >= 200 && status <= 299) {
        // Copied because a slot that calls navigate would change m_url while other slots still
        // hold the reference.
        const QUrl url = m_url;
        abort();
        emit documentComplete(url);
        return;
    }
    if (m_timedOut) {
        // Status 0 means no header arrived in time; otherwise the body was cut off and the bytes
        // received are shown.
        if (status == 0)
            fail(TransmitFailure::Other, tr("No answer within %1 seconds").arg(TimeLimitMs / 1000));
        else
            fail(TransmitFailure::Other, tr("The answer was cut off after %1 bytes by the time limit of %2 seconds.")
                                             .arg(m_answerBytes)
                                             .arg(TimeLimitMs / 1000));
        return;
    }
    // A closed connection counts as a length refusal only for an encoded address of at least 4096
    // bytes: a 5000-byte one gives TooLong, a 300-byte one gives Other.
    const bool closedOnLongRequest = status == 0 && reply->error() == QNetworkReply::RemoteHostClosedError
                                  && m_url.toEncoded().size() >= LongRequest;
    const TransmitFailure why =
        status == 414 || closedOnLongRequest ? TransmitFailure::TooLong : TransmitFailure::Other;
    if (reply->error() != QNetworkReply::NoError)
        fail(why, reply->errorString());
    else
        fail(why, tr("HTTP status %1").arg(status));
}

void ReportTransmitter::fail(TransmitFailure why, const QString &error)
{
    const QUrl url = m_url;
    abort();
    emit navigateError(url, why, error);
}

QString transmitFailureText(TransmitFailure why, qsizetype requestBytes)
{
    if (why == TransmitFailure::TooLong)
        return QStringLiteral("Your report is too long for the Kelderwick server: it takes %1 KB to send.  Please "
                              "shorten your bug report or feedback and press Next to try again.")
            .arg(QLocale().toString(double(requestBytes) / 1024.0, 'f', 1));
    return QStringLiteral("An error occurred the last time while trying to connect to the Kelderwick server.  Check "
                          "your internet connection and your firewall settings.  If the problem persists, please "
                          "contact Kelderwick Technical Support.");
}

} // namespace orv
