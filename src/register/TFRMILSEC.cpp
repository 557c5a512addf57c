/*
 * Lets the clerk choose a province and then one of its districts from the IL and ILCE tables. Each
 * showing refills the province box and lists the districts of code "01". Choosing a province looks
 * up its code by name and refills the district table. "Seç" or a double click stores the
 * district's code and name with result 1, and "Çıkış" stores result 0; both close through done().
 * Callers read pickResult(), pickedName() and pickedCode() after the window closes, because
 * reject() is emptied and Esc or the frame cannot close it.
 */
#include "TFRMILSEC.h"
#include "Database.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace evl {

TFRMILSEC::TFRMILSEC(Database &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFRMILSEC"));
    setWindowTitle(QStringLiteral("İl / İlçe Seçimi"));
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops the frame's
    // close button, matching the empty reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *caption = new QLabel(QStringLiteral("İL "), this);
    m_provinces = new QComboBox(this);
    m_provinces->setEditable(false);
    m_provinces->setAccessibleName(QStringLiteral("İL"));
    caption->setBuddy(m_provinces);

    m_districts = new QTableWidget(0, 2, this);
    m_districts->setHorizontalHeaderLabels({QStringLiteral("Kodu"), QStringLiteral("İlçe Adi")});
    m_districts->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_districts->setSelectionMode(QAbstractItemView::SingleSelection);
    m_districts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_districts->verticalHeader()->hide();
    m_districts->horizontalHeader()->setStretchLastSection(true);
    m_districts->setToolTip(QStringLiteral("Seçmek için Çift Tıklayınız"));

    auto *choose = new QPushButton(QStringLiteral("Seç"), this);
    auto *quit = new QPushButton(QStringLiteral("Çıkış"), this);
    // Without this, a dialog's push buttons become auto-default, and Enter would press "Seç" or
    // "Çıkış".
    choose->setAutoDefault(false);
    quit->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(m_provinces, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(quit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_districts, 1);
    main->addLayout(buttons);
    resize(360, 420);

    // activated fires only on a user's choice, not on the clear() and setCurrentIndex() in
    // loadProvinces(), so a refill does not query districts again.
    connect(m_provinces, &QComboBox::activated, this, [this](int i) { chooseProvince(m_provinces->itemText(i)); });
    connect(m_districts, &QTableWidget::cellDoubleClicked, this, [this] { pick(); });
    connect(choose, &QPushButton::clicked, this, &TFRMILSEC::pick);
    connect(quit, &QPushButton::clicked, this, &TFRMILSEC::leave);
}

void TFRMILSEC::showEvent(QShowEvent *e)
{
    loadProvinces();
    // Whatever province comes first, the window opens on "01".
    m_province = QStringLiteral("01");
    loadDistricts();
    m_provinces->setFocus();
    QDialog::showEvent(e);
}

void TFRMILSEC::loadProvinces()
{
    m_provinces->clear();
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT ILKOD,ILADI FROM IL ORDER BY ILKOD")))
        while (q.next())
            m_provinces->addItem(q.value(1).toString());
    // An empty IL table leaves no current item. The box holds names only, so chooseProvince() has
    // to map a name back to its code.
    m_provinces->setCurrentIndex(m_provinces->count() ? 0 : -1);
}

void TFRMILSEC::chooseProvince(const QString &name)
{
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ILKOD FROM IL\nWHERE ILADI=:IL"));
    q.bindValue(QStringLiteral(":IL"), name);
    // If the name is not found or the query fails, m_province keeps its last value and the same
    // districts are listed again. Only the first two characters of the code are kept.
    if (q.exec() && q.next())
        m_province = q.value(0).toString().left(2);
    loadDistricts();
}

void TFRMILSEC::loadDistricts()
{
    // The table is emptied before the query runs, so a failing query leaves it empty.
    m_districts->setRowCount(0);
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:ILK"));
    q.bindValue(QStringLiteral(":ILK"), m_province);
    if (!q.exec())
        return;
    // Columns are found by name in the SELECT * result, so their order in ILCE does not matter. A
    // missing column gives -1, and its cells come out empty.
    const int codeCol = q.record().indexOf(QStringLiteral("ILCEKOD"));
    const int nameCol = q.record().indexOf(QStringLiteral("ILCE"));
    while (q.next()) {
        const int r = m_districts->rowCount();
        m_districts->insertRow(r);
        m_districts->setItem(r, 0, new QTableWidgetItem(q.value(codeCol).toString()));
        m_districts->setItem(r, 1, new QTableWidgetItem(q.value(nameCol).toString()));
    }
    // Selecting the first row lets "Seç" pick a district without a click.
    if (m_districts->rowCount())
        m_districts->selectRow(0);
}

void TFRMILSEC::pick()
{
    // An empty list picks an empty name and code.
    const int r = m_districts->currentRow();
    m_result = 1;
    m_code = r >= 0 && m_districts->item(r, 0) ? m_districts->item(r, 0)->text() : QString();
    m_name = r >= 0 && m_districts->item(r, 1) ? m_districts->item(r, 1)->text() : QString();
    done(QDialog::Accepted);
}

void TFRMILSEC::leave()
{
    m_result = 0;
    done(QDialog::Rejected);
}

// Left empty so that Esc and the frame do nothing; only pick() and leave() end the dialog.
void TFRMILSEC::reject()
{
}

} // namespace evl
