#pragma once
// A small HTTP server on 127.0.0.1 for the feedback tests: records each
// request's target and answers with a chosen status, a redirect, or nothing.
#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

class HttpStub : public QObject
{
public:
    int status = 200;
    QByteArray location; // sent with a 3xx status
    bool answer = true;  // false: read the request and keep silent
    QList<QByteArray> targets;

    HttpStub()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/formmail/mail.php?").arg(port()); }

    // The query of request n, decoded as the endpoint decodes it.
    QString decodedQuery(int n) const
    {
        const QByteArray t = targets.value(n);
        const qsizetype q = t.indexOf('?');
        return q < 0 ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(t.mid(q + 1)));
    }
    QByteArray path(int n) const
    {
        const QByteArray t = targets.value(n);
        return t.left(t.indexOf('?'));
    }

private:
    void read(QTcpSocket *s)
    {
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        targets << requestLine.value(1);
        m_buffers.remove(s);
        if (!answer)
            return;
        const QByteArray body = "<html><body>ok</body></html>";
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " " + reason() + "\r\n";
        if (!location.isEmpty())
            reply += "Location: " + location + "\r\n";
        reply += "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
               + "\r\nConnection: close\r\n\r\n" + body;
        s->write(reply);
        s->disconnectFromHost();
    }
    QByteArray reason() const
    {
        switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 500: return "Internal Server Error";
        default: return "Status";
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
