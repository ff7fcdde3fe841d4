#include "settingsstore.h"

#include "numbers.h"

#include <QSettings>

namespace orv {
namespace {

QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta");
}

QString path(const QString &section, const QString &key) { return section + '/' + key; }

} // namespace

QString SettingsStore::read(const QString &section, const QString &key) const
{
    return store().value(path(section, key)).toString();
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    QSettings s = store();
    s.setValue(path(section, key), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

void SettingsStore::deleteAll()
{
    QSettings s = store();
    s.clear();
    s.sync();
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

} // namespace orv
