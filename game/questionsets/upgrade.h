#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace orv {

class IniText;
class QSetFile;

// Why an upgrade could not be written, and the decoded set, which the game
// and the editor can use from memory meanwhile.
struct UpgradeFailure
{
    QString reason;
    QByteArray decoded; // a whole set file, marked "2b"
};

// Turns the selected set, if its file is in one of the old coded forms,
// into plain text marked "2b". The whole decoded file replaces the old one
// in a single step with the marker in it, so an interrupted upgrade never
// leaves a set that would be decoded twice. pump runs between values (to
// keep the window painted). Returns false when the set could not be
// replaced, with the reason and the decoded set in *failure.
bool UpgradeQSet(const QSetFile &set, const std::function<void()> &pump = {}, UpgradeFailure *failure = nullptr);

// The same conversion of a set held in memory: values read through a buffer
// of bufferChars characters, decoded and written back, the marker last. A
// set already marked "2b" is left as it is. False with the reason when a
// write is refused.
bool upgradeText(IniText &text, int bufferChars, const std::function<void()> &pump = {}, QString *error = nullptr);

} // namespace orv
