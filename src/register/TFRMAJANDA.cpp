/*
 * Runs the wedding appointment calendar: each showing starts on today with nothing chosen, and
 * every click or selection change in the calendar reruns the EVLENME query for that day and
 * refills the list. The clerk types an hour into the masked box; pick() checks it with
 * parseAppointmentHour and only then records the calendar's day and the hour and accepts. The exit
 * button and any rejection leave chosen() false, so callers read chosen(), day() and hour() after
 * exec(). The dialog only reads from the database.
 */
#include "TFRMAJANDA.h"
#include "Database.h"
#include "Messages.h"
#include "Turkish.h"
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace evl {

std::optional<QTime> parseAppointmentHour(const QString &text)
{
    // Exactly one colon is required, and each side must be exactly two characters once trimmed:
    // "14:30" gives 14:30, while "9:30", "24:00" and "  :  " (both sides trim to empty) give
    // nothing.
    const QStringList p = text.split(u':');
    if (p.size() != 2)
        return std::nullopt;
    const QString h = p[0].trimmed(), m = p[1].trimmed();
    if (h.size() != 2 || m.size() != 2)
        return std::nullopt;
    bool a = false, b = false;
    const int hh = h.toInt(&a), mm = m.toInt(&b);
    if (!a || !b || hh < 0 || hh > 23 || mm < 0 || mm > 59)
        return std::nullopt;
    return QTime(hh, mm);
}

// :T is bound to the day; the two name concatenations arrive as columns 3 (groom) and 4 (bride).
QString TFRMAJANDA::dayListSql()
{
    // Ordered by hour: a day reads as the clerk plans it.
    return QStringLiteral("SELECT KAYNO,NSAAT,NTARIH,EADI||' '||ESOYADI EADSOY,KADI||' '||KSOYADI KADSOY FROM EVLENME\n"
                          "WHERE NTARIH=:T\nORDER BY NSAAT");
}

TFRMAJANDA::TFRMAJANDA(Database &db, Messages &messages, QWidget *parent)
    : QDialog(parent), m_db(db), m_msg(messages)
{
    setWindowTitle(QStringLiteral("RANDEVU"));
    setObjectName(QStringLiteral("TFRMAJANDA"));
    // Only a close button in the frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setGridVisible(true);
    m_dayText = new QLabel(this);
    m_dayText->setObjectName(QStringLiteral("dayText"));
    auto *saat = new QLabel(QStringLiteral("SAAT"), this);
    m_hourBox = new QLineEdit(this);
    // The mask asks for two digits, a colon and two digits, showing '_' for blanks.
    m_hourBox->setInputMask(QStringLiteral("99:99;_"));
    m_hourBox->setAccessibleName(QStringLiteral("SAAT"));
    m_hourBox->setAccessibleDescription(QStringLiteral("EVLENME.NSAAT"));
    m_hourBox->setMaximumWidth(80);
    saat->setBuddy(m_hourBox);

    auto *title = new QLabel(QStringLiteral("Nikah Randevu Listesi"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    m_list = new QTableWidget(0, 3, this);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Saati"), QStringLiteral("Kadın Adı Soyadı"),
                                       QStringLiteral("Erkek Adı Soyadı")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is read-only; it only shows what is booked.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 60);
    m_list->setColumnWidth(1, 200);

    auto *choose = new QPushButton(QStringLiteral("F5-Seç"), this);
    auto *leave = new QPushButton(QStringLiteral("ESC-Çıkış"), this);
    choose->setAutoDefault(false);
    leave->setAutoDefault(false);

    auto *panel = new QVBoxLayout;
    panel->addWidget(m_dayText);
    auto *hourRow = new QHBoxLayout;
    hourRow->addWidget(saat);
    hourRow->addWidget(m_hourBox);
    hourRow->addStretch();
    panel->addLayout(hourRow);
    panel->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addWidget(leave);
    panel->addLayout(buttons);

    auto *top = new QHBoxLayout;
    top->addWidget(m_calendar);
    top->addLayout(panel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(title);
    main->addWidget(m_list, 1);
    resize(620, 480);

    // A click and a selection change made by keyboard or by setSelectedDate both refresh the list.
    connect(m_calendar, &QCalendarWidget::clicked, this, &TFRMAJANDA::showDay);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { showDay(m_calendar->selectedDate()); });
    connect(choose, &QPushButton::clicked, this, &TFRMAJANDA::pick);
    connect(leave, &QPushButton::clicked, this, [this] {
        // Leaving clears any earlier choice before rejecting.
        m_chosen = false;
        reject();
    });
}

QString TFRMAJANDA::hourText() const
{
    // Empty when no hour has been chosen.
    return m_hour.isValid() ? m_hour.toString(QStringLiteral("HH:mm")) : QString();
}

void TFRMAJANDA::showEvent(QShowEvent *e)
{
    // Each showing starts on today with nothing chosen.
    m_chosen = false;
    m_day = QDate();
    m_hour = QTime();
    m_hourBox->clear();
    const QDate today = QDate::currentDate();
    m_calendar->setSelectedDate(today);
    // Called directly because selecting a date that is already selected gives no selectionChanged,
    // and the list must still be filled.
    showDay(today);
    QDialog::showEvent(e);
}

void TFRMAJANDA::showDay(const QDate &d)
{
    m_dayText->setText(tr::date(d));
    // Cleared first, so after a query error the list stays empty instead of showing another day.
    m_list->setRowCount(0);
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (!q.prepare(dayListSql())) {
        m_msg.show(errorText(q.lastError()));
        return;
    }
    q.bindValue(QStringLiteral(":T"), d);
    if (!q.exec()) {
        m_msg.show(errorText(q.lastError()));
        return;
    }
    while (q.next()) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        // The time comes from NSAAT (column 1); a NULL or invalid time shows as an empty cell.
        const QTime t = q.value(1).toTime();
        m_list->setItem(r, 0, new QTableWidgetItem(t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString()));
        // The list's second column is the bride's name ("Kadın"), column 4 of the query; the third
        // is the groom's, column 3.
        m_list->setItem(r, 1, new QTableWidgetItem(q.value(4).toString()));
        m_list->setItem(r, 2, new QTableWidgetItem(q.value(3).toString()));
    }
}

void TFRMAJANDA::pick()
{
    const auto h = parseAppointmentHour(m_hourBox->text());
    // A wrong hour keeps the dialog open: the box is emptied and focused, and nothing is chosen.
    if (!h) {
        m_msg.show(QString::fromUtf8(kHourWrong));
        m_hourBox->clear();
        m_hourBox->setFocus();
        return;
    }
    m_chosen = true;
    m_hour = *h;
    // The day is the calendar's selection at the moment of the pick, not the last day the list
    // showed.
    m_day = m_calendar->selectedDate();
    accept();
}

} // namespace evl
