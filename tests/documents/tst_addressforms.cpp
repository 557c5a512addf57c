// The fill steps of the three address declaration forms: who is printed
// as declarant, the moving type marks, the character-box rules, the person
// rows and the choice of form.
#include "AddressDeclaration.h"
#include "AddressFixture.h"
#include "AddressForm.h"
#include "AddressPrint.h"
#include "Cp1254.h"
#include "Layout.h"
#include "DocumentCatalog.h"
#include <QScopeGuard>
#include <QtTest>

using namespace evl;
using namespace evl::test;

class TestAddressForms : public QObject {
    Q_OBJECT
    std::unique_ptr<Desk> m_desk;
    // Reads the stored declarations from m_desk's database, so it has to be rebuilt whenever
    // m_desk is replaced, as remarksOfAnUpgradedDatabase does on the way in and on the way out.
    std::unique_ptr<AddressDeclaration> m_decl;
    // It is incremented before use, so the first case writes record 101 and later cases never meet
    // a record left by an earlier one.
    int m_next = 100; // every case writes records of its own numbers
    // Empty except while remarksOfAnUpgradedDatabase runs; there it holds the shared desk until
    // the scope guard moves it back.
    std::unique_ptr<Desk> m_saved;

    // The form filled from record `kayno` and its stored declaration.
    std::unique_ptr<doc::AddressForm> filled(const QString &cls, int kayno)
    {
        // Any class that is not an AddressForm gives an empty pointer here, so the caller's
        // QVERIFY(f) fails instead of dereferencing null.
        std::unique_ptr<doc::Document> d = doc::createDocument(cls);
        auto *f = dynamic_cast<doc::AddressForm *>(d.get());
        if (!f)
            return {};
        // Ownership is released only after the cast has succeeded; on a failed cast `d` still owns
        // the document and deletes it on return.
        d.release();
        std::unique_ptr<doc::AddressForm> form(f);
        // The record must be current before the declaration is read and the form is filled,
        // because the fill reads through the desk's data module.
        if (!m_desk->rec->openExisting(kayno))
            return {};
        m_decl->openStored(kayno);
        form->setSource(m_decl.get(), m_decl->countPersons());
        // Both age texts are left empty, so no entry-screen ages reach these forms.
        form->fill(doc::FillContext{*m_desk->dm, {}, {}});
        return form;
    }
    // Starts from fullDeclaration and overrides only the keys in `changes`; an invalid QVariant
    // writes the column as null. Each fixture call returns an error text, which is empty on
    // success.
    void declare(int kayno, QVariantMap changes, int persons)
    {
        QVariantMap a = fullDeclaration();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            a[it.key()] = it.value();
        QCOMPARE(addRecord(m_desk->db(), kayno, addressRecord()), QString());
        QCOMPARE(addDeclaration(m_desk->db(), kayno, a, persons), QString());
    }

private slots:
    // A failing fixture stops the whole run here. The declaration reader is built on the same
    // database that the desk uses.
    void initTestCase()
    {
        m_desk = std::make_unique<Desk>();
        QVERIFY2(m_desk->t.ok(), qPrintable(m_desk->t.error()));
        QCOMPARE(prepareInstitution(m_desk->t), QString());
        m_decl = std::make_unique<AddressDeclaration>(m_desk->db());
    }
    void cleanupTestCase()
    {
        // The reader is reset before the desk because it was built on the desk's database.
        m_decl.reset();
        m_desk.reset();
    }

    // BBUL picks the declarant: "E" prints the groom's number, while "K" or a null code prints the
    // bride's. On TQRADRES2, BBUL1 picks the person living with them (the B2 elements), so "K"/"E"
    // gives the groom there and "E"/"K" gives the bride.
    void declarant_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("bbul");
        QTest::addColumn<QString>("bbul1");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("expected");
        const QString groom = "98765432109", bride = "12345678901";
        QTest::newRow("A groom") << "TQRADRES" << "E" << "E" << "TCKNO" << groom;
        QTest::newRow("A bride") << "TQRADRES" << "K" << "E" << "TCKNO" << bride;
        QTest::newRow("A no code: bride") << "TQRADRES" << "" << "E" << "TCKNO" << bride;
        QTest::newRow("A receipt bride") << "TQRADRES" << "K" << "E" << "RADSOY" << "GÜLŞEN ÇİLİNGİR";
        QTest::newRow("boxes bride") << "TQRADRES1" << "K" << "E" << "TCKNO" << bride;
        QTest::newRow("boxes bride's name") << "TQRADRES1" << "K" << "E" << "ADI" << "GÜLŞEN";
        QTest::newRow("2 bride") << "TQRADRES2" << "K" << "E" << "TCKNO" << bride;
        QTest::newRow("2 bride's phone") << "TQRADRES2" << "K" << "E" << "TEL" << "05334445566";
        QTest::newRow("2 bride's e-mail") << "TQRADRES2" << "K" << "E" << "EPOSTA" << "gulsen@ornek.com.tr";
        QTest::newRow("2 groom lives with") << "TQRADRES2" << "K" << "E" << "B2TCKNO" << groom;
        QTest::newRow("2 bride lives with") << "TQRADRES2" << "E" << "K" << "B2SOYADI" << "ÇİLİNGİR";
        QTest::newRow("2 receipt surname") << "TQRADRES2" << "K" << "E" << "RSOYADI" << "ÇİLİNGİR";
    }
    void declarant()
    {
        QFETCH(QString, form);
        QFETCH(QString, bbul);
        QFETCH(QString, bbul1);
        QFETCH(QString, element);
        QFETCH(QString, expected);
        const int kn = ++m_next;
        // An empty `bbul` becomes a null column rather than an empty string, which is the no-code
        // case; BBUL1 is always written.
        declare(kn, {{"BBUL", bbul.isEmpty() ? QVariant() : QVariant(bbul)}, {"BBUL1", bbul1}}, 1);
        auto f = filled(form, kn);
        QVERIFY(f);
        QCOMPARE(f->text(element), expected);
        // The join of missing names is printed as the failure message, so a failing row shows
        // which names the fill did not find.
        QVERIFY2(f->missingNames().isEmpty(), qPrintable(f->missingNames().join(", ")));
    }

    // TSEK "B" marks only BOS; "M" and a null code mark only MEVCUT. Each row is repeated for
    // TQRADRES and TQRADRES2, and addRow puts the form name in the row name.
    void movingMarks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QVariant>("tsek");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("existing");
        for (const char *form : {"TQRADRES", "TQRADRES2"}) {
            QTest::addRow("%s empty home", form) << form << QVariant("B") << "X" << "";
            QTest::addRow("%s with residents", form) << form << QVariant("M") << "" << "X";
            QTest::addRow("%s no code", form) << form << QVariant() << "" << "X";
        }
    }
    void movingMarks()
    {
        QFETCH(QString, form);
        QFETCH(QVariant, tsek);
        QFETCH(QString, empty);
        QFETCH(QString, existing);
        const int kn = ++m_next;
        // No person rows are needed, because only the moving marks are checked.
        declare(kn, {{"TSEK", tsek}}, 0);
        auto f = filled(form, kn);
        QVERIFY(f);
        QCOMPARE(f->text("BOS"), empty);
        QCOMPARE(f->text("MEVCUT"), existing);
    }

    // Each row sets one column and checks box groups on TQRADRES1. 123456 keeps its first five
    // digits, "12345"; 6100 is padded to "06100". A date splits into two-digit day and month and a
    // four-digit year, and a null date leaves all three empty. A 25-letter village is cut to its
    // first 20 letters.
    void characterBoxes_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("six-digit postcode") << "PKOD" << QVariant(123456) << QStringList{"RPKOD"} << QStringList{"12345"};
        QTest::newRow("postcode with a leading zero") << "PKOD" << QVariant(6100) << QStringList{"RPKOD"} << QStringList{"06100"};
        QTest::newRow("declaration date") << "BEYTAR" << QVariant(QDate(2024, 3, 5)) << QStringList{"BTGUN", "BTAY", "BTYIL"}
                                          << QStringList{"05", "03", "2024"};
        QTest::newRow("no moving date") << "TTAR" << QVariant() << QStringList{"TTGUN", "TTAY", "TTYIL"}
                                        << QStringList{"", "", ""};
        QTest::newRow("long village") << "KOY" << QVariant("ABCDEFGHIJKLMNOPQRSTUVWXY") << QStringList{"RKOY"}
                                      << QStringList{"ABCDEFGHIJKLMNOPQRST"};
        // With SOK1 null, the street element still holds the avenue text from the rest of the
        // declaration, trailing space included.
        QTest::newRow("street line") << "SOK1" << QVariant() << QStringList{"DCADSOK"} << QStringList{"ÇANKAYA CAD. "};
    }
    void characterBoxes()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, texts);
        const int kn = ++m_next;
        declare(kn, {{column, value}}, 0);
        auto f = filled("TQRADRES1", kn);
        QVERIFY(f);
        // `groups` and `texts` are parallel lists, one expected text for each element.
        for (int i = 0; i < groups.size(); ++i)
            QCOMPARE(f->text(groups[i]), texts[i]);
    }

    // On TQRADRES1 the district group holds the first 20 characters, and RILCE20 holds the
    // twentieth of them, "T"; TQRADRES prints all 25 characters of the name.
    void longDistrictName()
    {
        // The district row is inserted before the declaration that refers to code '0699', so the
        // lookup finds it during the fill.
        QCOMPARE(m_desk->t.exec({"INSERT INTO ILCE (ILKOD, ILCEKOD, ILCE) VALUES ('06','0699','ABCDEFGHIJKLMNOPQRSTUVWXY')"}),
                 QString());
        const int kn = ++m_next;
        declare(kn, {{"ILCEKD", "0699"}}, 0);
        auto f = filled("TQRADRES1", kn);
        QVERIFY(f);
        QCOMPARE(f->text("RILCE"), "ABCDEFGHIJKLMNOPQRST");
        QCOMPARE(f->text("RILCE20"), "T");
        auto a = filled("TQRADRES", kn);
        QCOMPARE(a->text("RILCE"), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    }

    // The same declaration prints a two-line receipt address in ADRESMEMO, with an empty
    // ADRESMEMO1. YETKILI differs between TQRADRES and TQRADRES1.
    void receiptAddress()
    {
        const int kn = ++m_next;
        declare(kn, {}, 0);
        auto f = filled("TQRADRES", kn);
        QVERIFY(f);
        QCOMPARE(f->text("ADRESMEMO"), "KARAKUYU GÖLBAŞI KIZILAY ATATÜRK BLV. 5. SOKAK 12 3\nÇANKAYA / ANKARA");
        QCOMPARE(f->text("ADRESMEMO1"), QString());
        QCOMPARE(f->text("YETKILI"), "KEMAL ARSLAN");
        auto one = filled("TQRADRES1", kn);
        QCOMPARE(one->text("YETKILI"), "SEVGİ ÖZTÜRK");
    }

    // Three persons after five: rows 4 and 5 are empty again; the count
    // is the one the print step gave.
    void personRowsStartBlank()
    {
        // One form object is filled twice, for five persons and then for three. The second fill
        // must clear rows 4 and 5, and KSAY shows the count passed to setSource.
        const int five = ++m_next, three = ++m_next;
        declare(five, {}, 5);
        declare(three, {}, 3);
        std::unique_ptr<doc::Document> d = doc::createDocument("TQRADRES");
        auto *f = dynamic_cast<doc::AddressForm *>(d.get());
        QVERIFY(f);
        for (int kn : {five, three}) {
            QVERIFY(m_desk->rec->openExisting(kn));
            QVERIFY(m_decl->openStored(kn));
            f->setSource(m_decl.get(), m_decl->countPersons());
            f->fill(doc::FillContext{*m_desk->dm, {}, {}});
        }
        QCOMPARE(f->text("KSAY"), "3");
        QCOMPARE(f->text("KSOY3"), "CANDAN");
        QCOMPARE(f->text("KSOY4"), QString());
        QCOMPARE(f->text("KTC5"), QString());
        // Three persons fit on one page, and a single page prints no SAYFA note.
        QCOMPARE(f->pageCount(), 1);
        QCOMPARE(f->text("SAYFA"), QString());
    }

    // Seven person rows fit on a page, and an empty list still takes one page. For example, 14
    // persons give 2 pages and 15 give 3.
    void pages_data()
    {
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("seven") << 7 << 1;
        QTest::newRow("eight") << 8 << 2;
        QTest::newRow("fourteen") << 14 << 2;
        QTest::newRow("fifteen") << 15 << 3;
    }
    void pages()
    {
        QFETCH(int, persons);
        QFETCH(int, pages);
        // The static page rule is checked first. Each form must then agree with it after a fill
        // and print the note for its last page.
        QCOMPARE(doc::AddressForm::pagesFor(persons), pages);
        const int kn = ++m_next;
        declare(kn, {}, persons);
        for (const char *form : {"TQRADRES", "TQRADRES1", "TQRADRES2"}) {
            auto f = filled(form, kn);
            QVERIFY(f);
            QCOMPARE(f->pageCount(), pages);
            QCOMPARE(f->text("SAYFA"), doc::pageNote(pages, pages));
        }
    }

    // A record without a declaration (the lead's catalogue loop, a blank form).
    void withoutDeclaration()
    {
        // No declaration is written and setSource is never called, so each form is filled from the
        // record alone.
        const int kn = ++m_next;
        QCOMPARE(addRecord(m_desk->db(), kn, addressRecord()), QString());
        QVERIFY(m_desk->rec->openExisting(kn));
        for (const char *form : {"TQRADRES", "TQRADRES1", "TQRADRES2"}) {
            std::unique_ptr<doc::Document> d = doc::createDocument(form);
            d->fill(doc::FillContext{*m_desk->dm, {}, {}});
            QVERIFY2(d->missingNames().isEmpty(), qPrintable(d->missingNames().join(", ")));
            QCOMPARE(d->pageCount(), 1);
            QCOMPARE(d->text("DACIK"), QString());
            // CYIL still prints a year when the record has no declaration.
            QCOMPARE(d->text("CYIL"), "2024");
        }
    }

    // The remarks of a database brought up by the upgrade chain: a binary
    // column holding Windows-1254 text prints as text on every form.
    void remarksOfAnUpgradedDatabase()
    {
        // A desk of its own: the column changes for every case that follows.
        std::swap(m_desk, m_saved);
        // The guard also runs when a failing QCOMPARE returns early. It rebuilds m_decl on the
        // saved desk's database before moving that desk back, because after the move m_saved is
        // empty.
        const auto back = qScopeGuard([this] {
            m_decl = std::make_unique<AddressDeclaration>(m_saved->db());
            m_desk = std::move(m_saved);
        });
        // After the swap m_desk is empty, so this case gets a Desk of its own.
        m_desk = std::make_unique<Desk>();
        // The remarks column is replaced by a binary blob column. The second statement is spelled
        // with a newline and a tab.
        QCOMPARE(m_desk->t.exec({"ALTER TABLE ADRES DROP DACIK", "ALTER TABLE ADRES\nADD\tDACIK BLOB SUB_TYPE -1 SEGMENT SIZE 80"}),
                 QString());
        // The connection is closed and reopened on the same file, then the lookups are reopened
        // and the reader is rebuilt on the reopened database.
        m_desk->db().close();
        QVERIFY(m_desk->db().openPath(m_desk->t.file()));
        m_desk->dm->openLookups();
        m_decl = std::make_unique<AddressDeclaration>(m_desk->db());
        const QString remark = QStringLiteral("Eşi ile birlikte taşındı; ığüşöç İĞÜŞÖÇ");
        // Record 7 is free on this new desk. The remark is stored as Windows-1254 bytes, and every
        // form must decode it back to the same text, dotted and dotless i included.
        declare(7, {{"DACIK", cp1254::encode(remark)}}, 0);
        for (const char *form : {"TQRADRES", "TQRADRES1", "TQRADRES2"}) {
            auto f = filled(form, 7);
            QVERIFY(f);
            QCOMPARE(f->text("DACIK"), remark);
        }
    }

    // Names unique, every element inside the printable area, only the form families.
    void layoutsPassTheChecks()
    {
        // Each form must report no layout error from its construction and no problem from
        // layout::check.
        for (const char *form : {"TQRADRES", "TQRADRES1", "TQRADRES2"}) {
            std::unique_ptr<doc::Document> d = doc::createDocument(form);
            QVERIFY2(d->layoutError().isEmpty(), qPrintable(d->layoutError()));
            const QStringList problems = doc::layout::check(*d);
            QVERIFY2(problems.isEmpty(), qPrintable(QString(form) + ": " + problems.join("; ")));
        }
    }

    // "1" and "2" choose their own forms, while an empty or any other value falls back to
    // TQRADRES.
    void formChoice_data()
    {
        QTest::addColumn<QString>("abform");
        QTest::addColumn<QString>("form");
        QTest::newRow("1") << "1" << "TQRADRES1";
        QTest::newRow("2") << "2" << "TQRADRES2";
        QTest::newRow("empty") << "" << "TQRADRES";
        QTest::newRow("other") << "3" << "TQRADRES";
    }
    void formChoice()
    {
        QFETCH(QString, abform);
        QFETCH(QString, form);
        QCOMPARE(AddressPrint::formClass(abform), form);
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order, with data
// functions feeding their tests.
QTEST_MAIN(TestAddressForms)
#include "tst_addressforms.moc"
