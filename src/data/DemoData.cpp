/*
 * Fills a register with n generated marriage records for demonstrations and timing runs. Each
 * record takes a new KAYNO from GEN_KAYNO and is written as one EVLENME row plus one row each in
 * BEYAN, IKAMET, MERNIS and ISTAT, with fixed codes in the columns not derived from the record's
 * position. Records go in transactions of at most 2000. The first failing statement ends the run
 * with its error text, and an empty string means every record was written.
 */
#include "DemoData.h"
#include <algorithm>
#include "Database.h"
#include <QDate>
#include <QSqlQuery>
#include <QTime>

namespace evl {

QString addDemoRecords(Database &db, int n, int year, int photoBytes, int firstSirano)
{
    static const char *men[] = {"AHMET", "MEHMET", "MUSTAFA", "ALİ", "HÜSEYİN", "HASAN", "İBRAHİM", "İSMAİL", "ÖMER", "YUSUF"};
    static const char *women[] = {"AYŞE", "FATMA", "EMİNE", "HATİCE", "ZEYNEP", "ELİF", "ŞEYMA", "IŞIL", "GÜL", "ÖZLEM"};
    static const char *surnames[] = {"YILMAZ", "KAYA", "DEMİR", "ŞAHİN", "ÇELİK", "YILDIZ", "YILDIRIM", "ÖZTÜRK", "AYDIN",
                                     "ÖZDEMİR", "ARSLAN", "DOĞAN", "KILIÇ", "ASLAN", "ÇETİN", "KARA", "KOÇ", "KURT", "ÖZKAN", "ŞİMŞEK",
                                     "IŞIK", "ILGAZ", "İNCE", "ERDOĞAN", "GÜNEŞ"};
    // One byte pattern is built once and bound to both ERESIM and KRESIM of every record; when
    // photoBytes is 0 or less it stays empty and both are bound as null.
    QByteArray photo;
    if (photoBytes > 0) {
        photo.resize(photoBytes);
        for (int i = 0; i < photoBytes; ++i)
            photo[i] = char(i * 31 + 7);
    }
    const int batch = 2000;
    const QDate today = QDate::currentDate();
    // Only the inner loop advances done, so each outer pass writes and commits one batch: n = 4500
    // gives transactions of 2000, 2000 and 500 records.
    for (int done = 0; done < n;) {
        Transaction tx(db);
        QSqlQuery gen(db.db()), ev(db.db()), be(db.db()), ik(db.db()), me(db.db()), is(db.db());
        ev.prepare("INSERT INTO EVLENME (KAYNO,SIRANO,KAYTAR,YIL,NTARIH,NSAAT,ETCKNO,KTCKNO,ESOYADI,EADI,KSOYADI,KADI,"
                   "EDTAR,KDTAR,EDYER,KDYER,EMHKD,KMHKD,EDINKD,KDINKD,EUYKD,KUYKD,ERESIM,KRESIM) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'1','1','11','11','9980','9980',?,?)");
        be.prepare("INSERT INTO BEYAN (KAYNO,IZIN) VALUES (?,'H')");
        ik.prepare("INSERT INTO IKAMET (KAYNO,EILKD,KILKD) VALUES (?,'06','06')");
        me.prepare("INSERT INTO MERNIS (KAYNO,EVTUR,EVYTUR,ESSOY) VALUES (?,'17','22','H')");
        is.prepare("INSERT INTO ISTAT (KAYNO) VALUES (?)");
        const int upto = qMin(n, done + batch);
        for (; done < upto; ++done) {
            if (!gen.exec("SELECT GEN_ID(GEN_KAYNO,1) FROM RDB$DATABASE") || !gen.next())
                return errorText(gen.lastError());
            const qlonglong k = gen.value(0).toLongLong();
            // Every value comes from the position i, so runs repeat exactly: for i = 30 the
            // registration is 3 July of year, the ceremony 30 days later at 16:30, the identity
            // numbers 10000000030 and 20000000030, the groom MEHMET YILDIZ and the bride AYŞE
            // ÇELİK.
            const int i = done;
            // A registration is never later than today: a demo of this
            // year's register must not show applications not yet made.
            QDate kaytar(year, 1 + (i % 12), 1 + (i % 28));
            // In the current year every later date collapses onto today, so several records can
            // share today's registration date.
            if (year == today.year())
                kaytar = std::min(kaytar, today);
            ev.bindValue(0, k);
            ev.bindValue(1, firstSirano + i);
            ev.bindValue(2, kaytar);
            ev.bindValue(3, QString::number(year));
            ev.bindValue(4, kaytar.addDays(30));
            ev.bindValue(5, QTime(10 + i % 8, (i % 4) * 15));
            ev.bindValue(6, QStringLiteral("1%1").arg(i, 10, 10, QChar(u'0')));
            ev.bindValue(7, QStringLiteral("2%1").arg(i, 10, 10, QChar(u'0')));
            ev.bindValue(8, QString::fromUtf8(surnames[i % 25]));
            ev.bindValue(9, QString::fromUtf8(men[(i / 25) % 10]));
            ev.bindValue(10, QString::fromUtf8(surnames[(i / 7) % 25]));
            ev.bindValue(11, QString::fromUtf8(women[(i / 3) % 10]));
            ev.bindValue(12, QDate(1980 + i % 20, 1 + i % 12, 1 + i % 27));
            ev.bindValue(13, QDate(1982 + i % 20, 1 + (i + 5) % 12, 1 + (i + 3) % 27));
            ev.bindValue(14, QStringLiteral("ÇANKAYA"));
            ev.bindValue(15, QStringLiteral("KEÇİÖREN"));
            ev.bindValue(16, photo.isEmpty() ? QVariant() : QVariant(photo));
            ev.bindValue(17, photo.isEmpty() ? QVariant() : QVariant(photo));
            if (!ev.exec())
                return errorText(ev.lastError());
            // The companion rows take only the key; their other columns are either fixed in the
            // prepared statements or left null.
            for (QSqlQuery *q : {&be, &ik, &me, &is}) {
                q->bindValue(0, k);
                if (!q->exec())
                    return errorText(q->lastError());
            }
        }
        // Reached only after every record of the batch was written; an early return leaves the
        // batch uncommitted.
        if (!tx.commit())
            return db.lastError();
    }
    return {};
}

} // namespace evl
