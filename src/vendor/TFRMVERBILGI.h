#pragma once
#include "VersionQuery.h"
#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace evl {

class AppCore;

// The version window ("VERSİYON BİLGİSİ"): the program's version and what
// the vendor's version server says about newer ones; "Güncelle" offers
// the program update.
class TFRMVERBILGI : public QDialog {
    Q_OBJECT
public:
    explicit TFRMVERBILGI(AppCore &core, QWidget *parent = nullptr);
    ~TFRMVERBILGI() override;

    // The version text the main window shows.
    void setVersion(const QString &version);
    QString version() const;
    // "Güncelle": runs the program update; the window closes afterwards.
    std::function<void()> onUpdate;

    VersionQuery *query() const { return m_query; }
    QLabel *LBLVER;
    QPlainTextEdit *MEMO;
    QPushButton *BTNGUNCELLE, *BTNCIKIS;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    AppCore &m_core;
    VersionQuery *m_query;
};

} // namespace evl
