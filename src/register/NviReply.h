#pragma once
#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

namespace evl {

class TFRMDM1;

// The answer that the identity client leaves in NVI.TXT: lines in
// Windows-1254, read from the first. Line 1 is the status of the identity
// part, line 21 the status of the address part.
class NviReply {
public:
    enum class Outcome {
        Found,          // identity part found: fields are filled
        IdentityError,  // HK1:1: `message` holds line 2
        OtherStatus,    // line 1 holds another status: nothing is said
        Mismatch,       // the answer is for another identity number
        BadDate,        // line 9 is no day/month/year: `message` says why
        Unreadable,     // the file is missing or cannot be read
    };

    Outcome outcome = Outcome::Unreadable;
    QString message;                 // the text to show for IdentityError / BadDate / Unreadable / Mismatch
    QMap<QString, QString> fields;   // STTCK ... STICKAPI
    QDate birthDate;                 // line 9 as a date
    QString addressMessage;          // LHATA: line 22 when the address part failed

    QString field(const QString &name) const { return fields.value(name); }

    // Reads the reply for the queried identity number.
    static NviReply parse(const QByteArray &fileBytes, const QString &queriedTck);
    static NviReply readFile(const QString &path, const QString &queriedTck);

    // Line 9: day before the first "/", month before the next, year the four
    // characters after it; whatever follows the year is ignored. Invalid when
    // it is no real date.
    static QDate parseBirthDate(const QString &line, QString *error = nullptr);

    // Names of the identity fields (lines 3-19, no 9) and the address fields (lines 24-36).
    static const QStringList &identityFields();
    static const QStringList &addressFields();
};

inline const char *kNviNoRight = "Dikkat! NVI Giriş yetkiniz Yoktur.";
inline const char *kNviTckMissing = "Dikkat! TC Kimlik Numarası Girmelisiniz.";
inline const char *kNviTckWrong = "Dikkat! TC Kimlik Numarası Hatalı";
inline const char *kNviBirthMissing = "Doğum Tarihini Girmelisiniz";
inline const char *kNviCannotStart = "DİKKAT! NVI.EXE Eklentisi Çalıştırılamadı.";
inline const char *kNviNoFile = "DİKKAT! Dosya Bulunamadı..";
inline const char *kNviMismatch = "Dikkat! Aranan TCK ile Sorgu uyuşmazlığı var.";
inline const char *kNviClientName = "Mernis.Kps.Sample.Net.WCF.EXE";
inline const char *kNviFileName = "NVI.TXT";

// Checks before the client is started; empty when the query may run.
QString nviPrecheck(const QString &nviUser, const QString &tckText, bool birthDateEmpty);

// The client's six arguments: user, password, number, day, month, year
// (date parts without leading zeros).
QStringList nviArguments(const QString &user, const QString &password, const QString &tck, const QDate &birth);

// Copies a confirmed reply into the record of person 1 (groom) or 2 (bride):
// identity columns of EVLENME, residence columns of IKAMET. The birth place
// code is looked up among the district names. Nothing is written to the
// database. False with `error` when the lookup fails. A value longer than
// its column is cut to fit; `cutFields` then lists its TABLE.COLUMN.
bool copyNviReply(TFRMDM1 &dm, int person, const NviReply &reply, QString *error = nullptr,
                  QStringList *cutFields = nullptr);

} // namespace evl
