/*
 * A fixed 520×340 frameless start-up window. The constructor stacks centred labels over the
 * painted splash picture and centres the window on the primary screen's available area. paintEvent
 * redraws pictures::splash at the current size on every paint. applyShape clips the window to its
 * inscribed ellipse whenever it is shown, resized or activated.
 */
#include "SPLASH.h"
#include "Pictures.h"
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace evl {

SPLASH::SPLASH(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SPLASH"));
    setFixedSize(520, 340);
    setAttribute(Qt::WA_TranslucentBackground, false);

    // Each label gets the light text colour and a transparent background, so the painted picture
    // shows through behind it.
    auto label = [this](const QString &text, int pointSize, bool bold, const QString &name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSize(pointSize);
        f.setBold(bold);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #fbeec4; background: transparent;"));
        return l;
    };
    auto *v = new QVBoxLayout(this);
    // The 138 pixel top margin pushes the text below the ring pair that the splash picture paints
    // near the top.
    v->setContentsMargins(40, 138, 40, 30);
    v->addWidget(label(QStringLiteral("DURV Yazılım"), 11, false, QStringLiteral("LBLFIRMA")));
    v->addWidget(label(QStringLiteral("EVLENDİRME PROGRAMI"), 20, true, QStringLiteral("LBLBASLIK")));
    v->addWidget(label(QStringLiteral("Evlendirme Memurluğu Otomasyonu"), 10, false, QStringLiteral("LBLALT")));
    v->addStretch(2);
    m_version = label(QString(), 9, false, QStringLiteral("LBLVER"));
    v->addWidget(m_version);
    v->addStretch(3);
    // A default version text is set here, so the label is never empty before a caller sets the
    // real one.
    setVersion(QStringLiteral("22.001"), QStringLiteral("G0"));

    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect avail = s->availableGeometry();
        // Moving by the difference of the centres puts the window's centre on the centre of the
        // available area, which leaves out taskbars.
        move(avail.center() - rect().center());
    }
}

void SPLASH::setVersion(const QString &version, const QString &buildTag)
{
    m_version->setText(QStringLiteral("Ver:") + version + u'.' + buildTag);
}

QString SPLASH::versionText() const
{
    return m_version->text();
}

void SPLASH::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, pictures::splash(size()));
}

void SPLASH::applyShape()
{
    // The mask is built from rect(), so it follows the current size. Outside the ellipse the
    // window neither shows nor takes clicks.
    setMask(QRegion(rect(), QRegion::Ellipse));
}

void SPLASH::showEvent(QShowEvent *)
{
    applyShape();
}

void SPLASH::resizeEvent(QResizeEvent *)
{
    applyShape();
}

void SPLASH::changeEvent(QEvent *e)
{
    // The mask is set again when the window becomes active, as well as on show and resize.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        applyShape();
    QWidget::changeEvent(e);
}

} // namespace evl
