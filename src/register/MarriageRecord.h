#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace evl {

class TFRMDM1;
class Database;
class Messages;
struct Session;

// One marriage record on the shared datasets: numbering and defaults of a
// new record, opening by key with repair of missing dependent rows, the
// name checks, atomic writing, age texts and the delete cascade.
class MarriageRecord : public QObject {
    Q_OBJECT
public:
    enum Mode { NewRecord = 1, ChangeRecord = 2 };

    MarriageRecord(TFRMDM1 &dm, Session &session, Messages &messages, QObject *parent = nullptr);

    // Mode 1: takes a new KAYNO and SIRANO and fills the defaults.
    bool openNew();
    // Mode 2: opens the record; false (and a message) when no row has that number.
    bool openExisting(int kayno);
    bool isOpen() const;
    // Discards whatever was not written and closes the record datasets.
    void close();

    struct NameCheck {
        QString message;
        QString page;    // caption of the page to show
        QString column;  // field to focus, e.g. "ESOYADI"
    };
    // The first name that is missing, in the order groom surname, groom
    // name, bride surname, bride name. A name of blanks counts as given.
    std::optional<NameCheck> checkNames() const;

    // F5: checks, then writes. False when a check failed (reported through
    // `failedCheck`) or the write failed (its message already shown).
    bool save();
    std::optional<NameCheck> failedCheck() const { return m_failedCheck; }

    // Writes pending rows without the checks, in one transaction (the
    // print path). On failure nothing is stored and the rows stay pending.
    bool writePending();

    // The desk's session (working year, institution items).
    const Session &session() const { return m_session; }

    // Age texts of the current birth dates.
    QString groomAge() const { return m_groomAge; }
    QString brideAge() const { return m_brideAge; }
    void recomputeAges();

    // Whether the "how many times married" answers may be typed.
    bool groomEvlsayEnabled() const { return m_groomEvlsay; }
    bool brideEvlsayEnabled() const { return m_brideEvlsay; }

    int kayno() const;
    QString lastError() const { return m_error; }

    // The clock used for ages and today's defaults (tests set it).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Removes the record and every row that carries its number, in one transaction.
    static bool deleteRecord(Database &db, int kayno, QString *error);
    // Whether the database holds a marriage row of this number; false with
    // *error set when it could not be read.
    static bool isStored(Database &db, int kayno, QString *error);

signals:
    void groomAgeChanged(const QString &text);
    void brideAgeChanged(const QString &text);

private:
    bool fail(const QString &error);
    bool writeOnce(QString *error);
    // Empty when the open record can be written to the database now
    // connected; else why not.
    QString numberBelongsHere();
    void onMarriageFieldChanged(const QString &column);
    void updateGroomAge();
    void updateBrideAge(bool warn);

    TFRMDM1 &m_dm;
    Session &m_session;
    Messages &m_msg;
    QString m_error;
    QString m_groomAge, m_brideAge;
    bool m_groomEvlsay = true, m_brideEvlsay = true;
    bool m_loading = false;
    std::optional<NameCheck> m_failedCheck;
};

inline const char *kRecordUnreadable = "DİKKAT! %1 Numaralı Evlenme Kaydı Okunamadı:";
// After connecting elsewhere the record's number must still be its own.
inline const char *kRecordNotHere =
    "DİKKAT! Bağlanılan veritabanında %1 Numaralı Evlenme Kaydı yok; kayıt yapılmadı. Yazdıklarınız ekranda duruyor.";
inline const char *kNumberTakenHere =
    "DİKKAT! Bağlanılan veritabanında %1 Numaralı Evlenme Kaydı zaten var; kayıt yapılmadı. Yazdıklarınız ekranda duruyor.";
inline const char *kGroomSurnameMissing = "DİKKAT! ERKEK SOYADINI GİRİNİZ";
inline const char *kGroomNameMissing = "DİKKAT! ERKEK ADINI GİRİNİZ";
inline const char *kBrideSurnameMissing = "DİKKAT! KADIN SOYADINI GİRİNİZ";
inline const char *kBrideNameMissing = "DİKKAT! KADIN ADINI GİRİNİZ";
inline const char *kGroomPage = "Erkek Kimlik Bilgileri";
inline const char *kBridePage = "Kadın Kimlik Bilgileri";

} // namespace evl
