// The registry paperwork filled from a record: capacity certificate and
// its letter, health report (filled and blank), marriage notifications.
#include "DocumentCatalog.h"
#include "DocumentService.h"
#include "Layout.h"
#include "FillRules.h"
#include "RegistryRecord.h"
#include "TQRSAGRAP1.h"
#include "TQRYEHLIYET.h"
#include "TQRYMERNIS.h"
#include <QPrinter>
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {

// One desk with a record open and a form filled from it.
struct Filled {
    // Each Filled owns its own desk, so every test starts from a fresh temporary database.
    Desk desk;
    // Stores the rows as record kayno, then fills the form from it; the result is error text,
    // empty on success.
    QString fill(doc::Document &form, int kayno, const RecordRows &rows)
    {
        const QString err = addRecord(desk.db(), kayno, rows);
        if (!err.isEmpty())
            return err;
        return refill(form, kayno);
    }
    // Fills from a record already in the database, so a second form can reuse the same record
    // without adding it twice.
    QString refill(doc::Document &form, int kayno)
    {
        if (!desk.rec->openExisting(kayno))
            return QStringLiteral("record %1 did not open").arg(kayno);
        doc::FillContext ctx{*desk.dm, desk.rec->groomAge(), desk.rec->brideAge()};
        // The working year comes from the session settings at fill time, so a change to YIL made
        // before the fill reaches the form.
        ctx.workingYear = desk.session.settings.YIL;
        form.fill(ctx);
        return {};
    }
    // Sets one TANIM column through a bound value, so a null QVariant is stored as NULL rather
    // than as text; the data module's copy is refreshed on success.
    QString tanimValue(const QString &column, const QVariant &value)
    {
        QSqlQuery q(desk.db().db());
        q.prepare(QStringLiteral("UPDATE TANIM SET %1=?").arg(column));
        q.bindValue(0, value);
        if (!q.exec())
            return errorText(q.lastError());
        desk.dm->QRTANIM.refresh();
        return {};
    }
    // Runs a raw SET clause on TANIM and refreshes the data module's copy whether or not the
    // update failed.
    QString tanim(const QString &set)
    {
        const QString err = desk.t.exec({QStringLiteral("UPDATE TANIM SET ") + set});
        desk.dm->QRTANIM.refresh();
        return err;
    }
};

// An element name and its expected printed text, written as UTF-8.
struct Expected {
    const char *element, *text;
};

// Checks each expected text in turn; a failing QVERIFY2 returns from this helper only, so the
// first mismatch ends the check and is reported with the element's name.
void compareAll(const doc::Document &form, std::initializer_list<Expected> expected)
{
    for (const Expected &e : expected) {
        const QString got = form.text(QString::fromLatin1(e.element));
        QVERIFY2(got == QString::fromUtf8(e.text),
                 qPrintable(QStringLiteral("%1 = '%2', expected '%3'").arg(e.element, got, QString::fromUtf8(e.text))));
    }
}

// Names of the elements the fill step marks as filled; unnamed filled elements are skipped.
QStringList filledNames(const doc::Document &form)
{
    QStringList names;
    for (const doc::Element &e : form.elements())
        if (e.filled && !e.name.isEmpty())
            names << e.name;
    return names;
}

} // namespace

class TestRegistryForms : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test in this class.
    void initTestCase() { Database::prepareEnvironment(); }

    // Each form's layout reads, passes the checks every layout passes and
    // has the paper and margins of its form.
    void layouts_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QMarginsF>("margins"); // left, top, right, bottom
        QTest::addColumn<bool>("wholePage");
        // Expected paper orientation, margins and whole-page zoom for each registry form.
        QTest::newRow("TQRYEHLIYET") << "TQRYEHLIYET" << false << QMarginsF(8, 10, 10, 8) << false;
        QTest::newRow("TQRYEHLIYET1") << "TQRYEHLIYET1" << true << QMarginsF(8, 10, 10, 8) << false;
        QTest::newRow("TQRYEHLIYET2") << "TQRYEHLIYET2" << false << QMarginsF(8, 10, 10, 8) << false;
        QTest::newRow("TQRSAGRAP1") << "TQRSAGRAP1" << false << QMarginsF(10, 10, 10, 10) << false;
        QTest::newRow("TQRYMERNIS") << "TQRYMERNIS" << false << QMarginsF(10, 5, 10, 5) << false;
        QTest::newRow("TQRYMERNIS1") << "TQRYMERNIS1" << false << QMarginsF(10, 5, 10, 5) << true;
    }
    void layouts()
    {
        QFETCH(QString, cls);
        QFETCH(bool, landscape);
        QFETCH(QMarginsF, margins);
        QFETCH(bool, wholePage);
        // The class must be in the catalog and createDocument must build it under the same name.
        QVERIFY(doc::documentClasses().contains(cls));
        auto d = doc::createDocument(cls);
        QVERIFY(d);
        QCOMPARE(d->className(), cls);
        QCOMPARE(d->layoutError(), QString());
        QCOMPARE(doc::layout::check(*d), QStringList());
        // Orientation, margins and zoom are fixed by the form and checked without any fill.
        QCOMPARE(d->orientation, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        QCOMPARE(d->marginsMm, margins);
        QCOMPARE(d->zoomWholePage, wholePage);
        // Only the health report prints blank.
        QCOMPARE(d->hasBlankMode, cls == u"TQRSAGRAP1");
    }

    // ------------------------------------------------ capacity certificate

    void certificatePortrait()
    {
        // Record 1 filled from the complete fixture; every expected text below follows from its
        // rows and the TANIM defaults.
        Filled f;
        doc::TQRYEHLIYET form;
        QCOMPARE(f.fill(form, 1, registryRecord()), QString());
        compareAll(form, {{"QRIL", "ANKARA İLİ"}, {"QRKURUM", "ÇANKAYA BELEDİYESİ"}, {"QRDUZTAR", "17.05.2024"},
                          {"QRNUFMUD", "ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ'NE"}, {"QRILCE", "ÇANKAYA"},
                          {"QRADSOY", "NURAN ŞAHİN"}, {"QRUNV", "EVLENDİRME MEMURU"},
                          {"QRKTCKNO", "12345678901"}, {"QRETCKNO", "98765432109"},
                          {"QRKUY", "TÜRKİYE CUMHURİYETİ"}, {"QRKIL", "İSTANBUL"}, {"QRKILCE", "ADALAR"},
                          {"QREIL", "ANKARA"}, {"QREILCE", "ÇANKAYA"}, {"QRKMAH", "KINALIADA"},
                          {"QREMAH", "KIZILAY"}, {"QRKCILT", "12"}, {"QRKASIRA", "345"}, {"QRKBSN", "67"},
                          {"QRECILT", "1234"}, {"QREASIRA", "56789"}, {"QREBSN", "4321"}, {"QRKADI", "GÜLŞEN"},
                          {"QREADI", "ÖMER"}, {"QRKSOYAD", "ÇİLİNGİR"}, {"QRESOYAD", "IŞIKLI"},
                          {"QRKOSOYAD", "GÜNDOĞDU"}, {"QRKBABA", "İSMAİL ÇELİK"}, {"QREBABA", "ĞANİ IŞIKLI"},
                          {"QRKANA", "ŞÜKRAN ÖZ"}, {"QREANA", "ÜLKÜ GÜNEŞ"}, {"QRKDYER", "ÜSKÜDAR"},
                          {"QREDYER", "ÇORUM"}, {"QRKDTAR", "12.04.1999"}, {"QREDTAR", "30.08.1995"},
                          {"QRKDIN", "İSLAM"}, {"QREDIN", "İSLAM"}, {"MHALK", "BEKAR"}, {"MHALE", "DUL"},
                          {"QRLabel45", "04.03.2019"}, {"QRLabel46", "BOŞANMA"}, {"QRLabel43", "10.09.2018"},
                          {"QRLabel44", "ÖLÜM"}, {"QRDADI", "SEVGİ ÖZTÜRK"}, {"QRDUNV", "MEMUR"},
                          {"QRDTAR", "20.05.2024"}, {"QROADI", "KEMAL ARSLAN"}, {"QROUNV", "MÜDÜR"},
                          {"QROTAR", "16.06.2024"}, {"QRILCE1", "ÇANKAYA"},
                          {"QRNUFMUD1", "ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ"}, {"QRKURUM1", "ÇANKAYA BELEDİYESİ'NE"},
                          {"QRILCE2", "ÇANKAYA"}});
        // The groom never has a previous surname on this form.
        QVERIFY(!form.find("QREOSOYAD"));
    }

    // The officer who asks: the notification row's, else the institution's.
    void certificateOfficer_data()
    {
        // memad is the officer name on the notification row; withMernis decides whether that row
        // exists at all.
        QTest::addColumn<QVariant>("memad");
        QTest::addColumn<bool>("withMernis");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // With a name on the row its officer is used; with no name or no row the institution's
        // officer from TANIM is used.
        QTest::newRow("officer on the record") << QVariant("NURAN") << true << "NURAN ŞAHİN" << "EVLENDİRME MEMURU";
        QTest::newRow("no officer name") << QVariant() << true << "HÜSEYİN ÇAĞLAR" << "BAŞKAN YARDIMCISI";
        QTest::newRow("no notification row") << QVariant() << false << "HÜSEYİN ÇAĞLAR" << "BAŞKAN YARDIMCISI";
    }
    void certificateOfficer()
    {
        QFETCH(QVariant, memad);
        QFETCH(bool, withMernis);
        QFETCH(QString, name);
        QFETCH(QString, title);
        Filled f;
        // The institution's officer, used when the notification row gives none.
        QCOMPARE(f.tanim("ADI='HÜSEYİN', SOY='ÇAĞLAR', GOR='BAŞKAN YARDIMCISI'"), QString());
        RecordRows r = registryRecord();
        r.mernis["MEMAD"] = memad;
        r.withMernis = withMernis;
        // Both forms are checked with the same rows; each raw pointer is owned by the unique_ptr
        // on the next line, so it is deleted at the end of its iteration.
        for (doc::Document *form : std::initializer_list<doc::Document *>{new doc::TQRYEHLIYET, new doc::TQRYEHLIYET2}) {
            std::unique_ptr<doc::Document> owned(form);
            QCOMPARE(f.fill(*form, 2, r), QString());
            QCOMPARE(form->text("QRADSOY"), name);
            QCOMPARE(form->text("QRUNV"), title);
            // The record's rows are removed so that the next form can add record 2 again.
            QVERIFY(f.desk.t.exec({"DELETE FROM ISTAT", "DELETE FROM MERNIS", "DELETE FROM IKAMET", "DELETE FROM BEYAN",
                                   "DELETE FROM EVLENME"}).isEmpty());
        }
    }

    // Without a notification row: no previous surname, empty signature
    // blocks (their joins keep only the separating space).
    void certificateWithoutNotificationRow()
    {
        // Without a notification row the previous surname is empty, while the joined name lines
        // keep their single separating space.
        Filled f;
        doc::TQRYEHLIYET form;
        RecordRows r = registryRecord();
        r.withMernis = false;
        QCOMPARE(f.fill(form, 3, r), QString());
        compareAll(form, {{"QRKOSOYAD", ""}, {"QRDADI", " "}, {"QRDUNV", ""}, {"QRDTAR", ""}, {"QROADI", " "},
                          {"QROUNV", ""}, {"QROTAR", ""}, {"QRKADI", "GÜLŞEN"}});
    }

    void parentsKeepTheirSpace_data()
    {
        // The father's given name comes from EVLENME and his surname from BEYAN; the line joins
        // them with one space that stays when either part is missing.
        QTest::addColumn<QVariant>("father");
        QTest::addColumn<QVariant>("fatherSurname");
        QTest::addColumn<QString>("line");
        QTest::newRow("both") << QVariant("İSMAİL") << QVariant("ÇELİK") << "İSMAİL ÇELİK";
        QTest::newRow("no declaration surname") << QVariant("İSMAİL") << QVariant() << "İSMAİL ";
        QTest::newRow("no given name") << QVariant() << QVariant("ÇELİK") << " ÇELİK";
        QTest::newRow("neither") << QVariant() << QVariant() << " ";
    }
    void parentsKeepTheirSpace()
    {
        QFETCH(QVariant, father);
        QFETCH(QVariant, fatherSurname);
        QFETCH(QString, line);
        RecordRows r = registryRecord();
        r.evlenme["KBABA"] = father;
        r.beyan["KBABASOYAD"] = fatherSurname;
        Filled f;
        doc::TQRYEHLIYET portrait;
        QCOMPARE(f.fill(portrait, 4, r), QString());
        QCOMPARE(portrait.text("QRKBABA"), line);
        doc::TQRYEHLIYET1 landscape;
        // The landscape table is filled from the same record 4, without adding it again.
        QCOMPARE(f.refill(landscape, 4), QString());
        QCOMPARE(landscape.text("QRKBABA"), line);
    }

    void landscapeTableAndLetter()
    {
        Filled f;
        // Kind K; the letter's registry line later depends on this.
        QCOMPARE(f.tanim("TUR='K'"), QString());
        doc::TQRYEHLIYET1 table;
        QCOMPARE(f.fill(table, 5, registryRecord()), QString());
        QCOMPARE(table.orientation, QPageLayout::Landscape);
        // The landscape table names the letter that follows it.
        QCOMPARE(table.followedBy, QStringLiteral("TQRYEHLIYET2"));
        compareAll(table, {{"QRKADI", "GÜLŞEN"}, {"QRESOYAD", "IŞIKLI"}, {"QRKOSOYAD", "GÜNDOĞDU"},
                           {"QRDTAR", "20.05.2024"}, {"QREBABA", "ĞANİ IŞIKLI"}});
        // The portrait-only rows are not on the landscape table.
        QVERIFY(!table.find("QRLabel45"));
        QVERIFY(!table.find("MHALK"));

        doc::TQRYEHLIYET2 letter;
        QCOMPARE(f.refill(letter, 5), QString());
        QCOMPARE(letter.orientation, QPageLayout::Portrait);
        compareAll(letter, {{"QRKURUM", "ÇANKAYA BELEDİYESİ"}, {"QRILCE", "ÇANKAYA"}, {"QRDUZTAR", "17.05.2024"},
                            {"QRNUFMUD1", "ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ"}});
        // With kind K the registry office line above is hidden; with kind 1 it shows, ending in
        // 'NE.
        QVERIFY(!letter.isVisible("QRNUFMUD"));
        // Another kind of institution names the registry office above.
        QCOMPARE(f.tanim("TUR='1'"), QString());
        QCOMPARE(f.refill(letter, 5), QString());
        QVERIFY(letter.isVisible("QRNUFMUD"));
        QCOMPARE(letter.text("QRNUFMUD"), QStringLiteral("ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ'NE"));
    }

    // ------------------------------------------------ health report

    void healthReport()
    {
        Filled f;
        doc::TQRSAGRAP1 form;
        RecordRows r = registryRecord();
        // SIRANO supplies the printed number; MEMGOR supplies the officer's title.
        r.evlenme["SIRANO"] = 412;
        r.mernis["MEMGOR"] = "EVLENDİRME MEMURU";
        QCOMPARE(f.fill(form, 6, r), QString());
        // Register entries are joined as volume - household - entry, for example 1234 - 56789 -
        // 4321.
        compareAll(form, {{"QRKAYTAR", "17.05.2024"}, {"QRKAYNO", "412"}, {"TCKNO", "98765432109"},
                          {"UYRUGU", "TÜRKİYE CUMHURİYETİ"}, {"ADSOY", "ÖMER IŞIKLI"}, {"BABA", "ĞANİ"},
                          {"ANNE", "ÜLKÜ"}, {"DYERI", "ÇORUM"}, {"DTAR", "30.08.1995"}, {"DINI", "İSLAM"},
                          {"ILI", "ANKARA"}, {"ILCESI", "ÇANKAYA"}, {"MAHKOY", "KIZILAY"},
                          {"CHS", "1234 - 56789 - 4321"}, {"TCKNO1", "12345678901"}, {"UY1", "TÜRKİYE CUMHURİYETİ"},
                          {"ADSOY1", "GÜLŞEN ÇİLİNGİR"}, {"BABA1", "İSMAİL"}, {"ANNE1", "ŞÜKRAN"},
                          {"DYER1", "ÜSKÜDAR"}, {"DTAR1", "12.04.1999"}, {"DIN1", "İSLAM"}, {"ILI1", "İSTANBUL"},
                          {"ILCESI1", "ADALAR"}, {"MAHKOY1", "KINALIADA"}, {"CHS1", "12 - 345 - 67"},
                          {"DADSOY", "NURAN ŞAHİN"}, {"DUNV", "EVLENDİRME MEMURU"},
                          {"SAGOC", "ÇANKAYA TOPLUM SAĞLIĞI MERKEZİNE"}});
        // The photos must be the fixture's images at these sizes, compared byte for byte.
        QCOMPARE(form.find("KRESIM")->imageData, photo(300, 380));
        QCOMPARE(form.find("ERESIM")->imageData, photo(240, 300));
    }

    void healthCentreAddressee_data()
    {
        QTest::addColumn<QVariant>("sagoc");
        QTest::addColumn<QString>("printed");
        QTest::newRow("ends in I") << QVariant("MERKEZ SAĞLIK OCAĞI") << "MERKEZ SAĞLIK OCAĞINA";
        QTest::newRow("ends in İ") << QVariant("ÇANKAYA TOPLUM SAĞLIĞI MERKEZİ") << "ÇANKAYA TOPLUM SAĞLIĞI MERKEZİNE";
        QTest::newRow("other letter") << QVariant("DEVLET HASTANESİ POLİKLİNİK") << "DEVLET HASTANESİ POLİKLİNİK";
        QTest::newRow("lower-case ı") << QVariant("Sağlık Ocağı") << "Sağlık Ocağı";
        QTest::newRow("lower-case i") << QVariant("Aile Hekimi") << "Aile Hekimi";
        QTest::newRow("empty") << QVariant() << "";
    }
    void healthCentreAddressee()
    {
        QFETCH(QVariant, sagoc);
        QFETCH(QString, printed);
        Filled f;
        // Bound through tanimValue, so the empty row stores NULL.
        QCOMPARE(f.tanimValue("SAGOC", sagoc), QString());
        doc::TQRSAGRAP1 form;
        QCOMPARE(f.fill(form, 7, registryRecord()), QString());
        QCOMPARE(form.text("SAGOC"), printed);
    }

    void registerEntryKeepsSeparators_data()
    {
        // Volume, household and entry are joined with " - " even when a part is empty, so an empty
        // household gives two spaces between the dashes.
        QTest::addColumn<QVariant>("volume");
        QTest::addColumn<QVariant>("household");
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<QString>("line");
        QTest::newRow("all") << QVariant("12") << QVariant("345") << QVariant("67") << "12 - 345 - 67";
        QTest::newRow("no household") << QVariant("12") << QVariant() << QVariant("67") << "12 -  - 67";
        QTest::newRow("none") << QVariant() << QVariant() << QVariant() << " -  - ";
    }
    void registerEntryKeepsSeparators()
    {
        QFETCH(QVariant, volume);
        QFETCH(QVariant, household);
        QFETCH(QVariant, entry);
        QFETCH(QString, line);
        RecordRows r = registryRecord();
        r.evlenme["KCILT"] = volume;
        r.evlenme["KSIRA"] = household;
        r.evlenme["KBSN"] = entry;
        Filled f;
        doc::TQRSAGRAP1 form;
        QCOMPARE(f.fill(form, 8, r), QString());
        // CHS1 holds the line for the register entry stored in KCILT, KSIRA and KBSN.
        QCOMPARE(form.text("CHS1"), line);
    }

    void healthReportWithoutNotificationRow()
    {
        // The institution's officer is set here only to show that this form does not fall back to
        // it.
        Filled f;
        QCOMPARE(f.tanim("ADI='HÜSEYİN', SOY='ÇAĞLAR', GOR='BAŞKAN YARDIMCISI'"), QString());
        RecordRows r = registryRecord();
        r.withMernis = false;
        doc::TQRSAGRAP1 form;
        QCOMPARE(f.fill(form, 9, r), QString());
        // No fallback to the institution's officer on this form.
        QCOMPARE(form.text("DADSOY"), QStringLiteral(" "));
        QCOMPARE(form.text("DUNV"), QString());
    }

    // "Boş Yaz" right after a filled report of another record.
    void blankAfterFilled()
    {
        // Record 10 is filled first, so the blank print must clear values a real fill has set.
        Filled f;
        doc::TQRSAGRAP1 form;
        QCOMPARE(f.fill(form, 10, registryRecord()), QString());
        QVERIFY(!form.text("ADSOY").isEmpty());
        const QStringList names = filledNames(form);
        // 31 filled elements: two photos, date and number, 24 person rows, two officer fields and
        // the addressee.
        QCOMPARE(names.size(), 2 + 2 + 24 + 2 + 1); // photos, date and number, rows, officer, addressee
        // blankMode set before the refill clears every filled text and photo.
        form.blankMode = true;
        QCOMPARE(f.refill(form, 10), QString());
        for (const QString &n : names) {
            QVERIFY2(form.text(n).isEmpty(), qPrintable(n));
            QVERIFY2(form.find(n)->imageData.isEmpty(), qPrintable(n));
        }
        // The photo frames stay on the page.
        QVERIFY(form.find("KRESIM")->frame.any() && form.isVisible("KRESIM"));
        // Turning blank mode off and refilling restores the record's values.
        form.blankMode = false;
        QCOMPARE(f.refill(form, 10), QString());
        QCOMPARE(form.text("ADSOY"), QStringLiteral("ÖMER IŞIKLI"));
    }

    // ------------------------------------------------ notifications

    void dateInWords_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("words");
        // Day, month and year are each written out as words; an invalid date gives an empty
        // string.
        QTest::newRow("15 June 2023") << QDate(2023, 6, 15) << "OnBeş Altı İkiBinYirmiÜç";
        QTest::newRow("1 January 2000") << QDate(2000, 1, 1) << "Bir Bir İkiBin";
        QTest::newRow("31 December 1999") << QDate(1999, 12, 31) << "OtuzBir Onİki BinDokuzyüzDoksanDokuz";
        QTest::newRow("10 October 2010") << QDate(2010, 10, 10) << "On On İkiBinOn";
        QTest::newRow("no date") << QDate() << "";
    }
    void dateInWords()
    {
        QFETCH(QDate, date);
        QFETCH(QString, words);
        QCOMPARE(doc::TQRYMERNIS::dateInWords(date), words);
        // The same through the form, from the stored wedding date.
        RecordRows r = registryRecord();
        // An invalid date is stored as NULL, so the form's EVTARYAZ must also come out empty.
        r.mernis["EVTAR"] = date.isValid() ? QVariant(date) : QVariant();
        Filled f;
        doc::TQRYMERNIS form;
        QCOMPARE(f.fill(form, 11, r), QString());
        QCOMPARE(form.text("EVTARYAZ"), words);
    }

    void notification()
    {
        Filled f;
        doc::TQRYMERNIS form;
        // Record 12 from the complete fixture; the numbers, addresses and notes below come from
        // its notification row and TANIM.
        QCOMPARE(f.fill(form, 12, registryRecord()), QString());
        compareAll(form, {{"VGFNO", "4455"}, {"OKSNO", "A-1203"}, {"QRLabel21", "2024"},
                          {"ALAN1", "98765432109"}, {"ALAN2", "TÜRKİYE CUMHURİYETİ"}, {"ALAN3", "9980"},
                          {"ALAN4", "ÇANKAYA"}, {"ALAN5", "0607"}, {"ALAN6", "1234"}, {"ALAN7", "56789"},
                          {"ALAN8", "KIZILAY"}, {"ALAN9", "4321"}, {"ALAN10", "ÖMER"}, {"ALAN11", "IŞIKLI"},
                          {"ALAN12", "ĞANİ"}, {"ALAN13", "ÜLKÜ"}, {"ALAN14", "ÇORUM"}, {"ALAN15", "1901"},
                          {"ALAN16", "30.08.1995"}, {"ALAN17", "İSLAM"}, {"ALAN18", "DUL"}, {"ALAN19", "4"},
                          {"ALAN20", "MEMUR"}, {"ALAN21", "12345678901"}, {"ALAN24", "ADALAR"}, {"ALAN25", "3401"},
                          {"ALAN30", "GÜLŞEN"}, {"ALAN31", "ÇİLİNGİR"}, {"ALAN35", "3401"}, {"ALAN38", "BEKAR"},
                          {"ALAN39", "1"}, {"ALAN40", "ÇİLİNGİR"}, {"ESSOY", "Evet"}, {"ALAN42", "SERBEST MESLEK"},
                          {"ALAN43", "Normal Evlilik"}, {"ALAN44", "ÇANKAYA EVLENDİRME MEMURLUĞU"},
                          {"EVYER", "ÇANKAYA"}, {"ALAN46", "Kentsel"}, {"ALAN47", "15.06.2023"},
                          {"EVTARYAZ", "OnBeş Altı İkiBinYirmiÜç"}, {"ALAN49", "ADALAR"}, {"ALAN50", "3401"},
                          {"ALAN51", "MADEN MAH."}, {"ALAN52", "ÇINAR SOK."}, {"ALAN53", "GÜL APT."},
                          {"ALAN54", "14"}, {"ALAN55", "6"}, {"ALAN56", "01.07.2024"}, {"ALAN57", "34970"},
                          {"ACIK", "Düğün salonunda kıyıldı.\nTanıklar: İ. ÖZ, Ş. ÇAĞ"}, {"KTESTAR", "02.05.1999"},
                          {"ACUZNO", "TR-998877"}, {"EMAKAM", "ÇANKAYA EVLENDİRME MEMURLUĞU"},
                          {"KAYTAR", "15.06.2023"}, {"KAYNO", "12"}, {"DUZAD", "SEVGİ"}, {"DUZSOYAD", "ÖZTÜRK"},
                          {"DUZGOR", "MEMUR"}, {"DUZTAR", "20.05.2024"}, {"ONAD", "KEMAL"}, {"ONSOYAD", "ARSLAN"},
                          {"ONUNV", "MÜDÜR"}, {"ONTAR", "16.06.2024"}, {"NUFMUD", "ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ"}});
    }

    void marriagePlace_data()
    {
        QTest::addColumn<QVariant>("koy");
        QTest::addColumn<QString>("place");
        // A null or empty village in TANIM falls back to the district.
        QTest::newRow("village set") << QVariant("YAKUPABDAL") << "YAKUPABDAL";
        QTest::newRow("no village: the district") << QVariant() << "ÇANKAYA";
        QTest::newRow("empty village: the district") << QVariant("") << "ÇANKAYA";
    }
    void marriagePlace()
    {
        QFETCH(QVariant, koy);
        QFETCH(QString, place);
        Filled f;
        QCOMPARE(f.tanimValue("KOY", koy), QString());
        doc::TQRYMERNIS form;
        QCOMPARE(f.fill(form, 13, registryRecord()), QString());
        QCOMPARE(form.text("EVYER"), place);
        // The other form names the district and the country whatever the village.
        doc::TQRYMERNIS1 other;
        QCOMPARE(f.refill(other, 13), QString());
        // The second notification form prints district/country and ignores the village.
        QCOMPARE(other.text("EVYER"), QStringLiteral("ÇANKAYA/TÜRKİYE"));
    }

    void keepsPreviousSurname_data()
    {
        QTest::addColumn<QVariant>("essoy");
        QTest::addColumn<QString>("answer");
        // E prints Evet, H prints Hayır, and any other value or NULL prints nothing, on both
        // notification forms.
        QTest::newRow("E") << QVariant("E") << "Evet";
        QTest::newRow("H") << QVariant("H") << "Hayır";
        QTest::newRow("empty") << QVariant() << "";
        QTest::newRow("other") << QVariant("X") << "";
    }
    void keepsPreviousSurname()
    {
        QFETCH(QVariant, essoy);
        QFETCH(QString, answer);
        RecordRows r = registryRecord();
        r.mernis["ESSOY"] = essoy;
        Filled f;
        doc::TQRYMERNIS first;
        QCOMPARE(f.fill(first, 14, r), QString());
        QCOMPARE(first.text("ESSOY"), answer);
        doc::TQRYMERNIS1 second;
        QCOMPARE(f.refill(second, 14), QString());
        QCOMPARE(second.text("ESSOY"), answer);
    }

    // Officer dates: the approval date where there is one; otherwise the
    // wedding day in both cells.
    void officerDates_data()
    {
        // The approval date ONTAR and the wedding date EVTAR, stored on the notification row.
        QTest::addColumn<QVariant>("ontar");
        QTest::addColumn<QVariant>("evtar");
        QTest::addColumn<QStringList>("first");  // TQRYMERNIS: DUZTAR, ONTAR
        QTest::addColumn<QStringList>("second"); // TQRYMERNIS1: DTAR, OTAR
        const QVariant approval = QDate(2024, 6, 16), wedding = QDate(2023, 6, 15);
        // With an approval date the first form keeps its own DUZTAR and shows the approval date in
        // ONTAR, while the second form shows the approval date in both cells.
        QTest::newRow("approval date") << approval << wedding << QStringList{"20.05.2024", "16.06.2024"}
                                       << QStringList{"16.06.2024", "16.06.2024"};
        QTest::newRow("no approval date") << QVariant() << wedding << QStringList{"15.06.2023", "15.06.2023"}
                                          << QStringList{"15.06.2023", "15.06.2023"};
        // With neither date every officer date cell is empty.
        QTest::newRow("neither") << QVariant() << QVariant() << QStringList{"", ""} << QStringList{"", ""};
    }
    void officerDates()
    {
        QFETCH(QVariant, ontar);
        QFETCH(QVariant, evtar);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        RecordRows r = registryRecord();
        r.mernis["ONTAR"] = ontar;
        r.mernis["EVTAR"] = evtar;
        Filled f;
        doc::TQRYMERNIS a;
        QCOMPARE(f.fill(a, 15, r), QString());
        QCOMPARE((QStringList{a.text("DUZTAR"), a.text("ONTAR")}), first);
        doc::TQRYMERNIS1 b;
        QCOMPARE(f.refill(b, 15), QString());
        QCOMPARE((QStringList{b.text("DTAR"), b.text("OTAR")}), second);
    }

    void notificationForm()
    {
        Filled f;
        // Set before the fill, so TYIL prints 2031 through the fill context's workingYear.
        f.desk.session.settings.YIL = "2031";
        doc::TQRYMERNIS1 form;
        QCOMPARE(form.zoomWholePage, true);
        QCOMPARE(f.fill(form, 16, registryRecord()), QString());
        compareAll(form, {{"OKSN", "A-1203"}, {"TYIL", "2031"}, {"EVTUR", "Normal Evlilik"}, {"ETCKNO", "98765432109"},
                          {"EUY", "TÜRKİYE CUMHURİYETİ"}, {"EILADI", "ANKARA"}, {"EILCE", "ÇANKAYA"},
                          {"EKOYMAH", "KIZILAY"}, {"ECILT", "1234"}, {"ESIRA", "56789"}, {"EBSN", "4321"},
                          {"EADI", "ÖMER"}, {"ESOYAD", "IŞIKLI"}, {"EBABA", "ĞANİ"}, {"EANA", "ÜLKÜ"},
                          {"EDYERI", "ÇORUM"}, {"EDTAR", "30.08.1995"}, {"KTCNO", "12345678901"},
                          {"KUY", "TÜRKİYE CUMHURİYETİ"}, {"KILADI", "İSTANBUL"}, {"KILCE", "ADALAR"},
                          {"KKOYMAH", "KINALIADA"}, {"KCILT", "12"}, {"KSIRA", "345"}, {"KBSN", "67"},
                          {"KADI", "GÜLŞEN"}, {"KSOY", "ÇİLİNGİR"}, {"KBABA", "İSMAİL"}, {"KANA", "ŞÜKRAN"},
                          {"KDYERI", "ÜSKÜDAR"}, {"KDTAR", "12.04.1999"}, {"OSOYAD", "ÇİLİNGİR"}, {"ESSOY", "Evet"},
                          {"EVMAKAM", "ÇANKAYA EVLENDİRME MEMURLUĞU"}, {"EVTAR", "15.06.2023"},
                          {"EVYER", "ÇANKAYA/TÜRKİYE"}, {"ACUZNO", "TR-998877"},
                          {"QRACIK", "Düğün salonunda kıyıldı.\nTanıklar: İ. ÖZ, Ş. ÇAĞ"},
                          {"DUZYER", "ÇANKAYA BELEDİYESİ"}, {"KAYTAR", "17.06.2024"}, {"KAYNO", "16"},
                          {"DTC", "11122233344"}, {"DAD", "SEVGİ"}, {"DSOY", "ÖZTÜRK"}, {"DGOR", "MEMUR"},
                          {"OTC", "55566677788"}, {"OAD", "KEMAL"}, {"OSOY", "ARSLAN"}, {"OGOR", "MÜDÜR"},
                          {"NUFMUD", "ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ"}});
        // The officers come from the stored row: a change made at another
        // desk shows at the next fill.
        QVERIFY(f.desk.t.exec({"UPDATE MERNIS SET ONAD='LEYLA' WHERE KAYNO=16"}).isEmpty());
        QCOMPARE(f.refill(form, 16), QString());
        QCOMPARE(form.text("OAD"), QStringLiteral("LEYLA"));
    }

    // A record without a notification row after a complete one: every
    // notification value blank on both forms.
    void notificationWithoutRow()
    {
        Filled f;
        doc::TQRYMERNIS a;
        doc::TQRYMERNIS1 b;
        // The same two form objects are first filled from a complete record and then from one
        // without a notification row, so each value below must be cleared rather than left over.
        QCOMPARE(f.fill(a, 17, registryRecord()), QString());
        QCOMPARE(f.refill(b, 17), QString());
        RecordRows bare = registryRecord();
        bare.withMernis = false;
        QCOMPARE(f.fill(a, 18, bare), QString());
        QCOMPARE(f.refill(b, 18), QString());
        for (const char *n : {"VGFNO", "OKSNO", "ALAN20", "ALAN40", "ESSOY", "ALAN42", "ALAN43", "ALAN44", "ALAN46",
                              "ALAN47", "EVTARYAZ", "ALAN49", "ALAN50", "ALAN57", "ACIK", "KAYTAR", "DUZAD", "DUZTAR",
                              "ONAD", "ONTAR"})
            QVERIFY2(a.text(n).isEmpty(), n);
        for (const char *n : {"OKSN", "EVTUR", "OSOYAD", "ESSOY", "EVMAKAM", "EVTAR", "ACUZNO", "QRACIK", "KAYTAR",
                              "DTC", "DAD", "DSOY", "DGOR", "OTC", "OAD", "OSOY", "OGOR", "DTAR", "OTAR"})
            QVERIFY2(b.text(n).isEmpty(), n);
        // Values that do not come from the notification row are still filled.
        QCOMPARE(a.text("ALAN10"), QStringLiteral("ÖMER"));
        QCOMPARE(b.text("KADI"), QStringLiteral("GÜLŞEN"));
    }

    // ------------------------------------------------ opening from the entry screen

    // Kind "K": one printer dialog, then the table and its letter, both
    // on the printer chosen there.
    void certificateTableThenLetter()
    {
        // Record 30 with kind K; opening the table is then expected to print its letter as well.
        Desk desk;
        QVERIFY(addRecord(desk.db(), 30, registryRecord()).isEmpty());
        QVERIFY(desk.t.exec({"UPDATE TANIM SET TUR='K'"}).isEmpty());
        QVERIFY(desk.rec->openExisting(30));
        DocumentService service(*desk.dm, *desk.rec, desk.msg);
        int dialogs = 0;
        QStringList shown;
        QList<QPrinter *> printers;
        QList<QPageLayout::Orientation> orientations;
        // The dialog stub counts its calls and always accepts; the preview stub records the form,
        // the printer object and the orientation it was given.
        service.printerDialog = [&](QPrinter &, doc::Document &) { return ++dialogs > 0; };
        service.preview = [&](QPrinter &p, doc::Document &d) {
            shown << d.className() + u'=' + d.text("QRKURUM") + d.text("QRKADI");
            printers << &p;
            orientations << p.pageLayout().orientation();
        };
        service.open("TQRYEHLIYET1");
        // One dialog for both forms: the same printer object, turned from landscape for the table
        // to portrait for the letter.
        QCOMPARE(dialogs, 1);
        QCOMPARE(shown, (QStringList{"TQRYEHLIYET1=GÜLŞEN", "TQRYEHLIYET2=ÇANKAYA BELEDİYESİ"}));
        QCOMPARE(printers.size(), 2);
        QCOMPARE(printers[0], printers[1]);
        QCOMPARE(orientations, (QList<QPageLayout::Orientation>{QPageLayout::Landscape, QPageLayout::Portrait}));
        // Cancelled: neither is shown.
        service.printerDialog = [&](QPrinter &, doc::Document &) { return false; };
        service.open("TQRYEHLIYET1");
        QCOMPARE(shown.size(), 2);
        QVERIFY(desk.msg.shown.isEmpty());
    }

    // "Boş Yaz": no save, no dialog, nothing of the record; the next
    // ordinary opening is filled again.
    void blankHealthReportFromService()
    {
        Desk desk;
        QVERIFY(addRecord(desk.db(), 31, registryRecord()).isEmpty());
        QVERIFY(desk.rec->openExisting(31));
        // TANIM is closed first, so the preview can show whether the service opened it for the
        // filled report.
        desk.dm->QRTANIM.close();
        DocumentService service(*desk.dm, *desk.rec, desk.msg);
        int dialogs = 0;
        QStringList shown;
        bool tanimOpen = false;
        service.printerDialog = [&](QPrinter &, doc::Document &) { return ++dialogs > 0; };
        service.preview = [&](QPrinter &, doc::Document &d) {
            shown << d.text("ADSOY1") + u'|' + d.text("SAGOC");
            tanimOpen = desk.dm->QRTANIM.isOpen();
            // A second request made while a preview is up must not show another preview.
            service.open("TQRSAGRAP1:BOS"); // a second request while the preview is up
        };
        service.open("TQRSAGRAP1");
        // Only one preview was recorded, so the nested blank request was ignored.
        QCOMPARE(shown, QStringList{"GÜLŞEN ÇİLİNGİR|ÇANKAYA TOPLUM SAĞLIĞI MERKEZİNE"});
        QVERIFY(tanimOpen);
        QCOMPARE(dialogs, 1);

        // Changed in the data module without being stored; the database keeps the earlier value.
        desk.dm->IBEVLENME.setValue("KADI", "NİLÜFER"); // typed, not stored
        // The blank report needs no dialog and does not open TANIM; the recorded texts are empty,
        // leaving only the separator.
        service.open("TQRSAGRAP1:BOS");
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), QStringLiteral("|"));
        QCOMPARE(dialogs, 1);
        QVERIFY(!tanimOpen);
        QCOMPARE(desk.scalarText("SELECT KADI FROM EVLENME WHERE KAYNO=?", 31), QStringLiteral("GÜLŞEN"));

        // The next ordinary opening fills again from the data module, so the typed given name
        // shows, and the dialog runs a second time.
        service.open("TQRSAGRAP1");
        QCOMPARE(shown.last(), QStringLiteral("NİLÜFER ÇİLİNGİR|ÇANKAYA TOPLUM SAĞLIĞI MERKEZİNE"));
        QCOMPARE(dialogs, 2);
        QVERIFY(desk.msg.shown.isEmpty());

        // A form without a blank mode.
        service.open("TQRYEVBEY:BOS");
        QCOMPARE(desk.msg.shown, QStringList{QStringLiteral("DİKKAT! TQRYEVBEY belgesinin boş yazılan biçimi yok.")});
        QCOMPARE(shown.size(), 3);
    }
};

QTEST_MAIN(TestRegistryForms)
#include "tst_registry_forms.moc"
