#pragma once
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace evl::pictures {

// The program's pictures are drawn, not shipped: two interlaced wedding
// rings over a calm blue ground, in the sizes each window needs.
QPixmap background(const QSize &size);   // main window client area
QPixmap splash(const QSize &size);       // splash window
QPixmap emblem(const QSize &size);       // top of the side panel, login window
QImage icon(int side);                   // the program's icon: a rounded square, transparent corners

} // namespace evl::pictures
