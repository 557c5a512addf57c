/*
 * Tests how the TQRYEVBEY declaration form is filled from a stored record and how DocumentService
 * opens a document. Filled pairs a fresh Desk with one form: open writes a record and fills the
 * form, and reopen fills the same form again from an existing record, so a case can check that a
 * second fill keeps nothing from the first. Age texts from the entry screen reach the fill through
 * FillContext; without them the ages come from the birth dates. The service cases replace
 * printerDialog, preview and pdfFileName with lambdas that count the calls and inspect the
 * document being shown.
 */
#include "DocumentService.h"
#include "RecordFixture.h"
#include "TQRYEVBEY.h"
#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {

// A complete record: every part of the form has a value.
RecordRows fullRecord()
{
    // Each case copies this record and changes only the columns it tests.
    return declarationRecord();
}

// Fills the declaration for a record as the entry screen holds it.
struct Filled {
    // Each Filled builds its own Desk object, so a case writes into its own desk and not into a
    // shared one.
    Desk desk;
    doc::TQRYEVBEY form;
    // The ages are taken bride first, but FillContext takes them groom first. A fixture error is
    // logged and turns into false.
    bool open(int kayno, const RecordRows &rows, const QString &brideAge = {}, const QString &groomAge = {})
    {
        const QString err = addRecord(desk.db(), kayno, rows);
        if (!err.isEmpty()) {
            qWarning() << err;
            return false;
        }
        if (!desk.rec->openExisting(kayno))
            return false;
        form.fill(doc::FillContext{*desk.dm, groomAge, brideAge});
        return true;
    }
    // Fills again without writing anything; it only makes `kayno` current and runs the fill into
    // the same form.
    bool reopen(int kayno, const QString &brideAge = {}, const QString &groomAge = {})
    {
        if (!desk.rec->openExisting(kayno))
            return false;
        form.fill(doc::FillContext{*desk.dm, groomAge, brideAge});
        return true;
    }
    // Element names are plain Latin-1, so the lookup converts them that way.
    QString operator[](const char *name) const { return form.text(QString::fromLatin1(name)); }
};

} // namespace

class TestDeclaration : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Database::prepareEnvironment(); }

    // The names coming from lookups (places, religion, nationality, marital state) must resolve to
    // their texts. The bride's photo must equal the fixture's 300×380 image, and the groom has
    // none.
    void personRowsAndLookups()
    {
        Filled f;
        QVERIFY(f.open(1, fullRecord()));
        // The institution name is printed twice, joined by one space.
        QCOMPARE(f["QRLabel110"], QStringLiteral("ÇANKAYA BELEDİYESİ ÇANKAYA BELEDİYESİ"));
        const struct { const char *element, *text; } expected[] = {
            {"KSOYADI", "ÇİLİNGİR"}, {"KADI", "GÜLŞEN"}, {"KBABA", "İSMAİL"}, {"KANA", "ŞÜKRAN"},
            {"KDYER", "ÜSKÜDAR"}, {"KDYIL", "12.04.1999"}, {"KMHALI", "BEKAR"}, {"KUY", "TÜRKİYE CUMHURİYETİ"},
            {"KDIN", "İSLAM"}, {"KNKIL", "İSTANBUL"}, {"KNKILCE", "ADALAR"}, {"KMAHKOY", "KINALIADA"},
            {"KNCVYER", "ADALAR"}, {"KNDN", "KAYIP"}, {"KNKNO", "4711"}, {"KVTAR", "03.02.2015"},
            {"ESOYADI", "IŞIKLI"}, {"EADI", "ÖMER"}, {"EBABA", "ĞANİ"}, {"EANA", "ÜLKÜ"}, {"EDYER", "ÇORUM"},
            {"EDYIL", "30.08.1995"}, {"EMHALI", "DUL"}, {"EUY", "TÜRKİYE CUMHURİYETİ"}, {"EDIN", "İSLAM"},
            {"ENKIL", "ANKARA"}, {"ENKILCE", "ÇANKAYA"}, {"EMAHKOY", "KIZILAY"}, {"ENCVYER", "ÇANKAYA"},
            {"ENDN", "DEĞİŞTİRME"}, {"ENKNO", "815"}, {"EVTAR", "08.07.2016"},
            {"MAHKEME", "ANKARA 3. AİLE MAHKEMESİ"}, {"TARSAY", "12.01.2024/55"}, {"DUZTAR", "17.05.2024"},
            {"TADSOY", "KEMAL ARSLAN"}, {"TUNV", "MÜDÜR"}, {"DADSOY", "NURAN ŞAHİN"}};
        // The expected texts are UTF-8 literals, so they are converted before comparing, and a
        // failure prints the element and what it actually held.
        for (const auto &e : expected)
            QVERIFY2(f[e.element] == QString::fromUtf8(e.text),
                     qPrintable(QStringLiteral("%1 = '%2'").arg(e.element, f[e.element])));
        QCOMPARE(f.form.find("KRESIM")->imageData, photo(300, 380));
        QVERIFY(f.form.find("ERESIM")->imageData.isEmpty());
    }

    // A value is spread one character per box, group name plus index 1 to `boxes`. Short values
    // leave the later boxes empty, and "A1234567890" on 9 boxes shows only its first nine
    // characters. ESIRA fills the EASIRA group.
    void characterBoxes_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("boxes");
        QTest::newRow("full identity number") << "KTCKNO" << "12345678901" << "KTCKNO" << 11;
        QTest::newRow("short identity number") << "KTCKNO" << "98765" << "KTCKNO" << 11;
        QTest::newRow("groom short identity number") << "ETCKNO" << "4567" << "ETCKNO" << 11;
        QTest::newRow("serial longer than boxes") << "KNCSN" << "A1234567890" << "KNCSN" << 9;
        QTest::newRow("volume") << "KCILT" << "7" << "KCILT" << 4;
        QTest::newRow("household") << "ESIRA" << "12345" << "EASIRA" << 5;
        QTest::newRow("entry") << "EBSN" << "89" << "EBSN" << 4;
        QTest::newRow("empty") << "KBSN" << "" << "KBSN" << 4;
    }
    void characterBoxes()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, group);
        QFETCH(int, boxes);
        RecordRows r = fullRecord();
        // An empty value is written as null.
        r.evlenme[column] = value.isEmpty() ? QVariant() : QVariant(value);
        Filled f;
        QVERIFY(f.open(2, r));
        for (int i = 1; i <= boxes; ++i) {
            // Box i expects character i−1. For example, "98765" on 11 boxes gives KTCKNO1 to
            // KTCKNO5 as 9, 8, 7, 6, 5 and KTCKNO6 to KTCKNO11 empty.
            const QString expected = i <= value.size() ? QString(value.at(i - 1)) : QString();
            QCOMPARE(f.form.text(group + QString::number(i)), expected);
        }
    }

    // Only an exact upper-case "E" grants permission; "e", "H" and null do not. A grant marks
    // IZBEL1 and fills the date, office and clerk; otherwise only IZBEL2 is marked.
    void permissionCertificate_data()
    {
        QTest::addColumn<QVariant>("izin");
        QTest::addColumn<bool>("granted");
        QTest::newRow("E") << QVariant("E") << true;
        QTest::newRow("H") << QVariant("H") << false;
        QTest::newRow("empty") << QVariant() << false;
        QTest::newRow("lower-case e") << QVariant("e") << false;
    }
    void permissionCertificate()
    {
        QFETCH(QVariant, izin);
        QFETCH(bool, granted);
        RecordRows r = fullRecord();
        r.beyan["IZIN"] = izin;
        Filled f;
        QVERIFY(f.open(3, r));
        QCOMPARE(f["IZBEL1"], granted ? QStringLiteral("X") : QString());
        QCOMPARE(f["IZBEL2"], granted ? QString() : QStringLiteral("X"));
        QCOMPARE(f["DTAR"], granted ? QStringLiteral("17.05.2024") : QString());
        QCOMPARE(f["EVMEMUR"], granted ? QStringLiteral("ÇANKAYA BELEDİYESİ EVLENDİRME MEMURLUĞU") : QString());
        QCOMPARE(f["DUZ"], granted ? QStringLiteral("SEVGİ ÖZTÜRK") : QString());
    }

    // Code "9980" on a side marks that side's Hayır box. Any other code, and a null one, marks
    // Evet.
    void citizenship_data()
    {
        QTest::addColumn<QVariant>("kuykd");
        QTest::addColumn<QVariant>("euykd");
        QTest::addColumn<QStringList>("marks"); // bride Evet, bride Hayır, groom Evet, groom Hayır
        QTest::newRow("both Turkish") << QVariant("9980") << QVariant("9980") << QStringList{"", "X", "", "X"};
        QTest::newRow("foreign bride") << QVariant("1") << QVariant("9980") << QStringList{"X", "", "", "X"};
        QTest::newRow("groom without nationality")
            << QVariant("9980") << QVariant() << QStringList{"", "X", "X", ""};
    }
    void citizenship()
    {
        QFETCH(QVariant, kuykd);
        QFETCH(QVariant, euykd);
        QFETCH(QStringList, marks);
        RecordRows r = fullRecord();
        r.evlenme["KUYKD"] = kuykd;
        r.evlenme["EUYKD"] = euykd;
        Filled f;
        QVERIFY(f.open(4, r));
        // QRLabel8 and QRLabel10 are the bride's boxes, and QRLabel31 and QRLabel35 the groom's,
        // in the order of `marks`.
        QCOMPARE((QStringList{f["QRLabel8"], f["QRLabel10"], f["QRLabel31"], f["QRLabel35"]}), marks);
    }

    // Names appear only for a 17-year-old, or for anyone when KEVIZ is "E". A parent's name prints
    // when that parent is marked "S". The guardian prints only when the father is not "S". Ages of
    // 16 or 18, or a text with no leading number, print nothing.
    void legalConsent_data()
    {
        QTest::addColumn<QString>("ageText");
        QTest::addColumn<QString>("keviz");
        QTest::addColumn<QString>("mother");  // KASAG
        QTest::addColumn<QString>("father");  // KBSAG
        QTest::addColumn<QStringList>("names"); // KIANA, KIBABA, KIVASI
        const QString m = "ŞÜKRAN ÖZ", fa = "İSMAİL ÇELİK", g = "HASAN IŞIK";
        QTest::newRow("17, mother alive, father not") << "17 Yıl -03 Ay -11 Gün" << "H" << "S" << "Ö"
                                                      << QStringList{m, "", g};
        QTest::newRow("17, both alive") << "17 Yıl -01 Ay -01 Gün" << "H" << "S" << "S" << QStringList{m, fa, ""};
        QTest::newRow("17, neither alive") << "17 Yıl -01 Ay -01 Gün" << "" << "Ö" << "Ö" << QStringList{"", "", g};
        QTest::newRow("16") << "16 Yıl -11 Ay -20 Gün" << "H" << "S" << "Ö" << QStringList{"", "", ""};
        QTest::newRow("18") << "18 Yıl -00 Ay -02 Gün" << "H" << "S" << "Ö" << QStringList{"", "", ""};
        QTest::newRow("consent given, adult") << "25 Yıl -01 Ay -01 Gün" << "E" << "Ö" << "Ö"
                                              << QStringList{m, fa, g};
        QTest::newRow("age text not a number") << "Yıl" << "H" << "S" << "Ö" << QStringList{"", "", ""};
    }
    void legalConsent()
    {
        QFETCH(QString, ageText);
        QFETCH(QString, keviz);
        QFETCH(QString, mother);
        QFETCH(QString, father);
        QFETCH(QStringList, names);
        RecordRows r = fullRecord();
        // An empty KEVIZ is written as null, as in "17, neither alive", where the age alone brings
        // the consent lines.
        r.beyan["KEVIZ"] = keviz.isEmpty() ? QVariant() : QVariant(keviz);
        r.evlenme["KASAG"] = mother;
        r.evlenme["KBSAG"] = father;
        Filled f;
        // The groom's text gives 30 years, an adult without consent.
        QVERIFY(f.open(5, r, ageText, "30Yıl -01Ay -01.Gün"));
        QCOMPARE((QStringList{f["KIANA"], f["KIBABA"], f["KIVASI"]}), names);
        // The groom is an adult without consent: nothing on his side.
        QCOMPARE((QStringList{f["EIANA"], f["EIBABA"], f["EIVASI"]}), (QStringList{"", "", ""}));
    }

    // Without an entry screen the ages come from the birth dates.
    void consentFromBirthDates()
    {
        RecordRows r = fullRecord();
        const QDate today = QDate::currentDate();
        // Going back 17 years and 100 days, or 40 days for the groom, keeps both ages inside
        // seventeen whatever today's date is. No age text is passed, so the fill must work the
        // ages out from these dates.
        r.evlenme["KDTAR"] = today.addYears(-17).addDays(-100);
        r.evlenme["KASAG"] = "S";
        r.evlenme["KBSAG"] = "Ö";
        r.evlenme["EDTAR"] = today.addYears(-17).addDays(-40);
        r.evlenme["EASAG"] = "Ö";
        r.evlenme["EBSAG"] = "S";
        Filled f;
        QVERIFY(f.open(6, r));
        QCOMPARE((QStringList{f["KIANA"], f["KIBABA"], f["KIVASI"]}), (QStringList{"ŞÜKRAN ÖZ", "", "HASAN IŞIK"}));
        // The groom's father is alive and his mother is not, so only the father's name with
        // surname is printed and no guardian.
        QCOMPARE((QStringList{f["EIANA"], f["EIBABA"], f["EIVASI"]}), (QStringList{"", "ĞANİ IŞIKLI", ""}));
    }

    // An address joins neighbourhood, street, "No:" with the door, the inner door part, six spaces
    // and district/province. Without an outer door number the inner door part is left out as well.
    void addresses_data()
    {
        QTest::addColumn<QVariant>("kkapi2");
        QTest::addColumn<QVariant>("ekapi2");
        QTest::addColumn<QString>("bride");
        QTest::addColumn<QString>("groom");
        QTest::newRow("both doors")
            << QVariant("12") << QVariant("7")
            << "BAHÇELİEVLER MAH. ATATÜRK CAD. No:12 İç Kapı No:3      ÇANKAYA/ANKARA"
            << "KIZILAY MAH. GAZİ SOK. No:7 İç Kapı No2      ADALAR/İSTANBUL";
        QTest::newRow("no outer door: no inner door either")
            << QVariant() << QVariant()
            << "BAHÇELİEVLER MAH. ATATÜRK CAD. No:      ÇANKAYA/ANKARA"
            << "KIZILAY MAH. GAZİ SOK. No:      ADALAR/İSTANBUL";
    }
    void addresses()
    {
        QFETCH(QVariant, kkapi2);
        QFETCH(QVariant, ekapi2);
        QFETCH(QString, bride);
        QFETCH(QString, groom);
        RecordRows r = fullRecord();
        r.ikamet["KKAPI2"] = kkapi2;
        r.ikamet["EKAPI2"] = ekapi2;
        Filled f;
        QVERIFY(f.open(7, r));
        QCOMPARE(f["KADRES"], bride);
        QCOMPARE(f["EADRES"], groom);
        // For an ordinary institution the footer date, the clerk and FOOTTARIH stay hidden.
        QVERIFY(!f.form.isVisible("QRLabel37"));
        QVERIFY(!f.form.isVisible("QRLabel22"));
        QVERIFY(!f.form.isVisible("FOOTTARIH"));
    }

    void addressesOfInstitutionK()
    {
        Filled f;
        // With TUR 'K' both addresses print fixed texts and the footer elements show. QRTANIM is
        // refreshed so that the fill reads the changed row.
        QVERIFY(f.desk.t.exec({"UPDATE TANIM SET TUR='K'"}).isEmpty());
        f.desk.dm->QRTANIM.refresh();
        QVERIFY(f.open(8, fullRecord()));
        QCOMPARE(f["KADRES"], QStringLiteral("KADININ YAZILI ADRESİ"));
        QCOMPARE(f["EADRES"], QStringLiteral("ERKEĞİN YAZILI ADRESİ"));
        for (const char *n : {"FOOTTARIH", "QRLabel37", "FOOTMEMUR", "QRLabel22"})
            QVERIFY2(f.form.isVisible(n), n);
        QCOMPARE(f["QRLabel37"], QStringLiteral("17.05.2024"));
        QCOMPARE(f["QRLabel22"], QStringLiteral("SEVGİ ÖZTÜRK"));

        // Back to an ordinary institution: the footer hides again.
        QVERIFY(f.desk.t.exec({"UPDATE TANIM SET TUR=NULL"}).isEmpty());
        // Setting TUR back to null and refilling the same form object must hide the footer again,
        // so visibility is set on every fill.
        f.desk.dm->QRTANIM.refresh();
        QVERIFY(f.reopen(8));
        QVERIFY(!f.form.isVisible("QRLabel37"));
        QVERIFY(f["KADRES"].startsWith(QStringLiteral("BAHÇELİEVLER")));
    }

    // A record without declaration, residence and notification rows after
    // a full one prints none of the earlier values.
    void freshFillAfterAnotherRecord()
    {
        Filled f;
        QVERIFY(f.open(9, fullRecord(), "17 Yıl -01 Ay -01 Gün"));
        QCOMPARE(f["KIANA"], QStringLiteral("ŞÜKRAN ÖZ"));
        // Record 10 has only the four name columns and no declaration, residence or notification
        // rows.
        RecordRows bare;
        bare.evlenme = {{"KSOYADI", "AK"}, {"KADI", "ELA"}, {"ESOYADI", "KARA"}, {"EADI", "CAN"}};
        bare.withBeyan = bare.withIkamet = bare.withMernis = false;
        QVERIFY(addRecord(f.desk.db(), 10, bare).isEmpty());
        QVERIFY(f.reopen(10, "17 Yıl -01 Ay -01 Gün"));
        QCOMPARE(f["KSOYADI"], QStringLiteral("AK"));
        for (const char *n : {"KTCKNO1", "ETCKNO1", "KNCSN1", "KCILT1", "KBABA", "KUY", "KNKIL", "KIANA", "KIBABA",
                              "IZBEL1", "DTAR", "EVMEMUR", "DUZ", "MAHKEME", "TARSAY", "KVTAR", "EMAHKOY"})
            QVERIFY2(f[n].isEmpty(), qPrintable(QStringLiteral("%1 = '%2'").arg(n, f[n])));
        // With no permission value, IZBEL2 is marked, as for any value other than "E".
        QCOMPARE(f["IZBEL2"], QStringLiteral("X"));
        QCOMPARE(f["QRLabel8"], QStringLiteral("X")); // no nationality: "Evet"
        // Joins print their separators only.
        QCOMPARE(f["KADRES"], QStringLiteral("  No:      /"));
        // Both name parts are empty, leaving the single joining space.
        QCOMPARE(f["TADSOY"], QStringLiteral(" "));
        QCOMPARE(f["DADSOY"], QStringLiteral(" "));
        // Bride 17 with nobody alive recorded: the guardian line, empty.
        QCOMPARE(f["KIVASI"], QString());
    }

    // ------------------------------------------------------ opening a document

    void openStoresRereadsAndPreviewsEvenWhenCancelled()
    {
        // Covers the whole open path. A typed but unstored name is written to the database, and a
        // court name changed in the database is read again before the fill. A cancelled printer
        // dialog still leads to exactly one preview, and QRTANIM is open only while the preview is
        // showing.
        Desk desk;
        QVERIFY(addRecord(desk.db(), 20, fullRecord()).isEmpty());
        QVERIFY(desk.rec->openExisting(20));
        // QRTANIM starts closed, so the check inside the preview shows that the service opened it
        // itself.
        desk.dm->QRTANIM.close();
        DocumentService service(*desk.dm, *desk.rec, desk.msg);
        int dialogs = 0, previews = 0;
        QString previewedName, previewedCourt;
        // `offered` starts as Landscape, so the later check proves that the dialog was handed a
        // portrait page.
        QPageLayout::Orientation offered = QPageLayout::Landscape;
        service.printerDialog = [&](QPrinter &p, doc::Document &) {
            ++dialogs;
            offered = p.pageLayout().orientation();
            return false; // cancelled
        };
        service.preview = [&](QPrinter &, doc::Document &d) {
            ++previews;
            previewedName = d.text("KADI");
            previewedCourt = d.text("MAHKEME");
            QVERIFY(desk.dm->QRTANIM.isOpen());
            // The second request arrives while the preview is still up, and the counts below show
            // it led to no further dialog or preview.
            service.open("TQRYEVBEY"); // a second request while the preview is up
        };
        // A typed name not yet stored, and a court name changed at another desk.
        desk.dm->IBEVLENME.setValue("KADI", "NİLÜFER");
        QVERIFY(desk.t.exec({"UPDATE BEYAN SET MAHKEME='İZMİR 2. AİLE MAHKEMESİ' WHERE KAYNO=20"}).isEmpty());
        service.open("TQRYEVBEY");
        QCOMPARE(dialogs, 1);
        QCOMPARE(offered, QPageLayout::Portrait);
        QCOMPARE(previews, 1);
        QCOMPARE(previewedName, QStringLiteral("NİLÜFER"));
        QCOMPARE(previewedCourt, QStringLiteral("İZMİR 2. AİLE MAHKEMESİ"));
        // The name typed into IBEVLENME has been stored in EVLENME.
        QCOMPARE(desk.scalarText("SELECT KADI FROM EVLENME WHERE KAYNO=?", 20), QStringLiteral("NİLÜFER"));
        QVERIFY(!desk.dm->QRTANIM.isOpen()); // released after the showing
        QVERIFY(!service.previewShowing());
        // The same printer object is offered again next time.
        QPrinter *first = service.printer("TQRYEVBEY");
        service.open("TQRYEVBEY");
        QCOMPARE(service.printer("TQRYEVBEY"), first);
        QCOMPARE(previews, 2);
        QVERIFY(desk.msg.shown.isEmpty());
    }

    void unknownDocument()
    {
        Desk desk;
        QVERIFY(addRecord(desk.db(), 21, fullRecord()).isEmpty());
        QVERIFY(desk.rec->openExisting(21));
        DocumentService service(*desk.dm, *desk.rec, desk.msg);
        int dialogs = 0;
        // The lambda only counts calls; the unknown name must fail before any dialog appears.
        service.printerDialog = [&](QPrinter &, doc::Document &) { return ++dialogs > 0; };
        service.open("TQRYYOK");
        QCOMPARE(dialogs, 0);
        // Exactly one message is shown, naming the requested form.
        QCOMPARE(desk.msg.shown, QStringList{QStringLiteral("DİKKAT! Bu form (TQRYYOK) programın bu sürümünde henüz kullanılamıyor.")});
    }

    // The real preview window: fit to width, and its "PDF Olarak Kaydet"
    // writes the page.
    void previewWindowSavesPdf()
    {
        Desk desk;
        QVERIFY(addRecord(desk.db(), 22, fullRecord()).isEmpty());
        QVERIFY(desk.rec->openExisting(22));
        DocumentService service(*desk.dm, *desk.rec, desk.msg);
        // Accepting the dialog leads to the real QPrintPreviewDialog, and pdfFileName sends the
        // saved file into a temporary directory.
        service.printerDialog = [](QPrinter &, doc::Document &) { return true; };
        QTemporaryDir dir;
        const QString out = dir.filePath("beyan.pdf");
        service.pdfFileName = [&](doc::Document &) { return out; };
        bool sawPreview = false;
        // CustomZoom is the starting value, so the check proves that the zoom mode was read from
        // the widget.
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        // The zero-delay timer fires inside the modal dialog's event loop. If no modal dialog is
        // active at that moment the lambda returns, and sawPreview fails the case.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            sawPreview = true;
            if (auto *w = dlg->findChild<QPrintPreviewWidget *>())
                zoom = w->zoomMode();
            // Triggers the action named "savePdf", then rejects the dialog so that open() returns.
            if (auto *a = dlg->findChild<QAction *>("savePdf"))
                a->trigger();
            dlg->reject();
        });
        service.open("TQRYEVBEY");
        QVERIFY(sawPreview);
        QCOMPARE(zoom, QPrintPreviewWidget::FitToWidth);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must exist and begin with the PDF header bytes, and no message may have been
        // shown.
        QVERIFY(f.read(5) == "%PDF-");
        QVERIFY(desk.msg.shown.isEmpty());
    }
};

// QTEST_MAIN creates the application that the dialogs and print preview need, then runs the
// private slots in declaration order.
QTEST_MAIN(TestDeclaration)
#include "tst_declaration.moc"
