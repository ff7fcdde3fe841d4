#include "transmitter.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace orv {

ReportTransmitter::ReportTransmitter(QObject *parent) : QObject(parent), m_deadline(new QTimer(this))
{
    m_deadline->setObjectName(QStringLiteral("transmitDeadline"));
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(TimeLimitMs);
    connect(m_deadline, &QTimer::timeout, this, &ReportTransmitter::timeOut);
}

ReportTransmitter::~ReportTransmitter() { drop(); }

void ReportTransmitter::navigate(const QUrl &url)
{
    drop();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_network.get(request);
    m_reply = reply;
    m_timedOut = false;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    m_deadline->start();
}

void ReportTransmitter::timeOut()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort(); // finishes the reply with an error
}

void ReportTransmitter::finished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    m_deadline->stop();
    const QUrl url = reply->url();
    if (m_timedOut)
        emit navigateError(url, tr("No answer within %1 seconds").arg(TimeLimitMs / 1000));
    else if (reply->error() != QNetworkReply::NoError)
        emit navigateError(url, reply->errorString());
    else
        emit documentComplete(url);
}

void ReportTransmitter::drop()
{
    m_deadline->stop();
    if (QNetworkReply *old = m_reply) {
        m_reply = nullptr;
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
}

} // namespace orv
