/*
 * Helpers that write test records with an address declaration straight into the database on top of
 * RecordFixture. prepareInstitution fills TANIM with the definitions the forms print,
 * addressRecord adds phones and e-mails to declarationRecord, fullDeclaration supplies every ADRES
 * field, and addDeclaration inserts one ADRES row plus a given number of KISI rows for a record.
 */
#pragma once
// Records with an address declaration, written straight through SQL.
#include "RecordFixture.h"

namespace evl::test {

// Nine names and nine surnames, used in turn through the person index modulo 9.
inline const char *kPersonNames[] = {"AYŞE", "BURAK", "CEREN", "DOĞAN", "EBRU", "FATİH", "GÜL", "HAKAN", "İPEK"};
inline const char *kPersonSurnames[] = {"AKSOY", "BALCI", "CANDAN", "DEMİR", "ERDEM", "FIRAT", "GÜNEY", "HÜR", "IŞIK"};
// "1" followed by i+1 padded with zeros to ten digits: i=0 gives "10000000001", i=11 gives
// "10000000012".
inline QString personTckno(int i) { return QStringLiteral("1%1").arg(i + 1, 10, 10, QLatin1Char('0')); }

// The definitions the forms print, and the record's phones and e-mails.
inline QString prepareInstitution(TempDatabase &t)
{
    return t.exec({"UPDATE TANIM SET KURUM='ÇANKAYA BELEDİYESİ', ADI='KEMAL', SOY='ARSLAN', GOR='MÜDÜR', CYIL='2024'"});
}

inline RecordRows addressRecord()
{
    RecordRows r = declarationRecord();
    r.evlenme["ETEL"] = "05321112233";
    r.evlenme["KTEL"] = "05334445566";
    r.evlenme["EEPOS"] = "omer@ornek.com.tr";
    r.evlenme["KEPOS"] = "gulsen@ornek.com.tr";
    return r;
}

// A full declaration: the groom declares, the bride declares living together.
inline QVariantMap fullDeclaration()
{
    // Every ADRES field is set, both the plain and the "1" variants, so the printed forms have a
    // value for each; PKOD and PKOD1 are ints.
    return {{"BEYTAR", QDate(2024, 5, 20)}, {"BBUL", "E"}, {"BBUL1", "K"}, {"FNO", "F-2024/17"},
            {"EKNO", "4455"}, {"EKTAR", QDate(2024, 5, 21)}, {"DACIK", "AÇIKLAMA SATIRI"},
            {"TSEK", "B"}, {"TTAR", QDate(2024, 5, 1)}, {"TTAR1", QDate(2023, 6, 1)}, {"ILKD", "06"},
            {"ILCEKD", "0607"}, {"ILKD1", "34"}, {"ILCEKD1", "3401"}, {"BUCAK", "KARAKUYU"}, {"BUCAK1", "ÇAMLIK"},
            {"KOY", "GÖLBAŞI"}, {"KOY1", "BÜYÜKADA"}, {"MAH", "KIZILAY"}, {"MAH1", "NİZAM"},
            {"CAD", "ATATÜRK BLV."}, {"CAD1", "ÇANKAYA CAD."}, {"SOK", "5. SOKAK"}, {"SOK1", "LALE SK."},
            {"SITE1", "GÜNEŞ SİTESİ"}, {"SITE2", "DENİZ SİTESİ"}, {"BLOK1", "A"}, {"BLOK2", "B"},
            {"DKNO", "12"}, {"DKNO1", "7"}, {"IKNO", "3"}, {"IKNO1", "2"}, {"PKOD", 6100}, {"PKOD1", 35210}};
}

inline QString addDeclaration(Database &db, int kayno, QVariantMap adres, int persons)
{
    // adres is taken by value, so setting KAYNO here overrides any KAYNO in the caller's map
    // without changing it.
    adres["KAYNO"] = kayno;
    QString err = insertRow(db, "ADRES", adres);
    // Stops at the first failed insert. HARNO counts from 1, and past nine persons the names
    // repeat while TCKNO stays distinct.
    for (int i = 0; err.isEmpty() && i < persons; ++i)
        err = insertRow(db, "KISI", {{"KAYNO", kayno}, {"HARNO", i + 1}, {"TCKNO", personTckno(i)},
                                     {"ADI", QString::fromUtf8(kPersonNames[i % 9])},
                                     {"SOYADI", QString::fromUtf8(kPersonSurnames[i % 9])}});
    return err;
}

} // namespace evl::test
