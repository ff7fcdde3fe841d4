#pragma once
// An Xvfb of the test's own, on the first free display number from :30,
// and the client that keeps an 800 × 600 mode on it.
#include <QFile>
#include <QProcess>
#include <QStringList>

class XServer
{
public:
    ~XServer() { stop(); }
    // Xvfb reports its number on stdout once it accepts clients.
    bool start(const QStringList &extra = {}, const QString &screen = QStringLiteral("1024x768x24"))
    {
        for (int n = 30; n < 200; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            m_proc.start(QStringLiteral("Xvfb"), QStringList{QStringLiteral(":%1").arg(n), "-screen", "0",
                                                             screen, "-nolisten", "tcp", "-displayfd", "1"}
                                                     + extra);
            if (!m_proc.waitForStarted())
                return false;
            if (m_proc.waitForReadyRead(30000) && m_proc.readLine().trimmed() == QByteArray::number(n)) {
                m_name = QStringLiteral(":%1").arg(n).toLatin1();
                return true;
            }
            stop(); // lost a race for that number
        }
        return false;
    }
    void stop()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.terminate();
            if (!m_proc.waitForFinished(10000)) {
                m_proc.kill();
                m_proc.waitForFinished();
            }
        }
    }
    const char *name() const { return m_name.constData(); }

private:
    QProcess m_proc;
    QByteArray m_name;
};

// Runs the keeper: its mode lives while it runs; seen() asks it for the
// screen as its own connection sees it: "root size CRTC size".
class ModeKeeper
{
public:
    ~ModeKeeper() { stop(); }
    bool start(const QString &program, const char *display)
    {
        m_proc.start(program, {QString::fromLatin1(display)});
        return m_proc.waitForReadyRead(10000) && m_proc.readLine().trimmed() == "ready";
    }
    QString seen()
    {
        m_proc.write("size\n");
        if (!m_proc.waitForReadyRead(10000))
            return QString();
        return QString::fromLatin1(m_proc.readLine().trimmed());
    }
    void stop()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.closeWriteChannel();
            m_proc.waitForFinished(10000);
        }
    }

private:
    QProcess m_proc;
};
