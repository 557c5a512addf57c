#pragma once
#include <QDialog>

class QPushButton;

namespace evl {

class AppCore;
class Dataset;
class ReferenceGrid;

// "MEMUR TANIMLAR": the marriage officers the entry screen offers, edited
// in place in a grid; a new officer is numbered just before it is stored.
// Closes only through "F5-Kayıt" and "F6-İptal".
class TFRMMEMTAN : public QDialog {
    Q_OBJECT
public:
    explicit TFRMMEMTAN(AppCore &core, QWidget *parent = nullptr);
    ~TFRMMEMTAN() override;

    Dataset &dataset() const { return *m_ds; }
    ReferenceGrid *grid() const { return m_grid; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    void activate();
    bool save();    // F5: stores the current row and closes
    void discard(); // F6: drops the current row's changes and closes

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void finish();
    AppCore &m_core;
    Dataset *m_ds;
    ReferenceGrid *m_grid;
    QPushButton *m_save, *m_cancel;
    bool m_loaded = false;
    bool m_closing = false;
};

} // namespace evl
