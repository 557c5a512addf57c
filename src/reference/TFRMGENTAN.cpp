/*
 * Edits the office's single TANIM settings row through widgets bound by FieldBinder, with the IL
 * and ILCE lists feeding the province and district combos. The constructor builds the datasets and
 * both pages, and the first showing calls activate. activate opens TANIM (appending a row when it
 * is empty), then the province and district lists, and copies KPSVER and UDUR into their two
 * unbound widgets. save checks the year and user control, writes those two values back and posts;
 * discard cancels; both end in finish, which closes every dataset and clears m_loaded so the next
 * showing reloads. AdminPasswordDialog stores DURV's new password once both entries match and
 * differ from the default.
 */
#include "TFRMGENTAN.h"
#include "AppCore.h"
#include "FieldBinder.h"
#include "GeneralDefinitions.h"
#include "Messages.h"
#include "Passwords.h"
#include "ReferenceRules.h"
#include "Schema.h"
#include "WindowParts.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace evl {

namespace {
// Used by setTable and by every binding, so all of this dialog's fields are written to TANIM.
const QString kTable = QStringLiteral("TANIM");

// Each text box is capped at maxLength characters, so typing cannot go past the length given here.
QLineEdit *box(QWidget *parent, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

TFRMGENTAN::TFRMGENTAN(AppCore &core, QWidget *parent) : QDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMGENTAN"));
    setWindowTitle(QStringLiteral("GENEL TANIMLAR"));
    // Without a close button in the title bar; whether the window may close is decided in
    // closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    m_tanim = new Dataset(m_core.db, QStringLiteral("QRGENTAN"), this);
    m_tanim->setSql(QStringLiteral("SELECT * FROM TANIM"));
    // The one settings row is written without a key.
    m_tanim->setTable(kTable, {});
    m_il = new Dataset(m_core.db, QStringLiteral("QRIL"), this);
    m_il->setSql(QStringLiteral("SELECT * FROM IL"));
    m_ilce = new Dataset(m_core.db, QStringLiteral("QRILCE"), this);
    // :IK is filled from TANIM.ILKOD by openDistricts before each opening, so only one province's
    // districts are listed.
    m_ilce->setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK\nORDER BY ILCE"));
    m_binder = new FieldBinder(this);

    PAGES = new QTabWidget(this);
    PAGES->addTab(buildInstitutionPage(), QStringLiteral("Kurum Bilgileri"));
    PAGES->addTab(buildIdentityPage(), QStringLiteral("N.V.İ.Bilgileri"));

    BTNKAYIT = new QPushButton(QStringLiteral("F5-Kayıt"), this);
    BTNIPTAL = new QPushButton(QStringLiteral("F6-İptal"), this);
    // With autoDefault off, Enter in a box does not press either button; storing and discarding
    // happen only on click, F5 or F6.
    for (QPushButton *b : {BTNKAYIT, BTNIPTAL}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }
    connect(BTNKAYIT, &QPushButton::clicked, this, &TFRMGENTAN::save);
    connect(BTNIPTAL, &QPushButton::clicked, this, &TFRMGENTAN::discard);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &TFRMGENTAN::save);
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, &TFRMGENTAN::discard);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BTNKAYIT);
    buttons->addWidget(BTNIPTAL);
    auto *main = new QVBoxLayout(this);
    main->addWidget(PAGES, 1);
    main->addLayout(buttons);

    // Another province offers only its districts; the stored district
    // stays in the row until one of them is chosen.
    connect(m_tanim, &Dataset::fieldChanged, this, [this](const QString &c) {
        // Only a change of ILKOD reopens the district list; edits to other fields leave it
        // untouched.
        if (c == u"ILKOD")
            openDistricts();
    });

    // A public hook that callers can replace; this default opens AdminPasswordDialog and returns
    // true only when it was accepted.
    changeAdminPassword = [this] {
        AdminPasswordDialog d(m_core, this);
        return d.exec() == QDialog::Accepted;
    };
    resize(720, 560);
}

TFRMGENTAN::~TFRMGENTAN() = default;

QWidget *TFRMGENTAN::buildInstitutionPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout;
    EDKURUM = box(page, 30);
    EDBIRIM = box(page, 40);
    EDCYIL = box(page, 4);
    // Up to four digits can be typed; save checks whether they make a valid working year with
    // workingYearValid.
    EDCYIL->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), EDCYIL));
    EDCYIL->setMaximumWidth(70);
    EDVER = box(page, 10);
    // The version box takes no focus, so tabbing skips it.
    EDVER->setFocusPolicy(Qt::NoFocus);
    EDVER->setMaximumWidth(110);
    EDNUFMUD = box(page, 40);
    EDSAGOC = box(page, 40);
    CBIL = new QComboBox(page);
    CBILCE = new QComboBox(page);
    EDKOY = box(page, 25);
    EDE = box(page, 1);
    EDR = box(page, 1);
    EDB = box(page, 1);
    for (QLineEdit *e : {EDE, EDR, EDB})
        e->setMaximumWidth(40);

    m_binder->text(EDKURUM, *m_tanim, kTable, QStringLiteral("KURUM"), QStringLiteral("Kurum Adı"));
    m_binder->text(EDBIRIM, *m_tanim, kTable, QStringLiteral("BIRIM"), QStringLiteral("Birim Adı"));
    m_binder->text(EDCYIL, *m_tanim, kTable, QStringLiteral("CYIL"), QStringLiteral("Çalışma Yılı"));
    m_binder->text(EDVER, *m_tanim, kTable, QStringLiteral("VER"), QStringLiteral("Veritabanı Sürümü"), true);
    m_binder->text(EDNUFMUD, *m_tanim, kTable, QStringLiteral("NUFMUD"), QStringLiteral("Nüfus Müdürlüğü"));
    m_binder->text(EDSAGOC, *m_tanim, kTable, QStringLiteral("SAGOC"), QStringLiteral("Sağlık Ocağı Tabipliği"));
    // The province combo gets its items from m_il (ILKOD shown as ILADI); the district combo gets
    // them from m_ilce, which openDistricts keeps limited to the current ILKOD.
    m_binder->list(CBIL, *m_tanim, kTable, QStringLiteral("ILKOD"), QStringLiteral("İli"), *m_il,
                   QStringLiteral("ILKOD"), QStringLiteral("ILADI"));
    m_binder->list(CBILCE, *m_tanim, kTable, QStringLiteral("ILCEKOD"), QStringLiteral("İlçesi"), *m_ilce,
                   QStringLiteral("ILCEKOD"), QStringLiteral("ILCE"));
    m_binder->text(EDKOY, *m_tanim, kTable, QStringLiteral("KOY"), QStringLiteral("Bucak Köy"));
    m_binder->text(EDE, *m_tanim, kTable, QStringLiteral("E"), QStringLiteral("EH"));
    m_binder->text(EDR, *m_tanim, kTable, QStringLiteral("R"), QStringLiteral("SR"));
    m_binder->text(EDB, *m_tanim, kTable, QStringLiteral("B"), QStringLiteral("EB"));

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(EDCYIL);
    auto *verLabel = new QLabel(QStringLiteral("Ver:"), page);
    verLabel->setBuddy(EDVER);
    yearRow->addWidget(verLabel);
    yearRow->addWidget(EDVER);
    yearRow->addStretch(1);
    auto *flags = new QHBoxLayout;
    // Each flag box gets a label as its buddy, so the label's mnemonic moves focus to that box.
    for (auto [caption, e] : {std::pair{"EH", EDE}, std::pair{"SR", EDR}, std::pair{"EB", EDB}}) {
        auto *l = new QLabel(QString::fromUtf8(caption), page);
        l->setBuddy(e);
        flags->addWidget(l);
        flags->addWidget(e);
    }
    flags->addStretch(1);

    form->addRow(QStringLiteral("Kurum Adı"), EDKURUM);
    form->addRow(QStringLiteral("Birim Adı"), EDBIRIM);
    form->addRow(QStringLiteral("Çalışma Yılı"), yearRow);
    form->addRow(QStringLiteral("Nüfus Müdürlüğü"), EDNUFMUD);
    form->addRow(QStringLiteral("Sağlık Ocağı Tabipliği"), EDSAGOC);
    form->addRow(QStringLiteral("İli"), CBIL);
    form->addRow(QStringLiteral("İlçesi"), CBILCE);
    form->addRow(QStringLiteral("Bucak Köy"), EDKOY);
    form->addRow(QString(), flags);

    // The three officers who sign the documents, as a small table.
    auto *officers = new QGroupBox(QStringLiteral("Memurlar"), page);
    auto *grid = new QGridLayout(officers);
    const char *heads[] = {"Adı", "Soyadı", "Görevi", "T.C.Kimlik No"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(heads[c]), officers), 0, c + 1);
    const char *rows[] = {"Evlenme Memuru", "Düzenleyen Memur", "Onaylayan Memur"};
    // columns[r][c] is the TANIM column for officer r's field c: row 1, column 3 is DUZTCK. heads
    // and widths use the same c.
    const char *columns[3][4] = {{"ADI", "SOY", "GOR", "MEMTCK"},
                                 {"DADI", "DSOY", "DGOR", "DUZTCK"},
                                 {"OADI", "OSOY", "OGOR", "ONTCK"}};
    const int widths[4] = {25, 25, 20, 11};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[r]), officers), r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            OFFICER[r][c] = box(officers, widths[c]);
            m_binder->text(OFFICER[r][c], *m_tanim, kTable, QString::fromLatin1(columns[r][c]),
                           QString::fromUtf8(rows[r]) + u' ' + QString::fromUtf8(heads[c]));
            grid->addWidget(OFFICER[r][c], r + 1, c + 1);
        }
        // Only the identity-number column (c == 3) is limited to digits, at most eleven.
        OFFICER[r][3]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,11}")),
                                                                    OFFICER[r][3]));
    }

    // CHKUDUR and CBKPSVER are not bound: activate copies UDUR and KPSVER into them and save
    // writes them back.
    CHKUDUR = new QCheckBox(QStringLiteral("Kullanıcı Kontrolü"), page);
    CHKUDUR->setAccessibleName(CHKUDUR->text());
    CHKUDUR->setAccessibleDescription(QStringLiteral("TANIM.UDUR"));
    CHKUDUR->setToolTip(QStringLiteral("Açıkken her açılışta kullanıcı adı ve şifre sorulur; "
                                       "değişiklik programın bir sonraki açılışında geçerli olur."));

    auto *v = new QVBoxLayout(page);
    v->addLayout(form);
    v->addWidget(officers);
    v->addWidget(CHKUDUR);
    v->addStretch(1);
    return page;
}

QWidget *TFRMGENTAN::buildIdentityPage()
{
    auto *page = new QWidget;
    auto *heading = new QLabel(QStringLiteral("N.V.İ Kullanıcı Tanımları"), page);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    EDNVIUSR = box(page, 25);
    EDNVIPSWD = box(page, 25);
    EDNVIPSWD->setEchoMode(QLineEdit::Password);
    CBKPSVER = new QComboBox(page);
    // Index 0 is version "1" and index 1 is "2"; activate selects index 1 only for a stored "2".
    CBKPSVER->addItems({QStringLiteral("1"), QStringLiteral("2")});
    CBKPSVER->setAccessibleName(QStringLiteral("K.P.S Versiyonu"));
    CBKPSVER->setAccessibleDescription(QStringLiteral("TANIM.KPSVER"));
    m_binder->text(EDNVIUSR, *m_tanim, kTable, QStringLiteral("NVIUSR"), QStringLiteral("Kullanıcı Adı"));
    m_binder->text(EDNVIPSWD, *m_tanim, kTable, QStringLiteral("NVIPSWD"), QStringLiteral("Password"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), EDNVIUSR);
    form->addRow(QStringLiteral("Password"), EDNVIPSWD);
    form->addRow(QStringLiteral("K.P.S Versiyonu"), CBKPSVER);
    auto *v = new QVBoxLayout(page);
    v->addWidget(heading);
    v->addLayout(form);
    v->addStretch(1);
    return page;
}

// m_closing is cleared on every showing, so after an earlier finish, closeEvent refuses a close
// again.
void TFRMGENTAN::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_closing = false;
    if (!m_loaded)
        activate();
}

void TFRMGENTAN::activate()
{
    if (m_loaded)
        return;
    // On failure m_loaded stays false: save does nothing and the next showing tries again.
    if (!m_tanim->open()) {
        m_core.messages.show(m_tanim->lastError());
        return;
    }
    // An empty table starts a new row, as editing an empty table does.
    if (m_tanim->isEmpty())
        m_tanim->append();
    else
        m_tanim->edit();
    // A province list that fails to open is only reported; the settings row stays editable.
    if (!m_il->open())
        m_core.messages.show(m_il->lastError());
    openDistricts();
    m_loaded = true;
    PAGES->setCurrentIndex(0);
    EDKURUM->setFocus();
    // Runs after TANIM is open and in edit or append. Any KPSVER other than "2" shows as "1", and
    // any UDUR other than "1" leaves the box unchecked.
    CBKPSVER->setCurrentIndex(m_tanim->value(QStringLiteral("KPSVER")).toString() == u"2" ? 1 : 0);
    CHKUDUR->setChecked(m_tanim->value(QStringLiteral("UDUR")).toString() == u"1");
}

void TFRMGENTAN::openDistricts()
{
    // Closed first so that reopening picks up the new :IK value.
    m_ilce->close();
    m_ilce->setParam(QStringLiteral("IK"), m_tanim->value(QStringLiteral("ILKOD")));
    if (!m_ilce->open())
        m_core.messages.show(m_ilce->lastError());
}

bool TFRMGENTAN::userControlAllowed()
{
    // Only switching user control on needs the check. A box left unchecked, or a stored UDUR
    // already "1", passes at once.
    if (!CHKUDUR->isChecked() || m_tanim->value(QStringLiteral("UDUR")).toString() == u"1")
        return true;
    QString error;
    // Any error text refuses the save, whatever isDefault holds.
    const bool isDefault = gentan::adminHasDefaultPassword(m_core.db.db(), &error);
    if (!error.isEmpty()) {
        m_core.messages.show(error);
        return false;
    }
    if (!isDefault)
        return true;
    // A login that anyone who read the handbook can pass protects nothing.
    if (m_core.messages.ask(QString::fromUtf8(gentan::kAdminDefaultPassword)) && changeAdminPassword
        && changeAdminPassword() && !gentan::adminHasDefaultPassword(m_core.db.db(), nullptr))
        return true;
    // Reached when the clerk says no, no hook is set, the password window was cancelled, or DURV
    // still has the default password afterwards.
    m_core.messages.show(QString::fromUtf8(gentan::kUserControlNotOn));
    return false;
}

bool TFRMGENTAN::save()
{
    if (!m_loaded)
        return false;
    // Checked before anything is written, so an invalid year leaves the row untouched and puts the
    // cursor back on the year box.
    if (!gentan::workingYearValid(EDCYIL->text())) {
        m_core.messages.show(QString::fromUtf8(gentan::kYearInvalid));
        PAGES->setCurrentIndex(0);
        EDCYIL->setFocus();
        return false;
    }
    if (!userControlAllowed())
        return false;
    const QString udur = CHKUDUR->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // With a stored UDUR of null and the box unchecked, "0" against null counts as no change, so
    // saving alone does not write UDUR. With a stored "0" and the box checked, UDUR is written and
    // the next-start message follows.
    const bool udurChanged = m_tanim->value(QStringLiteral("UDUR")).toString() != udur
                             && !(udur == u"0" && m_tanim->value(QStringLiteral("UDUR")).isNull());
    if (udurChanged)
        m_tanim->setValue(QStringLiteral("UDUR"), udur);
    const QString version = CBKPSVER->currentText();
    // KPSVER is set on every save, whether or not the combo was changed.
    m_tanim->setValue(QStringLiteral("KPSVER"), version);
    // post runs only for a modified row. A refused row keeps the dialog open and shows the Turkish
    // reason picked from lastErrorCode, followed by the database's own text.
    if (m_tanim->isModified() && !m_tanim->post()) {
        m_core.messages.show(reference::storeErrorMessage(m_tanim->lastErrorCode(), m_tanim->lastError()));
        return false;
    }
    // The identity query uses the new version at once; user control waits
    // for the next start, where the login is decided.
    m_core.session.KPSVER = version;
    if (udurChanged)
        m_core.messages.show(QString::fromUtf8(gentan::kUserControlNextStart));
    finish();
    return true;
}

void TFRMGENTAN::discard()
{
    m_tanim->cancel();
    finish();
}

void TFRMGENTAN::finish()
{
    // m_closing lets closeEvent accept, and m_loaded false makes the next showEvent run activate
    // again.
    m_closing = true;
    m_loaded = false;
    m_tanim->cancel();
    m_ilce->close();
    m_il->close();
    m_tanim->close();
    // Save and discard both end with result 1.
    done(1);
}

void TFRMGENTAN::closeEvent(QCloseEvent *e)
{
    // Without finish or the session's CloseAllowed, every close request is ignored.
    if (m_closing || m_core.session.CloseAllowed)
        e->accept();
    else
        e->ignore();
}

// Left empty, so Esc and other rejects keep the dialog open and it ends only through F5 or F6.
void TFRMGENTAN::reject()
{
}

AdminPasswordDialog::AdminPasswordDialog(AppCore &core, QWidget *parent) : QDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("AdminPasswordDialog"));
    setWindowTitle(QStringLiteral("DURV ŞİFRESİ"));
    // The user table holds five characters: a longer password, typed or
    // pasted, is refused whole, never cut.
    password = userparts::passwordBox(QStringLiteral("Yeni Şifre"), QStringLiteral("USERS.PSSWD"),
                                      QStringLiteral("EDYENI"), this);
    repeat = userparts::passwordBox(QStringLiteral("Tekrar"), QString(), QStringLiteral("EDTEKRAR"), this);
    ok = new QPushButton(QStringLiteral("Kaydet"), this);
    cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    for (QPushButton *b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }
    connect(ok, &QPushButton::clicked, this, &AdminPasswordDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Yeni Şifre"), password);
    form->addRow(QStringLiteral("Tekrar"), repeat);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("DURV kullanıcısının yeni şifresi:"), this));
    v->addLayout(form);
    v->addLayout(buttons);
}

void AdminPasswordDialog::accept()
{
    // The two entries are compared first, then the text is checked against the default password.
    // Either failure keeps the window open.
    if (password->text() != repeat->text()) {
        m_core.messages.show(QString::fromUtf8(gentan::kPasswordsDiffer));
        return;
    }
    if (password->text() == QString::fromLatin1(kDefaultAdminPassword)) {
        m_core.messages.show(QString::fromUtf8(gentan::kPasswordStillDefault));
        return;
    }
    // An empty text means the password was stored; any other text is shown and the window stays
    // open.
    const QString problem = gentan::changePassword(m_core.db.db(), QString::fromUtf8(gentan::kAdminUser), password->text());
    if (!problem.isEmpty()) {
        m_core.messages.show(problem);
        return;
    }
    QDialog::accept();
}

} // namespace evl
