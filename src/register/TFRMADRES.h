#pragma once
#include <QAbstractTableModel>
#include <QDate>
#include <QDialog>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace evl {

class AddressDeclaration;
class Database;
class FieldBinder;
class Messages;

// The persons living at the declared address as an editable grid over the
// declaration's KISI rows: "T.C. Kimlik No", "Adı", "Soyadı".
class PersonGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PersonGridModel(AddressDeclaration &decl, Messages &messages, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    void reload();

private:
    AddressDeclaration &m_decl;
    Messages &m_msg;
};

// The couple's address declaration screen ("ADRES BEYAN BİLGİLERİ"): who
// declares, the residence and the other address, the persons living at
// the address and the receiving office's registration; saved, discarded
// or printed on the form the institution uses.
class TFRMADRES : public QDialog {
    Q_OBJECT
public:
    TFRMADRES(Database &db, Messages &messages, QWidget *parent = nullptr);
    ~TFRMADRES() override;

    // The record whose declaration the next showing opens.
    int recordNo = 0;
    // Set while a print is in progress: a showing then keeps the screen as it is.
    bool printing() const { return m_printing; }

    AddressDeclaration &declaration() { return *m_decl; }
    FieldBinder &binder() { return *m_binder; }
    QWidget *field(const QString &tableColumn) const;
    QWidget *page(const QString &caption) const;
    QTabWidget *pages() const { return m_pages; }
    QTableView *personGrid() const { return m_grid; }
    PersonGridModel *personModel() const { return m_model; }
    QComboBox *choice(const QString &column) const;

    // The clock of today's default (tests set it).
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The print after the rows are written: the printer dialog, the form
    // and its preview (set by the program; the count is of the stored persons).
    std::function<void(AddressDeclaration &, int persons)> printForm;

    void save();        // "F5-Kayıt"
    void print();       // " Yazdır"
    void leave();       // "ESC-Çıkış"
    void addPerson();
    void deletePerson(); // the grid's current row, after the question

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    // Runs a write of the declaration; a lost connection is offered a new
    // one. False (the clerk told) when nothing was written.
    bool writeRows(const std::function<bool()> &write);
    void build();
    QWidget *buildGeneralPage();
    QWidget *buildAddressPage();
    QWidget *buildPersonsPage();
    void activate();
    void closeAll(int result);
    void showChoices();
    void syncGridRow();

    Database &m_db;
    Messages &m_msg;
    AddressDeclaration *m_decl = nullptr;
    FieldBinder *m_binder = nullptr;
    QTabWidget *m_pages = nullptr;
    QTableView *m_grid = nullptr;
    PersonGridModel *m_model = nullptr;
    QComboBox *m_bbul = nullptr, *m_bbul1 = nullptr, *m_tsek = nullptr;
    bool m_printing = false;
    bool m_closeAllowed = false;
    bool m_syncing = false;
};

} // namespace evl
