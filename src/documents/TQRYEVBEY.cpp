#include "TQRYEVBEY.h"
#include "AgeText.h"
#include "DataModule.h"
#include "Database.h"
#include "FillRules.h"
#include <QSqlQuery>

namespace evl::doc {

namespace {
const QString TNR = QStringLiteral("Times New Roman");
const QString AR = QStringLiteral("Arial");
constexpr auto Centre = Qt::AlignHCenter;
constexpr auto Left = Qt::AlignLeft;

// Columns of the identity table (mm from the printable area's left edge).
constexpr double X0 = 2.5;      // outer frame
constexpr double X1 = 11.5;     // right edge of the side-caption column
constexpr double XC = 62.5;     // captions | bride
constexpr double XB = 121.8;    // bride | groom
constexpr double X2 = 184.8;    // outer frame
constexpr double CaptionLeft = 13.2, CaptionWidth = 47.6;
constexpr double BrideLeft = 64.6, GroomLeft = 123.5, ValueWidth = 57.3, RowHeight = 3.7;
constexpr double GroomShift = GroomLeft - BrideLeft;

constexpr double RowTops[] = {49.5, 55.3, 61.7, 68.5, 75.2, 81.8, 88.4, 94.6,
                              101.1, 108.1, 114.3, 121.3, 127.8, 134.4, 140.6};

// Horizontal rulings of the page, top to bottom.
constexpr double YTable = 35.3, YHeads = 40.5, YIdentity = 47.8, YIdentityEnd = 145.9, YCitizenship = 153.2,
                 YQuestionsEnd = 160.5, YConsentEnd = 198.9, YCourtEnd = 204.8, YPetitionEnd = 239.6,
                 YCertificateEnd = 270.6;

QString P(QChar p, const char *rest) { return QString(p) + QLatin1String(rest); }
} // namespace

TQRYEVBEY::TQRYEVBEY() : Document(QStringLiteral("TQRYEVBEY"))
{
    marginsMm = QMarginsF(10, 5, 10, 10);
    title = QStringLiteral("Evlenme Beyannamesi");
    previewWhenDialogCancelled = true;
    layoutHead();
    layoutIdentityRows();
    layoutQuestions();
    layoutConsent();
    layoutPetition();
    layoutCertificate();
}

QString TQRYEVBEY::identityQuery(QChar p)
{
    return QStringLiteral("SELECT %1TCKNO,%1NCSN,%1CILT,%1SIRA,%1BSN FROM EVLENME\nWHERE KAYNO=:KN").arg(p);
}

void TQRYEVBEY::layoutHead()
{
    // The title lines are wider than their boxes at 16 pt: one line each,
    // centred on the box.
    label({}, 13.2, 7.3, 73.9, 8.2, QStringLiteral("EVLENME BEYANNAMESİ"), TNR, 16, true, Centre).wordWrap = false;
    label({}, 13.2, 15.2, 73.9, 8.2, QStringLiteral("ve EVLENME İZİN BELGESİ"), TNR, 16, true, Centre).wordWrap =
        false;
    field(QStringLiteral("QRLabel110"), 13.2, 24.9, 73.0, 6.4, TNR, 10, true).autoSize = true;

    // The captions sit in the middle of the photo frames and show where no
    // photo covers them.
    label({}, 131.0, 15.5, 26.0, 3.8, QStringLiteral("KADIN"), TNR, 9, false, Centre);
    label({}, 158.3, 15.5, 26.0, 3.8, QStringLiteral("ERKEK"), TNR, 9, false, Centre);
    image(QStringLiteral("KRESIM"), 131.0, 0.9, 26.0, 32.6, true).frame = Frame::all();
    image(QStringLiteral("ERESIM"), 158.3, 0.9, 26.0, 32.6, true).frame = Frame::all();
}

void TQRYEVBEY::layoutIdentityRows()
{
    // Frame and rulings of the identity table and the two questions.
    shape(ShapeKind::Rectangle, X0, YTable, X2 - X0, YCertificateEnd - YTable, 1);
    shape(ShapeKind::VLine, X1, YHeads, 0, YIdentityEnd - YHeads);
    shape(ShapeKind::VLine, XC, YTable, 0, YCitizenship - YTable);
    shape(ShapeKind::VLine, XB, YTable, 0, YQuestionsEnd - YTable);
    shape(ShapeKind::HLine, X0, YHeads, X2 - X0, 0);
    shape(ShapeKind::HLine, X0, YIdentity, X2 - X0, 0, 1, true);
    for (size_t i = 1; i < std::size(RowTops); ++i)
        shape(ShapeKind::HLine, X1, RowTops[i] - 1.3, X2 - X1, 0, 1, true);
    shape(ShapeKind::HLine, X0, YIdentityEnd, X2 - X0, 0);

    label({}, X0, YHeads, X1 - X0, YIdentityEnd - YHeads, QStringLiteral("NÜFUS CÜZDANI BİLGİLERİ"), TNR, 8, true,
          Qt::AlignCenter)
        .rotation = 90;

    label({}, CaptionLeft, 36.0, CaptionWidth, 4.4, QStringLiteral("GEREKLİ BİLGİLER"), TNR, 9, true, Centre);
    label({}, BrideLeft, 36.0, ValueWidth, 4.4, QStringLiteral("KADININ"), TNR, 9, true, Centre);
    label({}, GroomLeft, 36.0, ValueWidth, 4.4, QStringLiteral("ERKEĞİN"), TNR, 9, true, Centre);

    label({}, CaptionLeft, 40.9, CaptionWidth, 3.4, QStringLiteral("Türkiye Cumhuriyeti Kimlik No/"), TNR, 8, true);
    label({}, CaptionLeft, 44.1, CaptionWidth, 3.4, QStringLiteral("Yabancı Kimlik No"), TNR, 8, true);

    const char *captions[] = {"Uyruğu", "Soyadı", "Adı", "Baba Adı", "Ana Adı", "Doğum Yeri", "Doğum Tarihi",
                              "Medeni Hali", "Dini", "İl-İlçe", "Mahalle / Köy",
                              "Cilt No-Aile Sıra No-Birey Sıra No", "Seri ve No", "Düzenleyen Makam",
                              "Veriliş Tarihi - Kayıt No"};
    for (size_t i = 0; i < std::size(captions); ++i)
        label({}, CaptionLeft, RowTops[i], CaptionWidth, RowHeight, QString::fromUtf8(captions[i]),
              i == 8 ? AR : TNR, 8, true);

    // Identity number boxes
    boxes(QStringLiteral("KTCKNO"), 65.2, 42.0, 4.2, 4.2, 11, 110.0, TNR, 8, true);
    boxes(QStringLiteral("ETCKNO"), 123.3, 41.9, 4.2, 4.2, 11, 168.2, TNR, 8, true);

    // One value per row and person; the groom's column repeats the bride's.
    for (QChar p : {u'K', u'E'}) {
        const double dx = p == u'K' ? 0 : GroomShift;
        auto value = [&](const char *name, int row, double left, double width, bool bold = true) {
            field(P(p, name), left + dx, RowTops[row], width, RowHeight, TNR, 8, bold);
        };
        value("UY", 0, BrideLeft, ValueWidth);
        value("SOYADI", 1, BrideLeft, ValueWidth);
        value("ADI", 2, BrideLeft, ValueWidth);
        value("BABA", 3, BrideLeft, ValueWidth);
        value("ANA", 4, BrideLeft, ValueWidth);
        value("DYER", 5, BrideLeft, ValueWidth);
        value("DYIL", 6, BrideLeft, ValueWidth);
        value("MHALI", 7, BrideLeft, ValueWidth);
        value("DIN", 8, BrideLeft, ValueWidth);
        value("NKIL", 9, BrideLeft, 27.5);
        value("NKILCE", 9, BrideLeft + 28.5, 28.8);
        value("MAHKOY", 10, BrideLeft, ValueWidth);
        field(P(p, "NCVYER"), 64.6 + dx, 134.5, 38.8, 3.7, TNR, 8);
        field(P(p, "NDN"), 103.8 + dx, 134.5, 18.5, 3.7, TNR, 8);
        field(P(p, "VTAR"), 64.6 + dx, 140.6, 24.6, 3.8, TNR, 8, true);
        field(P(p, "NKNO"), 90.1 + dx, 140.6, 24.6, 3.8, TNR, 8, true);
    }
    // Register numbers: volume, household and entry, 4.0 mm apart.
    boxes(QStringLiteral("KCILT"), 64.6, 121.0, 3.3, 4.2, 4, 64.6 + 3 * 4.0, TNR, 8, true);
    boxes(QStringLiteral("KASIRA"), 81.4, 121.0, 3.3, 4.2, 5, 81.4 + 4 * 4.0, TNR, 8, true);
    boxes(QStringLiteral("KBSN"), 102.3, 121.0, 3.3, 4.2, 4, 102.3 + 3 * 4.0, TNR, 8, true);
    boxes(QStringLiteral("ECILT"), 123.9, 121.0, 3.3, 4.2, 4, 123.9 + 3 * 4.0, TNR, 8, true);
    boxes(QStringLiteral("EASIRA"), 140.7, 121.0, 3.3, 4.2, 5, 140.7 + 4 * 4.0, TNR, 8, true);
    boxes(QStringLiteral("EBSN"), 162.1, 121.0, 3.3, 4.2, 4, 162.1 + 3 * 4.0, TNR, 8, true);
    // Identity card serial
    boxes(QStringLiteral("KNCSN"), 68.1, 127.7, 3.7, 4.2, 9, 104.1, TNR, 8, true);
    boxes(QStringLiteral("ENCSN"), 127.7, 127.7, 3.7, 4.2, 9, 163.6, TNR, 8, true);
}

void TQRYEVBEY::layoutQuestions()
{
    shape(ShapeKind::HLine, X0, YCitizenship, X2 - X0, 0, 1, true);
    label({}, CaptionLeft, 146.6, CaptionWidth, 6.4,
          QStringLiteral("Başka bir devlet vatandaşlığına sahip olup olmadığı"), TNR, 8, true);
    label({}, CaptionLeft, 153.7, 108.0, 6.4,
          QStringLiteral("Evlenme İzin Belgesi istenip istenmediği(Altı ay içinde başka bir yerde evlenmek "
                         "isteyenler için)"),
          AR, 7, true);

    auto box = [&](const char *name, double left, double top, const char *caption) {
        Element &e = field(QString::fromLatin1(name), left, top, 6.8, 4.2, TNR, 10, true, Centre);
        e.frame = Frame::all();
        label({}, left + 7.6, top + 0.4, 14.0, 3.6, QString::fromUtf8(caption), TNR, 8, true);
    };
    box("QRLabel8", 64.6, 147.4, "Evet");
    box("QRLabel10", 90.4, 147.4, "Hayır");
    box("QRLabel31", 123.5, 147.5, "Evet");
    box("QRLabel35", 149.5, 147.5, "Hayır");
    box("IZBEL1", 123.5, 154.6, "Evet");
    box("IZBEL2", 149.5, 154.6, "Hayır");
}

void TQRYEVBEY::layoutConsent()
{
    shape(ShapeKind::HLine, X0, YQuestionsEnd, X2 - X0, 0);
    shape(ShapeKind::VLine, X1, YQuestionsEnd, 0, YConsentEnd - YQuestionsEnd);
    label({}, X0, YQuestionsEnd, X1 - X0, YConsentEnd - YQuestionsEnd, QStringLiteral("YASAL TEMSİLCİNİN İZNİ"),
          TNR, 7, true, Qt::AlignCenter)
        .rotation = 90;

    // One block per person: side caption, three names with a signature
    // line each.
    struct Block { QChar p; double side, left, width, sign; const char *who; };
    const Block blocks[] = {{u'K', X1, 19.4, 43.0, 63.5, "KADININ"}, {u'E', 95.0, 100.8, 43.9, 146.0, "ERKEĞİN"}};
    shape(ShapeKind::VLine, 95.0, YQuestionsEnd, 0, YConsentEnd - YQuestionsEnd);
    for (const Block &b : blocks) {
        shape(ShapeKind::VLine, b.side + 5.5, YQuestionsEnd, 0, YConsentEnd - YQuestionsEnd, 1, true);
        label({}, b.side, YQuestionsEnd, 5.5, YConsentEnd - YQuestionsEnd, QString::fromUtf8(b.who), TNR, 7, true,
              Qt::AlignCenter)
            .rotation = 90;
        const double blockRight = b.p == u'K' ? 95.0 : X2;
        label({}, b.side + 5.5, 161.0, blockRight - b.side - 5.5, 3.5, QStringLiteral("Evlenmesine İzin Veriyorum"),
              TNR, 8, true, Centre);
        const struct { const char *name, *caption; double top, height; } rows[] = {
            {"IANA", "Anne Adı Soyadı", 168.5, 6.0},
            {"IBABA", "Baba Adı Soyadı", 179.7, 6.0},
            {"IVASI", "Vasi Adı Soyadı", 190.7, 7.3}};
        for (const auto &r : rows) {
            label({}, b.left, r.top - 3.6, b.width, 3.4, QString::fromUtf8(r.caption), TNR, 7, true);
            const double left = b.p == u'K' && r.top > 190 ? 19.2 : b.left;
            field(P(b.p, r.name), left, r.top, b.width, r.height, TNR, 8, true);
            label({}, b.sign, r.top + 1.0, 10.0, 3.4, QStringLiteral("İmzası"), TNR, 7, true);
            shape(ShapeKind::HLine, b.sign + 10.5, r.top + 3.8, blockRight - b.sign - 12.0, 0, 1, true);
        }
    }
}

void TQRYEVBEY::layoutPetition()
{
    shape(ShapeKind::HLine, X0, YConsentEnd, X2 - X0, 0);
    // Court permission, across the whole width
    label({}, 4.0, 199.8, 25.5, 4.2, QStringLiteral("Mahkeme Adı:"), TNR, 9, true);
    field(QStringLiteral("MAHKEME"), 29.8, 199.8, 56.9, 4.2, TNR, 8, true);
    label({}, 94.0, 200.0, 52.0, 4.2, QStringLiteral("Evlenme izninin Tarih ve Sayısı:"), TNR, 9, true);
    field(QStringLiteral("TARSAY"), 146.3, 200.0, 32.3, 3.7, TNR, 8, true);
    shape(ShapeKind::HLine, X0, YCourtEnd, X2 - X0, 0);

    shape(ShapeKind::VLine, X1, YCourtEnd, 0, YCertificateEnd - YCourtEnd);
    label({}, X0, YCourtEnd, X1 - X0, YPetitionEnd - YCourtEnd, QStringLiteral("DİLEKÇE"), TNR, 8, true,
          Qt::AlignCenter)
        .rotation = 90;
    label({}, 13.2, 205.4, 91.2, 3.4,
          QStringLiteral("Evlenmeye karar verdiğimizden hakkımızda gerekli işlemin yapılmasını arz ederiz."), AR, 6,
          true);
    field(QStringLiteral("DUZTAR"), 104.7, 205.3, 12.3, 3.5, TNR, 7);
    label({}, 13.2, 210.0, 49.2, 3.6, QStringLiteral("Kadın İmza"), TNR, 8, true, Centre);
    label({}, 63.9, 210.0, 49.2, 3.6, QStringLiteral("Erkek İmza"), TNR, 8, true, Centre);
    label({}, 13.2, 217.9, 49.2, 3.6, QStringLiteral("Adres"), TNR, 8, true);
    label({}, 63.9, 217.9, 49.2, 3.6, QStringLiteral("Adres"), TNR, 8, true);
    shape(ShapeKind::VLine, 63.4, 209.5, 0, YPetitionEnd - 209.5, 1, true);
    shape(ShapeKind::HLine, X1, 217.3, 117.2 - X1, 0, 1, true);
    field(QStringLiteral("KADRES"), 13.0, 221.8, 49.2, 15.4, TNR, 8);
    field(QStringLiteral("EADRES"), 63.9, 221.8, 49.2, 15.4, TNR, 8);

    // Approval of photos and signatures
    shape(ShapeKind::VLine, 117.2, YCourtEnd, 0, YPetitionEnd - YCourtEnd);
    label({}, 117.5, 205.6, 66.1, 6.6,
          QStringLiteral("Fotoğraf ve imzalar kendilerine aittir. Onaylayanın; Adı,Soyadı, Ünvanı, Tarihi"), AR, 7,
          true, Centre);
    field(QStringLiteral("TADSOY"), 117.5, 213.0, 66.1, 4.2, TNR, 9, false, Centre);
    field(QStringLiteral("TUNV"), 117.5, 217.4, 66.1, 4.2, TNR, 9, false, Centre);
    label({}, 117.5, 229.0, 66.1, 3.6, QStringLiteral("İmzası"), AR, 7, true, Centre);
    shape(ShapeKind::HLine, X0, YPetitionEnd, X2 - X0, 0);
}

void TQRYEVBEY::layoutCertificate()
{
    label({}, X0, YPetitionEnd, X1 - X0, YCertificateEnd - YPetitionEnd, QStringLiteral("BELGE"), TNR, 8, true,
          Qt::AlignCenter)
        .rotation = 90;
    label({}, 13.2, 240.4, 100.0, 4.6, QStringLiteral("EVLENME İZİN BELGESİ"), TNR, 10, true, Centre);
    label({}, 118.2, 240.6, 64.8, 3.6, QStringLiteral("Evlenme Memurunun Adı, Soyadı"), AR, 7, true, Centre);
    field(QStringLiteral("DADSOY"), 118.2, 244.7, 64.8, 4.4, TNR, 9, false, Centre);
    label({}, 13.2, 245.4, 102.0, 10.8,
          QStringLiteral("Yukarıda fotoğrafları ve kimlikleri yazılı bulunan taraflar bu belgenin düzenleme "
                         "tarihinden itibaren altı ay içerisinde yetkili merciler huzurunda evlenebileceklerdir."),
          TNR, 8);
    label({}, 13.2, 257.3, 43.0, 3.8, QStringLiteral("Düzenleyen Evlendirme Memurluğu:"), TNR, 7, true);
    field(QStringLiteral("EVMEMUR"), 56.4, 257.3, 60.0, 4.6, TNR, 8).autoSize = true;
    label({}, 13.2, 261.1, 43.0, 3.8, QStringLiteral("Düzenleme Tarihi"), TNR, 7, true);
    field(QStringLiteral("DTAR"), 56.7, 261.1, 64.2, 4.4, TNR, 9);
    label({}, 13.2, 265.5, 43.0, 3.8, QStringLiteral("Düzenleyen Memur"), TNR, 7, true);
    field(QStringLiteral("DUZ"), 56.7, 265.5, 64.6, 4.4, TNR, 9);
    label({}, 135.0, 258.0, 40.0, 3.6, QStringLiteral("İmzası"), AR, 7, true, Centre);
    shape(ShapeKind::HLine, 135.0, 267.0, 40.0, 0, 1, true);

    // Footer line, shown only for an institution of kind "K".
    label(QStringLiteral("FOOTTARIH"), 4.6, 271.6, 7.1, 4.6, QStringLiteral("Tarih"), TNR, 8).visible = false;
    field(QStringLiteral("QRLabel37"), 11.9, 271.6, 20.7, 4.6, TNR, 9).visible = false;
    label(QStringLiteral("FOOTMEMUR"), 35.3, 271.6, 24.0, 4.6, QStringLiteral("Düzenleyen Memur"), TNR, 8).visible =
        false;
    field(QStringLiteral("QRLabel22"), 59.8, 271.6, 76.9, 4.6, TNR, 9).visible = false;
}

// ---------------------------------------------------------------- fill step

void TQRYEVBEY::fillIdentityBoxes(const FillContext &ctx, QChar p)
{
    QSqlQuery q(ctx.dm.database().db());
    q.setForwardOnly(true);
    if (!q.prepare(identityQuery(p)))
        return;
    q.bindValue(QStringLiteral(":KN"), ctx.dm.IBEVLENME.value(QStringLiteral("KAYNO")));
    if (!q.exec() || !q.next())
        return;
    auto col = [&](const char *c) { return rules::columnText(q.value(P(p, c))); };
    set(P(p, "TCKNO"), col("TCKNO").left(11));
    set(P(p, "NCSN"), col("NCSN").left(9));
    set(P(p, "CILT"), col("CILT").left(4));
    set(P(p, "ASIRA"), col("SIRA").left(5));
    set(P(p, "BSN"), col("BSN").left(4));
}

void TQRYEVBEY::fillPersonRows(const FillContext &ctx, QChar p)
{
    const Dataset &e = ctx.dm.IBEVLENME;
    auto t = [&](const char *c) { return e.text(P(p, c)); };
    set(P(p, "SOYADI"), t("SOYADI"));
    set(P(p, "ADI"), t("ADI"));
    set(P(p, "BABA"), t("BABA"));
    set(P(p, "ANA"), t("ANA"));
    set(P(p, "DYER"), t("DYER"));
    set(P(p, "DYIL"), t("DTAR"));
    set(P(p, "MHALI"), t("MHAL"));
    set(P(p, "UY"), t("UYRUK"));
    set(P(p, "DIN"), t("DIN"));
    set(P(p, "NKIL"), t("IL"));
    set(P(p, "NKILCE"), t("ILCE"));
    set(P(p, "MAHKOY"), t("NMAH"));
    set(P(p, "NCVYER"), t("NCVYER"));
    set(P(p, "NDN"), t("VERNED"));
    set(P(p, "NKNO"), t("NKNO"));
    set(P(p, "VTAR"), t("VTAR"));
}

void TQRYEVBEY::fillConsent(const FillContext &ctx, QChar p)
{
    const Dataset &e = ctx.dm.IBEVLENME;
    const Dataset &b = ctx.dm.IBBEYAN;
    const QString mother = rules::personName(e.text(P(p, "ANA")), b.text(P(p, "ANASOYAD")));
    const QString father = rules::personName(e.text(P(p, "BABA")), b.text(P(p, "BABASOYAD")));
    const QString guardian = b.text(P(p, "VASI"));
    if (b.text(P(p, "EVIZ")) == u"E") {
        set(P(p, "IANA"), mother);
        set(P(p, "IBABA"), father);
        set(P(p, "IVASI"), guardian);
    }
    // The entry screen's age text; without a screen, the same text made
    // from the birth date.
    QString age = p == u'K' ? ctx.brideAgeText : ctx.groomAgeText;
    if (age.isEmpty()) {
        const QDate birth = e.value(P(p, "DTAR")).toDate();
        if (birth.isValid())
            age = p == u'K' ? brideAgeText(birth, ctx.now) : groomAgeText(birth, ctx.now);
    }
    if (rules::ageYears(age) == 17) {
        if (e.text(P(p, "ASAG")) == u"S")
            set(P(p, "IANA"), mother);
        if (e.text(P(p, "BSAG")) == u"S")
            set(P(p, "IBABA"), father);
        else
            set(P(p, "IVASI"), guardian);
    }
}

namespace {
// Name of a district or province by its code, read by key.
QString nameByCode(Database &db, const char *sql, const QVariant &code)
{
    if (code.toString().isEmpty())
        return {};
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(sql));
    q.bindValue(QStringLiteral(":K"), code);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return {};
}
} // namespace

void TQRYEVBEY::fillStep(const FillContext &ctx)
{
    TFRMDM1 &dm = ctx.dm;
    const Dataset &e = dm.IBEVLENME, &b = dm.IBBEYAN, &ik = dm.IBIKAMET, &m = dm.IBMERNIS, &t = dm.QRTANIM;

    // 1. Head
    set(QStringLiteral("QRLabel110"), t.text("KURUM") + u' ' + t.text("BIRIM"));
    setImage(QStringLiteral("KRESIM"), e.value(QStringLiteral("KRESIM")).toByteArray());
    setImage(QStringLiteral("ERESIM"), e.value(QStringLiteral("ERESIM")).toByteArray());

    // 2.-3. Bride's boxes and rows
    fillIdentityBoxes(ctx, u'K');
    fillPersonRows(ctx, u'K');

    // 4. Permission certificate
    if (b.text("IZIN") == u"E") {
        set(QStringLiteral("IZBEL1"), rules::boxMark(true));
        set(QStringLiteral("DTAR"), e.text("KAYTAR"));
        set(QStringLiteral("EVMEMUR"), t.text("BIRIM") + QStringLiteral(" EVLENDİRME MEMURLUĞU"));
        set(QStringLiteral("DUZ"), rules::personName(m.text("DUZAD"), m.text("DUZSOYAD")));
    } else {
        set(QStringLiteral("IZBEL2"), rules::boxMark(true));
    }

    // 5. Other citizenship: a Turkish citizen says no.
    const bool brideTurkish = e.text("KUYKD") == u"9980";
    set(QStringLiteral("QRLabel10"), rules::boxMark(brideTurkish));
    set(QStringLiteral("QRLabel8"), rules::boxMark(!brideTurkish));
    const bool groomTurkish = e.text("EUYKD") == u"9980";
    set(QStringLiteral("QRLabel35"), rules::boxMark(groomTurkish));
    set(QStringLiteral("QRLabel31"), rules::boxMark(!groomTurkish));

    // 6. Consent of the legal representatives
    fillConsent(ctx, u'K');
    fillConsent(ctx, u'E');

    // 7. Groom's boxes and rows
    fillIdentityBoxes(ctx, u'E');
    fillPersonRows(ctx, u'E');

    // 8. Court permission
    set(QStringLiteral("MAHKEME"), b.text("MAHKEME"));
    set(QStringLiteral("TARSAY"), b.text("TARSAY"));

    // 9. Addresses
    if (t.text("TUR") == u"K") {
        set(QStringLiteral("KADRES"), ik.text("KADRES"));
        set(QStringLiteral("EADRES"), ik.text("EADRES"));
        for (const char *n : {"FOOTTARIH", "QRLabel37", "FOOTMEMUR", "QRLabel22"})
            setVisible(QString::fromLatin1(n), true);
        set(QStringLiteral("QRLabel37"), e.text("KAYTAR"));
        set(QStringLiteral("QRLabel22"), rules::personName(m.text("DUZAD"), m.text("DUZSOYAD")));
    } else {
        Database &db = dm.database();
        const char *districtSql = "SELECT ILCE FROM ILCE WHERE ILCEKOD=:K";
        const char *provinceSql = "SELECT ILADI FROM IL WHERE ILKOD=:K";
        const QString six(6, u' ');
        QString k = ik.text("KMAH") + u' ' + ik.text("KCAD") + QStringLiteral(" No:") + ik.text("KKAPI2");
        if (!ik.text("KKAPI2").isEmpty())
            k += QStringLiteral(" İç Kapı No:") + ik.text("KKAPI1");
        k += six + nameByCode(db, districtSql, ik.value("KILCEKD")) + u'/' +
             nameByCode(db, provinceSql, ik.value("KILKD"));
        QString g = ik.text("EMAH") + u' ' + ik.text("ECAD") + QStringLiteral(" No:") + ik.text("EKAPI2");
        if (!ik.text("EKAPI2").isEmpty())
            g += QStringLiteral(" İç Kapı No") + ik.text("EKAPI1");
        g += six + nameByCode(db, districtSql, ik.value("EILCEKD")) + u'/' +
             nameByCode(db, provinceSql, ik.value("EILKD"));
        set(QStringLiteral("KADRES"), k);
        set(QStringLiteral("EADRES"), g);
    }

    // 10.-12. Petition date, approver, marriage officer
    set(QStringLiteral("DUZTAR"), e.text("KAYTAR"));
    set(QStringLiteral("TADSOY"), rules::personName(m.text("ONAD"), m.text("ONSOYAD")));
    set(QStringLiteral("TUNV"), m.text("ONUNV"));
    set(QStringLiteral("DADSOY"), rules::personName(m.text("MEMAD"), m.text("MEMSOYAD")));
}

} // namespace evl::doc
