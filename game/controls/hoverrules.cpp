/*
 * Maps a widget's object name to the HoverRule it follows. A fixed list of names gets Reset, a few
 * named groups get Tab, QuitYes, QuitNo, QuitPanel, Command or EditorGroup, and every other name
 * gets None. The table is built once, on the first call, inside a function-local static, and later
 * lookups only read it. Because the Reset names go in first and QHash::insert overwrites, a name
 * also listed in a later group would take the later rule. Matching is exact and case-sensitive.
 */
#include "hoverrules.h"

#include <QHash>

namespace orv {

// Built on the first call and returned by reference for the life of the program.
const QStringList &hoverResetNames()
{
    static const QStringList names = {
        QStringLiteral("frmMain"),     QStringLiteral("Frame1"),      QStringLiteral("QuestionNum"),
        QStringLiteral("gradtoBack"),  QStringLiteral("famHeader"),   QStringLiteral("topAbt"),
        QStringLiteral("topQSet"),     QStringLiteral("topOrva"),     QStringLiteral("topQuit"),
        QStringLiteral("topOpt"),      QStringLiteral("Picture1"),    QStringLiteral("famQSet"),
        QStringLiteral("questionholder"), QStringLiteral("famQsetOps"), QStringLiteral("Label32"),
        QStringLiteral("cmdClose"),    QStringLiteral("famNewQSet"),  QStringLiteral("picProg"),
        QStringLiteral("cmdParse"),    QStringLiteral("cmdRmove"),    QStringLiteral("cmdRname"),
        QStringLiteral("NormQuest"),   QStringLiteral("DEdit"),       QStringLiteral("CEdit"),
        QStringLiteral("BEdit"),       QStringLiteral("AEdit"),       QStringLiteral("QuestionEdit"),
        QStringLiteral("QuestNum"),    QStringLiteral("Label94231"),  QStringLiteral("Label8124"),
        QStringLiteral("Label1123"),   QStringLiteral("Label612"),    QStringLiteral("Label522"),
        QStringLiteral("Label432"),    QStringLiteral("Label332"),    QStringLiteral("Label221"),
        QStringLiteral("Label20"),     QStringLiteral("Label21"),     QStringLiteral("famFail"),
        QStringLiteral("Label31"),     QStringLiteral("Label30"),     QStringLiteral("IconImage(2)"),
        QStringLiteral("famBehave"),   QStringLiteral("Option1"),     QStringLiteral("Option3"),
        QStringLiteral("Check6"),      QStringLiteral("Check5"),      QStringLiteral("Check4"),
        QStringLiteral("Option2"),     QStringLiteral("Text2"),       QStringLiteral("Label29"),
        QStringLiteral("Label28"),     QStringLiteral("Label27"),     QStringLiteral("Label26"),
        QStringLiteral("Label25"),     QStringLiteral("Label24"),     QStringLiteral("Label23"),
        QStringLiteral("Label22"),     QStringLiteral("Label19"),     QStringLiteral("Label17(1)"),
        QStringLiteral("Label18(1)"),  QStringLiteral("famOpt"),      QStringLiteral("Check2"),
        QStringLiteral("Skin"),        QStringLiteral("Check1"),      QStringLiteral("Label35"),
        QStringLiteral("Label34"),     QStringLiteral("Label33"),     QStringLiteral("famOrva"),
        QStringLiteral("Sure"),        QStringLiteral("Wrong"),       QStringLiteral("Label3"),
        QStringLiteral("TimerFrame"),  QStringLiteral("TimeNum"),     QStringLiteral("Label1"),
        QStringLiteral("Correct"),     QStringLiteral("Label4"),      QStringLiteral("CorLabel"),
        QStringLiteral("RghtAns"),     QStringLiteral("famMain"),     QStringLiteral("Talker"),
        QStringLiteral("backBack"),    QStringLiteral("famAbout"),    QStringLiteral("Label36"),
        QStringLiteral("Image4"),      QStringLiteral("moneyDrop"),
    };
    return names;
}

HoverRule hoverRuleFor(const QString &objectName)
{
    // The lambda runs only once; its result is kept for every later call.
    static const QHash<QString, HoverRule> rules = [] {
        QHash<QString, HoverRule> r;
        for (const QString &n : hoverResetNames())
            r.insert(n, HoverRule::Reset);
        for (const char *n : {"topOrvaSel", "topQSetSel", "topOptSel", "topAbtSel", "topQuitSel"})
            r.insert(QLatin1String(n), HoverRule::Tab);
        r.insert(QStringLiteral("Label59"), HoverRule::QuitYes);
        r.insert(QStringLiteral("Label60"), HoverRule::QuitNo);
        for (const char *n : {"famQ", "Label58", "Image5"})
            r.insert(QLatin1String(n), HoverRule::QuitPanel);
        for (const char *n : {"lblStop", "lblRestart", "lblUpload"})
            r.insert(QLatin1String(n), HoverRule::Command);
        for (const char *n : {"cmdBehave", "cmdNewQSet", "cmdQsetOps"})
            r.insert(QLatin1String(n), HoverRule::EditorGroup);
        // Covers questarray(1) through questarray(15); questarray(0) or questarray(16) would fall
        // through to None.
        for (int i = 1; i <= 15; ++i)
            r.insert(QStringLiteral("questarray(%1)").arg(i), HoverRule::EditorGroup);
        return r;
    }();
    // A name not in the table, the empty name included, gives None.
    return rules.value(objectName, HoverRule::None);
}

} // namespace orv
