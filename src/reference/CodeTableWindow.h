#pragma once
#include "CodeTables.h"
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace evl {

class AppCore;
class Dataset;
class ReferenceGrid;

// One window of the code-table family (TFRMSOSGUV, TFRMDIN, TFRMUYRUK,
// TFRMIL, TFRMMESLEK): a grid over one table edited in place and a single
// "Çıkış" that stores the pending row. The provinces' member shows the
// districts of the current province in a second grid. Only "Çıkış"
// closes it.
class CodeTableWindow : public QDialog {
    Q_OBJECT
public:
    CodeTableWindow(AppCore &core, codetables::Spec spec, QWidget *parent = nullptr);
    ~CodeTableWindow() override;

    const codetables::Spec &spec() const { return m_spec; }
    Dataset &dataset() const { return *m_ds; }
    // The districts (provinces' member only, else null).
    Dataset *districts() const { return m_districts.get(); }
    ReferenceGrid *grid() const { return m_grid; }
    ReferenceGrid *districtGrid() const { return m_districtGrid; }
    QPushButton *exitButton() const { return m_exit; }

    // Opens the queries on the first activation of a showing.
    void activate();
    // "Çıkış": stores the pending rows and closes; stays open when the
    // database refuses a row.
    bool leave();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override; // Esc and the frame do not close it
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void openDistricts();
    void closeQueries();

    AppCore &m_core;
    codetables::Spec m_spec;
    std::unique_ptr<Dataset> m_own;
    Dataset *m_ds = nullptr;
    std::unique_ptr<Dataset> m_districts;
    ReferenceGrid *m_grid = nullptr;
    ReferenceGrid *m_districtGrid = nullptr;
    QPushButton *m_exit = nullptr;
    bool m_loaded = false;
    bool m_closing = false;
};

} // namespace evl
