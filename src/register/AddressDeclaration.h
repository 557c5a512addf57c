#pragma once
#include "Dataset.h"
#include <QDate>
#include <QObject>
#include <QString>

namespace evl {

class Database;

// The couple's address declaration of one marriage record: the ADRES row,
// the persons living at the address (KISI), the province and district
// lists of both addresses and a definitions row of its own. Numbers the
// persons, fills the defaults of a first opening and writes every action
// in one transaction; the screen and the forms read it.
class AddressDeclaration : public QObject {
    Q_OBJECT
public:
    explicit AddressDeclaration(Database &db, QObject *parent = nullptr);

    Dataset IBADRES, IBKISI;
    Dataset QRIL, QRILCE, QRIL1, QRILCE1; // residence and other address
    Dataset QRTANIM;

    // Opens the declaration of a record: the stored one, or a new one with
    // the defaults of a first opening (declared on `today`, the groom
    // declaring both, moving into an empty home, one empty person row).
    bool open(int kayno, const QDate &today);
    // Reads only (the forms, the export): false with lastError() when the
    // record has no declaration.
    bool openStored(int kayno);
    void close();
    bool isOpen() const { return IBADRES.isOpen(); }

    int kayno() const { return m_kayno; }
    // The highest person number issued so far.
    int personCounter() const { return m_counter; }
    // Whether the remarks column DACIK is a text BLOB (new databases) or a
    // binary one holding Windows-1254 text (databases brought up by the
    // upgrade chain).
    bool remarksAreText() const { return m_remarksText; }
    static bool remarksColumnIsText(Database &db, bool *ok = nullptr);
    // Whether a record has a stored declaration.
    static bool exists(Database &db, int kayno, QString *error = nullptr);

    // The declarant choices BBUL and BBUL1 ("E" groom, "K" bride) and the
    // moving type TSEK ("B" empty home, "M" home with residents).
    void setChoice(const QString &column, const QString &code);
    static QString choiceText(const QString &column, const QString &code);
    static QString choiceCode(const QString &column, const QString &text);

    // Person rows. Moving away from a row, adding one and saving write the
    // current row first; an appended row left untouched is dropped when
    // the clerk moves away from it.
    bool movePerson(int row);
    bool addPerson();
    // Removes a row at once (the caller has asked).
    bool deletePerson(int row);
    // Writes the current person row if new or changed, in its own transaction.
    bool writePerson();
    static bool personTouched(const Dataset &kisi);

    // "F5-Kayıt": the current person row, then the declaration row; both or neither.
    bool save();
    // "ESC-Çıkış": pending changes dropped.
    void discard();
    // Print: the current person row, the count of the declaration's persons,
    // the declaration row, in one transaction. The count goes to *persons.
    bool writeForPrint(int *persons);
    // The stored persons of the declaration.
    int countPersons(QString *error = nullptr);
    // After connecting to a database chosen again: empty when the record
    // this declaration belongs to is there, else why it may not be written.
    QString belongsHere();

    // Texts the four lists show: province and district of the residence
    // (other = false) and of the other address.
    QString provinceText(bool other) const;
    QString districtText(bool other) const;
    void refilterDistricts(bool other);

    QString lastError() const { return m_error; }

signals:
    void personsChanged();

private:
    bool fail(const QString &e);
    bool openLists();
    bool writeRows(bool person, bool declaration, int *persons);
    void numberPerson(Dataset &kisi);

    Database &m_db;
    int m_kayno = 0;
    int m_counter = 0;
    bool m_remarksText = true;
    QStringList m_personBefore;
    QString m_error;
};

inline const char *kNoAddressDeclaration = "DİKKAT! %1 Numaralı Kaydın Adres Beyanı Bulunamadı..";
inline const char *kAddressNotSaved = "DİKKAT! Adres beyanı kaydedilemedi.\n%1";
inline const char *kAddressRecordNotHere =
    "DİKKAT! Bağlanılan veritabanında %1 Numaralı Evlenme Kaydı yok; adres beyanı kaydedilmedi. Yazdıklarınız ekranda duruyor.";
inline const char *kPersonNotDeleted = "DİKKAT! Kişi silinemedi.\n%1";
inline const char *kDeletePersonQuestion = "Seçili kişi silinsin mi?";

} // namespace evl
