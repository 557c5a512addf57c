#include "Passwords.h"
#include "Cp1254.h"

namespace evl {

namespace {
// Shifts every byte; false when one leaves the byte range or lands on a
// byte Windows-1254 leaves undefined.
bool shift(const QString &in, int sign, QString *out)
{
    bool ok = true;
    QByteArray b = cp1254::encode(in.left(10), &ok);
    if (!ok)
        return false;
    for (int i = 0; i < b.size(); ++i) {
        const int v = int(uchar(b[i])) + sign * (i + 1 + 5);
        if (v < 1 || v > 255)
            return false;
        b[i] = char(v);
    }
    *out = cp1254::decode(b, &ok);
    return ok;
}
} // namespace

QString SIFRELE(const QString &TUR, const QString &BLG)
{
    QString out;
    if (TUR == u"1")
        shift(BLG, +1, &out);
    else if (TUR == u"2")
        shift(BLG, -1, &out);
    return out;
}

QString passwordProblem(const QString &password)
{
    if (password.size() > 5)
        return QString::fromUtf8(kPasswordTooLong);
    QString out;
    if (!shift(password, +1, &out))
        return QString::fromUtf8(kPasswordBadChar);
    return {};
}

} // namespace evl
