// The identity query's answer ("TCK Sorgu Sonucu"), which a clerk confirms with "F5-Aktar" after "NVI
// SORGULA" on the entry screen.
#pragma once
#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;

namespace evl {

class NviReply;

// The identity query's answer, shown for the clerk to confirm.
class TFRMNONAY : public QDialog {
    Q_OBJECT
public:
    explicit TFRMNONAY(QWidget *parent = nullptr);

    // Shows the reply's fields; the result is reset to not accepted.
    void setReply(const NviReply &reply);
    bool isAccepted() const { return m_accepted; }
    void resetResult() { m_accepted = false; }

    QString fieldText(const QString &name) const;
    QString messageLine() const;

private:
    QHash<QString, QLineEdit *> m_fields;
    QLabel *m_message;
    bool m_accepted = false;
};

} // namespace evl
