// The settings screen ("SİSTEM TANIMLARI"), where an administrator sets the database location and working
// year (Ctrl+S, or at start when the connection fails).
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace evl {

class AppCore;

// Where the database is: server, folder and working year. Result 1 after a
// save that connected, 0 after "F6-Vazgeç". Closes only through its buttons.
class TFRMSYSTEM : public QDialog {
    Q_OBJECT
public:
    explicit TFRMSYSTEM(AppCore &core, QWidget *parent = nullptr);

    // Fills the boxes from the stored settings; mode 1 at start after a
    // failed connection, 2 from the menu (both behave the same).
    void prepare(int mode);
    int execMode(int mode);
    int mode() const { return m_mode; }

    // What the browse dialog hands back: the folder of the chosen file.
    void takeChosenFile(const QString &file);

    QLineEdit *EDSRV;
    QLineEdit *EDYOL;
    QLineEdit *EDYIL;
    QLabel *LBLDOSYA;
    QLabel *LBLTAMYOL;
    QPlainTextEdit *MEMO;
    QPushButton *BTNGOZAT;
    QPushButton *BTNDEFAULT;
    QPushButton *BTNTEST;
    QPushButton *BTNKAYIT;
    QPushButton *BTNVAZGEC;

public slots:
    void browse();
    void defaults();
    void test();
    void save();
    void cancel();
    void reject() override; // Esc does not close this screen

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void recompute();
    AppCore &m_core;
    int m_mode = 2;
};

} // namespace evl
