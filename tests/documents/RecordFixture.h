/*
 * Builds the database contents the printed-form tests need. insertRow writes one row from a
 * column-to-value map through a prepared INSERT, and addRecord uses it to write a record's EVLENME
 * row and then, each only while no error has come back, its BEYAN, IKAMET, MERNIS and ISTAT rows
 * under the same key. photo makes PNG bytes for picture columns, and declarationRecord fills the
 * four maps. Desk sets up a temporary database with the office definitions, then the data module
 * and a MarriageRecord on it. The helpers report failure as error text, and an empty string when
 * every step succeeded.
 */
#pragma once
// A database with marriage records written straight through SQL, opened on
// the shared datasets as the entry screen would hold them.
#include "DataModule.h"
#include "Database.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "Session.h"
#include "TestSupport.h"
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QVariantMap>
#include <memory>

namespace evl::test {

// The four row maps of one record. A false flag makes addRecord skip that table's insert, so a
// test can leave a part without a row. The maps need not carry KAYNO, because addRecord sets it.
struct RecordRows {
    QVariantMap evlenme, beyan, ikamet, mernis;
    bool withBeyan = true, withIkamet = true, withMernis = true;
};

// Inserts one row; column names are the map's keys, values are bound.
inline QString insertRow(Database &db, const QString &table, const QVariantMap &cols)
{
    // Names and placeholders are built in the map's key order, and the binding loop below walks
    // the same order, so the i-th "?" gets the i-th value. QVariantMap keeps its keys sorted, so
    // {KAYNO: 7, ADI: "X"} gives "INSERT INTO T (ADI,KAYNO) VALUES (?,?)" and binds "X" and then
    // 7.
    QStringList names, marks;
    for (auto it = cols.begin(); it != cols.end(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db.db());
    // Table and column names are spliced into the SQL text; only the values are bound. A failed
    // prepare returns the error text before anything is bound.
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','))))
        return errorText(q.lastError());
    int i = 0;
    for (auto it = cols.begin(); it != cols.end(); ++it)
        q.bindValue(i++, it.value());
    return q.exec() ? QString() : errorText(q.lastError());
}

// r is taken by value, so the key and default writes below never reach the caller's maps. The
// chain stops at the first failed insert, and rows already written stay in the database.
inline QString addRecord(Database &db, int kayno, RecordRows r)
{
    // Any KAYNO in the caller's map is replaced. SIRANO and KAYTAR are filled only when absent, so
    // record 7 without a SIRANO gets SIRANO 7.
    r.evlenme["KAYNO"] = kayno;
    if (!r.evlenme.contains("SIRANO"))
        r.evlenme["SIRANO"] = kayno;
    if (!r.evlenme.contains("KAYTAR"))
        r.evlenme["KAYTAR"] = QDate(2024, 5, 17);
    QString err = insertRow(db, "EVLENME", r.evlenme);
    if (err.isEmpty() && r.withBeyan) {
        r.beyan["KAYNO"] = kayno;
        err = insertRow(db, "BEYAN", r.beyan);
    }
    if (err.isEmpty() && r.withIkamet) {
        r.ikamet["KAYNO"] = kayno;
        err = insertRow(db, "IKAMET", r.ikamet);
    }
    if (err.isEmpty() && r.withMernis) {
        r.mernis["KAYNO"] = kayno;
        err = insertRow(db, "MERNIS", r.mernis);
    }
    // ISTAT gets a row holding only the key, whatever the flags say, as long as the earlier
    // inserts succeeded.
    if (err.isEmpty())
        err = insertRow(db, "ISTAT", {{"KAYNO", kayno}});
    return err;
}

// A photo as the clerk's scanner would store it: PNG of the given pixels
// at 300 dots per inch.
inline QByteArray photo(int w, int h, int dpi = 300)
{
    QImage img(w, h, QImage::Format_RGB32);
    // The picture is a plain background with an ellipse in the upper middle. For 300 by 380 pixels
    // the ellipse's rectangle is (75, 57, 150, 190).
    img.fill(QColor(90, 120, 160));
    QPainter p(&img);
    p.setBrush(QColor(230, 200, 170));
    p.drawEllipse(QRectF(w * 0.25, h * 0.15, w * 0.5, h * 0.5));
    // The painter must be ended before the image is saved.
    p.end();
    // Qt stores resolution in dots per metre. 300 / 0.0254 is about 11811.02, which truncates to
    // 11811, so the PNG reads back at about 300 dpi.
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// The definitions of one office: a new database names none.
inline const char *kOfficeDefinitions =
    "UPDATE TANIM SET KURUM='ÇANKAYA BELEDİYESİ', BIRIM='ÇANKAYA BELEDİYESİ', "
    "NUFMUD='ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ', SAGOC='ÇANKAYA TOPLUM SAĞLIĞI MERKEZİ', ILKOD='06', ILCEKOD='0607'";

// The shared datasets of one desk, with the code lists and the
// definitions row open.
struct Desk {
    // The members are built in declaration order, so the database exists before dm and rec are
    // made on it. They are destroyed in reverse, so rec and dm go before the database.
    TempDatabase t;
    Session session;
    RecordingMessages msg;
    std::unique_ptr<TFRMDM1> dm;
    std::unique_ptr<MarriageRecord> rec;

    Desk()
    {
        // The session is filled before the MarriageRecord that takes it is built. Its province and
        // district codes are the same as the ones the definitions row gets.
        session.settings.YIL = QString::number(QDate::currentDate().year());
        session.ILKOD = "06";
        session.ILCEKOD = "0607";
        // If this check fails, QVERIFY2 returns from the constructor at once, and dm and rec stay
        // empty.
        QVERIFY2(t.exec({kOfficeDefinitions}).isEmpty(), "TANIM");
        dm = std::make_unique<TFRMDM1>(t.db());
        dm->openLookups();
        dm->QRTANIM.open();
        // The record object is made last, on datasets that are already open.
        rec = std::make_unique<MarriageRecord>(*dm, session, msg);
    }
    Database &db() { return t.db(); }
    // Returns the first column of the first row as text. param is bound to the first placeholder
    // only when it is valid. A failed query, or one with no row, gives the error text in angle
    // brackets, and a comparison against an expected value then shows that text in its failure
    // message.
    QString scalarText(const QString &sql, const QVariant &param = {})
    {
        QSqlQuery q(db().db());
        q.prepare(sql);
        if (param.isValid())
            q.bindValue(0, param);
        if (!q.exec() || !q.next())
            return QStringLiteral("<%1>").arg(errorText(q.lastError()));
        return q.value(0).toString();
    }
};

// A complete record for the declaration: every part of the form has a value.
inline RecordRows declarationRecord()
{
    RecordRows r;
    // KRESIM is a 300 by 380 pixel photo at 300 dpi, about 25.4 by 32.2 mm. KAYTAR here is the
    // same date addRecord would default to.
    r.evlenme = {
        {"KTCKNO", "12345678901"}, {"ETCKNO", "98765432109"}, {"KSOYADI", "ÇİLİNGİR"}, {"KADI", "GÜLŞEN"},
        {"ESOYADI", "IŞIKLI"}, {"EADI", "ÖMER"}, {"KBABA", "İSMAİL"}, {"KANA", "ŞÜKRAN"}, {"EBABA", "ĞANİ"},
        {"EANA", "ÜLKÜ"}, {"KDYER", "ÜSKÜDAR"}, {"EDYER", "ÇORUM"}, {"KDTAR", QDate(1999, 4, 12)},
        {"EDTAR", QDate(1995, 8, 30)}, {"KMHKD", "1"}, {"EMHKD", "4"}, {"KDINKD", "11"}, {"EDINKD", "11"},
        {"KUYKD", "9980"}, {"EUYKD", "9980"}, {"KILKD", "34"}, {"KILCEKD", "3401"}, {"EILKD", "06"},
        {"EILCEKD", "0607"}, {"KNMAH", "KINALIADA"}, {"ENMAH", "KIZILAY"}, {"KCILT", "12"}, {"KSIRA", "345"},
        {"KBSN", "67"}, {"ECILT", "1234"}, {"ESIRA", "56789"}, {"EBSN", "4321"}, {"KNCSN", "A12345678"},
        {"ENCSN", "B87654321"}, {"KNCVYER", "ADALAR"}, {"ENCVYER", "ÇANKAYA"}, {"KVNED", "3"}, {"EVNED", "1"},
        {"KVTAR", QDate(2015, 2, 3)}, {"EVTAR", QDate(2016, 7, 8)}, {"KNKNO", "4711"}, {"ENKNO", "815"},
        {"KASAG", "S"}, {"KBSAG", "S"}, {"EASAG", "S"}, {"EBSAG", "S"}, {"KAYTAR", QDate(2024, 5, 17)},
        {"KRESIM", photo(300, 380)}};
    r.beyan = {{"IZIN", "E"}, {"MAHKEME", "ANKARA 3. AİLE MAHKEMESİ"}, {"TARSAY", "12.01.2024/55"},
               {"KEVIZ", "H"}, {"EEVIZ", "H"}, {"KANASOYAD", "ÖZ"}, {"KBABASOYAD", "ÇELİK"},
               {"KVASI", "HASAN IŞIK"}, {"EANASOYAD", "GÜNEŞ"}, {"EBABASOYAD", "IŞIKLI"}, {"EVASI", "İLYAS ŞEN"}};
    r.ikamet = {{"KMAH", "BAHÇELİEVLER MAH."}, {"KCAD", "ATATÜRK CAD."}, {"KKAPI2", "12"}, {"KKAPI1", "3"},
                {"KILKD", "06"}, {"KILCEKD", "0607"}, {"EMAH", "KIZILAY MAH."}, {"ECAD", "GAZİ SOK."},
                {"EKAPI2", "7"}, {"EKAPI1", "2"}, {"EILKD", "34"}, {"EILCEKD", "3401"},
                {"KADRES", "KADININ YAZILI ADRESİ"}, {"EADRES", "ERKEĞİN YAZILI ADRESİ"}};
    r.mernis = {{"DUZAD", "SEVGİ"}, {"DUZSOYAD", "ÖZTÜRK"}, {"ONAD", "KEMAL"}, {"ONSOYAD", "ARSLAN"},
                {"ONUNV", "MÜDÜR"}, {"MEMAD", "NURAN"}, {"MEMSOYAD", "ŞAHİN"}};
    return r;
}

} // namespace evl::test
