/*
 * Picks the interface language from a stored setting and the desktop's language list, then
 * installs the matching translations. chosenLanguage reads the stored value and the desktop list
 * and hands both to chooseLanguage, whose result is meant for installLanguage; the translators it
 * loads are children of the application object.
 */
#include "language.h"

#include "settingsstore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orv {

QStringList programLanguages()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
}

QString chooseLanguage(const QString &setting, const QStringList &desktopLanguages)
{
    const QStringList ours = programLanguages();
    // Trimmed and lowered so " DE " matches "de"; "System", empty or unknown values fall through
    // to the desktop.
    const QString stored = setting.trimmed().toLower();
    if (ours.contains(stored))
        return stored;
    for (const QString &name : desktopLanguages) {
        // "de", "de-DE", "de_DE.UTF-8": the language is what comes first.
        const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (ours.contains(language))
            return language;
    }
    // Reached also with an empty desktop list.
    return QStringLiteral("en");
}

QStringList desktopLanguages() { return QLocale::system().uiLanguages(); }

QString chosenLanguage(const SettingsStore &settings)
{
    return chooseLanguage(settings.read(QString::fromLatin1(keys::Options), QString::fromLatin1(keys::Language)),
                          desktopLanguages());
}

QString catalogueFile(const QString &language) { return QStringLiteral(":/i18n/orvanta_%1.qm").arg(language); }

bool installLanguage(QCoreApplication *app, const QString &language)
{
    if (language == QLatin1String("en"))
        return true;
    auto *qt = new QTranslator(app);
    // A missing Qt catalogue is not an error: the standard buttons stay in English.
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    auto *own = new QTranslator(app);
    // Only this catalogue decides the result; Qt's own may already be installed when this fails.
    if (!own->load(catalogueFile(language))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    return true;
}

} // namespace orv
