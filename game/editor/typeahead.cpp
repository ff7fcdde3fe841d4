/*
 * Decides whether an edit of the box should be completed from the list, by comparing the new text
 * with the one remembered from the last call.
 */
#include "typeahead.h"

namespace orv {

std::optional<TypeAhead::Completion> TypeAhead::textChanged(const QString &text, const QStringList &list)
{
    const bool oneMore = text.size() == m_previous.size() + 1 && text.startsWith(m_previous);
    // A changed first letter completes even when the text got shorter, e.g. "Rome" replaced by
    // "M".
    const bool newStart = !m_previous.isEmpty() && !text.isEmpty() && text.front() != m_previous.front();
    m_previous = text;
    if (!oneMore && !newStart)
        return std::nullopt;
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).startsWith(text, Qt::CaseInsensitive))
            return Completion{i, list.at(i), int(text.size())};
    return std::nullopt;
}

} // namespace orv
