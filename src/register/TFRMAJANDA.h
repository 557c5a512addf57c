// The appointment calendar ("RANDEVU"), where a clerk books the wedding day and hour from the entry screen's
// appointment button.
#pragma once
#include <QDate>
#include <QDialog>
#include <QTime>
#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace evl {

class Database;
class Messages;

// Reads the hour box ("14:30"): hours 00-23, minutes 00-59; nothing for an
// empty box ("  :  ") or an impossible hour.
std::optional<QTime> parseAppointmentHour(const QString &text);

inline const char *kHourWrong = "Saat Hatalı";

// The wedding appointment calendar: shows the weddings booked on a day and
// hands a chosen day and hour back to the entry screen. Never writes.
class TFRMAJANDA : public QDialog {
    Q_OBJECT
public:
    TFRMAJANDA(Database &db, Messages &messages, QWidget *parent = nullptr);

    // Result of the last showing.
    bool chosen() const { return m_chosen; }
    QDate day() const { return m_day; }
    QTime hour() const { return m_hour; }
    QString hourText() const;

    QCalendarWidget *calendar() const { return m_calendar; }
    QLineEdit *hourBox() const { return m_hourBox; }
    QTableWidget *dayList() const { return m_list; }
    QLabel *dayText() const { return m_dayText; }

    // Runs the day list for a date (also on every click in the calendar).
    void showDay(const QDate &d);

    static QString dayListSql();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void pick();

    Database &m_db;
    Messages &m_msg;
    QCalendarWidget *m_calendar;
    QLabel *m_dayText;
    QLineEdit *m_hourBox;
    QTableWidget *m_list;
    bool m_chosen = false;
    QDate m_day;
    QTime m_hour;
};

} // namespace evl
