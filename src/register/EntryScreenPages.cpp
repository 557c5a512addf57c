/*
 * Builds the marriage entry screen TFRMEVLENME: seven tabs, a photo and print column, and a bottom
 * bar. Each control is bound through m_binder to a column of one of the data module's datasets,
 * together with its caption. The groom and bride pages come from one builder, which prefixes
 * column names with "E" or "K" and picks each person's own district lists. Controls meant only for
 * the full or only for the reduced layout are collected in m_fullOnly and m_reducedOnly. Buttons
 * and actions call the screen's own members, such as save, leave, print and queryIdentity. The
 * person numbers 1 and 2 passed to queryIdentity, pickBirthPlace and the photo helpers mean groom
 * and bride.
 */
#include "TFRMEVLENME.h"
#include "AppCore.h"
#include "FieldBinder.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "NviReply.h"
#include "TFRMAJANDA.h"
#include "TFRMILSEC.h"
#include "TFRMNONAY.h"
#include <QAction>
#include <functional>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The screen's pages, its photo column and its bottom bar: which control
// edits which column, under which caption.

namespace evl {

namespace {
// Captions are UTF-8 literals, so they go through fromUtf8 to keep the Turkish letters.
QString S(const char *s) { return QString::fromUtf8(s); }

// Default caption width in pixels; pages with longer captions pass 200, 220 or 230.
constexpr int kLabelWidth = 175;

// One caption and its controls on one line.
QWidget *row(const QString &caption, const QList<QWidget *> &controls, int labelWidth = kLabelWidth)
{
    // The returned widget and its children have no parent until the caller adds them to a layout.
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    auto *l = new QLabel(caption);
    l->setFixedWidth(labelWidth);
    h->addWidget(l);
    // The caption's buddy is the first control, so the label's focus goes there. With no controls
    // the label stands alone.
    if (!controls.isEmpty())
        l->setBuddy(controls.first());
    for (QWidget *c : controls)
        h->addWidget(c, 1);
    return w;
}

QGroupBox *group(const QString &title, const QList<QWidget *> &rows)
{
    // An empty title, as several pages pass, gives a frame without a heading.
    auto *g = new QGroupBox(title);
    auto *v = new QVBoxLayout(g);
    v->setSpacing(3);
    for (QWidget *r : rows)
        v->addWidget(r);
    return g;
}

// Makes controls bound to the columns of one table, captioned.
struct Fields {
    // Every control made through a Fields is bound to ds under the table name, so one Fields
    // stands for one table.
    FieldBinder &fb;
    Dataset &ds;
    QString table;

    QLineEdit *text(const QString &column, const QString &caption, bool readOnly = false) const
    {
        auto *e = new QLineEdit;
        fb.text(e, ds, table, column, caption, readOnly);
        return e;
    }
    QLineEdit *date(const QString &column, const QString &caption) const
    {
        auto *e = new QLineEdit;
        fb.date(e, ds, table, column, caption);
        return e;
    }
    // A code list: shows `shown`, stores `key` (TNM lists by default).
    QComboBox *list(const QString &column, const QString &caption, Dataset &listDs,
                    const QString &key = QStringLiteral("KY"), const QString &shown = QStringLiteral("ACK")) const
    {
        auto *b = new QComboBox;
        // Other lists pass their own pair, for example ILKOD stored and ILADI shown for provinces.
        fb.list(b, ds, table, column, caption, listDs, key, shown);
        return b;
    }
};

// The bride's and the groom's columns side by side, bride first.
void addPersonColumns(QVBoxLayout *v, const std::function<QWidget *(bool bride)> &person)
{
    auto *h = new QHBoxLayout;
    // person(true) is called first, so the bride's group sits on the left.
    h->addWidget(person(true));
    h->addWidget(person(false));
    v->addLayout(h);
    // The stretch keeps the groups at the top of the page.
    v->addStretch();
}
} // namespace

void TFRMEVLENME::build()
{
    m_pages = new QTabWidget(this);
    m_pages->addTab(buildPersonPage(false), S(kGroomPage));
    m_pages->addTab(buildPersonPage(true), S(kBridePage));
    m_pages->addTab(buildDeclarationPage(), S("Beyanname Bilgileri"));
    m_pages->addTab(buildCommonPage(), S("Ortak Bilgiler"));
    m_pages->addTab(buildStatisticsPage(), S("İstatistik Bilgileri"));
    m_pages->addTab(buildOfficerPage(), S("Memur Bilgileri"));
    // The address declaration has its own screen; its page is never offered here.
    m_pages->addTab(new QWidget, S("Adres Beyan Bilgileri"));
    // Index 6 is the seventh tab, added just above; a tab added before it would move the index.
    m_pages->setTabVisible(6, false);

    auto *top = new QHBoxLayout;
    top->addWidget(m_pages, 1);
    // The photo column sits to the right of the tabs, and the bottom bar runs under both.
    top->addWidget(buildPhotoColumn());
    auto *main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addWidget(buildBottomBar());

    // F5 and Esc anywhere on the screen, also as the screen's pop-up menu.
    auto *saveAct = new QAction(S("Kayıt"), this);
    saveAct->setShortcut(QKeySequence(Qt::Key_F5));
    // WindowShortcut makes the keys work from any control of the screen, not only when the
    // action's widget has focus.
    saveAct->setShortcutContext(Qt::WindowShortcut);
    connect(saveAct, &QAction::triggered, this, &TFRMEVLENME::save);
    auto *exitAct = new QAction(S("Çıkış"), this);
    exitAct->setShortcut(QKeySequence(Qt::Key_Escape));
    exitAct->setShortcutContext(Qt::WindowShortcut);
    connect(exitAct, &QAction::triggered, this, &TFRMEVLENME::leave);
    addAction(saveAct);
    addAction(exitAct);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(1180, 720);
}

QWidget *TFRMEVLENME::buildPersonPage(bool bride)
{
    TFRMDM1 &dm = m_core.dm;
    Dataset &E = dm.IBEVLENME, &B = dm.IBBEYAN, &I = dm.IBIKAMET, &M = dm.IBMERNIS;
    // Every person column name starts with this prefix. For example, P + "TCKNO" is ETCKNO for the
    // groom and KTCKNO for the bride.
    const QString P = bride ? QStringLiteral("K") : QStringLiteral("E");
    const QString ev = QStringLiteral("EVLENME"), be = QStringLiteral("BEYAN"), ik = QStringLiteral("IKAMET"),
                  me = QStringLiteral("MERNIS");
    FieldBinder &fb = *m_binder;
    // One Fields per table: EVLENME, BEYAN, IKAMET and MERNIS of the current record.
    const Fields fEv{fb, E, ev}, fBe{fb, B, be}, fIk{fb, I, ik}, fMe{fb, M, me};


    auto *pageW = new QWidget;
    auto *outer = new QVBoxLayout(pageW);

    // Record number and age at the top.
    auto *head = new QHBoxLayout;
    // Only the groom's page shows the record number, and it is read-only.
    if (!bride) {
        auto *kayno = new QLineEdit;
        fb.text(kayno, E, ev, "KAYNO", S("Kayıt No"), true);
        kayno->setMaximumWidth(90);
        head->addWidget(kayno);
    }
    head->addWidget(new QLabel(bride ? S("Kadın Yaşı:") : S("Erkek Yaşı:")));
    QLabel *age = new QLabel;
    age->setObjectName(bride ? QStringLiteral("brideAge") : QStringLiteral("groomAge"));
    QFont bold = age->font();
    bold.setBold(true);
    age->setFont(bold);
    (bride ? m_brideAge : m_groomAge) = age;
    head->addWidget(age);
    head->addStretch();
    auto *nvi = new QPushButton(S("NVI SORGULA"));
    nvi->setAutoDefault(false);
    if (!bride)
        nvi->setToolTip(S("Kimlik Paylaşım Sisteminden Veri Alabilirsiniz"));
    // 2 asks about the bride and 1 about the groom.
    connect(nvi, &QPushButton::clicked, this, [this, bride] { queryIdentity(bride ? 2 : 1); });
    head->addWidget(nvi);
    outer->addLayout(head);

    auto *tck = fEv.text(P + "TCKNO", S(" T.C.K.No/Doğum Tarihi"));
    // A T.C. identity number has eleven digits.
    tck->setMaxLength(11);
    auto *place = fEv.text(P + "DYER", S(" Doğum Yeri"));
    auto *placeCode = fEv.text(P + "DYKOD", S(" Doğum Yeri"));
    // Allows 0 to 32767, the range of a 16-bit signed integer.
    placeCode->setValidator(new QIntValidator(0, 32767, placeCode));
    placeCode->setMaximumWidth(70);
    auto *picker = new QPushButton(QStringLiteral("..."));
    picker->setAutoDefault(false);
    picker->setAccessibleName(S("Doğum Yeri Seç"));
    picker->setMaximumWidth(30);
    connect(picker, &QPushButton::clicked, this, [this, bride] { pickBirthPlace(bride ? 2 : 1); });

    // Rows are in display order, and each control gets its row's caption. The parents' surnames
    // are BEYAN columns and the rest are EVLENME columns. The registry district list is each
    // person's own (QRKILCE or QREILCE), while the province list QRIL is shared.
    QList<QWidget *> idRows{
        row(S(" T.C.K.No/Doğum Tarihi"), {tck, fEv.date(P + "DTAR", S(" T.C.K.No/Doğum Tarihi"))}),
        row(S(" Nüfus C. S.No"), {fEv.text(P + "NCSN", S(" Nüfus C. S.No"))}),
        row(S(" Soyadı / Adı"), {fEv.text(P + "SOYADI", S(" Soyadı / Adı")), fEv.text(P + "ADI", S(" Soyadı / Adı"))}),
        row(S(" Baba Adı - Soyadı"), {fEv.text(P + "BABA", S(" Baba Adı - Soyadı")), fBe.text(P + "BABASOYAD", S(" Baba Adı - Soyadı"))}),
        row(S(" Ana Adı - Soyadı"), {fEv.text(P + "ANA", S(" Ana Adı - Soyadı")), fBe.text(P + "ANASOYAD", S(" Ana Adı - Soyadı"))}),
        row(S(" Doğum Yeri"), {place, placeCode, picker}),
        row(S(" Medeni Hali"), {fEv.list(P + "MHKD", S(" Medeni Hali"), dm.QRMHAL)}),
        row(S(" Dini / Uyruğu"), {fEv.list(P + "DINKD", S(" Dini / Uyruğu"), dm.QRDIN, "DKOD", "DIN"),
                                  fEv.list(P + "UYKD", S(" Dini / Uyruğu"), dm.QRUYRUK, "UYKOD", "UY")}),
        row(S(" Nüfusa Kay. İl"), {fEv.list(P + "ILKD", S(" Nüfusa Kay. İl"), dm.QRIL, "ILKOD", "ILADI")}),
        row(S(" Nüfusa Kay. İlçe"), {fEv.list(P + "ILCEKD", S(" Nüfusa Kay. İlçe"), bride ? dm.QRKILCE : dm.QREILCE, "ILCEKOD", "ILCE")}),
        row(S(" Nüf. K.Mahalle/Köy"), {fEv.text(P + "NMAH", S(" Nüf. K.Mahalle/Köy"))}),
        row(S(" Cilt-Hane-B.S.N"), {fEv.text(P + "CILT", S(" Cilt-Hane-B.S.N")), fEv.text(P + "SIRA", S(" Cilt-Hane-B.S.N")),
                                    fEv.text(P + "BSN", S(" Cilt-Hane-B.S.N"))}),
        row(S(" N.C. Verildiği Yer"), {fEv.text(P + "NCVYER", S(" N.C. Verildiği Yer"))}),
        row(S(" Veriliş Nedeni"), {fEv.list(P + "VNED", S(" Veriliş Nedeni"), dm.QRVNED)}),
        row(S(" Veriliş Tarihi-Kay.No"), {fEv.date(P + "VTAR", S(" Veriliş Tarihi-Kay.No")), fEv.text(P + "NKNO", S(" Veriliş Tarihi-Kay.No"))}),
        row(S(" Telefon"), {fEv.text(P + "TEL", S(" Telefon"))}),
        row(S(" Elektronik Posta"), {fEv.text(P + "EPOS", S(" Elektronik Posta"))}),
        row(S(" Son Geçerlilik Tarihi"), {fEv.date(P + "GECTAR", S(" Son Geçerlilik Tarihi"))}),
    };
    // Only the bride has the maiden surname and the previous-surname question, both of them MERNIS
    // columns.
    if (bride) {
        idRows << row(S(" Kızlık Soyadı"), {fMe.text("KSOYAD", S(" Kızlık Soyadı"))});
        idRows << row(S(" Önceki Soyadı İstiyormu"), {fMe.list("ESSOY", S(" Önceki Soyadı İstiyormu"), dm.QRYESNO)});
    }
    auto *idGroup = group(bride ? S("KADIN KİMLİK BİLGİLERİ") : S("ERKEK KİMLİK BİLGİLERİ"), idRows);

    // Previous marriage end dates: a double click empties them.
    auto endDate = [&](const QString &cap) {
        QLineEdit *d = fEv.date(P + "EVSONTAR", cap);
        d->setToolTip(S("Silmek İçin Çift Tıklayın."));
        d->installEventFilter(this);
        return d;
    };
    QGroupBox *more;
    if (!bride) {
        // Profession and social security are MERNIS columns, the parents' state comes from EVLENME
        // and the guardian from BEYAN.
        more = group(QString(), {
            row(S(" Mesleği"), {fMe.list("EMESKOD", S(" Mesleği"), dm.QRMESLEK, "MESKOD", "MESLEK")}),
            row(S(" Sosyal güvenlik kurumu"), {fMe.list("ESGKOD", S(" Sosyal güvenlik kurumu"), dm.QRSOSGUV, "SGKOD", "SOSGUV")}),
            row(S(" Baba Sağ / Ölü"), {fEv.list("EBSAG", S(" Baba Sağ / Ölü"), dm.QRSAGOLU)}),
            row(S(" Ana Sağ / Ölü"), {fEv.list("EASAG", S(" Ana Sağ / Ölü"), dm.QRSAGOLU)}),
            row(S(" Önceki Ev.Son.Tarihi"), {endDate(S(" Önceki Ev.Son.Tarihi"))}),
            row(S(" Önc.Evl.Son.Nedeni"), {fEv.text("EEVLSONNED", S(" Önc.Evl.Son.Nedeni"))}),
            row(S(" Vasi Adı ve Soyadı "), {fBe.text("EVASI", S(" Vasi Adı ve Soyadı "))}),
        });
    } else {
        more = group(QString(), {
            row(S("Mesleği"), {fMe.list("KMESKOD", S("Mesleği"), dm.QRMESLEK, "MESKOD", "MESLEK")}),
            row(S("Sosyal güvenlik kurumu"), {fMe.list("KSGKOD", S("Sosyal güvenlik kurumu"), dm.QRSOSGUV, "SGKOD", "SOSGUV")}),
            row(S("Vasi Adı ve Soyadı"), {fBe.text("KVASI", S("Vasi Adı ve Soyadı"))}),
            row(S("Baba - Sağ/Ölü"), {fEv.list("KBSAG", S("Baba - Sağ/Ölü"), dm.QRSAGOLU)}),
            row(S("Ana - Sağ/Ölü"), {fEv.list("KASAG", S("Ana - Sağ/Ölü"), dm.QRSAGOLU)}),
            row(S("Evlenmeden Önceki Soyadı"), {fMe.text("OSOYAD", S("Evlenmeden Önceki Soyadı"))}),
            row(S("Eşinin Vatandaşlığını istiyormu"), {fMe.list("EVKAZ", S("Eşinin Vatandaşlığını istiyormu"), dm.QRYESNO)}),
            row(S("Önceki Ev.Son.Tarihi"), {endDate(S("Önceki Ev.Son.Tarihi"))}),
            row(S("Önc.Evl.Son.Nedeni"), {fEv.text("KEVLSONNED", S("Önc.Evl.Son.Nedeni"))}),
            row(S("Kadının Kütüğe Tescil Tarihi"), {fMe.date("KTESTAR", S("Kadının Kütüğe Tescil Tarihi"))}),
        });
    }
    // IKAMET columns. Each person has their own residence district list (QRIKKILCE or QRIKEILCE)
    // next to the shared QRIL.
    auto *residence = group(S("İKAMET BİLGİLERİ"), {
        row(S(" İli "), {fIk.list(P + "ILKD", S(" İli "), dm.QRIL, "ILKOD", "ILADI")}),
        row(S(" İlçesi "), {fIk.list(P + "ILCEKD", S(" İlçesi "), bride ? dm.QRIKKILCE : dm.QRIKEILCE, "ILCEKOD", "ILCE")}),
        row(S(" Mahalle/Köy "), {fIk.text(P + "MAH", S(" Mahalle/Köy "))}),
        row(S(" Cadde /Sokak "), {fIk.text(P + "CAD", S(" Cadde /Sokak "))}),
        row(S(" Dış / İç Kapı No "), {fIk.text(P + "KAPI2", S(" Dış / İç Kapı No ")), fIk.text(P + "KAPI1", S(" Dış / İç Kapı No "))}),
    });
    auto *memo = new QPlainTextEdit;
    // The free-form residence address, bound to P + ADRES of IKAMET.
    fb.memo(memo, I, ik, P + "ADRES", S("İKAMET ADRESİ"));
    auto *freeAddress = group(S("İKAMET ADRESİ"), {memo});
    // Object names carry the prefix, as in EPROFESSION and KPROFESSION, so the groups of the two
    // pages have different names.
    more->setObjectName(P + "PROFESSION");
    residence->setObjectName(P + "RESIDENCE");
    freeAddress->setObjectName(P + "FREEADDRESS");
    // more and residence belong only to the full layout, and the free address only to the reduced
    // one.
    m_fullOnly << more << residence;
    m_reducedOnly << freeAddress;

    auto *right = new QVBoxLayout;
    // The free address goes above the other groups of the right column.
    right->addWidget(freeAddress);
    right->addWidget(more);
    right->addWidget(residence);
    right->addStretch();
    auto *cols = new QHBoxLayout;
    cols->addWidget(idGroup, 1);
    cols->addLayout(right, 1);
    outer->addLayout(cols, 1);
    return pageW;
}

QWidget *TFRMEVLENME::buildDeclarationPage()
{
    TFRMDM1 &dm = m_core.dm;
    Dataset &B = dm.IBBEYAN;
    const QString be = QStringLiteral("BEYAN");
    FieldBinder &fb = *m_binder;
    // Every bound control on this page is a BEYAN column.
    const Fields f{fb, B, be};
    auto *nis = new QLineEdit;
    fb.date(nis, B, be, "NISTAR", S("Nişan Tarihi "));

    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addWidget(group(QString(), {
        row(S("Nişan Tarihi "), {nis}, 220),
        row(S("Evlenme İzni Mahkeme Adı"), {f.text("MAHKEME", S("Evlenme İzni Mahkeme Adı"))}, 220),
        row(S("Mahkeme Tarih ve Sayısı"), {f.text("TARSAY", S("Mahkeme Tarih ve Sayısı"))}, 220),
        row(S("Mal Rejim Beyanı Varmı"), {f.list("MALREJ", S("Mal Rejim Beyanı Varmı"), dm.QRVARYOK)}, 220),
        row(S("İzin Belgesi İstiyormu"), {f.list("IZIN", S("İzin Belgesi İstiyormu"), dm.QRYESNO)}, 220),
        row(S("Kadın İddet Müddeti Varmı"), {f.list("IDDET", S("Kadın İddet Müddeti Varmı"), dm.QRVARYOK)}, 220),
        row(S("Akrabalık Derecesi Varmı"), {f.list("AKDER", S("Akrabalık Derecesi Varmı"), dm.QRVARYOK)}, 220),
    }));
    auto person = [&](bool bride) {
        const QString P = bride ? QStringLiteral("K") : QStringLiteral("E");
        // The age box is bound to no column. It is read-only and kept in m_brideAgeBox or
        // m_groomAgeBox for other members to fill.
        auto *age = new QLineEdit;
        age->setReadOnly(true);
        age->setAccessibleName(S("Yaşı"));
        age->setObjectName(bride ? QStringLiteral("brideAgeBox") : QStringLiteral("groomAgeBox"));
        (bride ? m_brideAgeBox : m_groomAgeBox) = age;
        return group(bride ? S("KADIN BİLGİLERİ") : S("ERKEK BİLGİLERİ"), {
            row(S("Yaşı"), {age}, 200),
            row(S("Sağlık Raporu İstiyormu"), {f.list(P + "SAGRAP", S("Sağlık Raporu İstiyormu"), dm.QRYESNO)}, 200),
            row(S("Anne Baba İzni İstiyormu"), {f.list(P + "EVIZ", S("Anne Baba İzni İstiyormu"), dm.QRYESNO)}, 200),
            row(S("Zührevi Hastalığı Varmı"), {f.list(P + "HAST", S("Zührevi Hastalığı Varmı"), dm.QRVARYOK)}, 200),
            row(S("Ehliyet Belgesi İstiyormu"), {f.list(P + "EHBEL", S("Ehliyet Belgesi İstiyormu"), dm.QRYESNO)}, 200),
        });
    };
    addPersonColumns(v, person);
    return w;
}

QWidget *TFRMEVLENME::buildCommonPage()
{
    TFRMDM1 &dm = m_core.dm;
    Dataset &M = dm.IBMERNIS;
    const QString me = QStringLiteral("MERNIS");
    FieldBinder &fb = *m_binder;
    const Fields f{fb, M, me};
    // IZIN of BEYAN also appears on the declaration page, so two combo boxes edit one column.
    const Fields fBe{fb, dm.IBBEYAN, QStringLiteral("BEYAN")};

    auto *sirano = new QLineEdit;
    fb.text(sirano, dm.IBEVLENME, QStringLiteral("EVLENME"), "SIRANO", S("Kayıt Tarihi / Numarası"));
    // This SIRANO is editable and limited to 0 to 32767; the bottom bar's copy is read-only.
    sirano->setValidator(new QIntValidator(0, 32767, sirano));

    // vb and oks are kept as variables so they can be named and listed in m_fullOnly.
    QWidget *vb = row(S("Vatandaşlık Beyan Tarihi"), {f.date("VBTAR", S("Vatandaşlık Beyan Tarihi"))}, 200);
    QWidget *oks = row(S("Kütük Sıra No"), {f.text("OKSNO", S("Kütük Sıra No"))}, 200);
    auto *vgf = f.text("VGFNO", S("VGF No"));
    vgf->hide();  // kept on the page, never shown

    // The province of the common residence: MERNIS ILKOD, shown from the shared QRIL.
    auto *province = f.list("ILKOD", S("İl Adı"), dm.QRIL, "ILKOD", "ILADI");
    // Choosing the common province moves the shared province list, which
    // brings the common district list to that province.
    connect(province, &QComboBox::activated, this, [this, province](int i) {
        // activated fires only on user interaction, so setting the box from code does not move
        // QRIL. A negative index means nothing was chosen.
        if (i >= 0)
            m_core.dm.QRIL.locate(QStringLiteral("ILKOD"), province->itemData(i));
    });
    // ILCEKOD again, read-only, showing beside the district list the code that the list stores.
    auto *code = f.text("ILCEKOD", S("İlçe Adı / Kodu"), true);
    code->setMaximumWidth(70);
    auto *common = group(S("Ortak İkamet Bilgileri"), {
        row(S("İl Adı"), {province}, 200),
        row(S("İlçe Adı / Kodu"), {f.list("ILCEKOD", S("İlçe Adı / Kodu"), dm.QRILCE, "ILCEKOD", "ILCE"), code}, 200),
        row(S("Köy / Mahalle"), {f.text("KOYMAH", S("Köy / Mahalle"))}, 200),
        row(S("Bulvar / Cadde / Sokak"), {f.text("CADSOK", S("Bulvar / Cadde / Sokak"))}, 200),
        row(S("Site / Blok Adı"), {f.text("APT", S("Site / Blok Adı"))}, 200),
        row(S("Bina Dış Kapı No / İç Kapı No"), {f.text("DKNO", S("Bina Dış Kapı No / İç Kapı No")), f.text("KNO", S("Bina Dış Kapı No / İç Kapı No"))}, 200),
        row(S("Posta Kod / Geliş Tarihi"), {f.text("PKODU", S("Posta Kod / Geliş Tarihi")), f.date("GELTAR", S("Posta Kod / Geliş Tarihi"))}, 200),
    });
    // The reduced layout's copy of the permission question.
    QWidget *izin = row(S("İzin Belgesi İstiyormu"),
                        {fBe.list("IZIN", S("İzin Belgesi İstiyormu"), dm.QRYESNO)}, 200);
    auto *notes = new QPlainTextEdit;
    fb.memo(notes, M, me, "ACIK", S("Düşünceler"));
    // The rows and the group are named, for example VBTARROW, so they can be found by name.
    vb->setObjectName(QStringLiteral("VBTARROW"));
    oks->setObjectName(QStringLiteral("OKSNOROW"));
    common->setObjectName(QStringLiteral("COMMONRESIDENCE"));
    izin->setObjectName(QStringLiteral("IZINROW"));
    // VBTAR, OKSNO and the common residence appear only in the full layout, and the permission row
    // only in the reduced one.
    m_fullOnly << vb << oks << common;
    m_reducedOnly << izin;

    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    // Rows are added in display order. vb, oks, vgf, izin and common were made earlier so they
    // could be named and collected.
    v->addWidget(vb);
    v->addWidget(row(S("Evlenme Tarihi"), {f.date("EVTAR", S("Evlenme Tarihi"))}, 200));
    v->addWidget(row(S("Evlenme Türü"), {f.list("EVTUR", S("Evlenme Türü"), dm.QREVLTUR, "TKOD", "ACK")}, 200));
    v->addWidget(row(S("Evlenme Yeri Türü"), {f.list("EVYTUR", S("Evlenme Yeri Türü"), dm.QREVYERTUR, "TKOD", "ACK")}, 200));
    v->addWidget(row(S("Evlendirme Yeri Makamı"), {f.text("EMAKAM", S("Evlendirme Yeri Makamı"))}, 200));
    v->addWidget(row(S("Aile Cüzdan Numarası"), {f.text("ACUZNO", S("Aile Cüzdan Numarası"))}, 200));
    // The registration date and SIRANO share one row.
    v->addWidget(row(S("Kayıt Tarihi / Numarası"), {f.date("CKAYTAR", S("Kayıt Tarihi / Numarası")), sirano}, 200));
    v->addWidget(oks);
    v->addWidget(vgf);
    v->addWidget(izin);
    v->addWidget(common);
    // "Düşünceler" follows whatever is shown above it, so it moves up in the reduced layout.
    v->addWidget(row(S("Düşünceler"), {notes}, 200), 1);
    v->addStretch();
    return w;
}

QWidget *TFRMEVLENME::buildStatisticsPage()
{
    TFRMDM1 &dm = m_core.dm;
    // The statistics answers live in QRISTAT and are bound as table ISTAT.
    Dataset &T = dm.QRISTAT;
    const QString is = QStringLiteral("ISTAT");
    FieldBinder &fb = *m_binder;
    const Fields f{fb, T, is};
    // The answers take no more than their ISTAT column holds, so a typed
    // count never fails the save.
    auto limited = [](QLineEdit *e, int width) {
        e->setMaxLength(width);
        // Returns the same edit so it can sit inline in a row.
        return e;
    };
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addWidget(group(S("D.İ.E. BİLGİLERİ"), {
        row(S("Belediyesi Olan Bucak / Köy"), {limited(f.text("BELKOY", S("Belediyesi Olan Bucak / Köy")), 25)}, 230),
        row(S("Belediyesi Olmayan Bucak / Köy"), {limited(f.text("KOY", S("Belediyesi Olmayan Bucak / Köy")), 25)}, 230),
        row(S("Kayıt Sıra No"), {limited(f.text("KSNO", S("Kayıt Sıra No")), 6)}, 230),
    }));
    // The bride's and groom's groups differ only by the prefix.
    auto person = [&](bool bride) {
        const QString P = bride ? QStringLiteral("K") : QStringLiteral("E");
        return group(bride ? S("KADIN") : S("ERKEK"), {
            row(S("Öğrenim Durumu"), {f.list(P + "ODKOD", S("Öğrenim Durumu"), dm.QROGRDUR)}, 230),
            row(S("Kaç Defa Evlendiği"), {limited(f.text(P + "EVLSAY", S("Kaç Defa Evlendiği")), 2)}, 230),
            row(S("Bakmakla Yükümlü Old.Çocuk Sayısı"),
                {limited(f.text(P + "COC", S("Bakmakla Yükümlü Old.Çocuk Sayısı")), 2)}, 230),
            row(S("Evlenmeden Önceki İkametgahı"), {f.list(P + "IKAM", S("Evlenmeden Önceki İkametgahı"), dm.QRIKM)}, 230),
        });
    };
    addPersonColumns(v, person);
    return w;
}

QWidget *TFRMEVLENME::buildOfficerPage()
{
    Dataset &M = m_core.dm.IBMERNIS;
    const QString me = QStringLiteral("MERNIS");
    FieldBinder &fb = *m_binder;
    const Fields f{fb, M, me};
    // g is the group the button opens the list for: 1 for EVLENDİRME MEMURU, 2 for DÜZENLEYEN and
    // 3 for ONAYLAYAN, as placed below.
    auto listButton = [&](int g) {
        auto *b = new QPushButton(QStringLiteral("..."));
        b->setAutoDefault(false);
        b->setAccessibleName(S("Memur Listesi"));
        b->setMaximumWidth(30);
        connect(b, &QPushButton::clicked, this, [this, g] { showOfficerList(g); });
        return b;
    };
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addWidget(group(S("EVLENDİRME MEMURU BİLGİLERİ"), {
        row(S("T.C.Kimlik No"), {f.text("MEMTCK", S("T.C.Kimlik No")), listButton(1)}),
        row(S("Adı"), {f.text("MEMAD", S("Adı"))}),
        row(S("Soyadı"), {f.text("MEMSOYAD", S("Soyadı"))}),
        row(S("Görevi"), {f.text("MEMGOR", S("Görevi"))}),
    }));
    v->addWidget(group(S("DÜZENLEYEN BİLGİLERİ"), {
        row(S("T.C.Kimlik No"), {f.text("DUZTCK", S("T.C.Kimlik No")), listButton(2)}),
        row(S("Adı"), {f.text("DUZAD", S("Adı"))}),
        row(S("Soyadı"), {f.text("DUZSOYAD", S("Soyadı"))}),
        row(S("Ünvanı"), {f.text("DUZGOR", S("Ünvanı"))}),
        row(S("Düzenleme Tarihi"), {f.date("DUZTAR", S("Düzenleme Tarihi"))}),
    }));
    v->addWidget(group(S("ONAYLAYAN BİLGİLERİ"), {
        row(S("T.C.Kimlik No"), {f.text("ONTCK", S("T.C.Kimlik No")), listButton(3)}),
        row(S("Adı"), {f.text("ONAD", S("Adı"))}),
        row(S("Soyadı"), {f.text("ONSOYAD", S("Soyadı"))}),
        row(S("Ünvanı"), {f.text("ONUNV", S("Ünvanı"))}),
        row(S("Onay Tarihi"), {f.date("ONTAR", S("Onay Tarihi"))}),
    }));

    m_officerPanel = new QGroupBox(S("Memur Listesi"));
    m_officerPanel->setObjectName(QStringLiteral("officerPanel"));
    // Four columns in the order of TFRMMEMTAN's MEMUR grid: name, surname, identity number and
    // title.
    m_officerList = new QTableWidget(0, 4);
    m_officerList->setHorizontalHeaderLabels({S("Adı"), S("Soyadı"), S("T.C.Kimlik No"), S("Unvanı")});
    m_officerList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_officerList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not editable; the list only offers rows to take.
    m_officerList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_officerList->verticalHeader()->hide();
    m_officerList->setToolTip(S("Seçmek için çift tıklayın.."));
    // Only the row index reaches takeOfficer; the clicked column does not matter.
    connect(m_officerList, &QTableWidget::cellDoubleClicked, this, [this](int r) { takeOfficer(r); });
    auto *x = new QPushButton(QStringLiteral("X"));
    x->setAutoDefault(false);
    x->setMaximumWidth(30);
    connect(x, &QPushButton::clicked, this, &TFRMEVLENME::hideOfficerList);
    auto *pv = new QVBoxLayout(m_officerPanel);
    auto *ph = new QHBoxLayout;
    ph->addStretch();
    ph->addWidget(x);
    pv->addLayout(ph);
    pv->addWidget(m_officerList);
    // Hidden at the start; the X button hides it again through hideOfficerList.
    m_officerPanel->hide();
    v->addWidget(m_officerPanel, 1);
    v->addStretch();
    return w;
}

QWidget *TFRMEVLENME::buildPhotoColumn()
{
    Dataset &E = m_core.dm.IBEVLENME;
    auto *w = new QWidget;
    // A fixed 200 pixels wide, beside the tabs.
    w->setFixedWidth(200);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto photo = [&](int person) {
        auto *l = new QLabel;
        l->setFixedSize(140, 170);
        l->setFrameShape(QFrame::Box);
        // Person 1 is the groom's ERESIM and 2 the bride's KRESIM, used for the label name, the
        // tooltip and the bound column.
        l->setObjectName(person == 1 ? QStringLiteral("ERESIM") : QStringLiteral("KRESIM"));
        l->setToolTip(person == 1 ? S("Erkek Resim") : S("Kadın Resim"));
        m_binder->photo(l, E, QStringLiteral("EVLENME"), person == 1 ? "ERESIM" : "KRESIM",
                        person == 1 ? S("Erkek Resim") : S("Kadın Resim"));
        // Ekle and Sil make up the label's right-click menu.
        auto *add = new QAction(S("Ekle"), l);
        auto *del = new QAction(S("Sil"), l);
        connect(add, &QAction::triggered, this, [this, person] {
            const QString f = QFileDialog::getOpenFileName(
                this, QString(), QString(),
                S("Bitmaps (*.bmp);;PNG (*.png);;JPEG (*.jpg *.jpeg);;Resimler (*.bmp *.png *.jpg *.jpeg)"));
            // A cancelled file dialog returns an empty name, and then nothing is loaded.
            if (!f.isEmpty())
                loadPhoto(person, f);
        });
        connect(del, &QAction::triggered, this, [this, person] { clearPhoto(person); });
        l->addAction(add);
        l->addAction(del);
        l->setContextMenuPolicy(Qt::ActionsContextMenu);
        v->addWidget(l, 0, Qt::AlignHCenter);
    };
    photo(1);
    photo(2);

    // Each caption's index is the number print receives, from 0 for Beyanname Yazdır to 8 for
    // Dosya Kapak Yazdır.
    const char *captions[] = {"Beyanname Yazdır", "Mernis Yazdır", "Adres Beyanı Yazdır", "Ehliyet Yazdır",
                              "Sağlık Raporu Yazdır", "İstatistik Yazdır", "Nüfus C.Örneği Yazdır",
                              "Önceki Soyad Kullanma Yazısı", "Dosya Kapak Yazdır"};
    // 9 is the number of captions above.
    for (int i = 0; i < 9; ++i) {
        auto *b = new QPushButton(S(captions[i]));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { print(i); });
        m_printButtons << b;
        v->addWidget(b);
    }
    // m_printButtons[4] is Sağlık Raporu Yazdır; its right-click Boş Yaz calls
    // printBlankHealthReport.
    auto *blank = new QAction(S("Boş Yaz"), m_printButtons[4]);
    connect(blank, &QAction::triggered, this, &TFRMEVLENME::printBlankHealthReport);
    m_printButtons[4]->addAction(blank);
    m_printButtons[4]->setContextMenuPolicy(Qt::ActionsContextMenu);
    v->addStretch();
    return w;
}

QWidget *TFRMEVLENME::buildBottomBar()
{
    // The record number, application date and wedding date and time are all EVLENME columns.
    Dataset &E = m_core.dm.IBEVLENME;
    const QString ev = QStringLiteral("EVLENME");
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    auto *saveBtn = new QPushButton(S("F5-Kayıt"));
    saveBtn->setAutoDefault(false);
    // The same save that the F5 action calls.
    connect(saveBtn, &QPushButton::clicked, this, &TFRMEVLENME::save);
    h->addWidget(saveBtn);
    h->addSpacing(12);

    auto *sirano = new QLineEdit;
    // SIRANO is read-only here; the common page has an editable copy.
    m_binder->text(sirano, E, ev, "SIRANO", S("Kayıt No"), true);
    sirano->setMaximumWidth(80);
    auto *kaytar = new QLineEdit;
    m_binder->date(kaytar, E, ev, "KAYTAR", S("Başvuru Tarihi"));
    kaytar->setMaximumWidth(110);
    auto *ntarih = new QLineEdit;
    m_binder->date(ntarih, E, ev, "NTARIH", S("Nikah Tarihi / Saati"));
    ntarih->setMaximumWidth(110);
    auto *nsaat = new QLineEdit;
    // NSAAT is bound as a time, beside the date NTARIH.
    m_binder->time(nsaat, E, ev, "NSAAT", S("Nikah Tarihi / Saati"));
    nsaat->setMaximumWidth(70);
    auto *calendarBtn = new QPushButton;
    calendarBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    calendarBtn->setAccessibleName(S("Randevu"));
    calendarBtn->setObjectName(QStringLiteral("appointmentButton"));
    calendarBtn->setAutoDefault(false);
    // The icon button opens pickAppointment.
    connect(calendarBtn, &QPushButton::clicked, this, &TFRMEVLENME::pickAppointment);

    h->addWidget(new QLabel(S("Kayıt No")));
    h->addWidget(sirano);
    h->addWidget(new QLabel(S("Başvuru Tarihi")));
    h->addWidget(kaytar);
    h->addWidget(new QLabel(S("Nikah Tarihi / Saati")));
    h->addWidget(ntarih);
    h->addWidget(nsaat);
    h->addWidget(calendarBtn);
    h->addStretch();
    auto *exitBtn = new QPushButton(S("ESC-Çıkış"));
    exitBtn->setAutoDefault(false);
    // Calls leave, as the Esc action does.
    connect(exitBtn, &QPushButton::clicked, this, &TFRMEVLENME::leave);
    h->addWidget(exitBtn);
    return w;
}

// --------------------------------------------------------------- lifecycle

} // namespace evl
