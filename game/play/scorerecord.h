#pragma once
#include <QLocale>
#include <QString>
#include <cstdint>

namespace orv {

class SettingsStore;

// The result a finished game hands to the score record.
struct ScoreResult
{
    QString letter;
    QString percentText;
    QString rightTotalText;
    QString moneyWon; // plain digits, as on the money ladder

    // A game lost at level 1 to 15, with the money won recorded for that
    // level. The percent text uses locale's decimal separator.
    static ScoreResult forLoss(int level, const QString &moneyWon, const QLocale &locale = QLocale());
    static ScoreResult forWinner();
};

// "A" above 90, "B" above 80, "C" above 70, "D" above 60, "F" above 30,
// else "Z"; every test strictly greater.
QString LetterScore(double percent);

// A fraction as "0.00%": times 100, two decimals, the locale's separator.
QString percentText(double fraction, const QLocale &locale = QLocale());

// The running total of money won, kept enciphered under
// "Questions"/"MonTot".
class RunningTotal
{
public:
    // A missing value, or one that does not decode to a number, is 0.
    static std::int64_t read(const SettingsStore &settings);
    static void write(SettingsStore &settings, std::int64_t total);

    // A text read as a whole number: its leading number, rounded half to
    // even, held to the 64-bit range; none gives 0.
    static std::int64_t toAmount(const QString &text);
    // a + b held to the 64-bit range.
    static std::int64_t add(std::int64_t a, std::int64_t b);
};

// The texts of the score dialog and its one action, without the window.
class ScoreRecord
{
public:
    // Opening: reads the previous total and fills the texts.
    ScoreRecord(const ScoreResult &result, const SettingsStore &settings);

    QString percentText() const { return m_percent; }     // lblPercent
    QString letter() const { return m_letter; }           // lblLetter
    QString rightTotalText() const { return m_rightTotal; } // lblRightWrong
    QString moneyText() const { return m_money; }          // lblMoney, "$1000"
    QString runText() const { return m_run; }              // lblRun, "$1500"
    std::int64_t newTotal() const { return m_total; }

    // The close button: the running total becomes the stored one. The
    // number itself, never the shown text, which a translation may change.
    void confirm(SettingsStore &settings) const;

    // An amount as the dialog shows it: "$1000" in English.
    static QString moneyLine(const QString &digits);

private:
    QString m_percent, m_letter, m_rightTotal, m_money, m_run;
    std::int64_t m_total = 0;
};

} // namespace orv
