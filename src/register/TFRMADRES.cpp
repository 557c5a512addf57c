/*
 * Runs the modal address declaration screen over an AddressDeclaration: three tab pages bound
 * through a FieldBinder to the ADRES row, and an editable grid model over the KISI persons. Each
 * showing calls activate(), which opens the declaration for recordNo and today's date, reloads the
 * grid and sets the three choice boxes from their stored codes. Save and print both write through
 * writeRows, which can retry after a lost connection; save and leave then end in closeAll, the
 * only path that lets the window close. syncGridRow keeps the grid selection on the dataset's
 * current person, and m_syncing stops that from feeding back into a row move.
 */
#include "TFRMADRES.h"
#include "Database.h"
#include "AddressDeclaration.h"
#include "FieldBinder.h"
#include "Messages.h"
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace evl {

namespace {
// The captions in this file carry Turkish letters as UTF-8 literals, so they are converted with
// fromUtf8.
QString S(const char *s) { return QString::fromUtf8(s); }
// Parallel to personCols: index i gives the header caption and the KISI column of grid column i;
// both have three entries, matching columnCount and the widths in setData.
const char *personCaptions[] = {"T.C. Kimlik No", "Adı", "Soyadı"};
const char *personCols[] = {"TCKNO", "ADI", "SOYADI"};
} // namespace

// ------------------------------------------------------------ person grid

PersonGridModel::PersonGridModel(AddressDeclaration &decl, Messages &messages, QObject *parent)
    : QAbstractTableModel(parent), m_decl(decl), m_msg(messages)
{
}

int PersonGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows. The count is read live from KISI, so views
    // learn of added or removed rows only through reload().
    return parent.isValid() ? 0 : m_decl.IBKISI.rowCount();
}

int PersonGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant PersonGridModel::data(const QModelIndex &index, int role) const
{
    // Display and edit roles return the same text, so an editor opens on the stored value.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The model keeps no copy: each cell is read from the dataset by row number and column name.
    return m_decl.IBKISI.value(index.row(), QLatin1String(personCols[index.column()])).toString();
}

QVariant PersonGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Only three horizontal sections have captions; the vertical header numbers rows from 1.
    if (o == Qt::Horizontal && section >= 0 && section < 3)
        return S(personCaptions[section]);
    return o == Qt::Vertical ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags PersonGridModel::flags(const QModelIndex &index) const
{
    // Every valid cell is editable.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool PersonGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Dataset &k = m_decl.IBKISI;
    // Typing into another row stores the row being left first.
    if (index.row() != k.currentRow() && !m_decl.movePerson(index.row())) {
        m_msg.show(m_decl.lastError());
        return false;
    }
    // Per-column length limits: 11 for T.C. Kimlik No, 25 for Adı and Soyadı. A 13-character paste
    // into column 0 is stored as its first 11 characters.
    const int widths[] = {11, 25, 25};
    k.setValue(QLatin1String(personCols[index.column()]), value.toString().left(widths[index.column()]));
    // Signals all three cells of the row, since the row move before the write may have touched
    // more than the edited cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 2));
    return true;
}

void PersonGridModel::reload()
{
    // An empty reset makes every view re-read rowCount and all cells after the dataset was
    // reopened or its rows changed.
    beginResetModel();
    endResetModel();
}

// ----------------------------------------------------------------- screen

TFRMADRES::TFRMADRES(Database &db, Messages &messages, QWidget *parent)
    : QDialog(parent), m_db(db), m_msg(messages)
{
    setObjectName(QStringLiteral("TFRMADRES"));
    setWindowTitle(S("ADRES BEYAN BİLGİLERİ"));
    setModal(true);
    // No close button of its own: the screen closes through its actions.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The declaration, binder and model are children of the dialog and go with it.
    m_decl = new AddressDeclaration(db, this);
    m_binder = new FieldBinder(this);
    // Called by the binder with text typed into a date box that it cannot read as a date.
    m_binder->invalidInput = [this](const QString &typed) {
        m_msg.show(S("DİKKAT! '%1' geçerli bir tarih değil.").arg(typed));
    };
    // The model must exist before build(), because buildPersonsPage puts it on the grid.
    m_model = new PersonGridModel(*m_decl, m_msg, this);
    build();
    // Reload first, then sync: syncGridRow asks the model for the current row's index, which
    // exists only after the reset.
    connect(m_decl, &AddressDeclaration::personsChanged, this, [this] {
        m_model->reload();
        syncGridRow();
    });
    connect(&m_decl->IBKISI, &Dataset::opened, m_model, &PersonGridModel::reload);
    connect(&m_decl->IBKISI, &Dataset::currentChanged, this, &TFRMADRES::syncGridRow);
    // The three choice boxes are not bound through the binder, so they are re-read when the ADRES
    // row moves or one of their own columns changes.
    connect(&m_decl->IBADRES, &Dataset::currentChanged, this, &TFRMADRES::showChoices);
    connect(&m_decl->IBADRES, &Dataset::fieldChanged, this, [this](const QString &c) {
        if (c == u"BBUL" || c == u"BBUL1" || c == u"TSEK")
            showChoices();
    });
}

TFRMADRES::~TFRMADRES() = default;

QWidget *TFRMADRES::field(const QString &tableColumn) const
{
    // Binder-bound widgets are looked up first; the three hand-made choice boxes are known to the
    // binder under no name, so they are matched here by their "ADRES." names; anything else gives
    // nullptr.
    if (QWidget *w = m_binder->widget(tableColumn))
        return w;
    if (tableColumn == u"ADRES.BBUL") return m_bbul;
    if (tableColumn == u"ADRES.BBUL1") return m_bbul1;
    if (tableColumn == u"ADRES.TSEK") return m_tsek;
    return nullptr;
}

QComboBox *TFRMADRES::choice(const QString &column) const
{
    // Same three boxes, by bare column name; nullptr for any other column.
    return column == u"BBUL" ? m_bbul : column == u"BBUL1" ? m_bbul1 : column == u"TSEK" ? m_tsek : nullptr;
}

QWidget *TFRMADRES::page(const QString &caption) const
{
    // Exact match on the tab caption; nullptr when no tab has that text.
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->tabText(i) == caption)
            return m_pages->widget(i);
    return nullptr;
}

void TFRMADRES::build()
{
    auto *main = new QVBoxLayout(this);
    m_pages = new QTabWidget;
    m_pages->addTab(buildGeneralPage(), S("Genel"));
    m_pages->addTab(buildAddressPage(), S("Yerleşim Yeri"));
    m_pages->addTab(buildPersonsPage(), S("Diğer Kişiler"));
    main->addWidget(m_pages);

    auto *bar = new QHBoxLayout;
    // Each entry gives the button caption, the context-menu text, the shortcut key and the slot;
    // one slot serves the button, the key and the menu item.
    struct B { const char *caption, *menu; Qt::Key key; void (TFRMADRES::*fn)(); };
    const B buttons[] = {{"F5-Kayıt", "KAYIT", Qt::Key_F5, &TFRMADRES::save},
                         {" Yazdır", "YAZDIR", Qt::Key_F7, &TFRMADRES::print},
                         {"ESC-Çıkış", "İPTAL", Qt::Key_Escape, &TFRMADRES::leave}};
    for (const B &b : buttons) {
        auto *btn = new QPushButton(S(b.caption));
        // With auto-default off, Enter pressed in a field does not press one of these buttons.
        btn->setAutoDefault(false);
        btn->setAccessibleName(S(b.caption));
        connect(btn, &QPushButton::clicked, this, b.fn);
        bar->addWidget(btn);
        // The key anywhere on the screen, and the screen's pop-up menu.
        auto *act = new QAction(S(b.menu), this);
        act->setShortcut(QKeySequence(b.key));
        // WindowShortcut lets F5, F7 and Esc fire from whichever widget of the dialog has focus.
        act->setShortcutContext(Qt::WindowShortcut);
        connect(act, &QAction::triggered, this, b.fn);
        addAction(act);
    }
    bar->addStretch();
    main->addLayout(bar);
    // The three actions added to the dialog make up its right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(760, 560);
}

QWidget *TFRMADRES::buildGeneralPage()
{
    Dataset &A = m_decl->IBADRES;
    const QString t = QStringLiteral("ADRES");
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);

    auto *g1 = new QGroupBox(S("ADRES BİLGİLERİ"));
    auto *f1 = new QGridLayout(g1);
    auto *beytar = new QLineEdit;
    m_binder->date(beytar, A, t, "BEYTAR", S(" Beyan Tarihi"));
    // Builds a choice box outside the binder: its text is turned into a code by choiceCode and
    // stored with setChoice. activated fires only on the clerk's choice, not on setCurrentIndex,
    // so showChoices setting a box never writes the value back.
    auto choiceBox = [&](const char *caption, const QString &column, const QStringList &items) {
        auto *c = new QComboBox;
        c->addItems(items);
        c->setAccessibleName(S(caption));
        // The description "ADRES.<column>" is the same name that field() answers for.
        c->setAccessibleDescription(t + u'.' + column);
        connect(c, &QComboBox::activated, this, [this, c, column](int) {
            m_decl->setChoice(column, AddressDeclaration::choiceCode(column, c->currentText()));
        });
        return c;
    };
    const QStringList who{S("Erkek"), S("Kadın")};
    m_bbul = choiceBox(" Adres Beyanında Bulunan", QStringLiteral("BBUL"), who);
    m_bbul1 = choiceBox(" Birlikte Oturma Beyanda Bulunan", QStringLiteral("BBUL1"), who);
    auto *fno = new QLineEdit;
    m_binder->text(fno, A, t, "FNO", S(" Form No"));
    fno->setMaxLength(10);
    int r = 0;
    // Each pair becomes one grid row: caption label in column 0, control in column 1.
    for (auto [caption, ctl] : {std::pair<const char *, QWidget *>{" Beyan Tarihi", beytar},
                                {" Adres Beyanında Bulunan", m_bbul},
                                {" Birlikte Oturma Beyanda Bulunan", m_bbul1},
                                {" Form No", fno}}) {
        f1->addWidget(new QLabel(S(caption)), r, 0);
        f1->addWidget(ctl, r++, 1);
    }
    v->addWidget(g1);

    auto *g2 = new QGroupBox(S("BEYANI ALAN KURUM"));
    auto *f2 = new QGridLayout(g2);
    auto *ekno = new QLineEdit;
    m_binder->text(ekno, A, t, "EKNO", S(" Evrak Kayıt No"));
    ekno->setMaxLength(10);
    auto *ektar = new QLineEdit;
    m_binder->date(ektar, A, t, "EKTAR", S(" Tarihi"));
    auto *dacik = new QPlainTextEdit;
    m_binder->memo(dacik, A, t, "DACIK", S(" Diğer Açıklama"));
    f2->addWidget(new QLabel(S(" Evrak Kayıt No")), 0, 0);
    f2->addWidget(ekno, 0, 1);
    f2->addWidget(new QLabel(S(" Tarihi")), 1, 0);
    f2->addWidget(ektar, 1, 1);
    f2->addWidget(new QLabel(S(" Diğer Açıklama")), 2, 0, Qt::AlignTop);
    f2->addWidget(dacik, 2, 1);
    v->addWidget(g2);
    return w;
}

QWidget *TFRMADRES::buildAddressPage()
{
    Dataset &A = m_decl->IBADRES;
    const QString t = QStringLiteral("ADRES");
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    auto *g1 = new QGroupBox(S("ADRES  BİLGİLERİ"));
    auto *g2 = new QGroupBox(S("DİĞER ADRES"));
    auto *l1 = new QGridLayout(g1);
    auto *l2 = new QGridLayout(g2);
    const QString other = S(" (Diğer Adres)");

    // Binds a text box to an ADRES column; a length of 0 or less leaves it without a maximum.
    auto line = [&](const char *col, const QString &caption, int len) {
        auto *e = new QLineEdit;
        m_binder->text(e, A, t, QString::fromLatin1(col), caption);
        if (len > 0)
            e->setMaxLength(len);
        return e;
    };
    // Binds a combo to an ADRES column whose options come from ds: the key column is what is
    // stored, the shown column what the clerk sees.
    auto list = [&](const char *col, const QString &caption, Dataset &ds, const char *key, const char *shown) {
        auto *c = new QComboBox;
        m_binder->list(c, A, t, QString::fromLatin1(col), caption, ds, QString::fromLatin1(key), QString::fromLatin1(shown));
        return c;
    };
    struct Row { const char *caption, *col, *col1; int len; };
    // Each row pairs a residence column with its other-address column under one caption, both
    // limited to 25 characters.
    const Row rows[] = {{"Köy/Belde", "KOY", "KOY1", 25},  {"Mezra", "BUCAK", "BUCAK1", 25},
                        {"Mahalle", "MAH", "MAH1", 25},    {"Meydan/Bulvar/Cadde ", "CAD", "CAD1", 25},
                        {"Sokak / Küme Evler", "SOK", "SOK1", 25}, {"Site", "SITE1", "SITE2", 25},
                        {"Blok", "BLOK1", "BLOK2", 25}};
    // One row counter serves both boxes, so each other-address field sits level with its residence
    // field. l1 has labels in column 0 and fields spanning 1-2; l2 has no labels and spans 0-1.
    int r = 0;
    l1->addWidget(new QLabel(S("İli")), r, 0);
    l1->addWidget(list("ILKD", S("İli"), m_decl->QRIL, "ILKOD", "ILADI"), r, 1, 1, 2);
    l2->addWidget(list("ILKD1", S("İli") + other, m_decl->QRIL1, "ILKOD", "ILADI"), r++, 0, 1, 2);
    l1->addWidget(new QLabel(S("İlçesi")), r, 0);
    l1->addWidget(list("ILCEKD", S("İlçesi"), m_decl->QRILCE, "ILCEKOD", "ILCE"), r, 1, 1, 2);
    l2->addWidget(list("ILCEKD1", S("İlçesi") + other, m_decl->QRILCE1, "ILCEKOD", "ILCE"), r++, 0, 1, 2);
    for (const Row &x : rows) {
        l1->addWidget(new QLabel(S(x.caption)), r, 0);
        l1->addWidget(line(x.col, S(x.caption), x.len), r, 1, 1, 2);
        l2->addWidget(line(x.col1, S(x.caption) + other, x.len), r++, 0, 1, 2);
    }
    l1->addWidget(new QLabel(S("Dış Kapı No/İç Kapı No")), r, 0);
    // The door numbers share a row: outer in column 1, inner in column 2, 8 characters each.
    l1->addWidget(line("DKNO", S("Dış Kapı No"), 8), r, 1);
    l1->addWidget(line("IKNO", S("İç Kapı No"), 8), r, 2);
    l2->addWidget(line("DKNO1", S("Dış Kapı No") + other, 8), r, 0);
    l2->addWidget(line("IKNO1", S("İç Kapı No") + other, 8), r++, 1);
    l1->addWidget(new QLabel(S("Posta Kodu")), r, 0);
    l1->addWidget(line("PKOD", S("Posta Kodu"), 9), r, 1, 1, 2);
    l2->addWidget(line("PKOD1", S("Posta Kodu") + other, 9), r++, 0, 1, 2);
    auto *ttar = new QLineEdit;
    m_binder->date(ttar, A, t, "TTAR", S("Taşınma Tarihi"));
    l1->addWidget(new QLabel(S("Taşınma Tarihi")), r, 0);
    l1->addWidget(ttar, r++, 1, 1, 2);
    m_tsek = new QComboBox;
    m_tsek->addItems({S("Boş Konuta"), S("Mevcut Konuta")});
    m_tsek->setAccessibleName(S("Taşınma Şekli"));
    m_tsek->setAccessibleDescription(QStringLiteral("ADRES.TSEK"));
    // Like the other choice boxes, TSEK is stored only on the clerk's choice, as the code
    // choiceCode gives for the shown text.
    connect(m_tsek, &QComboBox::activated, this, [this](int) {
        m_decl->setChoice(QStringLiteral("TSEK"), AddressDeclaration::choiceCode(QStringLiteral("TSEK"), m_tsek->currentText()));
    });
    l1->addWidget(new QLabel(S("Taşınma Şekli")), r, 0);
    l1->addWidget(m_tsek, r++, 1, 1, 2);
    // A stretch on the first empty row keeps both groups' fields packed at the top.
    l1->setRowStretch(r, 1);
    l2->setRowStretch(r, 1);
    h->addWidget(g1);
    h->addWidget(g2);
    return w;
}

QWidget *TFRMADRES::buildPersonsPage()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    auto *title = new QLabel(S("AYNI ADRESTE BULUNAN KİŞİLERİN BİLGİLERİ"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    v->addWidget(title);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("KISI"));
    m_grid->setAccessibleName(S("AYNI ADRESTE BULUNAN KİŞİLERİN BİLGİLERİ"));
    m_grid->setAccessibleDescription(QStringLiteral("KISI"));
    m_grid->setModel(m_model);
    // Single cell selection; the row of the current cell decides the person.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &) {
                // m_syncing is set while syncGridRow moves the selection itself, so that move is
                // not taken for the clerk's and does not call movePerson again.
                if (m_syncing || !now.isValid())
                    return;
                if (!m_decl->movePerson(now.row()))
                    m_msg.show(m_decl->lastError());
                // Puts the selection back on the dataset's current row: when movePerson fails, the
                // grid jumps back to the person that stayed current.
                syncGridRow();
            });
    v->addWidget(m_grid);
    auto *h = new QHBoxLayout;
    auto *add = new QPushButton(S("Kişi Ekle"));
    auto *del = new QPushButton(S("Kişi Sil"));
    for (QPushButton *b : {add, del}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
        h->addWidget(b);
    }
    connect(add, &QPushButton::clicked, this, &TFRMADRES::addPerson);
    connect(del, &QPushButton::clicked, this, &TFRMADRES::deletePerson);
    // The grid's own keys: Insert adds a row, Ctrl+Delete removes one.
    auto *insAct = new QAction(m_grid);
    insAct->setShortcut(QKeySequence(Qt::Key_Insert));
    insAct->setShortcutContext(Qt::WidgetShortcut);
    connect(insAct, &QAction::triggered, this, &TFRMADRES::addPerson);
    auto *delAct = new QAction(m_grid);
    delAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    delAct->setShortcutContext(Qt::WidgetShortcut);
    connect(delAct, &QAction::triggered, this, &TFRMADRES::deletePerson);
    m_grid->addActions({insAct, delAct});
    h->addStretch();
    v->addLayout(h);
    return w;
}

// -------------------------------------------------------------- behaviour

void TFRMADRES::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A showing while a print is in progress keeps the declaration as it is instead of reopening
    // it.
    if (!m_printing)
        activate();
}

void TFRMADRES::activate()
{
    // Closing stays refused until closeAll allows it again.
    m_closeAllowed = false;
    m_pages->setCurrentIndex(0);
    // Opens the declaration for recordNo, dated by the today hook or by the system clock when the
    // hook is empty; on failure the error is shown and the screen is still filled from what the
    // declaration holds.
    if (!m_decl->open(recordNo, today ? today() : QDate::currentDate()))
        m_msg.show(m_decl->lastError());
    m_model->reload();
    syncGridRow();
    showChoices();
    if (QWidget *w = field(QStringLiteral("ADRES.BEYTAR")))
        w->setFocus();
}

void TFRMADRES::showChoices()
{
    const Dataset &A = m_decl->IBADRES;
    for (auto [box, col] : {std::pair<QComboBox *, const char *>{m_bbul, "BBUL"}, {m_bbul1, "BBUL1"}, {m_tsek, "TSEK"}}) {
        const QString column = QString::fromLatin1(col);
        // A code the screen does not know leaves the choice unselected.
        box->setCurrentIndex(box->findText(AddressDeclaration::choiceText(column, A.value(column).toString())));
    }
}

void TFRMADRES::syncGridRow()
{
    const int row = m_decl->IBKISI.currentRow();
    // Nothing to select with no current person, or before the grid has a selection model.
    if (row < 0 || !m_grid->selectionModel())
        return;
    m_syncing = true;
    // Keeps the column the clerk was on; an invalid current index has column -1, which becomes
    // column 0.
    const int col = qMax(0, m_grid->currentIndex().column());
    m_grid->selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

void TFRMADRES::addPerson()
{
    if (!m_decl->addPerson())
        m_msg.show(m_decl->lastError());
    // Focus goes back to the grid so typing continues in the rows.
    m_grid->setFocus();
}

void TFRMADRES::deletePerson()
{
    // The grid's current cell wins; without one the dataset's current row is used. A row outside
    // the dataset does nothing.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : m_decl->IBKISI.currentRow();
    if (row < 0 || row >= m_decl->IBKISI.rowCount())
        return;
    // Nothing is deleted unless the clerk confirms the question.
    if (!m_msg.ask(S(kDeletePersonQuestion)))
        return;
    if (!m_decl->deletePerson(row))
        m_msg.show(m_decl->lastError());
}

bool TFRMADRES::writeRows(const std::function<bool()> &write)
{
    QString error;
    // The write is wrapped so a failure reports the declaration's lastError; belongsHere is handed
    // to writeWithReconnect as its second test.
    const WriteOutcome done = writeWithReconnect(
        m_db, m_msg,
        [this, &write](QString *e) {
            if (write())
                return true;
            *e = m_decl->lastError();
            return false;
        },
        [this] { return m_decl->belongsHere(); }, &error);
    // Only a Failed outcome is reported here; every outcome but Written returns false.
    if (done == WriteOutcome::Failed)
        m_msg.show(error);
    return done == WriteOutcome::Written;
}

void TFRMADRES::save()
{
    // A field still holding unfinished typing stops the save; the binder tells the clerk.
    if (m_binder->refuseUnfinishedInput(m_msg, m_pages))
        return;
    // A database error leaves the screen open with what was typed; a lost
    // connection may be made again and the write tried once more.
    if (!writeRows([this] { return m_decl->save(); }))
        return;
    closeAll(QDialog::Accepted);
}

void TFRMADRES::print()
{
    if (m_binder->refuseUnfinishedInput(m_msg, m_pages))
        return;
    // Set before writing so showings during the print leave the screen alone. It is cleared on a
    // failed write; after a successful one it stays set until closeAll.
    m_printing = true;
    int persons = 0;
    // writeForPrint reports the number of stored persons, which is passed on to printForm.
    if (!writeRows([this, &persons] { return m_decl->writeForPrint(&persons); })) {
        m_printing = false;
        return;
    }
    // With no printForm set, the rows are written but nothing is printed.
    if (printForm)
        printForm(*m_decl, persons);
}

void TFRMADRES::leave()
{
    // Unsaved changes are thrown away before the declaration is closed.
    m_decl->discard();
    closeAll(QDialog::Rejected);
}

void TFRMADRES::reject()
{
    // Esc and any other rejection go through leave, so they also discard the changes.
    leave();
}

void TFRMADRES::closeAll(int result)
{
    // The model is reloaded after the declaration closes, so the grid shows no rows of the closed
    // declaration.
    m_decl->close();
    m_model->reload();
    m_printing = false;
    // Allowing the close must come before done(), which ends the dialog with the given result.
    m_closeAllowed = true;
    done(result);
}

void TFRMADRES::closeEvent(QCloseEvent *e)
{
    // Only the screen's own actions close it.
    if (m_closeAllowed)
        e->accept();
    else
        e->ignore();
}

} // namespace evl
