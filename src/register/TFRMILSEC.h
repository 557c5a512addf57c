// The birth-place picker, where a clerk chooses a province and district for a birth place from the entry
// screen.
#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QTableWidget;

namespace evl {

class Database;

// Picks a district, after choosing its province, as a birth place. Closes
// only by a pick or by "Çıkış", never through the window frame.
class TFRMILSEC : public QDialog {
    Q_OBJECT
public:
    explicit TFRMILSEC(Database &db, QWidget *parent = nullptr);

    // 1 after a pick, 0 after "Çıkış"; read after the window has closed.
    int pickResult() const { return m_result; }
    QString pickedName() const { return m_name; }
    QString pickedCode() const { return m_code; }
    QString provinceCode() const { return m_province; }

    QComboBox *provinces() const { return m_provinces; }
    QTableWidget *districts() const { return m_districts; }

    void pick();
    void leave();

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;  // Esc and the frame do not close it

private:
    void loadProvinces();
    void chooseProvince(const QString &name);
    void loadDistricts();

    Database &m_db;
    QComboBox *m_provinces;
    QTableWidget *m_districts;
    QString m_province;
    int m_result = 0;
    QString m_name, m_code;
};

} // namespace evl
