#pragma once
// A small HTTP server on 127.0.0.1 for the feedback tests: records each
// request's target and answers with a chosen status (a redirect with its
// Location), closes the connection without an answer, or holds the request
// until release() answers it.
#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

class HttpStub : public QObject
{
public:
    int status = 200;
    QByteArray location; // sent with the status when set
    bool answer = true;  // false: read the request and hold it until release()
    // Close the connection without an answer once a request line is longer
    // than this many bytes, before the rest has been read (0: every request),
    // as some servers do with addresses they will not take; -1: never.
    qsizetype closeLongerThan = -1;
    QList<QByteArray> targets;

    HttpStub()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                m_open << s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    m_open.removeAll(s);
                    m_held.removeAll(s);
                    m_buffers.remove(s);
                    s->deleteLater();
                });
            }
        });
    }
    ~HttpStub() override
    {
        // The sockets go with the server, after the lists they would update.
        for (QTcpSocket *s : m_server.findChildren<QTcpSocket *>())
            s->disconnect(this);
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/formmail/mail.php?").arg(port()); }
    QString address(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }

    // Connections the client still holds open; one it aborted is gone.
    qsizetype openConnections() const { return m_open.size(); }
    qsizetype heldRequests() const { return m_held.size(); }
    // Answers every held request with the status as it is now.
    void release()
    {
        const QList<QTcpSocket *> held = m_held;
        m_held.clear();
        for (QTcpSocket *s : held)
            reply(s);
    }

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
        const qsizetype lineEnd = buffer.indexOf("\r\n");
        if (closeLongerThan >= 0 && (lineEnd < 0 ? buffer.size() : lineEnd) > closeLongerThan) {
            // Stops reading there, as a server does at the end of its buffer.
            targets << buffer.left(lineEnd).split(' ').value(1);
            m_buffers.remove(s);
            s->close();
            return;
        }
        if (!buffer.contains("\r\n\r\n"))
            return;
        targets << buffer.left(lineEnd).split(' ').value(1);
        m_buffers.remove(s);
        if (!answer) {
            m_held << s;
            return;
        }
        reply(s);
    }
    void reply(QTcpSocket *s)
    {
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
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 404: return "Not Found";
        case 414: return "Request-URI Too Long";
        case 500: return "Internal Server Error";
        default: return "Status";
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QTcpSocket *> m_open;
    QList<QTcpSocket *> m_held;
};
