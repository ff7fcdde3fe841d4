/*
 * Keeps each setting as text in the user's INI file. A fresh QSettings is opened for every call,
 * so nothing is cached between calls and each write is synced at once. Check boxes are stored as
 * decimal text and read back through a leading-number parse that toInt16 then narrows.
 */
#include "settingsstore.h"

#include "numbers.h"

#include <QSettings>

#include <memory>

namespace orv {
namespace {

// Only the store's own file: with fallbacks a cleared store would still read
// values from the organisation-wide and the system-wide files.
std::unique_ptr<QSettings> store()
{
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta");
    s->setFallbacksEnabled(false);
    return s;
}

// Joins section and key into a nested key. For example, ("Options", "Volume") becomes
// "Options/Volume", which is key Volume in the INI group [Options].
QString path(const QString &section, const QString &key) { return section + '/' + key; }

} // namespace

QString SettingsStore::read(const QString &section, const QString &key) const
{
    return store()->value(path(section, key)).toString();
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    const auto s = store();
    s->setValue(path(section, key), value);
    // status() reflects the write only after sync has flushed it to the file.
    s->sync();
    return s->status() == QSettings::NoError;
}

void SettingsStore::deleteAll()
{
    const auto s = store();
    s->clear();
    s->sync();
}

std::optional<int> SettingsStore::readCheck(const QString &section, const QString &key) const
{
    const LeadingNumber n = leadingNumber(read(section, key));
    if (!n.found)
        return std::nullopt;
    const auto v = toInt16(n.value);
    if (!v)
        return std::nullopt;
    return *v;
}

bool SettingsStore::writeCheck(const QString &section, const QString &key, int value)
{
    return write(section, key, QString::number(value));
}

QString readLink(const SettingsStore &settings, const char *key)
{
    const QString stored = settings.read(QLatin1String(keys::Links), QLatin1String(key));
    if (!stored.isEmpty())
        return stored;
    // qstrcmp compares the texts, not the pointers. Any key other than MakerHome falls back to the
    // product page.
    return QLatin1String(qstrcmp(key, keys::MakerHome) == 0 ? links::DefaultMakerHome : links::DefaultProductPage);
}

} // namespace orv
