/*
 * Paints the program's pictures with QPainter instead of loading image files. Every picture starts
 * from ground's blue gradient; background, splash, emblem and icon then add gold arcs or frames
 * and the interlaced ring pair in their own proportions. rings draws the pair onto an offscreen
 * transparent layer and lays it down with the caller's opacity, and ring supplies each gold
 * stroke. Every entry point clamps its size, to at least 1×1 and for icon to at least 16, so a
 * zero size still gives a pixmap that can be painted on.
 */
#include "Pictures.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace evl::pictures {

namespace {
const QColor kDeep(18, 45, 82);
const QColor kMid(36, 88, 128);
const QColor kGold(222, 184, 96);
const QColor kGoldLight(250, 228, 160);

void ring(QPainter &p, const QPointF &c, qreal r, qreal width, qreal alpha)
{
    // The gradient runs diagonally across the ring's bounding square, from light gold at the upper
    // left to a darker gold at the lower right.
    QLinearGradient g(c - QPointF(r, r), c + QPointF(r, r));
    QColor a = kGoldLight, b = kGold, d = kGold.darker(140);
    // alpha scales all three stops alike; rings always passes 1.0 and fades the whole layer
    // instead.
    a.setAlphaF(alpha); b.setAlphaF(alpha); d.setAlphaF(alpha);
    g.setColorAt(0, a);
    g.setColorAt(0.5, b);
    g.setColorAt(1, d);
    p.setPen(QPen(QBrush(g), width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
}

// Two rings, the left one passing over the right at the upper crossing and
// under it at the lower one, as interlaced rings do. Drawn opaque on their
// own layer first, so a faint pair does not show the overlaps twice.
void rings(QPainter &p, const QPointF &centre, qreal r, qreal alpha = 1.0)
{
    // The stroke is 16% of the radius with a floor of 1.5 pixels; r 40 gives w 6.4.
    const qreal w = qMax<qreal>(1.5, r * 0.16);
    // The two centres sit 0.55r either side of the middle, so the pair spans 3.1r; the stroke and
    // a 4 pixel pad keep the antialiased edges inside the layer. For r 40 and w 6.4: side =
    // ceil(124 + 12.8 + 4) = 141 and high = ceil(80 + 12.8 + 4) = 97.
    const int side = int(std::ceil(r * 2 * 1.55 + w * 2 + 4));
    const int high = int(std::ceil(r * 2 + w * 2 + 4));
    QPixmap layer(side, high);
    layer.fill(Qt::transparent);
    {
        QPainter l(&layer);
        l.setRenderHint(QPainter::Antialiasing);
        const QPointF c(side / 2.0, high / 2.0);
        const QPointF left = c - QPointF(r * 0.55, 0);
        const QPointF right = c + QPointF(r * 0.55, 0);
        ring(l, left, r, w, 1.0);
        ring(l, right, r, w, 1.0);
        // cy is how far each crossing lies above or below the centre line; for r 40 it is
        // sqrt(1600 - 484), about 33.4.
        const qreal cy = std::sqrt(r * r - (r * 0.55) * (r * 0.55));
        // Redrawing the left ring only inside a small square around the upper crossing puts it on
        // top there. At the lower crossing the right ring, which was drawn second, stays on top.
        l.setClipRect(QRectF(c.x() - w * 1.6, c.y() - cy - w * 1.6, w * 3.2, w * 3.2));
        ring(l, left, r, w, 1.0);
    }
    p.save();
    // Opacity is applied to the finished layer, so the crossings are not darkened by two faint
    // strokes lying over each other.
    p.setOpacity(alpha);
    p.drawPixmap(QPointF(centre.x() - side / 2.0, centre.y() - high / 2.0), layer);
    p.restore();
}

void ground(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kDeep);
    g.setColorAt(1, kMid);
    p.fillRect(r, g);
    // A soft light from the upper middle.
    QRadialGradient light(QPointF(r.center().x(), r.top() + r.height() * 0.3), qMax(r.width(), r.height()) * 0.6);
    light.setColorAt(0, QColor(255, 255, 255, 40));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, light);
}

void arcs(QPainter &p, const QRectF &r)
{
    // Thin concentric arcs at the lower edge, like a seal's border.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        QColor c = kGoldLight;
        // Alpha falls 26, 21, 16, 11 from the inner arc outward while the radius grows from 0.55
        // to 0.79 of the width. Each centre lies below the bottom edge by 0.55 of its radius, so
        // only the top of each circle shows.
        c.setAlpha(26 - i * 5);
        p.setPen(QPen(c, 1.2));
        const qreal rad = r.width() * (0.55 + i * 0.08);
        p.drawEllipse(QPointF(r.center().x(), r.bottom() + rad * 0.55), rad, rad);
    }
}
} // namespace

QPixmap background(const QSize &size)
{
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = pm.rect();
    ground(p, r);
    arcs(p, r);
    const qreal rr = qMin(r.width(), r.height()) * 0.12;
    // The rings take 12% of the shorter side as radius, sit at 68% of the height and are laid down
    // at 55% opacity, so they stay faint.
    rings(p, QPointF(r.center().x(), r.top() + r.height() * 0.68), rr, 0.55);
    return pm;
}

QPixmap splash(const QSize &size)
{
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = pm.rect();
    ground(p, r);
    p.setPen(QPen(kGold, 3));
    p.setBrush(Qt::NoBrush);
    // Two gold ellipses, inset 4 and 12 pixels, follow the elliptical mask that the splash window
    // sets on itself.
    p.drawEllipse(r.adjusted(4, 4, -4, -4));
    p.setPen(QPen(QColor(250, 228, 160, 90), 1));
    p.drawEllipse(r.adjusted(12, 12, -12, -12));
    // The rings' centre sits at 24% of the height; for the 520×340 splash that is about 82 pixels
    // down, with a radius of about 31.
    rings(p, QPointF(r.center().x(), r.top() + r.height() * 0.24), qMin(r.width(), r.height()) * 0.09);
    return pm;
}

QPixmap emblem(const QSize &size)
{
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = pm.rect();
    ground(p, r);
    // The radius is the smaller of width / 3.2 and height / 2.6; for the 234×96 panel picture that
    // is min(73.1, 36.9) = 36.9.
    rings(p, r.center(), qMin(r.width() / 3.2, r.height() / 2.6));
    return pm;
}

QImage icon(int side)
{
    side = qMax(16, side);
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, side, side);
    QPainterPath rounded;
    // The square is inset 3% on each side and has a corner radius of 18%; clipping to it leaves
    // the corners transparent.
    rounded.addRoundedRect(r.adjusted(side * 0.03, side * 0.03, -side * 0.03, -side * 0.03), side * 0.18, side * 0.18);
    p.setClipPath(rounded);
    ground(p, r);
    // The rings fill the width with a margin, so nothing is cut at the edges.
    rings(p, r.center(), side / 4.4);
    // Clipping is switched off so the border stroke is drawn in full over the clip edge; its width
    // grows with the side, one pixel at 64 or less.
    p.setClipping(false);
    p.setPen(QPen(kGold.darker(130), qMax<qreal>(1.0, side / 64.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded);
    return img;
}

} // namespace evl::pictures
