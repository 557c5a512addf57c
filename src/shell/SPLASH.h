// The splash window a clerk sees while the program starts.
#pragma once
#include <QWidget>

class QLabel;

namespace evl {

// The start-up window: borderless, centred on the screen, shaped to the
// ellipse inscribed in it.
class SPLASH : public QWidget {
    Q_OBJECT
public:
    explicit SPLASH(QWidget *parent = nullptr);

    // "Ver:" + program version + "." + build tag
    void setVersion(const QString &version, const QString &buildTag);
    QString versionText() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *) override;

private:
    void applyShape();
    QLabel *m_version;
};

} // namespace evl
