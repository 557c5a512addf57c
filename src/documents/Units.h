#pragma once
#include <QPointF>
#include <QRectF>

namespace evl::doc {

// Forms are laid out in millimetres; devices draw in their own pixels.
// Every conversion between the two goes through this one helper.
class MmScale {
public:
    // dpiX/dpiY: the device's logical resolution; originMm: where the
    // painter's (0,0) lies on the page, and offsetMm: where the element
    // coordinates start (the top-left corner of the printable area), both
    // measured from the paper's top-left corner.
    MmScale(double dpiX, double dpiY, QPointF originMm, QPointF offsetMm)
        : m_kx(dpiX / 25.4), m_ky(dpiY / 25.4), m_shift(offsetMm - originMm) {}

    double x(double mm) const { return (mm + m_shift.x()) * m_kx; }
    double y(double mm) const { return (mm + m_shift.y()) * m_ky; }
    double w(double mm) const { return mm * m_kx; }
    double h(double mm) const { return mm * m_ky; }
    QPointF point(QPointF mm) const { return {x(mm.x()), y(mm.y())}; }
    QRectF rect(const QRectF &mm) const { return {x(mm.left()), y(mm.top()), w(mm.width()), h(mm.height())}; }
    // Frame and ruling widths are given in screen pixels of 1/96 inch.
    double penPx(int screenPixels) const { return screenPixels * 25.4 / 96.0 * m_kx; }
    // Device pixels back to millimetres (sizes of drawn text).
    double toMmW(double px) const { return px / m_kx; }

private:
    double m_kx, m_ky;
    QPointF m_shift;
};

// Points (1/72 inch) to millimetres and back.
constexpr double ptToMm(double pt) { return pt * 25.4 / 72.0; }
constexpr double mmToPt(double mm) { return mm * 72.0 / 25.4; }

} // namespace evl::doc
