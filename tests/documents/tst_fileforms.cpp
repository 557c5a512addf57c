// Fill steps of the rest of the marriage file: the statistics form, the
// identity card copies, the previous-surname petition and the file cover.
#include "RecordFixture.h"
#include "TQRISTAT.h"
#include "TQRKAPAK.h"
#include "TQRKIZSOY.h"
#include "TQRNFCORN.h"
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {

// A fixed "now" for every fill. Elements that fall back to the current date show "09.01.2026", as
// identityCardCopies and the petition's QRLabel14 expect.
const QDateTime kNow(QDate(2026, 1, 9), QTime(10, 0));

// Builds "UPDATE table SET A=?,B=? WHERE KAYNO=?" and binds the values in the same order as the
// SET list. The two loops walk the same map in the same order, and kayno takes the last
// placeholder. Returns an empty string on success, otherwise the error text from prepare or exec.
QString updateRow(Database &db, const QString &table, int kayno, const QVariantMap &cols)
{
    QStringList sets;
    for (auto it = cols.begin(); it != cols.end(); ++it)
        sets << it.key() + QStringLiteral("=?");
    QSqlQuery q(db.db());
    if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE KAYNO=?").arg(table, sets.join(u','))))
        return errorText(q.lastError());
    int i = 0;
    for (auto it = cols.begin(); it != cols.end(); ++it)
        q.bindValue(i++, it.value());
    q.bindValue(i, kayno);
    return q.exec() ? QString() : errorText(q.lastError());
}

// One person's answers as they reach the form.
struct Answers {
    // Each answer is kept as the text stored in the database; an empty text is written as NULL by
    // storeAnswers.
    QString education, marriages, children, residence, marital;
    // An invalid date is stored as a null date, not left unset.
    QDate birth;
};

// What the form shows for one person: marks as "X" or "." per box.
struct Printed {
    // The box groups are strings with one character per box. marriages, children and age hold the
    // element's text as it stands.
    QString education, marital, neverMarried, marriages, noChildren, children, residence, age;
};

// Element names are the group plus a two-digit index, so "EOGR" with count 6 reads EOGR00 to
// EOGR05. Exactly "X" gives 'X', a blank or whitespace text gives '.', and anything else gives
// '?'. Stray text therefore fails the comparison instead of passing as empty.
QString marks(const doc::Document &d, const QString &group, int count)
{
    QString s;
    for (int i = 0; i < count; ++i) {
        const QString t = d.text(group + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        s += t == u"X" ? u'X' : t.trimmed().isEmpty() ? u'.' : u'?';
    }
    return s;
}

// p is the 'E' or 'K' prefix. The box counts are 6 for education, 3 for marital status, 3 for
// residence, and 1 each for never married and no children.
Printed printed(const doc::Document &d, QChar p)
{
    const QString P(p);
    return {marks(d, P + "OGR", 6), marks(d, P + "MH", 3), marks(d, P + "EVL", 1), d.text(P + "EVLSAY"),
            marks(d, P + "COC", 1),  d.text(P + "COCSAY"), marks(d, P + "IKM", 3), d.text(P + "YAS")};
}

QString describe(const Printed &p)
{
    // Comparing one string per person reports every field at once when a case fails.
    return QStringLiteral("edu %1 mh %2 evl %3 '%4' coc %5 '%6' ikm %7 age '%8'")
        .arg(p.education, p.marital, p.neverMarried, p.marriages, p.noChildren, p.children, p.residence, p.age);
}

// A record with both persons' answers stored where the entry screen stores them.
QString storeAnswers(Desk &desk, int kayno, const Answers &groom, const Answers &bride, const QDate &wedding,
                     const QDate &registered)
{
    // Birth dates are written as typed null dates when invalid. KAYTAR is always written; NTARIH
    // only for a valid wedding date. The rows without a wedding date expect the age counted to the
    // registration date.
    RecordRows r = declarationRecord();
    r.evlenme["EDTAR"] = groom.birth.isValid() ? QVariant(groom.birth) : QVariant(QMetaType(QMetaType::QDate));
    r.evlenme["KDTAR"] = bride.birth.isValid() ? QVariant(bride.birth) : QVariant(QMetaType(QMetaType::QDate));
    r.evlenme["EMHKD"] = groom.marital;
    r.evlenme["KMHKD"] = bride.marital;
    r.evlenme["KAYTAR"] = registered;
    if (wedding.isValid())
        r.evlenme["NTARIH"] = wedding;
    // Only the groom gets a profession code. statisticsHeadAndNames expects "MEMUR" for him and an
    // empty text for the bride.
    r.mernis["EMESKOD"] = 1;
    QString err = addRecord(desk.db(), kayno, r);
    // An UPDATE changes only an existing row, so the ISTAT answers are written after addRecord and
    // only if it succeeded.
    if (!err.isEmpty())
        return err;
    // Empty answers become typed NULLs, so the "empty" cases test a missing answer rather than an
    // empty string.
    auto orNull = [](const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
    return updateRow(desk.db(), "ISTAT", kayno,
                     {{"EODKOD", orNull(groom.education)}, {"EEVLSAY", orNull(groom.marriages)},
                      {"ECOC", orNull(groom.children)}, {"EIKAM", orNull(groom.residence)},
                      {"KODKOD", orNull(bride.education)}, {"KEVLSAY", orNull(bride.marriages)},
                      {"KCOC", orNull(bride.children)}, {"KIKAM", orNull(bride.residence)},
                      {"BELKOY", "KIZILCAHAMAM"}, {"KOY", "YENİKÖY"}, {"KSNO", "123456"}});
}

// The other person of a case: answers that mark something in every question.
const Answers kOther{"3", "5", "7", "2", "4", QDate(1980, 1, 1)};
// Traced from kOther: education "3" marks the fourth of six boxes, marital "4" the middle one, and
// residence "2" the middle one. The given counts clear the never-married and no-children boxes and
// show "5" and "7". Born 1980-01-01, the person is 44 on any 2024 date.
const Printed kOtherPrinted{"...X..", ".X.", ".", "5", ".", "7", ".X.", "44"};

} // namespace

class TestFileForms : public QObject {
    Q_OBJECT
    // One database for the answer cases; each case stores records of its own.
    std::unique_ptr<Desk> m_desk;
    // Starts at 100 and each data row takes two numbers, so cases never share a record in the
    // common database.
    int m_nextKayno = 100;

private slots:
    void initTestCase()
    {
        Database::prepareEnvironment();
        m_desk = std::make_unique<Desk>();
    }
    void cleanupTestCase() { m_desk.reset(); }

    // Eight input columns are followed by eight expected ones. The row lambda takes them in the
    // same order.
    void statisticsAnswers_data()
    {
        QTest::addColumn<QString>("education");
        QTest::addColumn<QString>("marriages");
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("residence");
        QTest::addColumn<QString>("marital");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("wedding");
        QTest::addColumn<QDate>("registered");
        // expected
        QTest::addColumn<QString>("eduMarks");
        QTest::addColumn<QString>("mhMarks");
        QTest::addColumn<QString>("evlMark");
        QTest::addColumn<QString>("evlText");
        QTest::addColumn<QString>("cocMark");
        QTest::addColumn<QString>("cocText");
        QTest::addColumn<QString>("ikmMarks");
        QTest::addColumn<QString>("age");

        // Born 1990-06-15 and wed 2024-06-20, a person is 34; the birthday has passed by five
        // days.
        const QDate b(1990, 6, 15), w(2024, 6, 20), k(2024, 5, 2);
        auto row = [&](const char *name, const char *edu, const char *evl, const char *coc, const char *ikm,
                       const char *mh, QDate birth, QDate wedding, QDate registered, const char *eduM,
                       const char *mhM, const char *evlM, const char *evlT, const char *cocM, const char *cocT,
                       const char *ikmM, const char *age) {
            QTest::newRow(name) << QString::fromUtf8(edu) << QString::fromUtf8(evl) << QString::fromUtf8(coc)
                                << QString::fromUtf8(ikm) << QString::fromUtf8(mh) << birth << wedding << registered
                                << QString(eduM) << QString(mhM) << QString(evlM) << QString::fromUtf8(evlT)
                                << QString(cocM) << QString::fromUtf8(cocT) << QString(ikmM) << QString(age);
        };
        // Education codes 0 to 5 mark the six boxes in order. "6", a letter and an empty answer
        // mark none.
        row("education 0", "0", "", "", "", "1", b, w, k, "X.....", "X..", "X", "", "X", "", "...", "34");
        row("education 1", "1", "", "", "", "1", b, w, k, ".X....", "X..", "X", "", "X", "", "...", "34");
        row("education 2", "2", "", "", "", "1", b, w, k, "..X...", "X..", "X", "", "X", "", "...", "34");
        row("education 3", "3", "", "", "", "1", b, w, k, "...X..", "X..", "X", "", "X", "", "...", "34");
        row("education 4", "4", "", "", "", "1", b, w, k, "....X.", "X..", "X", "", "X", "", "...", "34");
        row("education 5", "5", "", "", "", "1", b, w, k, ".....X", "X..", "X", "", "X", "", "...", "34");
        row("education outside the set", "6", "", "", "", "1", b, w, k, "......", "X..", "X", "", "X", "", "...", "34");
        row("education letter", "A", "", "", "", "1", b, w, k, "......", "X..", "X", "", "X", "", "...", "34");
        row("education empty", "", "", "", "", "1", b, w, k, "......", "X..", "X", "", "X", "", "...", "34");
        // Marital "1", "3" and "4" mark the first, third and middle box; "2" and empty mark none.
        // Typed counts, even "0", clear the never-married and no-children boxes and are printed as
        // typed.
        row("counts of 0", "2", "0", "0", "1", "3", b, w, k, "..X...", "..X", ".", "0", ".", "0", "X..", "34");
        row("counts typed", "2", "2", "11", "2", "4", b, w, k, "..X...", ".X.", ".", "2", ".", "11", ".X.", "34");
        row("residence 1", "", "", "", "1", "1", b, w, k, "......", "X..", "X", "", "X", "", "X..", "34");
        row("residence 2", "", "", "", "2", "1", b, w, k, "......", "X..", "X", "", "X", "", ".X.", "34");
        row("residence 3", "", "", "", "3", "1", b, w, k, "......", "X..", "X", "", "X", "", "..X", "34");
        row("residence outside the set", "", "", "", "4", "1", b, w, k, "......", "X..", "X", "", "X", "", "...", "34");
        row("single", "", "", "", "", "1", b, w, k, "......", "X..", "X", "", "X", "", "...", "34");
        row("widowed", "", "1", "", "", "4", b, w, k, "......", ".X.", ".", "1", "X", "", "...", "34");
        row("divorced", "", "1", "2", "", "3", b, w, k, "......", "..X", ".", "1", ".", "2", "...", "34");
        row("married marks none", "", "", "", "", "2", b, w, k, "......", "...", "X", "", "X", "", "...", "34");
        row("marital empty", "", "", "", "", "", b, w, k, "......", "...", "X", "", "X", "", "...", "34");
        // The age turns on the birthday itself: 2024-06-14 gives 33, 2024-06-15 gives 34.
        row("day before birthday", "", "", "", "", "1", b, QDate(2024, 6, 14), k, "......", "X..", "X", "", "X", "", "...", "33");
        row("on birthday", "", "", "", "", "1", b, QDate(2024, 6, 15), k, "......", "X..", "X", "", "X", "", "...", "34");
        row("day after birthday", "", "", "", "", "1", b, QDate(2024, 6, 16), k, "......", "X..", "X", "", "X", "", "...", "34");
        // Without a wedding date the registration date counts, with the same birthday edge.
        row("no wedding day: registration date", "", "", "", "", "1", b, QDate(), QDate(2024, 6, 14), "......", "X..", "X", "", "X", "", "...", "33");
        row("registered on birthday", "", "", "", "", "1", b, QDate(), QDate(2024, 6, 15), "......", "X..", "X", "", "X", "", "...", "34");
        // Without a birth date the age element stays empty.
        row("no birth date", "", "", "", "", "1", QDate(), w, k, "......", "X..", "X", "", "X", "", "...", "");
    }
    // Each case once for the groom and once for the bride, the other person
    // holding answers of their own that must stay in their column.
    void statisticsAnswers()
    {
        QFETCH(QString, education);
        QFETCH(QString, marriages);
        QFETCH(QString, children);
        QFETCH(QString, residence);
        QFETCH(QString, marital);
        QFETCH(QDate, birth);
        QFETCH(QDate, wedding);
        QFETCH(QDate, registered);
        QFETCH(QString, eduMarks);
        QFETCH(QString, mhMarks);
        QFETCH(QString, evlMark);
        QFETCH(QString, evlText);
        QFETCH(QString, cocMark);
        QFETCH(QString, cocText);
        QFETCH(QString, ikmMarks);
        QFETCH(QString, age);
        const Answers subject{education, marriages, children, residence, marital, birth};
        const Printed want{eduMarks, mhMarks, evlMark, evlText, cocMark, cocText, ikmMarks, age};
        // Every case's days lie in 2024, after the other person's birthday.
        const Printed other = kOtherPrinted;

        Desk &desk = *m_desk;
        // One form object serves both passes, so the second fill also shows that nothing from the
        // first remains.
        doc::TQRISTAT form;
        QVERIFY2(form.layoutError().isEmpty(), qPrintable(form.layoutError()));
        // The subject is stored as the groom on the 'E' pass and as the bride on the 'K' pass.
        // kOther fills the other column and must come out as kOtherPrinted.
        for (QChar p : {u'E', u'K'}) {
            const int kayno = m_nextKayno++;
            const QString err = p == u'E' ? storeAnswers(desk, kayno, subject, kOther, wedding, registered)
                                          : storeAnswers(desk, kayno, kOther, subject, wedding, registered);
            QVERIFY2(err.isEmpty(), qPrintable(err));
            // fill reads the record opened here through desk.dm, so the open must come first.
            QVERIFY(desk.rec->openExisting(kayno));
            form.fill(doc::FillContext{*desk.dm, {}, {}, kNow});
            const Printed got = printed(form, p);
            const Printed gotOther = printed(form, p == u'E' ? u'K' : u'E');
            QVERIFY2(describe(got) == describe(want),
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(p).arg(describe(got), describe(want))));
            QVERIFY2(describe(gotOther) == describe(other),
                     qPrintable(QStringLiteral("other of %1: %2, expected %3").arg(p).arg(describe(gotOther), describe(other))));
            // Nationality and religion are not asked: fixed marks on every form.
            for (const char *fixed : {"EUYRUK00", "KUYRUK00", "EDIN0", "KDIN0"})
                QCOMPARE(form.text(fixed), QStringLiteral("X"));
        }
    }

    void statisticsHeadAndNames()
    {
        // Uses its own Desk, so the TANIM update does not reach the shared database of
        // statisticsAnswers.
        Desk desk;
        QVERIFY(desk.db().isOpen());
        QVERIFY(desk.t.exec({"UPDATE TANIM SET KOY='GÖLBAŞI KÖYÜ'"}).isEmpty());
        // The expected DKKOY relies on this refresh following the UPDATE.
        QVERIFY(desk.dm->QRTANIM.refresh());
        QVERIFY(storeAnswers(desk, 3, kOther, kOther, QDate(2024, 6, 20), QDate(2024, 5, 17)).isEmpty());
        QVERIFY(desk.rec->openExisting(3));
        doc::TQRISTAT form;
        form.fill(doc::FillContext{*desk.dm, {}, {}, kNow});
        // FBELKOY, FKOY and FKSNO are the ISTAT values storeAnswers writes. DKTARIH and FTARIH
        // show the registration date passed above, and KMESLEK is empty because only the groom has
        // a profession code.
        const struct { const char *element, *text; } expected[] = {
            {"DKIL", "ANKARA"}, {"DKILCE", "ÇANKAYA"}, {"DKKOY", "GÖLBAŞI KÖYÜ"}, {"DKTARIH", "17.05.2024"},
            {"DKERKEK", "ÖMER IŞIKLI"}, {"DKKADIN", "GÜLŞEN ÇİLİNGİR"}, {"FIL", "ANKARA"}, {"FILCE", "ÇANKAYA"},
            {"FTARIH", "17.05.2024"}, {"FBELKOY", "KIZILCAHAMAM"}, {"FKOY", "YENİKÖY"}, {"FKSNO", "123456"},
            {"EADSOY", "ÖMER IŞIKLI"}, {"KADSOY", "GÜLŞEN ÇİLİNGİR"}, {"EMESLEK", "MEMUR"}, {"KMESLEK", ""}};
        for (const auto &e : expected)
            QVERIFY2(form.text(e.element) == QString::fromUtf8(e.text),
                     qPrintable(QStringLiteral("%1 = '%2'").arg(e.element, form.text(e.element))));
    }

    // The same form printed for two records in a row: the second page
    // shows the second record only.
    void twoRecordsInARow()
    {
        // Record 4 carries full answers. Record 5 has only first names, so every statistics field
        // of the second fill should come out empty.
        Desk desk;
        const Answers empty{"", "", "", "", "", QDate()};
        QVERIFY(storeAnswers(desk, 4, kOther, kOther, QDate(2024, 6, 20), QDate(2024, 5, 17)).isEmpty());
        RecordRows bare;
        bare.evlenme = {{"EADI", "ALİ"}, {"KADI", "AYŞE"}};
        QVERIFY(addRecord(desk.db(), 5, bare).isEmpty());

        doc::TQRISTAT reused, fresh;
        QVERIFY(desk.rec->openExisting(4));
        reused.fill(doc::FillContext{*desk.dm, {}, {}, kNow});
        // A non-empty age after the first fill shows there is something the second fill must
        // clear.
        QCOMPARE(reused.text("EYAS"), QStringLiteral("44"));
        QVERIFY(desk.rec->openExisting(5));
        reused.fill(doc::FillContext{*desk.dm, {}, {}, kNow});
        // A form filled only with record 5 is the reference. Every named element of the reused
        // form must equal it.
        fresh.fill(doc::FillContext{*desk.dm, {}, {}, kNow});
        for (const doc::Element &e : fresh.elements())
            if (!e.name.isEmpty())
                QVERIFY2(reused.text(e.name) == e.text,
                         qPrintable(QStringLiteral("%1: '%2' after another record, '%3' alone")
                                        .arg(e.name, reused.text(e.name), e.text)));
        const Printed second = printed(reused, u'E');
        // With nothing stored, only the never-married and no-children boxes are marked.
        QCOMPARE(describe(second), describe(Printed{"......", "...", "X", "", "X", "", "...", ""}));
        // The groom has a first name and no surname, so the joined name keeps its trailing space.
        QCOMPARE(reused.text("DKERKEK"), QStringLiteral("ALİ "));
        Q_UNUSED(empty);
    }

    void identityCardCopies_data()
    {
        // An empty ontar means ONTAR is not written at all.
        QTest::addColumn<QString>("ontar");      // approval date on the record, empty: none
        QTest::addColumn<QString>("dateShown");
        QTest::newRow("approval date set") << "2024-05-20" << "20.05.2024";
        QTest::newRow("no approval date: today") << "" << "09.01.2026";
    }
    void identityCardCopies()
    {
        QFETCH(QString, ontar);
        QFETCH(QString, dateShown);
        Desk desk;
        RecordRows r = declarationRecord();
        // The record's own sex is not what the card says: each panel is its person's.
        r.evlenme["KMHKD"] = "3";
        if (!ontar.isEmpty())
            r.mernis["ONTAR"] = QDate::fromString(ontar, Qt::ISODate);
        QVERIFY(addRecord(desk.db(), 6, r).isEmpty());
        QVERIFY(desk.rec->openExisting(6));
        doc::TQRNFCORN form;
        QVERIFY2(form.layoutError().isEmpty(), qPrintable(form.layoutError()));
        QCOMPARE(form.orientation, QPageLayout::Landscape);
        form.fill(doc::FillContext{*desk.dm, {}, {}, kNow});
        const struct { const char *element, *text; } expected[] = {
            {"QRECINS", "ERKEK"}, {"QRKCINS", "KADIN"}, {"QRENCSN", "B87654321"}, {"QRKNCSN", "A12345678"},
            {"QRETCKN", "98765432109"}, {"QRKTCKN", "12345678901"}, {"QRESOY", "IŞIKLI"}, {"QRKSOY", "ÇİLİNGİR"},
            {"QREADI", "ÖMER"}, {"QRKADI", "GÜLŞEN"}, {"QREBABA", "ĞANİ"}, {"QRKBABA", "İSMAİL"},
            {"QREANA", "ÜLKÜ"}, {"QRKANA", "ŞÜKRAN"}, {"QREDYER", "ÇORUM"}, {"QRKDYER", "ÜSKÜDAR"},
            {"QREDTAR", "30.08.1995"}, {"QRKDTAR", "12.04.1999"}, {"QREMHAL", "DUL"}, {"QRKMHAL", "BOŞANMIŞ"},
            {"QREDIN", "İSLAM"}, {"QRKDIN", "İSLAM"}, {"QREKAN", ""}, {"QRKKAN", ""},
            {"QREOSOY", ""}, {"QRKOSOY", "ÇİLİNGİR"}, {"QREIL", "ANKARA"}, {"QRKIL", "İSTANBUL"},
            {"QREILCE", "ÇANKAYA"}, {"QRKILCE", "ADALAR"}, {"QREMAH", "KIZILAY"}, {"QRKMAH", "KINALIADA"},
            {"QRECILT", "1234"}, {"QREASIRA", "56789"}, {"QRESIRA", "4321"},
            {"QRKCILT", "12"}, {"QRKASIRA", "345"}, {"QRKSIRA", "67"},
            {"QREVYER", "ÇANKAYA"}, {"QRKVYER", "ADALAR"}, {"QREVNED", "DEĞİŞTİRME"}, {"QRKVNED", "KAYIP"},
            {"QREKAYNO", "815"}, {"QRKKAYNO", "4711"}, {"QREVTAR", "08.07.2016"}, {"QRKVTAR", "03.02.2015"},
            {"QREADSOY", "KEMAL ARSLAN"}, {"QRKADSOY", "KEMAL ARSLAN"}, {"QREUNV", "MÜDÜR"}, {"QRKUNV", "MÜDÜR"}};
        for (const auto &e : expected)
            QVERIFY2(form.text(e.element) == QString::fromUtf8(e.text),
                     qPrintable(QStringLiteral("%1 = '%2'").arg(e.element, form.text(e.element))));
        // Both panels show the same date: ONTAR when set, otherwise the date of kNow.
        QCOMPARE(form.text("QRETAR"), dateShown);
        QCOMPARE(form.text("QRKTAR"), dateShown);
        // The bride's image must be exactly photo(300, 380), and the groom's panel has no image
        // data.
        QCOMPARE(form.find("QRKRESIM")->imageData, photo(300, 380));
        QVERIFY(form.find("QRERESIM")->imageData.isEmpty());
    }

    void surnamePetitionAddress_data()
    {
        QTest::addColumn<QString>("kapi1");
        QTest::addColumn<QString>("kapi2");
        QTest::addColumn<QString>("address");
        // The address is the neighbourhood with "MAH.", the street with "CAD.", then "No:" with
        // the inner door, a space, the outer door, and this tail. With both doors that gives "No:3
        // 12". An empty door leaves its side of the space blank, as in "No: 12" and "No:3 ".
        const QString tail = QStringLiteral("      ÇANKAYA/ANKARA");
        QTest::newRow("both doors") << "3" << "12" << QStringLiteral("BAHÇELİEVLER MAH. ATATÜRK CAD. No:3 12") + tail;
        QTest::newRow("inner door empty") << "" << "12" << QStringLiteral("BAHÇELİEVLER MAH. ATATÜRK CAD. No: 12") + tail;
        QTest::newRow("outer door empty") << "3" << "" << QStringLiteral("BAHÇELİEVLER MAH. ATATÜRK CAD. No:3 ") + tail;
    }
    void surnamePetitionAddress()
    {
        QFETCH(QString, kapi1);
        QFETCH(QString, kapi2);
        QFETCH(QString, address);
        Desk desk;
        RecordRows r = declarationRecord();
        // Empty door numbers are stored as typed NULLs, not as empty strings.
        r.ikamet["KKAPI1"] = kapi1.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kapi1);
        r.ikamet["KKAPI2"] = kapi2.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kapi2);
        // OSOYAD is written only here, so the form's OSOYAD element can be checked against it.
        r.mernis["OSOYAD"] = "KAYA";
        QVERIFY(addRecord(desk.db(), 7, r).isEmpty());
        QVERIFY(desk.rec->openExisting(7));
        doc::TQRKIZSOY form;
        QVERIFY2(form.layoutError().isEmpty(), qPrintable(form.layoutError()));
        form.fill(doc::FillContext{*desk.dm, {}, {}, kNow});
        QCOMPARE(form.text("KADRES"), address);
        QCOMPARE(form.text("QRLabel1"), QStringLiteral("ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ'NE"));
        QCOMPARE(form.text("QRLabel14"), QStringLiteral("09.01.2026"));
        QCOMPARE(form.text("OSOYAD"), QStringLiteral("KAYA"));
        QCOMPARE(form.text("KADSOY"), QStringLiteral("GÜLŞEN ÇİLİNGİR"));
        QCOMPARE(form.text("EADSOY"), QStringLiteral("ÖMER IŞIKLI"));
        QCOMPARE(form.text("KTCKNO"), QStringLiteral("12345678901"));
        QCOMPARE(form.text("EBABA"), QStringLiteral("ĞANİ"));
        QCOMPARE(form.text("QRKILILCE"), QStringLiteral("İSTANBUL/ADALAR"));
        QCOMPARE(form.text("QREILILCE"), QStringLiteral("ANKARA/ÇANKAYA"));
        // Volume, family row and personal row are joined with '-': KCILT 12, KASIRA 345 and KBSN
        // 67 give "12-345-67".
        QCOMPARE(form.text("QRKCHBSN"), QStringLiteral("12-345-67"));
        QCOMPARE(form.text("QRECHBSN"), QStringLiteral("1234-56789-4321"));
    }

    // Frames, photo boxes and answer boxes the text on the page cannot show.
    void framesAndBoxes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("frameWidth"); // 0: a photo box
        // Each row names a form and an expected rectangle. A frame of 0 asks for a framed image
        // box; any other value asks for a box framed on all four sides with exactly that width.
        const struct { const char *row, *form; double l, t, w, h; int frame; } rows[] = {
            {"groom photo", "TQRNFCORN", 93.5, 7.9, 26.1, 32.7, 0},
            {"bride photo", "TQRNFCORN", 239.8, 7.9, 26.1, 32.7, 0},
            {"groom first caption cell", "TQRNFCORN", 12.1, 35.1, 55.0, 10.4, 1},
            {"groom last left caption cell", "TQRNFCORN", 12.1, 171.6, 55.0, 10.4, 1},
            {"groom first right caption cell", "TQRNFCORN", 67.7, 45.9, 55.0, 10.4, 1},
            {"groom last right caption cell", "TQRNFCORN", 67.7, 155.4, 55.0, 10.4, 1},
            {"bride first caption cell", "TQRNFCORN", 159.1, 35.1, 55.0, 10.4, 1},
            {"bride last left caption cell", "TQRNFCORN", 159.1, 171.6, 55.0, 10.4, 1},
            {"bride first right caption cell", "TQRNFCORN", 214.6, 45.9, 55.0, 10.4, 1},
            {"bride last right caption cell", "TQRNFCORN", 214.6, 155.4, 55.0, 10.4, 1},
            {"statistics heavy frame", "TQRISTAT", 2.9, 1.1, 184.2, 265.1, 3},
            {"groom T.C. box", "TQRISTAT", 41.3, 104.5, 4.4, 4.2, 1},
            {"bride İslam box", "TQRISTAT", 115.3, 139.1, 4.4, 4.2, 1},
            {"groom profession code box", "TQRISTAT", 90.0, 237.1, 16.4, 4.2, 1},
            {"bride profession code box", "TQRISTAT", 163.5, 236.5, 16.4, 4.2, 1},
        };
        for (const auto &r : rows)
            QTest::newRow(r.row) << QString(r.form) << QRectF(r.l, r.t, r.w, r.h) << r.frame;
    }
    void framesAndBoxes()
    {
        QFETCH(QString, form);
        QFETCH(QRectF, rect);
        QFETCH(int, frameWidth);
        // Only two form names appear in the rows; any name other than TQRNFCORN builds TQRISTAT.
        std::unique_ptr<doc::Document> d;
        if (form == u"TQRNFCORN")
            d = std::make_unique<doc::TQRNFCORN>();
        else
            d = std::make_unique<doc::TQRISTAT>();
        // Each of left, top, width and height may differ by at most 0.5 from the expected
        // rectangle.
        auto near = [&](const QRectF &r) {
            return qAbs(r.left() - rect.left()) <= 0.5 && qAbs(r.top() - rect.top()) <= 0.5
                   && qAbs(r.width() - rect.width()) <= 0.5 && qAbs(r.height() - rect.height()) <= 0.5;
        };
        // Only the layout is read; there is no fill and no database. The check passes if at least
        // one element matches in both place and frame.
        bool found = false;
        for (const doc::Element &e : d->elements()) {
            if (!near(e.mm))
                continue;
            if (frameWidth == 0 ? e.kind == doc::Kind::DataImage && e.frame.any()
                                : e.frame.top && e.frame.bottom && e.frame.left && e.frame.right && e.frame.width == frameWidth)
                found = true;
        }
        QVERIFY(found);
    }

    void fileCoverIsDataOnly()
    {
        Desk desk;
        RecordRows r = declarationRecord();
        // NTARIH, NSAAT, SIRANO and OKSNO are set here so the cover can be checked for the date,
        // the "14:30" time and the numbers printed as text.
        r.evlenme["NTARIH"] = QDate(2024, 6, 20);
        r.evlenme["NSAAT"] = QTime(14, 30);
        r.evlenme["SIRANO"] = 42;
        r.mernis["OKSNO"] = "777";
        QVERIFY(addRecord(desk.db(), 8, r).isEmpty());
        QVERIFY(desk.rec->openExisting(8));
        doc::TQRKAPAK form;
        QVERIFY2(form.layoutError().isEmpty(), qPrintable(form.layoutError()));
        // The cover must not ask for a printer.
        QVERIFY(!form.asksForPrinter);
        // Before any fill, no Label element may be marked filled, so every filled element on the
        // cover is data.
        for (const doc::Element &e : form.elements())
            QVERIFY2(e.kind != doc::Kind::Label || !e.filled, qPrintable(e.name));
        form.fill(doc::FillContext{*desk.dm, {}, {}, kNow});
        // KAYTAR and the names come from declarationRecord. The rest are the values written above.
        const struct { const char *element, *text; } expected[] = {
            {"NTARIH", "20.06.2024"}, {"NSAAT", "14:30"}, {"OKSNO", "777"}, {"SIRANO", "42"},
            {"KTCKNO", "12345678901"}, {"ETCKNO", "98765432109"}, {"KSOYADI", "ÇİLİNGİR"}, {"ESOYADI", "IŞIKLI"},
            {"KADI", "GÜLŞEN"}, {"EADI", "ÖMER"}, {"KBABA", "İSMAİL"}, {"EBABA", "ĞANİ"}, {"KANA", "ŞÜKRAN"},
            {"EANA", "ÜLKÜ"}, {"KDTAR", "12.04.1999"}, {"EDTAR", "30.08.1995"}, {"KAYTAR", "17.05.2024"}};
        for (const auto &e : expected)
            QVERIFY2(form.text(e.element) == QString::fromUtf8(e.text),
                     qPrintable(QStringLiteral("%1 = '%2'").arg(e.element, form.text(e.element))));
    }
};

QTEST_MAIN(TestFileForms)
#include "tst_fileforms.moc"
