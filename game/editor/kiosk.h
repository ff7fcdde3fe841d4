#pragma once
#include <QString>

namespace orv {

// What a kiosk may still do, as "Set Password" asks it.
struct KioskPermissions
{
    bool setChanges = false; // "Allow Question Set Changes": the chooser of the options screen
    bool quit = false;       // "Allow Quit"
    bool setEditing = false; // "Allow Question Set Editing": the question set screen
};

// What the window shows for the kiosk state.
struct KioskView
{
    bool qsetCover = false; // topQsetBlot over the Question Set tab
    bool quitCover = false; // topQuitBlot over the Quit tab
    bool chooser = true;    // Label44 and qsetalt of the options screen
    QString caption;        // of startKiosk
    bool operator==(const KioskView &) const = default;
};

// Kiosk mode for the length of the run. The password lives only here: it is
// never written anywhere and is gone when the program ends.
class KioskLock
{
public:
    bool active() const { return m_active; }
    // Kiosk mode is on and "Allow Quit" was left unchecked.
    bool holdsQuit() const { return m_active && !m_allowed.quit; }

    // Starts kiosk mode when the two passwords match; false (and nothing
    // changes) when they differ.
    bool start(const QString &password, const QString &confirm, const KioskPermissions &allowed);
    // Ends kiosk mode when typed is the kiosk password; false otherwise.
    bool end(const QString &typed);

    KioskView view() const;
    // The start button's caption for each state, in the language in use:
    // shown only, the state itself is active().
    static QString startCaption();
    static QString endCaption();

private:
    bool m_active = false;
    QString m_password;
    KioskPermissions m_allowed;
};

} // namespace orv
