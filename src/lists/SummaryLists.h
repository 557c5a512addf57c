#pragma once
#include "SummaryQueries.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class QTableView;

namespace evl {

class AppCore;
class SummaryListModel;

// What the two summary lists share: the year chooser that returns to the
// working year on every activation, the grid and the list query.
class SummaryListWindow : public QDialog {
    Q_OBJECT
public:
    // Every activation: years anew, the working year in the chooser's
    // text, the list query.
    void activate();
    // Runs the list query for the choosers' state.
    virtual bool SORGULA() = 0;

    QComboBox *yearBox() const { return m_year; }
    QTableView *grid() const { return m_grid; }
    SummaryListModel *model() const { return m_model; }
    QPushButton *exitButton() const { return m_exit; }
    // The statement and parameters of the last query.
    QString lastSql() const { return m_sql; }
    QVariantMap lastParams() const { return m_params; }

protected:
    SummaryListWindow(AppCore &core, const QString &objectName, const QString &caption, QWidget *parent);
    // The year condition applies when the chooser's text is not its first item.
    bool yearFiltered() const;
    QString yearText() const;
    bool run(const QString &sql, const QVariantMap &params);
    void moveToRow(int row);
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

    AppCore &m_core;
    QComboBox *m_year;
    QTableView *m_grid;
    SummaryListModel *m_model = nullptr;
    QPushButton *m_exit;
    bool m_filling = false;
    bool m_leftActive = false;
    QString m_sql;
    QVariantMap m_params;
};

// "EVLENME TÜRÜ LİSTESİ": the marriages of a year by their marriage type,
// newest registration first, with its print.
class TFRMEVTURLST : public SummaryListWindow {
    Q_OBJECT
public:
    explicit TFRMEVTURLST(AppCore &core, QWidget *parent = nullptr);
    bool SORGULA() override;
    QComboBox *typeBox() const { return m_type; }
    QPushButton *printButton() const { return m_print; }
    // "Yazdır": set by the program entry; shows the rows' print at once.
    std::function<void(const QVector<lists::SummaryRow> &rows)> print;

private:
    QComboBox *m_type;
    QPushButton *m_print;
};

// "İZİN BELGESİ LİSTESİ": the marriages of a year in which the bride or
// the groom asked for a permission certificate.
class TFRMEVIZLST : public SummaryListWindow {
    Q_OBJECT
public:
    explicit TFRMEVIZLST(AppCore &core, QWidget *parent = nullptr);
    bool SORGULA() override;
};

} // namespace evl
