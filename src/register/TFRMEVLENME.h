#pragma once
#include <QDialog>
#include <QString>

namespace evl {

class AppCore;
class MarriageRecord;

// The marriage entry screen: new record (mode 1) or change (mode 2).
class TFRMEVLENME : public QDialog {
    Q_OBJECT
public:
    explicit TFRMEVLENME(AppCore &core, QWidget *parent = nullptr);
    ~TFRMEVLENME() override;

    // Request state set by the marriage list before exec(): mode 1 new / 2 change.
    int mode = 1;
    int recordNo = 0;        // KAYNO to open in mode 2
    bool freshInit = true;   // the fresh-initialisation mark
    bool loaded = false;     // set at the end of the first activation of a showing

    MarriageRecord &record();

signals:
    // A print button wrote the pending rows; the document layer opens the
    // document (class name, e.g. "TQRYEVBEY").
    void printRequested(const QString &documentClass);

private:
    AppCore &m_core;
    MarriageRecord *m_record = nullptr;
};

} // namespace evl
