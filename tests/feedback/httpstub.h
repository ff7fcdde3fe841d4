#pragma once
// A small HTTP server on 127.0.0.1 for the feedback tests: records each
// request's target and answers with a chosen status (a redirect with its
// Location) and body, closes the connection without an answer, or holds the
// request until release() answers it. The body may end whole, at the close
// of the connection, be cut short, come a piece at each drip(), or go on as
// long as the client reads it (to EndlessCap, then it stops).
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
    enum class Body {
        Whole,   // its length is declared, and all of it sent
        ToClose, // no length declared: it ends with the connection
        Cut,     // twice its length is declared; the connection closes after it
        Dripping, // a hundred times its length is declared; it comes again at each drip()
        Endless, // chunked, a chunk each time the client has taken the last
    };
    Body bodyEnds = Body::Whole;
    QByteArray body = "<html><body>ok</body></html>";
    static constexpr qint64 EndlessCap = 256 * 1024 * 1024;
    // Bytes of body handed to the system (chunk lines included).
    qint64 bodySent() const { return m_bodySent; }

    HttpStub()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                m_open << s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::bytesWritten, this, [this, s](qint64 n) { written(s, n); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    m_open.removeAll(s);
                    m_held.removeAll(s);
                    m_buffers.remove(s);
                    m_headerBytes.remove(s);
                    m_dripping.removeAll(s);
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

    // Sends the dripping answers their body once more.
    void drip()
    {
        for (QTcpSocket *s : std::as_const(m_dripping))
            s->write(body);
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
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " " + reason() + "\r\n";
        if (!location.isEmpty())
            reply += "Location: " + location + "\r\n";
        reply += "Content-Type: text/html\r\n";
        switch (bodyEnds) {
        case Body::Whole: reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n"; break;
        case Body::ToClose: break;
        case Body::Cut: reply += "Content-Length: " + QByteArray::number(2 * body.size()) + "\r\n"; break;
        case Body::Dripping: reply += "Content-Length: " + QByteArray::number(100 * body.size()) + "\r\n"; break;
        case Body::Endless: reply += "Transfer-Encoding: chunked\r\n"; break;
        }
        reply += "Connection: close\r\n\r\n";
        m_headerBytes[s] = reply.size();
        if (bodyEnds == Body::Endless) {
            s->write(reply);
            endlessChunk(s);
            return;
        }
        s->write(reply + body);
        if (bodyEnds == Body::Dripping)
            m_dripping << s;
        else
            s->disconnectFromHost();
    }
    static QByteArray chunkOf(qsizetype n) { return QByteArray::number(n, 16) + "\r\n" + QByteArray(n, 'x') + "\r\n"; }
    void endlessChunk(QTcpSocket *s)
    {
        if (m_endlessQueued >= EndlessCap)
            return;
        const QByteArray c = chunkOf(64 * 1024);
        m_endlessQueued += c.size();
        s->write(c);
    }
    // The socket handed bytes on to the system: an endless body goes on
    // only as fast as the client takes it.
    void written(QTcpSocket *s, qint64 n)
    {
        qint64 &header = m_headerBytes[s];
        const qint64 ofHeader = qMin(header, n);
        header -= ofHeader;
        m_bodySent += n - ofHeader;
        if (bodyEnds == Body::Endless && s->bytesToWrite() == 0)
            endlessChunk(s);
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
    QHash<QTcpSocket *, qint64> m_headerBytes;
    qint64 m_bodySent = 0;
    qint64 m_endlessQueued = 0;
    QList<QTcpSocket *> m_open;
    QList<QTcpSocket *> m_held;
    QList<QTcpSocket *> m_dripping;
};
