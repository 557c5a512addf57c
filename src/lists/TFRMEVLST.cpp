/*
 * An MDI list of marriage records for a chosen year, with buttons and function keys that open the
 * entry dialog, the search dialog and a delete, and a line showing today's count. Loading is lazy:
 * activate() fills the year chooser (COMBODOLDUR) and runs the list (SORGULA), and only when both
 * succeed does loaded become true, so a failure is retried at the next showing, restore or
 * activation. Closing the frame empties the model and minimises instead of destroying, except when
 * the session allows closing. Each load records the connection's generation; change and delete
 * compare it first and reload when the connection has changed under the rows.
 */
#include "TFRMEVLST.h"
#include "AppCore.h"
#include "GridSetup.h"
#include "ListQueries.h"
#include "MarriageListModel.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "TFRMEVLARA.h"
#include "TFRMEVLENME.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace evl {

TFRMEVLST::TFRMEVLST(AppCore &core, TFRMEVLENME &entry, TFRMEVLARA &search, QWidget *parent)
    : QWidget(parent), m_core(core), m_entry(entry), m_search(search)
{
    using C = MarriageListModel::Column;
    setObjectName(QStringLiteral("TFRMEVLST"));
    setWindowTitle(QStringLiteral("EVLENDİRME BİLGİ GİRİŞ İŞLEMLERİ"));

    auto *yearLabel = new QLabel(QStringLiteral("Evlenme Yılı"), this);
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("ComboBox1"));
    m_year->setEditable(true);
    m_year->setInsertPolicy(QComboBox::NoInsert);
    m_year->setMinimumWidth(90);
    m_year->setAccessibleName(yearLabel->text());
    m_year->setAccessibleDescription(QStringLiteral("EVLENME.KAYTAR"));
    yearLabel->setBuddy(m_year);
    m_today = new QLineEdit(this);
    m_today->setObjectName(QStringLiteral("Edit1"));
    m_today->setReadOnly(true);
    m_today->setFocusPolicy(Qt::NoFocus);
    m_today->setAccessibleName(QStringLiteral("Bugünkü Nikahlar"));
    m_today->setAccessibleDescription(QStringLiteral("EVLENME.NTARIH"));

    m_model = new MarriageListModel({{C::SiraNo, QStringLiteral("S.No")},
                                     {C::KayTar, QStringLiteral("Kayıt Tarihi")},
                                     {C::Separator, QString()},
                                     {C::KadSoy, QStringLiteral("Kadının Adı ve Soyadı")},
                                     {C::KdYer, QStringLiteral("Doğum Yeri")},
                                     {C::KdTar, QStringLiteral("D.Tarihi")},
                                     {C::Separator, QString()},
                                     {C::EadSoy, QStringLiteral("Erkeğin Adı ve Soyadı")},
                                     {C::EdYer, QStringLiteral("Doğum Yeri")},
                                     {C::EdTar, QStringLiteral("D.Tarihi")}},
                                    this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // The model can finish loading after SORGULA returns; then, if SORGULA asked for it and the
    // cursor is still on no row or on row 0, the cursor jumps to the last row. The flag is cleared
    // either way.
    connect(m_model, &MarriageListModel::completed, this, [this] {
        const QModelIndex at = m_grid->currentIndex();
        if (m_toLastRow && (!at.isValid() || at.row() == 0))
            moveToRow(m_model->rowCount() - 1);
        m_toLastRow = false;
    });
    setUpListGrid(m_grid);
    m_grid->setModel(m_model);
    // Ten widths for the ten columns, the two narrow ones being the separators.
    const int widths[] = {50, 85, 10, 190, 100, 85, 10, 190, 100, 85};
    for (int i = 0; i < int(std::size(widths)); ++i)
        m_grid->setColumnWidth(i, widths[i]);
    m_grid->setAccessibleName(windowTitle());
    m_grid->setAccessibleDescription(QStringLiteral("EVLENME"));

    // Auto-default is off so Enter in the grid or chooser does not press a button.
    auto button = [this](const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setAccessibleName(caption);
        b->setAutoDefault(false);
        return b;
    };
    m_new = button(QStringLiteral("F2-Yeni Giriş"));
    m_find = button(QStringLiteral("F3-Ara"));
    m_change = button(QStringLiteral("F4-Değiş"));
    m_delete = button(QStringLiteral("F10-Sil"));
    m_refresh = new QToolButton(this);
    m_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_refresh->setToolTip(QStringLiteral("Listeyi Güncelle"));
    m_refresh->setAccessibleName(QStringLiteral("Listeyi Güncelle"));
    m_exit = button(QStringLiteral("ESC-Çıkış"));

    auto *top = new QHBoxLayout;
    top->addWidget(yearLabel);
    top->addWidget(m_year);
    top->addWidget(m_today, 1);
    auto *bottom = new QHBoxLayout;
    // The refresh button is a QToolButton, so all are cast to QWidget to share one initializer
    // list.
    for (QWidget *w : {static_cast<QWidget *>(m_new), static_cast<QWidget *>(m_find), static_cast<QWidget *>(m_change),
                       static_cast<QWidget *>(m_delete), static_cast<QWidget *>(m_refresh)})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(1000, 560);

    connect(m_new, &QPushButton::clicked, this, &TFRMEVLST::newRecord);
    connect(m_find, &QPushButton::clicked, this, &TFRMEVLST::searchRecord);
    connect(m_change, &QPushButton::clicked, this, &TFRMEVLST::changeRecord);
    connect(m_delete, &QPushButton::clicked, this, &TFRMEVLST::deleteRecord);
    connect(m_refresh, &QToolButton::clicked, this, &TFRMEVLST::refresh);
    connect(m_exit, &QPushButton::clicked, this, &TFRMEVLST::exitWindow);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            changeRecord();
    });
    connect(m_year, &QComboBox::editTextChanged, this, &TFRMEVLST::yearEdited);

    const std::pair<QKeySequence, void (TFRMEVLST::*)()> keys[] = {
        {QKeySequence(Qt::Key_F2), &TFRMEVLST::newRecord},     {QKeySequence(Qt::Key_F3), &TFRMEVLST::searchRecord},
        {QKeySequence(Qt::Key_F4), &TFRMEVLST::changeRecord},  {QKeySequence(Qt::Key_F10), &TFRMEVLST::deleteRecord},
        {QKeySequence(Qt::Key_Escape), &TFRMEVLST::exitWindow},
    };
    for (const auto &[key, action] : keys) {
        auto *sc = new QShortcut(key, this);
        // The keys work only while focus is in this window or its children, not in other windows
        // of the main area.
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(sc, &QShortcut::activated, this, action);
    }
}

TFRMEVLST::~TFRMEVLST() = default;

QWidget *TFRMEVLST::frameWidget()
{
    // Inside the main window's area the frame is the sub-window; standing alone it is this widget.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

void TFRMEVLST::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // showEvent can come many times; m_watchingFrame makes the sub-window's state connection
    // happen once.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && !m_watchingFrame) {
        // A minimised child that is restored or activated again loads anew.
        m_watchingFrame = true;
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
            // A restore or activation of a minimised, unloaded child loads it again; a loaded one
            // is left as it is.
            if ((now & Qt::WindowActive) && !(now & Qt::WindowMinimized) && !loaded)
                activate();
        });
    }
    if (!loaded)
        activate();
}

void TFRMEVLST::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Standing alone (not inside the main window's area), a restore or an
    // activation after the frame's close loads again.
    if ((e->type() == QEvent::WindowStateChange || e->type() == QEvent::ActivationChange) && isWindow()
        && !loaded && isVisible() && !(windowState() & Qt::WindowMinimized))
        activate();
}

void TFRMEVLST::closeEvent(QCloseEvent *e)
{
    // Both paths drop the rows and mark the list unloaded, so any later showing reads everything
    // again.
    m_model->clear();
    loaded = false;
    if (m_core.session.CloseAllowed) {
        e->accept(); // the program is ending
        return;
    }
    // The frame's close keeps the window: it goes down to an icon in the
    // main window and loads everything again when it is brought back.
    e->ignore();
    frameWidget()->showMinimized();
}

void TFRMEVLST::activate()
{
    if (loaded)
        return;
    // The sub-window is moved to the same spot on every load.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->move(10, 15);
    if (!COMBODOLDUR())
        return;
    if (!SORGULA())
        return;
    loaded = true;
}

bool TFRMEVLST::COMBODOLDUR()
{
    const lists::YearList years = lists::yearList(m_core.db.db(), m_core.session.YIL());
    m_filling = true;
    m_year->clear();
    m_year->addItems(years.items);
    // The list supplies which item to select; m_filling keeps these changes from calling SORGULA
    // through yearEdited.
    m_year->setCurrentIndex(years.selected);
    m_filling = false;
    // The items are filled even when the read reports an error; the false return stops activate
    // before SORGULA.
    if (!years.error.isEmpty()) {
        m_core.messages.show(years.error);
        return false;
    }
    return true;
}

bool TFRMEVLST::SORGULA()
{
    // A text typed by hand counts as a year even when it names no item;
    // only the first item itself means every year.
    const QString text = m_year->currentText();
    // For example the first item gives 0 and no :K parameter, and a text typed by hand gives -1
    // and binds its first four characters as :K.
    const int position = m_year->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const bool filtered = position != 0;
    QVariantMap params;
    if (filtered) {
        params.insert(QStringLiteral("K"), text.left(4));
        const QString refused = lists::yearTextError(m_core.db.db(), text.left(4));
        if (!refused.isEmpty()) {
            // A refused year empties the list but still records the year statement and parameters
            // as the last query; the false return keeps loaded unset.
            m_model->clear();
            m_sql = lists::listSql(true);
            m_params = params;
            m_core.messages.show(refused);
            return false;
        }
    }
    if (!runList(lists::listSql(filtered), params))
        return false;
    // A complete load goes straight to the last row; an incomplete one stays on row 0 and leaves
    // the jump to the completed handler.
    m_toLastRow = !m_model->isComplete();
    moveToRow(m_model->isComplete() ? m_model->rowCount() - 1 : 0);
    updateToday();
    return true;
}

bool TFRMEVLST::runList(const QString &sql, const QVariantMap &params)
{
    m_sql = sql;
    m_params = params;
    // The generation is read before loading, so a connection change during the load still shows up
    // as stale.
    m_generation = m_core.db.generation();
    if (!m_model->load(m_core.db.db(), sql, params)) {
        m_core.messages.show(m_model->lastError());
        return false;
    }
    return true;
}

void TFRMEVLST::connectionChanged()
{
    // The old rows belong to the previous connection and are dropped even when the reload cannot
    // run yet.
    m_model->clear();
    loaded = false;
    if (!isVisible())
        return; // a hidden list loads at its next showing
    if (COMBODOLDUR() && SORGULA())
        loaded = true;
}

bool TFRMEVLST::rowsAreStale()
{
    // Same generation: the rows still match the connection and the caller goes on. Otherwise the
    // list reloads and true tells the caller to stop, since its current row came from the old
    // rows.
    if (m_generation == m_core.db.generation())
        return false;
    m_core.messages.show(QString::fromUtf8(kListReloaded));
    connectionChanged();
    return true;
}

void TFRMEVLST::updateToday()
{
    QString error;
    const int n = lists::todayCount(m_core.db.db(), now(), &error);
    // A negative count means the query failed; the text keeps its previous value.
    if (n < 0) {
        m_core.messages.show(error);
        return;
    }
    m_today->setText(lists::todayText(n));
}

void TFRMEVLST::yearEdited()
{
    if (m_filling)
        return;
    SORGULA();
}

void TFRMEVLST::moveToRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex idx = m_model->index(row, 0);
    m_grid->setCurrentIndex(idx);
    m_grid->scrollTo(idx);
}

int TFRMEVLST::currentKayno() const
{
    return m_model->kaynoAt(m_grid->currentIndex().row());
}

bool TFRMEVLST::locate(int kayno)
{
    // The pending jump to the last row is cancelled so it cannot move the cursor away from the
    // located record.
    m_toLastRow = false;
    // All rows are fetched first so the record can be found even when it has not yet arrived.
    m_model->fetchAll();
    const int row = m_model->rowOfKayno(kayno);
    if (row < 0)
        return false;
    moveToRow(row);
    return true;
}

void TFRMEVLST::newRecord()
{
    // The entry dialog is reset to a fresh new-record state before it opens; the list is queried
    // again however the dialog ends.
    m_entry.mode = MarriageRecord::NewRecord;
    m_entry.freshInit = true;
    m_entry.loaded = false;
    m_entry.exec();
    SORGULA();
}

void TFRMEVLST::changeRecord()
{
    if (rowsAreStale())
        return;
    const int kayno = currentKayno();
    // The search window's selectedRecordNo is set too, so it starts from the record being changed.
    m_search.selectedRecordNo = kayno;
    m_entry.mode = MarriageRecord::ChangeRecord;
    m_entry.recordNo = kayno;
    m_entry.freshInit = true;
    m_entry.loaded = false;
    m_entry.exec();
    if (SORGULA())
        locate(kayno); // when it is no longer listed the cursor stays on the last row
}

void TFRMEVLST::searchRecord()
{
    // picked is cleared before exec, so only a pick made during this showing moves the cursor.
    m_search.picked = false;
    m_search.exec();
    if (m_search.picked)
        locate(m_search.selectedRecordNo);
}

void TFRMEVLST::deleteRecord()
{
    if (rowsAreStale())
        return;
    const int kayno = currentKayno();
    // Nothing is deleted unless the clerk confirms.
    if (!m_core.messages.ask(
            QStringLiteral("DİKKAT! Evlenme İçin Girmiş Olduğunuz Bilgiler Silinecektir.Onaylıyormusunuz?"), QString()))
        return;
    QString error;
    if (!MarriageRecord::deleteRecord(m_core.db, kayno, &error)) {
        m_core.messages.show(error);
        return;
    }
    // The same statement and year again; the year list and today's count stay.
    if (runList(m_sql.isEmpty() ? lists::listSql(false) : m_sql, m_params))
        moveToRow(0);
}

void TFRMEVLST::refresh()
{
    SORGULA();
}

void TFRMEVLST::exitWindow()
{
    // Unlike the frame's close, this destroys the frame and with it the list, which is not
    // minimised.
    frameWidget()->deleteLater();
}

} // namespace evl
