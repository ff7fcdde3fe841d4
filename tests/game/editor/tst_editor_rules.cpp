/*
 * Checks the editor's rules apart from its widgets: the Append checks on a question and the order
 * of their refusals, the limits on text a set can keep, the type-ahead completion, the time and
 * lifeline values of the behaviour panel, set passwords, the author info and the kiosk lock. The
 * write tests build a set file in a QSetFolder, select it, make a SetWriter on it and call
 * noteRead before any write. The writer then refuses with Gone when the file changed after that
 * read, and with Failed when the disk write goes wrong, leaving the bytes as they were. Each test
 * starts from emptied settings, so the master password is the built-in default unless a test
 * writes one.
 */
#include "authorinfo.h"
#include "behaviour.h"
#include "kiosk.h"
#include "passwords.h"
#include "questionedit.h"
#include "filesizelimit.h"
#include "questionsets/qsetfixture.h"
#include "typeahead.h"

#include <QtTest>

using namespace orv;

// Registering these enums lets the QTest data tables hold them as columns and lets QFETCH read
// them back.
Q_DECLARE_METATYPE(orv::EditField)
Q_DECLARE_METATYPE(orv::TimeOption)
Q_DECLARE_METATYPE(orv::PasswordChange)

namespace {

// Builds a question that passes every Append check for any valid pair: four filled answer boxes,
// the right answer equal to box B, and the given text as its removal pair.
Question filled(const QString &ll)
{
    Question q;
    q.question = QStringLiteral("Capital of France?");
    q.a = QStringLiteral("London");
    q.b = QStringLiteral("Paris");
    q.c = QStringLiteral("Rome");
    q.d = QStringLiteral("Madrid");
    q.correct = QStringLiteral("Paris");
    q.ll = ll;
    return q;
}

// These are the refusal texts, compared whole against the message text of the refusal.
const QString kInvalid = QStringLiteral("Invalid Life Line Removal String");
const QString kRemoves = QStringLiteral("You cannot remove an answer from 50/50!");
const QString kEmpty = QStringLiteral("Please enter information in all the text boxes.");
const QString kNotAnswer = QStringLiteral("Please enter a valid answer");

} // namespace

class TestEditorRules : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before each test function. Emptying the settings brings back the default
    // master password and lets kioskPasswords expect no keys at all.
    void init() { SettingsStore().deleteAll(); }

    void appendChecks_data()
    {
        QTest::addColumn<Question>("fields");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<EditField>("focus");

        // Each accepted pair is two different letters from A to D, in either case and order, and
        // neither letter is B, the box holding Paris.
        for (const char *pair : {"AD", "ad", "Ad", "dA", "CD", "dc"})
            QTest::newRow(pair) << filled(pair) << QString() << EditField::RemovalPair;
        // Refused as invalid: a repeated letter even across case, a single letter, a letter
        // outside A to D, an empty pair, a digit, or a leading blank.
        for (const char *pair : {"AA", "Aa", "A", "AE", "E", "", "xD", "1", " A"})
            QTest::newRow(qPrintable(QStringLiteral("invalid '%1'").arg(pair))) << filled(pair) << kInvalid << EditField::RemovalPair;
        // The letter of the right answer, first or last, in either case.
        for (const char *pair : {"BA", "bd", "AB", "cb", "B", "b"})
            QTest::newRow(qPrintable(QStringLiteral("names the answer '%1'").arg(pair))) << filled(pair) << kRemoves << EditField::RemovalPair;
        // The pair is checked letter by letter: a bad last letter after a good first one.
        QTest::newRow("first names answer, last invalid") << filled("BE") << kRemoves << EditField::RemovalPair;
        // E fails as the first letter, so the B after it is never reached. The row 'BE' above
        // shows the reverse order.
        QTest::newRow("first invalid, last names answer") << filled("EB") << kInvalid << EditField::RemovalPair;
        // The first letter passes, so the refusal comes from the E alone.
        QTest::newRow("last invalid before same-letter") << filled("AE") << kInvalid << EditField::RemovalPair;

        // A pair naming the answer is reported before any empty box.
        Question emptyAndRemoves = filled("BD");
        emptyAndRemoves.a.clear();
        emptyAndRemoves.question.clear();
        QTest::newRow("names answer before empty boxes") << emptyAndRemoves << kRemoves << EditField::RemovalPair;

        // Empty boxes: the first in the order A, B, C, D, question, answer.
        const struct { const char *name; QString Question::*box; EditField focus; } boxes[] = {
            {"A", &Question::a, EditField::A}, {"B", &Question::b, EditField::B},
            {"C", &Question::c, EditField::C}, {"D", &Question::d, EditField::D},
            {"question", &Question::question, EditField::Question}, {"answer", &Question::correct, EditField::Answer}};
        // For box i, that box and every later one are cleared, so the expected focus is the first
        // empty box in the check order. For example, for i = 0 all six are empty and the focus
        // goes to A.
        for (size_t i = 0; i < std::size(boxes); ++i) {
            Question q = filled("AD");
            // This box and every later one empty: the focus goes to this one.
            for (size_t j = i; j < std::size(boxes); ++j)
                (q.*(boxes[j].box)).clear();
            if (boxes[i].box != &Question::b)
                q.correct.clear();
            QTest::newRow(qPrintable(QStringLiteral("empty from %1").arg(boxes[i].name))) << q << kEmpty << boxes[i].focus;
        }
        // An empty right answer is an empty box, even when the pair names an empty answer box.
        Question emptyAnswer = filled("AD");
        emptyAnswer.a.clear();
        emptyAnswer.correct.clear();
        QTest::newRow("empty answer and empty named box") << emptyAnswer << kEmpty << EditField::A;

        // The right answer must equal one box exactly. A change of case or a trailing blank is
        // refused in the same way as a text that matches no box.
        Question lower = filled("AD");
        lower.correct = QStringLiteral("paris");
        QTest::newRow("paris against Paris") << lower << kNotAnswer << EditField::Answer;
        Question blank = filled("AD");
        blank.correct = QStringLiteral("Paris ");
        QTest::newRow("trailing blank") << blank << kNotAnswer << EditField::Answer;
        Question other = filled("AD");
        other.correct = QStringLiteral("Berlin");
        QTest::newRow("no answer box") << other << kNotAnswer << EditField::Answer;
        // With Madrid as the right answer, D is the letter to avoid, so AB is accepted.
        Question rightIsD = filled("AB");
        rightIsD.correct = QStringLiteral("Madrid");
        QTest::newRow("right answer D, pair AB") << rightIsD << QString() << EditField::RemovalPair;
    }
    // An empty expected message means checkAppend must return no refusal. Otherwise both the
    // refusal text and the box given the focus must match.
    void appendChecks()
    {
        QFETCH(Question, fields);
        QFETCH(QString, message);
        QFETCH(EditField, focus);
        const auto refusal = checkAppend(fields);
        if (message.isEmpty()) {
            // The refusal text goes into the failure report, so an unexpected refusal names its
            // reason.
            QVERIFY2(!refusal, refusal ? qPrintable(refusal->message.text) : "");
            return;
        }
        QVERIFY(refusal);
        QCOMPARE(refusal->message.text, message);
        QCOMPARE(refusal->focus, focus);
    }

    // What a read through the set's buffer would cut is refused on Append,
    // after the other checks, with the focus on the box.
    void tooLongTextsAreRefused_data()
    {
        QTest::addColumn<Question>("fields");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<EditField>("focus");
        // Puts the text into one box of a valid question. For box B the right answer follows it,
        // since otherwise the right answer would no longer match any box.
        const auto with = [](QString Question::*box, const QString &text) {
            Question q = filled("AD");
            q.*box = text;
            if (box == &Question::b)
                q.correct = text;
            return q;
        };
        // With a buffer of 1000 a box keeps at most 999 characters, so 999 fits and 1000 is the
        // first length refused.
        const QString fits(999, u'x'), over(1000, u'x');
        QTest::newRow("question that fits") << with(&Question::question, fits) << QString() << EditField::Question;
        QTest::newRow("question one over")
            << with(&Question::question, over)
            << "The question is too long: it has 1000 characters, and a question set keeps at most 999 characters "
               "of it.  Please shorten it."
            << EditField::Question;
        // A line break is stored as one blank.
        QTest::newRow("line breaks count once")
            << with(&Question::question, QString(997, u'x') + "\r\nx") << QString() << EditField::Question;
        QTest::newRow("answer C") << with(&Question::c, over)
                                  << "The answer C is too long: it has 1000 characters, and a question set keeps at "
                                     "most 999 characters of it.  Please shorten it."
                                  << EditField::C;
        // Both B and the right answer hold 5000 characters. The refusal names B and puts the focus
        // on B.
        QTest::newRow("right answer B") << with(&Question::b, QString(5000, u'y'))
                                        << "The answer B is too long: it has 5000 characters, and a question set "
                                           "keeps at most 999 characters of it.  Please shorten it."
                                        << EditField::B;
        // The other checks come first.
        Question both = with(&Question::question, over);
        both.ll = QStringLiteral("AA");
        // The over-long question is not what gets reported: the invalid pair is.
        QTest::newRow("invalid pair first") << both << kInvalid << EditField::RemovalPair;
    }
    void tooLongTextsAreRefused()
    {
        QFETCH(Question, fields);
        QFETCH(QString, message);
        QFETCH(EditField, focus);
        // The second argument is the set's buffer size.
        const auto refusal = checkAppend(fields, 1000);
        QCOMPARE(refusal ? refusal->message.text : QString(), message);
        if (refusal)
            QCOMPARE(refusal->focus, focus);
        // Without a buffer limit nothing is too long.
        QCOMPARE(bool(checkAppend(fields)), message == kInvalid);
    }

    void authorTextsThatWouldBeCut()
    {
        // The sixth field is the comment. 1000 characters against a buffer of 1000 is one over the
        // limit.
        AuthorInfo info{"Ann", "a@example.org", "", "", "T", QString(1000, u'c')};
        const auto refusal = checkAuthorInfo(info, 1000);
        QVERIFY(refusal);
        // The refusal identifies the box as a pointer to the AuthorInfo member.
        QCOMPARE(refusal->box, &AuthorInfo::comments);
        QVERIFY(refusal->message.text.startsWith("The comment is too long: it has 1000 characters"));
        // With one character removed, 999 characters fit.
        info.comments.chop(1);
        QVERIFY(!checkAuthorInfo(info, 1000));
    }

    void appendMessagesLookAsTheyShould_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        // Invalid-pair and empty-box refusals are critical and share one title. The pair naming
        // the answer gives a warning, and it shares the other title with the no-matching-answer
        // refusal.
        QTest::newRow("invalid") << "AA" << "Paris" << int(EditorMessage::Icon::Critical) << "Editor";
        QTest::newRow("removes") << "AB" << "Paris" << int(EditorMessage::Icon::Warning) << "Orvanta Editor";
        QTest::newRow("empty") << "AD" << "" << int(EditorMessage::Icon::Critical) << "Editor";
        QTest::newRow("not an answer") << "AD" << "Oslo" << int(EditorMessage::Icon::Critical) << "Orvanta Editor";
    }
    void appendMessagesLookAsTheyShould()
    {
        QFETCH(QString, pair);
        QFETCH(QString, correct);
        QFETCH(int, icon);
        QFETCH(QString, title);
        Question q = filled(pair);
        q.correct = correct;
        const auto refusal = checkAppend(q);
        QVERIFY(refusal);
        QCOMPARE(int(refusal->message.icon), icon);
        QCOMPARE(refusal->message.title, title);
    }

    void answerListSkipsEmptyBoxes()
    {
        Question q = filled("AD");
        q.b.clear();
        // An emptied box is left out, not kept as an empty entry, so the list holds three answers.
        QCOMPARE(answerList(q), (QStringList{"London", "Rome", "Madrid"}));
    }

    void typeAheadCompletesAndStopsOnDeletion()
    {
        const QStringList list{"London", "Paris", "Pamplona"};
        TypeAhead t;
        // A fresh TypeAhead completes a first one-letter text. Paris is the first entry starting
        // with P and sits at index 1, and typedLength counts the one typed letter.
        auto c = t.textChanged("P", list);
        QVERIFY(c);
        QCOMPARE(c->text, QString("Paris"));
        QCOMPARE(c->index, 1);
        QCOMPARE(c->typedLength, 1);
        // The next key replaces the highlighted rest.
        c = t.textChanged("Pa", list);
        QVERIFY(c);
        QCOMPARE(c->text, QString("Paris"));
        QCOMPARE(c->typedLength, 2);
        // The third letter rules out Paris, so the completion moves on to the next entry that
        // fits.
        c = t.textChanged("Pam", list);
        QVERIFY(c);
        QCOMPARE(c->text, QString("Pamplona"));
        // Backspace takes the highlighted part away: no completion.
        QVERIFY(!t.textChanged("Pam", list));
        // A shorter text gives no completion either, yet previous() still follows every call.
        QVERIFY(!t.textChanged("Pa", list));
        QCOMPARE(t.previous(), QString("Pa"));
        // Typing again completes again.
        QVERIFY(t.textChanged("Par", list));
    }

    void typeAheadCases_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed"); // empty: none
        // Matching ignores case, and the first fitting entry in list order wins, so p gives Paris
        // ahead of Pamplona.
        QTest::newRow("ignores case") << "" << "p" << "Paris";
        QTest::newRow("lower then upper") << "pa" << "paR" << "Paris";
        QTest::newRow("no entry") << "" << "X" << "";
        // A single letter completes even when the text before it was longer.
        QTest::newRow("new first letter replaces all") << "Paris" << "L" << "London";
        QTest::newRow("same length change") << "Pa" << "Po" << "";
        // Completion needs the text to grow by exactly one character at its end, so two characters
        // at once give none.
        QTest::newRow("two more at once (paste)") << "" << "Lo" << "";
        QTest::newRow("cleared") << "Paris" << "" << "";
        QTest::newRow("first entry that fits") << "P" << "Pa" << "Paris";
        // One character longer but not at the end: no completion.
        QTest::newRow("inserted in the middle") << "Pris" << "Paris" << "";
    }
    void typeAheadCases()
    {
        QFETCH(QString, previous);
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        TypeAhead t;
        // reset sets the previous text that the next change is compared with.
        t.reset(previous);
        const auto c = t.textChanged(typed, {"London", "Paris", "Pamplona"});
        QCOMPARE(c ? c->text : QString(), completed);
        // previous() takes the typed text whether or not it was completed.
        QCOMPARE(t.previous(), typed);
    }

    void secondsBoxKeepsDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Only the last character is checked: a non-digit there is dropped, and whatever comes
        // before it stays.
        QTest::newRow("x into empty") << "x" << "";
        QTest::newRow("x after a digit") << "3x" << "3";
        QTest::newRow("digits") << "35" << "35";
        QTest::newRow("only the last goes") << "x3" << "x3";
        QTest::newRow("empty") << "" << "";
    }
    void secondsBoxKeepsDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(secondsAfterChange(typed), kept);
    }

    void timeValues_data()
    {
        QTest::addColumn<TimeOption>("option");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("stored"); // empty: refused
        // Standard stores Def and NoTime stores None, whatever the seconds box holds.
        QTest::newRow("standard") << TimeOption::Standard << "99" << "Def";
        QTest::newRow("no time") << TimeOption::NoTime << "" << "None";
        QTest::newRow("35") << TimeOption::Specify << "35" << "35";
        // Specify needs plain digits with a value of at least 10. So 10 passes, 9 and 09 fail, and
        // a blank or a letter refuses the whole text.
        QTest::newRow("10 accepted") << TimeOption::Specify << "10" << "10";
        QTest::newRow("9 refused") << TimeOption::Specify << "9" << "";
        QTest::newRow("09 refused") << TimeOption::Specify << "09" << "";
        QTest::newRow("empty refused") << TimeOption::Specify << "" << "";
        QTest::newRow("x3 refused") << TimeOption::Specify << "x3" << "";
        QTest::newRow("blank 5 refused") << TimeOption::Specify << " 5" << "";
    }
    void timeValues()
    {
        QFETCH(TimeOption, option);
        QFETCH(QString, seconds);
        QFETCH(QString, stored);
        const auto v = timeValue(option, seconds);
        // A refusal is an empty optional, compared here as an empty string.
        QCOMPARE(v.value_or(QString()), stored);
    }

    void behaviourReadsWhatItWrites_data()
    {
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<TimeOption>("option");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("checks"); // 5050, Phone, Aud: 1, 0 or - (keeps the box)
        QTest::newRow("35") << QByteArray("Time=35\r\n5050=1\r\nPhone=0\r\nAud=1\r\n") << TimeOption::Specify << "35" << "101";
        QTest::newRow("None") << QByteArray("Time=None\r\n") << TimeOption::NoTime << "" << "---";
        QTest::newRow("Def") << QByteArray("Time=Def\r\nAud=0\r\n") << TimeOption::Standard << "" << "--0";
        QTest::newRow("missing") << QByteArray() << TimeOption::Standard << "" << "---";
        // A 5050 value of 2 is shown as checked.
        QTest::newRow("a 2 offers") << QByteArray("5050=2\r\n") << TimeOption::Standard << "" << "1--";
    }
    void behaviourReadsWhatItWrites()
    {
        QFETCH(QByteArray, main);
        QFETCH(TimeOption, option);
        QFETCH(QString, seconds);
        QFETCH(QString, checks);
        QSetFolder f;
        // The given keys follow the Ver line, so any key not given reads as its default.
        f.put("s", "[Main]\r\nVer=2b\r\n" + main);
        f.file.setSelectedName("s");
        const BehaviourView v = readBehaviour(f.file);
        QCOMPARE(v.time, option);
        QCOMPARE(v.seconds, seconds);
        // Each lifeline box is an optional bool, shown as '-' where the key is absent and as 1 or
        // 0 otherwise.
        const auto show = [](const std::optional<bool> &b) { return !b ? QChar('-') : *b ? QChar('1') : QChar('0'); };
        QCOMPARE(QString() + show(v.fiftyFifty) + show(v.phone) + show(v.audience), checks);

        SetWriter writer(&f.file);
        // noteRead records the file as read. After that, writes through this writer are refused
        // with Gone if the file changes.
        writer.noteRead();
        // Writes back the time that was read, plus 50/50 on, phone off and audience on. As the key
        // checks below show, the arguments go in the order time, 5050, Phone, Aud.
        QVERIFY(writeBehaviour(writer, *timeValue(v.time, v.seconds), true, false, true).written());
        // Keys the write does not own, such as Ver, are kept.
        QCOMPARE(f.file.ReadQSetKey("Main", "Ver"), QString("2b"));
        QCOMPARE(f.file.ReadQSetKey("Main", "Phone"), QString("0"));
        QCOMPARE(f.file.ReadQSetKey("Main", "5050"), QString("1"));
        // Reading again gives the same time choice and seconds, so the round trip is stable.
        const BehaviourView again = readBehaviour(f.file);
        QCOMPARE(again.time, option);
        QCOMPARE(again.seconds, seconds);
    }

    void questionWritesInItsOrderAndReadsBack()
    {
        QSetFolder f;
        f.put("s", "[Main]\r\nVer=2b\r\n");
        f.file.setSelectedName("s");
        SetWriter writer(&f.file);
        writer.noteRead();
        // The section is named by the question number. Its keys go out as question, correct, a, c,
        // d, b, ll, after the lines already there.
        QVERIFY(saveQuestion(writer, 4, filled("ad")).written());
        QCOMPARE(f.bytes("s"), QByteArray("[Main]\r\nVer=2b\r\n[4]\r\nquestion=Capital of France?\r\ncorrect=Paris\r\n"
                                          "a=London\r\nc=Rome\r\nd=Madrid\r\nb=Paris\r\nll=ad\r\n"));
        const Question q = loadQuestion(f.file, 4);
        QCOMPARE(q.question, QString("Capital of France?"));
        // The pair keeps its lower case: it is stored as typed.
        QCOMPARE(q.ll, QString("ad"));
        QCOMPARE(q.correct, QString("Paris"));
    }

    void failedWriteIsReported()
    {
        QSetFolder f;
        f.put("s", "[Main]\r\nVer=2b\r\n");
        f.file.setSelectedName("s");
        SetWriter writer(&f.file);
        writer.noteRead();
        // A file-size limit makes the write fail, for root as well.
        const FileSizeLimit limit(8);
        QVERIFY(limit.active());
        const SetWriter::Result r = saveQuestion(writer, 1, filled("AD"));
        // Failed means the disk write went wrong. The file keeps its old bytes, so nothing is
        // partly written.
        QCOMPARE(r.outcome, SetWriter::Outcome::Failed);
        QVERIFY(!r.reason.isEmpty());
        QCOMPARE(f.bytes("s"), QByteArray("[Main]\r\nVer=2b\r\n"));
        // Without a reason the message is fixed text. With a reason, it is appended in parentheses
        // after a blank line.
        const EditorMessage m = questionErrorMessage(FileAccessError);
        QCOMPARE(m.title, QString("Orvanta Editor"));
        QCOMPARE(m.text, QString("An error has occured while loading the selected question.\n\nError Num: 75\n\n"
                                 "Please report the error number to Kelderwick."));
        QVERIFY(questionErrorMessage(FileAccessError, "s: File too large").text.endsWith("\n\n(s: File too large)"));
    }

    // A set removed or replaced after a panel read it is never written (and
    // so never re-created as a fragment); every write is all keys or none.
    void writesGoOnlyIntoTheSetThatWasRead_data()
    {
        QTest::addColumn<QString>("change"); // what happens between reading and writing
        QTest::addColumn<bool>("written");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("removed") << "remove" << false;
        QTest::newRow("replaced by a new set") << "replace" << false;
        QTest::newRow("changed in place") << "append" << false;
        QTest::newRow("removed, then written by another panel") << "remove-then-write" << false;
    }
    void writesGoOnlyIntoTheSetThatWasRead()
    {
        QFETCH(QString, change);
        QFETCH(bool, written);
        QSetFolder f;
        const QString path = f.put("s", "[Main]\r\nVer=2b\r\n");
        f.file.setSelectedName("s");
        SetWriter writer(&f.file);
        writer.noteRead();
        // remove-then-write removes the file the same way. It differs only in the extra write
        // tried at the end.
        if (change == "remove" || change == "remove-then-write") {
            QVERIFY(QFile::remove(path));
        } else if (change == "replace") {
            QVERIFY(QFile::remove(path));
            f.put("s", "[Main]\r\nVer=2b\r\nTime=30\r\n");
        } else if (change == "append") {
            QFile in(path);
            QVERIFY(in.open(QIODevice::Append));
            // Appending changes the file in place, and that alone is enough for Gone.
            in.write("[Info]\r\nTitle=Theirs\r\n");
        }
        const QByteArray before = f.bytes("s");
        const SetWriter::Result r = saveQuestion(writer, 3, filled("AD"));
        QCOMPARE(r.written(), written);
        if (!written) {
            QCOMPARE(r.outcome, SetWriter::Outcome::Gone);
            QCOMPARE(f.bytes("s"), before);
            // Gone leaves a removed file absent and leaves an existing file untouched.
            QCOMPARE(QFile::exists(path), change != "remove" && change != "remove-then-write");
        } else {
            QCOMPARE(loadQuestion(f.file, 3).ll, QString("AD"));
            // Our own write is not taken for somebody else's.
            QVERIFY(writeSetPassword(writer, "pw").written());
            // The set password is stored in Main under QNumber.
            QCOMPARE(f.file.ReadQSetKey("Main", "QNumber"), QString("pw"));
        }
        if (change == "remove-then-write")
            QCOMPARE(writeBehaviour(writer, "Def", true, true, true).outcome, SetWriter::Outcome::Gone);
    }

    // Whatever a user types is stored and read back as typed, also what
    // Windows-1252 cannot hold: the set turns into UTF-8 then.
    void unicodeTextsReadBackAsTyped()
    {
        QSetFolder f;
        f.put("s", "[Main]\r\nVer=2b\r\n");
        f.file.setSelectedName("s");
        SetWriter writer(&f.file);
        writer.noteRead();
        Question q;
        q.question = QString::fromUtf8("Which letter is \u201cOmega\u201d?");
        q.a = QString::fromUtf8("\u03a9");
        q.b = QString::fromUtf8("\u03a3");
        q.c = QString::fromUtf8("\u0394");
        q.d = QString::fromUtf8("\u03a8");
        q.correct = q.a;
        q.ll = QStringLiteral("BC");
        // The right answer is A, so the pair BC is accepted, just as it would be with Latin text.
        QVERIFY(!checkAppend(q));
        QVERIFY(saveQuestion(writer, 1, q).written());
        QVERIFY(writeSetPassword(writer, QString::fromUtf8("\u03a9\u03a3\u0394")).written());
        const AuthorInfo info{QString::fromUtf8("\u0141ukasz"), "l@example.org", "", QString::fromUtf8("\u4e2d"), "T",
                              QString::fromUtf8("\U0001F600")};
        QVERIFY(writeAuthorInfo(writer, info).written());
        // The set file now starts with the UTF-8 byte-order mark. The absence of "=?" shows that
        // no value was written as question marks.
        QVERIFY(f.bytes("s").startsWith("\xef\xbb\xbf[Main]"));
        QVERIFY(!f.bytes("s").contains("=?"));
        const Question back = loadQuestion(f.file, 1);
        QCOMPARE(back.a, q.a);
        QCOMPARE(back.b, q.b);
        QCOMPARE(back.correct, q.a);
        // After the round trip the right answer still matches box A alone.
        QVERIFY(back.correct != back.b && back.correct != back.c && back.correct != back.d);
        // The question text reads back the same through loadQuestion and through the file's own
        // question().
        QCOMPARE(f.file.question(1).question, q.question);
        QVERIFY(orv::passwordOpens(QString::fromUtf8("\u03a9\u03a3\u0394"), f.file.ReadQSetKey("Main", "QNumber"), "M"));
        QVERIFY(!orv::passwordOpens("???", f.file.ReadQSetKey("Main", "QNumber"), "M"));
        QCOMPARE(readAuthorInfo(f.file), info);
    }

    void lineBreaksStoredOnOneLine()
    {
        QSetFolder f;
        f.put("s", "[Main]\r\nVer=2b\r\n");
        f.file.setSelectedName("s");
        Question q = filled("AD");
        // Both a bare LF and a CRLF become a single blank.
        q.question = QStringLiteral("First line\nsecond line\r\nthird");
        SetWriter writer(&f.file);
        writer.noteRead();
        QVERIFY(saveQuestion(writer, 1, q).written());
        AuthorInfo info;
        info.comments = QStringLiteral("Made for\nthe club");
        QVERIFY(writeAuthorInfo(writer, info).written());
        QVERIFY(f.bytes("s").contains("question=First line second line third\r\n"));
        QVERIFY(f.bytes("s").contains("Comments=Made for the club\r\n"));
        QCOMPARE(loadQuestion(f.file, 1).question, QString("First line second line third"));
        QCOMPARE(f.file.question(1).question, QString("First line second line third"));
        QCOMPARE(readAuthorInfo(f.file).comments, QString("Made for the club"));
    }

    void authorInfoAndPublish()
    {
        QSetFolder f;
        f.put("s", "[Main]\r\nVer=2b\r\n");
        f.file.setSelectedName("s");
        const AuthorInfo info{"Ann", "ann@example.org", "http://example.org", "Hard", "Capitals", "None"};
        SetWriter writer(&f.file);
        writer.noteRead();
        QVERIFY(writeAuthorInfo(writer, info).written());
        QCOMPARE(readAuthorInfo(f.file), info);
        // The Info section is added at the end, with its keys in the order Auth, EMail, URL, Diff,
        // Title, Comments.
        QVERIFY(f.bytes("s").endsWith("[Info]\r\nAuth=Ann\r\nEMail=ann@example.org\r\nURL=http://example.org\r\n"
                                      "Diff=Hard\r\nTitle=Capitals\r\nComments=None\r\n"));
        QVERIFY(!f.file.questionSet().published());
        // Publishing writes through the same writer and marks the set published, which
        // questionSet() reports at once.
        QVERIFY(publishSet(writer, info).written());
        QVERIFY(f.file.questionSet().published());
    }

    void passwordOpens_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("setPassword");
        QTest::addColumn<bool>("opens");
        // Only an exact match opens: the set's own password or the master password, both
        // case-sensitive. An empty entry does not open a set that has a password.
        QTest::newRow("own") << "secret" << "secret" << true;
        QTest::newRow("case counts") << "Secret" << "secret" << false;
        QTest::newRow("master") << "QORTEXBLAN" << "secret" << true;
        QTest::newRow("master in lower case") << "qortexblan" << "secret" << false;
        QTest::newRow("empty") << "" << "secret" << false;
    }
    void passwordOpens()
    {
        QFETCH(QString, typed);
        QFETCH(QString, setPassword);
        QFETCH(bool, opens);
        // masterPassword reads from a fresh SettingsStore, which init emptied, so the default
        // applies.
        QCOMPARE(orv::passwordOpens(typed, setPassword, masterPassword(SettingsStore())), opens);
    }

    void masterPasswordComesFromTheSettings()
    {
        SettingsStore s;
        QCOMPARE(masterPassword(s), QString("QORTEXBLAN"));
        // The key MasterPassword in Security replaces the default, and the default then opens
        // nothing.
        QVERIFY(s.write("Security", "MasterPassword", "Local-Key"));
        QCOMPARE(masterPassword(s), QString("Local-Key"));
        QVERIFY(!orv::passwordOpens("QORTEXBLAN", "secret", masterPassword(s)));
        QVERIFY(orv::passwordOpens("Local-Key", "secret", masterPassword(s)));
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("newTyped");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<PasswordChange>("verdict");
        // When nothing is stored, an empty old password is accepted.
        QTest::newRow("first password") << "" << "pw" << "pw" << "" << PasswordChange::Accepted;
        // Empty new and confirm boxes remove the password.
        QTest::newRow("removed") << "pw" << "" << "" << "pw" << PasswordChange::Accepted;
        // Both the old password and the confirmation are wrong, and Mismatch is reported, so the
        // confirmation is checked first.
        QTest::newRow("mismatch first") << "wrong" << "a" << "b" << "pw" << PasswordChange::Mismatch;
        QTest::newRow("wrong old") << "PW" << "a" << "a" << "pw" << PasswordChange::WrongOld;
        // The master password opens a set but does not count as its old password.
        QTest::newRow("master is no old password") << "QORTEXBLAN" << "a" << "a" << "pw" << PasswordChange::WrongOld;
    }
    void passwordChange()
    {
        QFETCH(QString, oldTyped);
        QFETCH(QString, newTyped);
        QFETCH(QString, confirm);
        QFETCH(QString, stored);
        QFETCH(PasswordChange, verdict);
        QCOMPARE(checkPasswordChange(oldTyped, newTyped, confirm, stored), verdict);
    }

    void kioskPermissions_data()
    {
        // The first three columns are the permissions passed to start. The last three are the
        // KioskView fields expected while the lock is on.
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("quit");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("qsetCover");
        QTest::addColumn<bool>("quitCover");
        QTest::addColumn<bool>("chooser");
        // While the lock is on, the set controls are covered unless editing is allowed, quitting
        // is covered unless quit is allowed, and the chooser shows only when changes are allowed.
        QTest::newRow("nothing allowed") << false << false << false << true << true << false;
        QTest::newRow("editing only") << false << false << true << false << true << false;
        QTest::newRow("quit only") << false << true << false << true << false << false;
        QTest::newRow("changes only") << true << false << false << true << true << true;
        QTest::newRow("everything") << true << true << true << false << false << true;
    }
    void kioskPermissions()
    {
        QFETCH(bool, changes);
        QFETCH(bool, quit);
        QFETCH(bool, editing);
        QFETCH(bool, qsetCover);
        QFETCH(bool, quitCover);
        QFETCH(bool, chooser);
        KioskLock lock;
        // When the lock is off, nothing is covered, the chooser shows, and the caption offers to
        // start.
        QCOMPARE(lock.view(), (KioskView{false, false, true, "&Start Kiosk Mode"}));
        QVERIFY(lock.start("pw", "pw", {changes, quit, editing}));
        QCOMPARE(lock.view(), (KioskView{qsetCover, quitCover, chooser, "&End Kiosk Mode"}));
        // Ending needs the exact password, so a wrong-case try leaves the lock on.
        QVERIFY(!lock.end("PW"));
        QVERIFY(lock.active());
        QVERIFY(lock.end("pw"));
        QCOMPARE(lock.view(), (KioskView{false, false, true, "&Start Kiosk Mode"}));
    }

    void kioskPasswords()
    {
        KioskLock lock;
        // Start needs the same password typed twice.
        QVERIFY(!lock.start("a", "b", {}));
        QVERIFY(!lock.active());
        // Both boxes empty: an empty password ends it.
        QVERIFY(lock.start("", "", {}));
        QVERIFY(!lock.end("x"));
        QVERIFY(lock.end(""));
        // A new lock, as after a restart, is off and knows no password.
        QVERIFY(lock.start("pw", "pw", {}));
        // The password is held only in the KioskLock object, so a second object knows none.
        KioskLock restarted;
        QVERIFY(!restarted.active());
        QVERIFY(!restarted.end("pw"));
        // Nothing of it reached the settings.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvanta", "Orvanta");
        // init emptied the settings, so any key found here would have come from the lock.
        QVERIFY(s.allKeys().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEditorRules)
#include "tst_editor_rules.moc"
