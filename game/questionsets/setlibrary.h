#pragma once
#include "qsetfile.h"

#include "apperror.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

namespace orv {

// The sets in the program folder as the set list shows them, and the
// selection that every read and write of the selected set follows.
class SetLibrary : public QObject
{
    Q_OBJECT
public:
    explicit SetLibrary(QSetFile *file, QObject *parent = nullptr);

    QSetFile &file() const { return *m_file; }
    const QStringList &names() const { return m_names; }
    int count() const { return int(m_names.size()); }
    int currentIndex() const { return m_current; }
    QString currentName() const { return m_current >= 0 ? m_names.at(m_current) : QString(); }

    // Lists the sets anew and selects the first. An empty folder gets a new
    // "Default" set; onEmptyFolder runs first (the window tells the user).
    void QSetDiver();
    std::function<void()> onEmptyFolder;
    // Writing the new "Default" set failed (the window shows the reason).
    std::function<void(const AppError &)> onWriteFailed;
    // An old coded set could not be rewritten in plain form: the set is
    // used from memory meanwhile. Told once per set and run.
    std::function<void(const QString &name, const QString &reason)> onUpgradeFailed;

    // Makes entry index the selected set and runs the selection behaviour:
    // upgrade of an old set, the publishing lock, the set size.
    // Returns false for an index outside the list.
    bool select(int index);
    // Size line of the selected set.
    QString sizeText() const;

signals:
    void listChanged();
    void upgradeStarted();
    void upgradeFinished();
    // After each selection: the index and whether the set is published.
    void selected(int index, bool published);

private:
    QSetFile *m_file;
    QStringList m_names;
    int m_current = -1;
    QSet<QString> m_toldUpgradeFailed;
};

// What the user is told when an old coded set could not be rewritten.
QString upgradeFailedText(const QString &name, const QString &reason);

} // namespace orv
