// The marriage search window ("EVLENME ARAMA"), which a clerk opens with "F3-Ara" on the marriage list to
// find a record by name.
#pragma once
#include <QDialog>

class QLineEdit;
class QRadioButton;
class QTableView;

namespace evl {

class AppCore;
class MarriageListModel;

// The marriage search: all records in the bride's or the groom's name
// order, a prefix search as the clerk types, a pick by double click.
class TFRMEVLARA : public QDialog {
    Q_OBJECT
public:
    explicit TFRMEVLARA(AppCore &core, QWidget *parent = nullptr);
    ~TFRMEVLARA() override;

    // Shared with the marriage list: the record number the last pick (or
    // the list's last change) chose, and whether the last showing ended
    // with a pick. The caller clears `picked` before exec().
    int selectedRecordNo = 0;
    bool picked = false;

    // Widgets, for the window's callers and tests.
    QTableView *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_text; }
    QRadioButton *brideOrder() const { return m_bride; }
    QRadioButton *groomOrder() const { return m_groom; }
    // A typed name is still being sought among rows on their way.
    bool searchPending() const { return m_pendingFrom >= 0; }
    MarriageListModel *model() const { return m_model; }
    // KAYNO of the row under the cursor, 0 when the list is empty.
    int currentKayno() const;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void openQuery();
    void orderChanged();
    void search();
    void searchArrivedRows();
    void moveTo(int row);
    void pick(const QModelIndex &index);

    AppCore &m_core;
    MarriageListModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QRadioButton *m_bride = nullptr;
    QRadioButton *m_groom = nullptr;
    QLineEdit *m_text = nullptr;
    // A search that found nothing among the rows here so far goes on
    // through the rows still arriving; -1 when none waits.
    int m_pendingFrom = -1;
};

} // namespace evl
