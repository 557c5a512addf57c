#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace evl {

// The password prompt: the current user types their password again before
// a user is changed or deleted. Result 1 accepted with the typed text, 0
// given up; the caller compares the text with the stored password.
class TFRMSIFRE : public QDialog {
    Q_OBJECT
public:
    explicit TFRMSIFRE(QWidget *parent = nullptr);

    // Result 0, the box cleared; shows the prompt and waits.
    int execPrompt();
    int resultCode() const { return m_result; }
    QString typed() const;

    QLineEdit *EDSIFRE;
    QPushButton *BTNKABUL;
    QPushButton *BTNVAZGEC;

public slots:
    void kabul();
    void vazgec();

private:
    int m_result = 0;
};

} // namespace evl
