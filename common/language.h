#pragma once
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace orv {

class SettingsStore;

// The languages the programs speak, by their ISO 639 code; English is the
// source language and needs no catalogue.
QStringList programLanguages();

// The language to use: the one stored under "Options"/"Language" when it is
// one of ours ("en", "de", "fr", "es"); otherwise ("System", missing or
// unknown) the first of the desktop's languages (as QLocale::uiLanguages
// gives them, e.g. "de-DE") that we speak; English when none is.
QString chooseLanguage(const QString &setting, const QStringList &desktopLanguages);

// The desktop's languages as Qt reads them (LANGUAGE, then LC_ALL,
// LC_MESSAGES, LANG).
QStringList desktopLanguages();

// The language the settings and the desktop choose together.
QString chosenLanguage(const SettingsStore &settings);

// The catalogue of the programs' texts for language, from the resources.
QString catalogueFile(const QString &language);

// Installs on app the programs' translation for language and Qt's own (the
// standard buttons). Nothing for English; a catalogue that is missing
// leaves that part in English. False when the programs' one is missing.
bool installLanguage(QCoreApplication *app, const QString &language);

} // namespace orv
