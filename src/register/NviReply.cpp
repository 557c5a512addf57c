#include "NviReply.h"
#include "Schema.h"
#include "Cp1254.h"
#include "DataModule.h"
#include "Database.h"
#include <QFile>
#include <QSqlQuery>

namespace evl {

const QStringList &NviReply::identityFields()
{
    // Lines 3 to 19; line 9 (STDTAR) is converted separately.
    static const QStringList f{"STTCK", "STAD", "STSOYAD", "STBABA", "STANA", "STMHAL", "STDTAR", "STCINS",
                               "STDYER", "STAILE", "STBIREY", "STMAHKOY", "STCILT", "STIL", "STILKD",
                               "STILCE", "STILCEKD"};
    return f;
}

const QStringList &NviReply::addressFields()
{
    // Lines 24 to 36.
    static const QStringList f{"STIKIL", "STIKILKOD", "STIKILCE", "STIKILCEKOD", "STIKBEL", "STIKBELKOD",
                               "STIKKOY", "STIKMAH", "STIKMAHKOD", "STIKCSOK", "STIKCSKOD", "STDKAPI",
                               "STICKAPI"};
    return f;
}

// For example, "05/03/1990 00:00" gives day "05", rest "03/1990 00", month "03" and year "1990",
// so the date is 5 March 1990. A line without "/" leaves the month empty, so the conversion fails
// and the date is invalid.
QDate NviReply::parseBirthDate(const QString &line, QString *error)
{
    const int s1 = line.indexOf(u'/');
    const QString day = s1 < 0 ? line : line.left(s1);
    const QString rest = s1 < 0 ? QString() : line.mid(s1 + 1, 10);
    const int s2 = rest.indexOf(u'/');
    const QString month = s2 < 0 ? rest : rest.left(s2);
    const QString year = s2 < 0 ? QString() : rest.mid(s2 + 1, 4);
    bool a = false, b = false, c = false;
    const int d = day.trimmed().toInt(&a), m = month.trimmed().toInt(&b), y = year.trimmed().toInt(&c);
    // An impossible day such as 31/02 also yields an invalid QDate, and so the error.
    const QDate date = (a && b && c) ? QDate(y, m, d) : QDate();
    if (!date.isValid() && error)
        *error = QStringLiteral("'%1' geçerli bir tarih değil").arg(line.trimmed());
    return date;
}

NviReply NviReply::parse(const QByteArray &bytes, const QString &queriedTck)
{
    NviReply r;
    // A line past the end of the file reads as empty, as the client's
    // shorter answers expect.
    QStringList lines;
    for (QByteArray l : bytes.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        lines << cp1254::decode(l);
    }
    // Numbers are 1-based, and a line beyond the end reads as an empty string.
    auto line = [&](int n) { return n - 1 < lines.size() ? lines[n - 1] : QString(); };

    const QString status = line(1).trimmed();
    if (status == u"HK1:1") {
        r.outcome = Outcome::IdentityError;
        r.message = line(2);
        return r;
    }
    if (status != u"HK1:0") {
        r.outcome = Outcome::OtherStatus;
        return r;
    }
    if (line(3).trimmed() != queriedTck) {
        r.outcome = Outcome::Mismatch;
        r.message = QString::fromUtf8(kNviMismatch);
        return r;
    }
    const QStringList &idf = identityFields();
    // Values are stored untrimmed, except STTCK, which is overwritten with the trimmed number just
    // below.
    for (int i = 0; i < idf.size(); ++i)
        r.fields.insert(idf[i], line(3 + i));
    r.fields[QStringLiteral("STTCK")] = line(3).trimmed();
    QString err;
    r.birthDate = parseBirthDate(line(9), &err);
    if (!r.birthDate.isValid()) {
        r.outcome = Outcome::BadDate;
        r.message = err;
        // The fields are emptied, so a reply with a bad date cannot be copied in part.
        r.fields.clear();
        return r;
    }
    // STDTAR is stored as day.month.year, for example 05.03.1990.
    r.fields[QStringLiteral("STDTAR")] = r.birthDate.toString(QStringLiteral("dd.MM.yyyy"));

    const QStringList &adf = addressFields();
    for (const QString &f : adf)
        r.fields.insert(f, QString());
    const QString addr = line(21).trimmed();
    if (addr == u"HK2:0") {
        for (int i = 0; i < adf.size(); ++i)
            r.fields[adf[i]] = line(24 + i);
    } else if (addr == u"HK2:1") {
        r.addressMessage = line(22);
    }
    r.outcome = Outcome::Found;
    return r;
}

NviReply NviReply::readFile(const QString &path, const QString &queriedTck)
{
    QFile f(path);
    // A file that cannot be opened gives Unreadable with the "file not found" text.
    if (!f.open(QIODevice::ReadOnly)) {
        NviReply r;
        r.outcome = Outcome::Unreadable;
        r.message = QString::fromUtf8(kNviNoFile);
        return r;
    }
    return parse(f.readAll(), queriedTck);
}

QString nviPrecheck(const QString &nviUser, const QString &tckText, bool birthDateEmpty)
{
    // The first failing check is returned. The number is checked for length only, not for digits.
    if (nviUser.isEmpty())
        return QString::fromUtf8(kNviNoRight);
    if (tckText.isEmpty())
        return QString::fromUtf8(kNviTckMissing);
    if (tckText.size() != 11)
        return QString::fromUtf8(kNviTckWrong);
    if (birthDateEmpty)
        return QString::fromUtf8(kNviBirthMissing);
    return {};
}

QStringList nviArguments(const QString &user, const QString &password, const QString &tck, const QDate &birth)
{
    // QString::number adds no padding: 5 March 1990 gives "5", "3" and "1990".
    return {user, password, tck, QString::number(birth.day()), QString::number(birth.month()),
            QString::number(birth.year())};
}

bool copyNviReply(TFRMDM1 &dm, int person, const NviReply &r, QString *error, QStringList *cutFields)
{
    // Person 2 gives prefix K, and any other value gives E; for example, STAD goes into KADI or
    // EADI.
    const QString P = person == 2 ? QStringLiteral("K") : QStringLiteral("E");
    Dataset &e = dm.IBEVLENME;
    Dataset &ik = dm.IBIKAMET;
    auto f = [&](const char *n) { return r.field(QString::fromLatin1(n)); };

    // The birth place's code: the first district of that exact name.
    QVariant placeCode;
    {
        // A name with no match leaves placeCode null, which then clears DYKOD. A query failure
        // returns before any column is changed.
        QSqlQuery q(dm.database().db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT ILCEKOD FROM ILCE\nWHERE ILCE=:IK"));
        q.bindValue(QStringLiteral(":IK"), f("STDYER"));
        if (!q.exec()) {
            if (error)
                *error = errorText(q.lastError());
            return false;
        }
        if (q.next())
            placeCode = q.value(0);
    }

    // Texts longer than their column are cut to fit, and said so.
    auto put = [cutFields](Dataset &ds, const char *table, const QString &column, const QVariant &value) {
        // Only string values are measured. A width of 0 or less means no limit, and a cut column
        // is reported as, for example, "EVLENME.EADI".
        if (value.typeId() == QMetaType::QString) {
            const int width = columnTextWidth(QLatin1String(table), column);
            const QString text = value.toString();
            if (width > 0 && text.size() > width) {
                ds.setValue(column, text.left(width));
                if (cutFields)
                    *cutFields << QLatin1String(table) + u'.' + column;
                return;
            }
        }
        ds.setValue(column, value);
    };
    e.edit();
    put(e, "EVLENME", P + "TCKNO", f("STTCK"));
    put(e, "EVLENME", P + "ADI", f("STAD"));
    put(e, "EVLENME", P + "SOYADI", f("STSOYAD"));
    put(e, "EVLENME", P + "BABA", f("STBABA"));
    put(e, "EVLENME", P + "ANA", f("STANA"));
    // The birth date and the place code bypass put and are never cut.
    e.setValue(P + "DTAR", r.birthDate);
    put(e, "EVLENME", P + "DYER", f("STDYER"));
    e.setValue(P + "DYKOD", placeCode);
    // The registry's words for the marital status, as the office's code
    // list 1 holds them; a word not listed keeps the code on the record.
    const QString status = f("STMHAL");
    if (status == u"Bekar")
        put(e, "EVLENME", P + "MHKD", QStringLiteral("1"));
    else if (status == u"Evli")
        put(e, "EVLENME", P + "MHKD", QStringLiteral("2"));
    else if (status == u"Boşanmış")
        put(e, "EVLENME", P + "MHKD", QStringLiteral("3"));
    else if (status == u"Dul")
        put(e, "EVLENME", P + "MHKD", QStringLiteral("4"));
    put(e, "EVLENME", P + "SIRA", f("STAILE"));
    put(e, "EVLENME", P + "BSN", f("STBIREY"));
    put(e, "EVLENME", P + "NMAH", f("STMAHKOY"));
    put(e, "EVLENME", P + "CILT", f("STCILT"));
    put(e, "EVLENME", P + "ILKD", f("STILKD"));
    put(e, "EVLENME", P + "ILCEKD", f("STILCEKD"));

    ik.edit();
    put(ik, "IKAMET", P + "ILKD", f("STIKILKOD"));
    put(ik, "IKAMET", P + "ILCEKD", f("STIKILCEKOD"));
    put(ik, "IKAMET", P + "MAH", f("STIKMAH"));
    put(ik, "IKAMET", P + "CAD", f("STIKCSOK"));
    put(ik, "IKAMET", P + "KAPI1", f("STDKAPI"));
    put(ik, "IKAMET", P + "KAPI2", f("STICKAPI"));
    // The composed address is cut to the column's width rather than failing the save.
    ik.setValue(P + "ADRES", (f("STIKMAH") + u' ' + f("STIKCSOK") + u' ' + f("STDKAPI") + u'/' + f("STICKAPI")
                                 + QStringLiteral("  ") + f("STIKILCE") + u'/' + f("STIKIL")).left(100));
    return true;
}

} // namespace evl
