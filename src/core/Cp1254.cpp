/*
 * Converts between QString and Windows-1254 bytes with iconv, passing through UTF-8 on the QString
 * side.
 */
#include "Cp1254.h"
#include <iconv.h>
#include <cerrno>

namespace evl::cp1254 {

namespace {
QByteArray convert(const char *to, const char *from, const QByteArray &in, bool *ok)
{
    // ok starts true. A converter that cannot be opened gives false and an empty array.
    if (ok) *ok = true;
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        if (ok) *ok = false;
        return {};
    }
    QByteArray out;
    // The buffer is sized at four bytes per input byte plus some slack, and the unused tail is cut
    // off after the loop.
    out.resize(in.size() * 4 + 16);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1)) {
            // An invalid or incomplete sequence drops one input byte, sets ok to false and carries
            // on, so the result keeps the convertible rest. Any other error stops the loop.
            if (errno == EILSEQ || errno == EINVAL) {
                if (ok) *ok = false;
                ++src; // skip what cannot be converted
                --srcLeft;
                continue;
            }
            break;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - int(dstLeft));
    return out;
}
} // namespace

QByteArray encode(const QString &s, bool *ok)
{
    return convert("WINDOWS-1254", "UTF-8", s.toUtf8(), ok);
}

QString decode(const QByteArray &b, bool *ok)
{
    return QString::fromUtf8(convert("UTF-8", "WINDOWS-1254", b, ok));
}

} // namespace evl::cp1254
