#pragma once
#include <QByteArray>
#include <QString>

// Windows-1254, the code page of the office's files and of the stored
// passwords. Conversions go through iconv.
namespace evl::cp1254 {

// ok is false when a character has no Windows-1254 byte.
QByteArray encode(const QString &s, bool *ok = nullptr);
// ok is false when a byte has no character in Windows-1254.
QString decode(const QByteArray &b, bool *ok = nullptr);

} // namespace evl::cp1254
