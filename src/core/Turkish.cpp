/*
 * Case mapping, prefix matching, search keys and date and time text by Turkish rules. upper and
 * lower handle the dotted and dotless i pairs themselves and leave every other character to QChar;
 * startsWith and searchKey build on upper.
 */
#include "Turkish.h"
#include <QLocale>
#include <QRegularExpression>

namespace evl::tr {

QString upper(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == u'i')
            r += QChar(0x0130); // İ
        else if (c == QChar(0x0131)) // ı
            r += u'I';
        else
            r += c.toUpper();
    }
    return r;
}

QString lower(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == QChar(0x0130))
            r += u'i';
        else if (c == u'I')
            r += QChar(0x0131);
        else
            r += c.toLower();
    }
    return r;
}

bool startsWith(const QString &text, const QString &prefix)
{
    if (prefix.size() > text.size())
        return false;
    return upper(text.left(prefix.size())) == upper(prefix);
}

QString searchKey(const QString &s)
{
    QString r = upper(s);
    r.replace(QChar(0x0130), u'I');
    return r;
}

QString date(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate parseDate(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})\\s*$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return {};
    // The regex checks only the shape; QDate itself gives a null date for a day or month that
    // cannot exist, such as 31.02.2026.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString time(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

void installLocale()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

} // namespace evl::tr
