#pragma once
#include "authorinfo.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace orv {

class ClickLabel;
class QSetFile;
class SetWriter;

// famQsetOps: the author information of the set, Append, Close and Publish.
class AuthorPanel : public QWidget
{
    Q_OBJECT
public:
    AuthorPanel(SetWriter *writer, QWidget *parent);

    void load();
    void append();
    void closePanel();
    void publish();

    AuthorInfo info() const;
    // A published set: the boxes are read-only and Publish and Append gone.
    void setPublished(bool published);

    std::function<void()> hideAll;
    // The set selection again: it applies the lock and clears the screen.
    std::function<void()> reselect;
    // Refreshes the set list after the set was found gone at a write.
    std::function<void()> setGone;

private:
    // Refuses a text that could not be read back whole.
    bool fitsTheSet();

    SetWriter *m_writer;
    const QSetFile *m_file;
    QLineEdit *m_title, *m_auth, *m_email, *m_url, *m_diff;
    QPlainTextEdit *m_comments;
    ClickLabel *m_publish, *m_append;
};

} // namespace orv
