#pragma once
#include "Dataset.h"
#include <QObject>
#include <memory>
#include <vector>

namespace evl {

class Database;

// The datasets that the screens and forms share, with the rules that hang
// on the data itself: which dependent row takes the record number, which
// district list follows which province, which code shows which text.
class TFRMDM1 : public QObject {
    Q_OBJECT
public:
    explicit TFRMDM1(Database &db, QObject *parent = nullptr);

    Database &database() { return m_db; }

    // Record datasets: one marriage record at a time, fetched by its key.
    Dataset IBEVLENME, IBBEYAN, IBIKAMET, IBMERNIS, QRISTAT;
    // Definitions and users
    Dataset QRTANIM, QRUSERS;
    // Reference lists and district lists
    Dataset QRIL, QRILCE1, QREILCE, QRKILCE, QRIKEILCE, QRIKKILCE, QRILCE;
    Dataset QRDIN, QRUYRUK, QRMESLEK, QRSOSGUV;
    // The nine general code lists, TNM lists 1 to 9
    Dataset QRMHAL, QRSAGOLU, QRYESNO, QRVARYOK, QRVNED, QREVLTUR, QREVYERTUR, QRIKM, QROGRDUR;

    // The four dependent record datasets, in the order they are written.
    std::vector<Dataset *> dependents() { return {&IBBEYAN, &IBIKAMET, &IBMERNIS, &QRISTAT}; }
    std::vector<Dataset *> recordDatasets() { return {&IBEVLENME, &IBBEYAN, &IBIKAMET, &IBMERNIS, &QRISTAT}; }
    std::vector<Dataset *> codeLists();     // the nine TNM lists
    std::vector<Dataset *> lookupLists();   // everything the entry screen loads

    // Opens every list the record screens show. Returns false with error().
    bool openLookups();
    void closeLookups();
    QString error() const { return m_error; }

    // Points the record datasets at one KAYNO (statements by key).
    void setRecordKey(const QVariant &kayno);
    // Reads the record's five rows for the key of setRecordKey(): the
    // marriage row and its four dependent rows (empty where missing). Once
    // their columns are known, in one statement joining the five tables by
    // KAYNO (through a server, one round of messages instead of five);
    // the first time, or when the columns have changed, one by one.
    // nullptr on success, else the dataset whose read failed (its
    // lastError() says why). No marriage row: IBEVLENME is empty.
    Dataset *openRecordRows();
    // Whether the last openRecordRows() read the five rows in one statement.
    bool lastRecordReadJoined() const { return m_joined; }

    // District refiltering, also run by the record lifecycle on opening.
    void refilterGroomRegister();
    void refilterBrideRegister();
    void refilterGroomResidence();
    void refilterBrideResidence();
    void refilterCommonResidence();

private:
    void setupLookups();
    void openDistricts(Dataset &list, const QString &param);
    bool openRecordRowsJoined();
    Database &m_db;
    QString m_error;
    bool m_joined = false;
};

} // namespace evl
