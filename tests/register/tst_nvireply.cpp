/*
 * Checks how an NVI reply file is parsed into an outcome, a message, a birth date and named
 * fields, along with the helpers around the query: the checks made before it, its argument list,
 * the appointment hour and masked date parsing. Replies come from answer(), which joins a fixed
 * good reply and replaces chosen lines by number, so each data row differs from a good reply in
 * only one or two lines. Every test calls a free function or static method directly, with no
 * window and no database.
 */
#include "Cp1254.h"
#include "NviReply.h"
#include "TFRMAJANDA.h"
#include "FieldBinder.h"
#include <QtTest>

using namespace evl;

namespace {
// The number every parse is checked against; the third line of answer() carries the same value, so
// the unedited reply matches it.
const QString kTck = QStringLiteral("12345678901");

// A full answer of the client, line by line; `edit` changes lines by number.
QByteArray answer(const QMap<int, QString> &edit = {})
{
    QStringList l{
        "HK1:0", "", "12345678901", "ŞÜKRÜ", "ÇAĞLAR", "İSMAİL", "GÜLŞEN", "Bekar", "05/03/1990", "Erkek",
        "ÇANKAYA", "12", "34", "KIZILAY", "0042", "ANKARA", "06", "ÇANKAYA", "1231", "",
        "HK2:0", "", "", "ANKARA", "06", "ÇANKAYA", "1231", "", "", "", "BAHÇELİEVLER", "555", "AŞKABAT CAD.",
        "777", "12", "4"};
    // Keys are 1-based line numbers in the reply.
    for (auto it = edit.begin(); it != edit.end(); ++it) {
        while (l.size() < it.key())
            l << QString();
        l[it.key() - 1] = it.value();
    }
    // Every line, the last included, ends in CR LF, and the text is encoded as Windows-1254, so
    // the Turkish letters reach the parser as single bytes of that code page.
    return cp1254::encode(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
} // namespace

class TestNviReply : public QObject {
    Q_OBJECT
private slots:
    void outcomes_data()
    {
        // One row per reply shape; the expected text columns use an empty string for none.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("birth");       // dd.MM.yyyy, empty when none
        QTest::addColumn<QString>("street");      // STIKCSOK
        QTest::addColumn<QString>("lhata");

        using O = NviReply::Outcome;
        QTest::newRow("found, address found") << answer() << int(O::Found) << QString() << "05.03.1990"
                                              << "AŞKABAT CAD." << QString();
        // The status line is recognised with its surrounding blanks, and the line after it becomes
        // the message.
        QTest::newRow("identity error") << answer({{1, " HK1:1 "}, {2, "Kişi bulunamadı"}}) << int(O::IdentityError)
                                        << "Kişi bulunamadı" << QString() << QString() << QString();
        // A status other than 0 or 1 gives OtherStatus with no message and no fields.
        QTest::newRow("unknown identity status") << answer({{1, "HK1:9"}}) << int(O::OtherStatus) << QString()
                                                 << QString() << QString() << QString();
        // An empty file has no status line and lands in the same OtherStatus outcome as an unknown
        // status.
        QTest::newRow("empty file") << QByteArray() << int(O::OtherStatus) << QString() << QString() << QString()
                                    << QString();
        // A different number on the third line is refused as Mismatch although the status says
        // found, and neither the date nor the street is kept.
        QTest::newRow("another person's answer") << answer({{3, "99999999999"}}) << int(O::Mismatch)
                                                 << "Dikkat! Aranan TCK ile Sorgu uyuşmazlığı var." << QString()
                                                 << QString() << QString();
        // Blanks around the number are ignored when it is compared with kTck.
        QTest::newRow("number with blanks still matches") << answer({{3, " 12345678901 "}}) << int(O::Found)
                                                          << QString() << "05.03.1990" << "AŞKABAT CAD." << QString();
        // A time after the date is dropped: 12/05/1990 00:00:00 gives 12.05.1990.
        QTest::newRow("birth date with time of day") << answer({{9, "12/05/1990 00:00:00"}}) << int(O::Found)
                                                     << QString() << "12.05.1990" << "AŞKABAT CAD." << QString();
        // A date that cannot exist gives BadDate, and the message quotes the text exactly as it
        // came in the reply.
        QTest::newRow("impossible birth date") << answer({{9, "31/02/1990"}}) << int(O::BadDate)
                                               << "'31/02/1990' geçerli bir tarih değil" << QString() << QString()
                                               << QString();
        // An address error keeps the person: the outcome stays Found with the birth date, the
        // address fields stay empty, and the line after HK2 goes to addressMessage instead of
        // message.
        QTest::newRow("address error") << answer({{21, "HK2:1"}, {22, "Adres bilgisi yok"}}) << int(O::Found)
                                       << QString() << "05.03.1990" << QString() << "Adres bilgisi yok";
        // An unknown address status drops the address without any address message.
        QTest::newRow("unknown address status") << answer({{21, "HK2:7"}}) << int(O::Found) << QString()
                                                << "05.03.1990" << QString() << QString();
        // Cut just before the HK2 line: the identity block alone still counts as Found, with no
        // address.
        QTest::newRow("answer cut after identity") << answer().left(answer().indexOf("HK2:0")) << int(O::Found)
                                                   << QString() << "05.03.1990" << QString() << QString();
    }
    void outcomes()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(QString, birth);
        QFETCH(QString, street);
        QFETCH(QString, lhata);
        // parse works on raw bytes and the expected number; nothing is read from disk.
        const NviReply r = NviReply::parse(file, kTck);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message, message);
        // An invalid date compares as an empty string, which matches the empty birth column of the
        // failing rows.
        QCOMPARE(r.birthDate.isValid() ? r.birthDate.toString("dd.MM.yyyy") : QString(), birth);
        QCOMPARE(r.field("STIKCSOK"), street);
        QCOMPARE(r.addressMessage, lhata);
        if (outcome == int(NviReply::Outcome::Found)) {
            // Turkish letters come through the Windows-1254 file intact.
            QCOMPARE(r.field("STAD"), QStringLiteral("ŞÜKRÜ"));
            QCOMPARE(r.field("STSOYAD"), QStringLiteral("ÇAĞLAR"));
            QCOMPARE(r.field("STILCEKD"), QStringLiteral("1231"));
            QCOMPARE(r.field("STTCK"), kTck);
        }
    }

    // Checks that each remaining line of the good reply reaches its own field, naming the field
    // when one does not.
    void everyLineLandsInItsField()
    {
        const NviReply r = NviReply::parse(answer(), kTck);
        const QMap<QString, QString> expected{
            {"STBABA", "İSMAİL"}, {"STANA", "GÜLŞEN"}, {"STMHAL", "Bekar"}, {"STCINS", "Erkek"},
            {"STDYER", "ÇANKAYA"}, {"STAILE", "12"}, {"STBIREY", "34"}, {"STMAHKOY", "KIZILAY"},
            {"STCILT", "0042"}, {"STIL", "ANKARA"}, {"STILKD", "06"}, {"STILCE", "ÇANKAYA"},
            {"STIKIL", "ANKARA"}, {"STIKILKOD", "06"}, {"STIKILCE", "ÇANKAYA"}, {"STIKILCEKOD", "1231"},
            {"STIKMAH", "BAHÇELİEVLER"}, {"STIKMAHKOD", "555"}, {"STIKCSKOD", "777"}, {"STDKAPI", "12"},
            {"STICKAPI", "4"}};
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(r.field(it.key()) == it.value(), qPrintable(it.key()));
    }

    void missingFileIsReported()
    {
        // readFile on a path that does not exist gives Unreadable with its own message, not the
        // OtherStatus of an empty reply.
        const NviReply r = NviReply::readFile(QStringLiteral("/nonexistent/NVI.TXT"), kTck);
        QCOMPARE(int(r.outcome), int(NviReply::Outcome::Unreadable));
        QCOMPARE(r.message, QStringLiteral("DİKKAT! Dosya Bulunamadı.."));
    }

    void prechecks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("tck");
        QTest::addColumn<bool>("dateEmpty");
        QTest::addColumn<QString>("message");
        // Each row breaks one rule and meets the others; the expected text is the message for that
        // rule, and an empty string means the query may go ahead.
        QTest::newRow("no KPS user") << "" << "12345678901" << false << "Dikkat! NVI Giriş yetkiniz Yoktur.";
        QTest::newRow("no number") << "u" << "" << false << "Dikkat! TC Kimlik Numarası Girmelisiniz.";
        // Lengths 10 and 12 are both refused, and only the 11-digit number passes.
        QTest::newRow("10 digits") << "u" << "1234567890" << false << "Dikkat! TC Kimlik Numarası Hatalı";
        QTest::newRow("12 digits") << "u" << "123456789012" << false << "Dikkat! TC Kimlik Numarası Hatalı";
        QTest::newRow("no birth date") << "u" << "12345678901" << true << "Doğum Tarihini Girmelisiniz";
        QTest::newRow("ready") << "u" << "12345678901" << false << "";
    }
    void prechecks()
    {
        QFETCH(QString, user);
        QFETCH(QString, tck);
        QFETCH(bool, dateEmpty);
        QFETCH(QString, message);
        QCOMPARE(nviPrecheck(user, tck, dateEmpty), message);
    }

    void argumentsHaveNoLeadingZeros()
    {
        // After user, password and number, the day and month go as plain numbers, 5 and 3 for 5
        // March 1990, never 05 and 03.
        QCOMPARE(nviArguments("usr", "pw", kTck, QDate(1990, 3, 5)),
                 (QStringList{"usr", "pw", kTck, "5", "3", "1990"}));
    }

    void appointmentHour_data()
    {
        // The text comes from a masked hh:mm box, so an empty box reads as ':' and a blank mask as
        // spaces around the colon.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hour");  // empty when refused
        QTest::newRow("empty box") << ":" << "";
        QTest::newRow("blank mask") << "  :  " << "";
        QTest::newRow("25:00") << "25:00" << "";
        QTest::newRow("12:60") << "12:60" << "";
        // Only two digits, a colon and two digits within 00:00 to 23:59 are accepted; a single
        // hour digit is refused.
        QTest::newRow("half typed") << "1:30" << "";
        QTest::newRow("00:00") << "00:00" << "00:00";
        QTest::newRow("23:59") << "23:59" << "23:59";
        QTest::newRow("14:30") << "14:30" << "14:30";
    }
    void appointmentHour()
    {
        QFETCH(QString, text);
        QFETCH(QString, hour);
        // The result is tested for presence, and a refusal compares as an empty string.
        const auto t = parseAppointmentHour(text);
        QCOMPARE(t ? t->toString("HH:mm") : QString(), hour);
    }

    void maskedDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("date");
        // The untouched mask '//' is accepted as no date, with ok true and an invalid date, while
        // a partly filled or impossible date sets ok false.
        QTest::newRow("empty") << "//" << true << "";
        QTest::newRow("valid") << "05/03/1990" << true << "05.03.1990";
        QTest::newRow("leap day") << "29/02/2000" << true << "29.02.2000";
        // 1900 is not a leap year, so 29/02/1900 fails while 29/02/2000 passes.
        QTest::newRow("no leap day") << "29/02/1900" << false << "";
        QTest::newRow("month 13") << "01/13/1990" << false << "";
        QTest::newRow("partial") << "05/03/19" << false << "";
    }
    void maskedDates()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, date);
        // good starts false, so the rows that expect true show that parseMaskedDate sets it.
        bool good = false;
        const QVariant v = FieldBinder::parseMaskedDate(text, &good);
        QCOMPARE(good, ok);
        QCOMPARE(v.toDate().isValid() ? v.toDate().toString("dd.MM.yyyy") : QString(), date);
    }
};

// Runs without a window system, since no test here opens a widget.
QTEST_GUILESS_MAIN(TestNviReply)
#include "tst_nvireply.moc"
