#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace orv {

// Type-ahead of the right-answer box: a typed character (or a new first
// character) completes the text from the list; a deletion does not.
class TypeAhead
{
public:
    struct Completion
    {
        int index;        // the list entry now shown
        QString text;     // its text
        int typedLength;  // the caret stays here; the rest is highlighted
    };

    // The box's text changed to text (by the user). Returns the completion
    // to show, if any; either way text becomes the remembered text.
    std::optional<Completion> textChanged(const QString &text, const QStringList &list);

    // Text the program put into the box: remembered, never completed.
    void reset(const QString &text) { m_previous = text; }
    const QString &previous() const { return m_previous; }

private:
    QString m_previous;
};

} // namespace orv
