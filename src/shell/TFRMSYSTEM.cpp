/*
 * Edits the database settings (host, database folder, working year), shows the full path they
 * give, and saves them through systemsettings. prepare loads the stored values into the boxes and
 * has to run before each showing; execMode runs it and then the modal loop. Each edit of the three
 * boxes refreshes the file and path labels through recompute. The dialog ends with code 1 after a
 * successful save and 0 after "Vazgeç"; window closing and Esc are ignored, so F5/F6 and the two
 * buttons are the only ways out.
 */
#include "TFRMSYSTEM.h"
#include "AppCore.h"
#include "Messages.h"
#include "SystemSettings.h"
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace evl {

namespace {
// Builds a screen button that is never auto-default, so Enter in a box presses no button, and
// whose caption doubles as its accessible name.
QPushButton *button(const QString &text, QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setAccessibleName(text);
    return b;
}
} // namespace

TFRMSYSTEM::TFRMSYSTEM(AppCore &core, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_core(core)
{
    setObjectName(QStringLiteral("TFRMSYSTEM"));
    setWindowTitle(QStringLiteral("SİSTEM TANIMLARI"));
    setModal(true);

    auto *box = new QGroupBox(QStringLiteral("VERİTABANI TANIMLARI"), this);
    auto *form = new QFormLayout(box);

    auto edit = [box](const QString &name, const QString &caption, const QString &column) {
        auto *e = new QLineEdit(box);
        e->setObjectName(name);
        e->setAccessibleName(caption);
        e->setAccessibleDescription(column);
        return e;
    };
    EDSRV = edit(QStringLiteral("EDSRV"), QStringLiteral("Ana Makina"), QStringLiteral("AYAR.SRV"));
    EDYOL = edit(QStringLiteral("EDYOL"), QStringLiteral("Veritabanı Yolu"), QStringLiteral("AYAR.YOL"));
    EDYIL = edit(QStringLiteral("EDYIL"), QStringLiteral("Çalışma Yılı"), QStringLiteral("AYAR.YIL"));
    // At most four digits; the year box accepts an empty or partial year while typing.
    EDYIL->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), EDYIL));
    EDYIL->setMaximumWidth(80);
    BTNGOZAT = button(QStringLiteral("..."), box, QStringLiteral("BTNGOZAT"));
    BTNGOZAT->setAccessibleName(QStringLiteral("Veritabanı Dosyası Seç"));
    BTNGOZAT->setToolTip(QStringLiteral("Veritabanı Dosyası Seç"));
    BTNGOZAT->setFixedWidth(36);
    auto *yolRow = new QHBoxLayout;
    yolRow->addWidget(EDYOL, 1);
    yolRow->addWidget(BTNGOZAT);
    LBLDOSYA = new QLabel(systemsettings::fileName(), box);
    LBLDOSYA->setObjectName(QStringLiteral("LBLDOSYA"));
    LBLTAMYOL = new QLabel(box);
    LBLTAMYOL->setObjectName(QStringLiteral("LBLTAMYOL"));
    LBLTAMYOL->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MEMO = new QPlainTextEdit(box);
    MEMO->setObjectName(QStringLiteral("MEMO"));
    MEMO->setReadOnly(true);
    MEMO->setAccessibleName(QStringLiteral("Test Sonucu"));
    MEMO->setMinimumHeight(90);

    form->addRow(QStringLiteral("Ana Makina"), EDSRV);
    form->addRow(QStringLiteral("Veritabanı Yolu"), yolRow);
    form->addRow(QStringLiteral("Çalışma Yılı"), EDYIL);
    form->addRow(QStringLiteral("Veritabanı Dosyası"), LBLDOSYA);
    form->addRow(QString(), LBLTAMYOL);
    form->addRow(QString(), MEMO);

    BTNDEFAULT = button(QStringLiteral("Default Değerler"), this, QStringLiteral("BTNDEFAULT"));
    BTNTEST = button(QStringLiteral("Test Et"), this, QStringLiteral("BTNTEST"));
    BTNKAYIT = button(QStringLiteral("F5-Kayıt"), this, QStringLiteral("BTNKAYIT"));
    BTNVAZGEC = button(QStringLiteral("F6-Vazgeç"), this, QStringLiteral("BTNVAZGEC"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BTNDEFAULT);
    buttons->addWidget(BTNTEST);
    buttons->addStretch(1);
    buttons->addWidget(BTNKAYIT);
    buttons->addWidget(BTNVAZGEC);

    auto *v = new QVBoxLayout(this);
    v->addWidget(box);
    v->addLayout(buttons);
    setMinimumWidth(560);

    // Typing in any of the three boxes refreshes the labels at once.
    connect(EDSRV, &QLineEdit::textChanged, this, &TFRMSYSTEM::recompute);
    connect(EDYOL, &QLineEdit::textChanged, this, &TFRMSYSTEM::recompute);
    connect(EDYIL, &QLineEdit::textChanged, this, &TFRMSYSTEM::recompute);
    connect(BTNGOZAT, &QPushButton::clicked, this, &TFRMSYSTEM::browse);
    connect(BTNDEFAULT, &QPushButton::clicked, this, &TFRMSYSTEM::defaults);
    connect(BTNTEST, &QPushButton::clicked, this, &TFRMSYSTEM::test);
    connect(BTNKAYIT, &QPushButton::clicked, this, &TFRMSYSTEM::save);
    connect(BTNVAZGEC, &QPushButton::clicked, this, &TFRMSYSTEM::cancel);
}

void TFRMSYSTEM::prepare(int mode)
{
    // The mode is kept for the caller; nothing in this dialog branches on it.
    m_mode = mode;
    const SettingsValues stored = m_core.settings.load();
    // Cut to four characters to fit the year validator, e.g. a stored "2024A" shows as "2024".
    EDYIL->setText(stored.YIL.left(4));
    EDYOL->setText(stored.YOL);
    EDSRV->setText(stored.SRV);
    MEMO->clear();
    // Called directly as well, since setText emits textChanged only when the text differs, so an
    // unchanged box would leave the labels stale.
    recompute();
    EDSRV->setFocus();
}

int TFRMSYSTEM::execMode(int mode)
{
    prepare(mode);
    return exec();
}

void TFRMSYSTEM::recompute()
{
    LBLDOSYA->setText(systemsettings::fileName());
    LBLTAMYOL->setText(systemsettings::fullPath(EDSRV->text(), EDYOL->text()));
}

void TFRMSYSTEM::takeChosenFile(const QString &file)
{
    // An empty name means the file dialog was cancelled; the boxes stay as they were.
    if (file.isEmpty())
        return;
    EDYOL->setText(systemsettings::folderOf(file));
    // A newly chosen database resets the year box to the session's current working year.
    EDYIL->setText(m_core.session.YIL().left(4));
    recompute();
}

void TFRMSYSTEM::browse()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Veritabanı Dosyası"), EDYOL->text(),
                                                      QStringLiteral("Veritabanı Dosyası (*.GDB *.gdb)"));
    takeChosenFile(file);
}

void TFRMSYSTEM::defaults()
{
    // Asks before overwriting the folder; only the folder goes back to its default, while host and
    // year stay.
    if (!m_core.messages.ask(QString::fromUtf8(kDefaultsQuestion)))
        return;
    EDYOL->setText(systemsettings::defaultFolder());
    recompute();
}

void TFRMSYSTEM::test()
{
    if (!EDSRV->text().trimmed().isEmpty())
        return;
    MEMO->clear();
    for (const QString &line : systemsettings::testLines(EDSRV->text(), EDYOL->text()))
        MEMO->appendPlainText(line);
}

void TFRMSYSTEM::save()
{
    QString detail;
    // On success the dialog closes with code 1; on failure it stays open and the reason, when
    // given, is added below the test lines.
    if (systemsettings::save(m_core, EDSRV->text(), EDYOL->text(), EDYIL->text(), &detail)) {
        done(1);
        return;
    }
    if (!detail.isEmpty())
        MEMO->appendPlainText(detail);
}

void TFRMSYSTEM::cancel()
{
    done(0);
}

// Empty on purpose: Esc leaves the dialog open.
void TFRMSYSTEM::reject() {}

void TFRMSYSTEM::keyPressEvent(QKeyEvent *e)
{
    // The boxes leave function keys alone, so they reach the screen.
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        save();
        return;
    }
    if (e->key() == Qt::Key_F6 && e->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFRMSYSTEM::closeEvent(QCloseEvent *e)
{
    // Ignored, so the window's close gives no third way out besides save and cancel.
    e->ignore();
}

} // namespace evl
