/*
 * Turns database values and codes into the texts printed on forms: dates and nulls become display
 * text, names and register numbers are joined, Turkish suffixes are appended, the officer is
 * chosen and digit strings are spelled out as words. Each function is a pure text transform with
 * no shared state.
 */
#include "FillRules.h"
#include "Dataset.h"
#include "Turkish.h"
#include <QDate>

namespace evl::doc::rules {

QString columnText(const QVariant &v)
{
    // Null and invalid values both print as nothing; a date-time keeps only its date.
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return tr::date(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return tr::date(v.toDateTime().date());
    return v.toString();
}

QString personName(const QString &given, const QString &surname)
{
    return given + u' ' + surname;
}

QString registerEntry(const QString &volume, const QString &household, const QString &entry,
                      const QString &separator)
{
    return volume + separator + household + separator + entry;
}

QString provinceHead(const QString &provinceName)
{
    return provinceName + QStringLiteral(" İLİ");
}

QString dative(const QString &addressee)
{
    return addressee + QStringLiteral("'NE");
}

QString healthCentreDative(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QChar last = name.back();
    if (last == u'I')
        return name + QStringLiteral("NA");
    if (last == u'İ')
        return name + QStringLiteral("NE");
    return name;
}

Officer marriageOfficer(const QString &memad, const QString &memsoyad, const QString &memgor,
                        const QString &tanimAdi, const QString &tanimSoy, const QString &tanimGor)
{
    // Only the given name decides: when it is set, surname and title come from the notification
    // row even if they are empty.
    if (!memad.isEmpty())
        return {personName(memad, memsoyad), memgor};
    return {personName(tanimAdi, tanimSoy), tanimGor};
}

Officer marriageOfficer(const Dataset &m, const Dataset &t)
{
    return marriageOfficer(m.text("MEMAD"), m.text("MEMSOYAD"), m.text("MEMGOR"), t.text("ADI"), t.text("SOY"),
                           t.text("GOR"));
}

QString yesNo(const QString &code)
{
    if (code == u"E")
        return QStringLiteral("Evet");
    if (code == u"H")
        return QStringLiteral("Hayır");
    return {};
}

QString boxMark(bool chosen)
{
    return chosen ? QStringLiteral("X") : QString();
}

int ageYears(const QString &ageText)
{
    bool ok = false;
    // Only the first two characters count: "25 yaş" gives 25, "7" gives 7, "abc" gives 0.
    const int n = ageText.left(2).trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString SAYIYAZ(const QString &digits)
{
    static const char *ones[] = {"", "Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
    static const char *tens[] = {"", "On", "Yirmi", "Otuz", "Kırk", "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
    static const char *hundreds[] = {"",        "Yüz",      "İkiyüz",    "Üçyüz",    "Dörtyüz",
                                     "Beşyüz",  "Altıyüz",  "Yediyüz",   "Sekizyüz", "Dokuzyüz"};
    const int L = int(digits.size());
    if (L < 1 || L > 12)
        return {};
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return {};
    // Right-aligned into twelve positions: billions at 1-3, millions at 4-6, thousands at 7-9,
    // units at 10-12. Tracing "2023": the thousands part gives "İki" + "Bin", then the units "023"
    // give "Yirmi" + "Üç", so the result is "İkiBinYirmiÜç". A lone "0" gives an empty text.
    const QString s = digits.rightJustified(12, u' ');
    // Position 1..12; a padding blank reads as 0.
    auto d = [&](int pos) { const QChar c = s.at(pos - 1); return c == u' ' ? 0 : c.digitValue(); };
    auto w = [](const char *const *table, int i) { return QString::fromUtf8(table[i]); };
    QString out;
    auto triple = [&](int p) { out += w(hundreds, d(p)) + w(tens, d(p + 1)) + w(ones, d(p + 2)); };
    if (L > 9) {
        triple(1);
        out += QStringLiteral("Milyar");
    }
    if (L > 6) {
        triple(4);
        // Milyon and Bin are written only when their group is not all zeros, so "1000000" gives
        // "BirMilyon" with no "Bin".
        if (s.mid(3, 3) != u"000")
            out += QStringLiteral("Milyon");
    }
    if (L > 3) {
        out += w(hundreds, d(7)) + w(tens, d(8));
        // A four-digit number starting with 1 says Bin, not BirBin.
        if (!(s.at(7) == u' ' && s.at(8) == u'1'))
            out += w(ones, d(9));
        if (s.mid(6, 3) != u"000")
            out += QStringLiteral("Bin");
    }
    triple(10);
    return out;
}

} // namespace evl::doc::rules
