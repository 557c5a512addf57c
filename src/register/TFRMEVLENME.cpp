/*
 * Runs the marriage record entry dialog over a MarriageRecord and the shared data module, with its
 * pages bound through a FieldBinder. A showing calls activate() only while loaded is false; the
 * record itself is opened only when freshInit is set, which activate() clears, and closeAll()
 * clears loaded for the next showing. Printing and the address screen are left to listeners:
 * print() writes pending rows and then emits printRequested with a report class name, or
 * addressRequested with the record number. The calendar, the birthplace picker and the identity
 * result dialog are created on first use and reused. The identity query runs an external client in
 * an exchange directory and copies an accepted reply into the record.
 */
#include "TFRMEVLENME.h"
#include <QMetaMethod>
#include "AppCore.h"
#include "FieldBinder.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "NviReply.h"
#include "TFRMAJANDA.h"
#include "TFRMILSEC.h"
#include "TFRMNONAY.h"
#include <QAction>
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

namespace evl {

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
} // namespace

// The list index is the print button number; printClass may give another class for buttons 1 and
// 3.
const QStringList &TFRMEVLENME::printClasses()
{
    static const QStringList c{"TQRYEVBEY", "TQRYMERNIS", "TFRMADRES", "TQRYEHLIYET", "TQRSAGRAP1",
                               "TQRISTAT", "TQRNFCORN", "TQRKIZSOY", "TQRKAPAK"};
    return c;
}

TFRMEVLENME::TFRMEVLENME(AppCore &core, QWidget *parent)
    : QDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMEVLENME"));
    setWindowTitle(S("EVLENME BİLGİLERİ"));
    setModal(true);
    m_record = new MarriageRecord(core.dm, core.session, core.messages, this);
    m_binder = new FieldBinder(this);
    m_binder->invalidInput = [this](const QString &typed) {
        m_core.messages.show(S("DİKKAT! '%1' geçerli bir tarih veya saat değil.").arg(typed));
    };
    build();
    // Each age signal changes one side and keeps the other from the label currently shown.
    connect(m_record, &MarriageRecord::groomAgeChanged, this, [this](const QString &t) {
        setAges(t, m_brideAge->text());
    });
    connect(m_record, &MarriageRecord::brideAgeChanged, this, [this](const QString &t) {
        setAges(m_groomAge->text(), t);
    });
    // A change in either marital status column re-decides whether that side's marriage count box
    // is enabled.
    connect(&core.dm.IBEVLENME, &Dataset::fieldChanged, this, [this](const QString &c) {
        if (c == u"EMHKD" || c == u"KMHKD")
            updateEvlsayEnabled();
    });
}

TFRMEVLENME::~TFRMEVLENME() = default;

MarriageRecord &TFRMEVLENME::record() { return *m_record; }

// Only binder-bound widgets are found; nullptr for any other name.
QWidget *TFRMEVLENME::field(const QString &tableColumn) const { return m_binder->widget(tableColumn); }

QWidget *TFRMEVLENME::page(const QString &caption) const
{
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->tabText(i) == caption)
            return m_pages->widget(i);
    return nullptr;
}

TFRMAJANDA &TFRMEVLENME::calendarWindow()
{
    // Created once, parented to the dialog, and reused by later calls.
    if (!m_calendar)
        m_calendar = new TFRMAJANDA(m_core.db, m_core.messages, this);
    return *m_calendar;
}

TFRMILSEC &TFRMEVLENME::placePicker()
{
    if (!m_picker)
        m_picker = new TFRMILSEC(m_core.db, this);
    return *m_picker;
}

TFRMNONAY &TFRMEVLENME::identityResult()
{
    if (!m_result)
        m_result = new TFRMNONAY(this);
    return *m_result;
}

// ---------------------------------------------------------------- building

void TFRMEVLENME::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Once loaded, later showings leave the screen as it is.
    if (!loaded)
        activate();
}

void TFRMEVLENME::activate()
{
    // Each activation hides the officer list and re-decides which print buttons are enabled.
    hideOfficerList();
    updatePrintButtons();
    if (freshInit) {
        freshInit = false;
        m_pages->setCurrentIndex(0);
        // Ages are cleared first; the record's age signals fill them once it is open.
        setAges(QString(), QString());
        TFRMDM1 &dm = m_core.dm;
        // A lookup failure is shown, but opening goes on.
        if (!dm.openLookups()) {
            m_core.messages.show(dm.error());
        }
        if (!dm.QRTANIM.open())
            m_core.messages.show(dm.QRTANIM.lastError());
        // Kind "K" of the QRTANIM row selects the reduced layout.
        applyLayout(dm.QRTANIM.value(QStringLiteral("TUR")).toString() == u"K");
        bool ok;
        if (mode == MarriageRecord::ChangeRecord) {
            ok = m_record->openExisting(recordNo);
        } else {
            ok = m_record->openNew();
            if (ok) {
                // These refilters run only after a new record opened successfully.
                dm.refilterGroomRegister();
                dm.refilterBrideRegister();
                dm.refilterGroomResidence();
                dm.refilterBrideResidence();
                dm.refilterCommonResidence();
            }
        }
        if (!ok) {
            // Never show another record in the place of the one asked for.
            QMetaObject::invokeMethod(this, &TFRMEVLENME::leave, Qt::QueuedConnection);
            return;
        }
        // The marriage count boxes follow the statuses of the record just opened.
        updateEvlsayEnabled();
    }
    if (QWidget *tck = field(QStringLiteral("EVLENME.ETCKNO")))
        tck->setFocus();
    loaded = true;
}

void TFRMEVLENME::applyLayout(bool reduced)
{
    m_reduced = reduced;
    // The tab indices 2 and 4 are fixed positions in the tab widget; the reduced layout hides both
    // tabs along with the full-only widgets.
    for (QWidget *w : m_fullOnly)
        w->setVisible(!reduced);
    for (QWidget *w : m_reducedOnly)
        w->setVisible(reduced);
    m_pages->setTabVisible(2, !reduced);
    m_pages->setTabVisible(4, !reduced);
}

void TFRMEVLENME::updateEvlsayEnabled()
{
    if (QWidget *w = field(QStringLiteral("ISTAT.EEVLSAY")))
        w->setEnabled(m_record->groomEvlsayEnabled());
    if (QWidget *w = field(QStringLiteral("ISTAT.KEVLSAY")))
        w->setEnabled(m_record->brideEvlsayEnabled());
}

void TFRMEVLENME::setAges(const QString &groom, const QString &bride)
{
    // The label and the box of each side always show the same age.
    m_groomAge->setText(groom);
    m_groomAgeBox->setText(groom);
    m_brideAge->setText(bride);
    m_brideAgeBox->setText(bride);
    // The age texts are values: read with their caption, not instead of it.
    m_groomAge->setAccessibleName(S("Erkek Yaşı: ") + groom);
    m_brideAge->setAccessibleName(S("Kadın Yaşı: ") + bride);
}

void TFRMEVLENME::closeAll()
{
    hideOfficerList();
    // Closes the record, then the lookups and QRTANIM that activate() opened, and clears loaded so
    // the next showing opens again.
    m_record->close();
    m_core.dm.closeLookups();
    m_core.dm.QRTANIM.close();
    setAges(QString(), QString());
    loaded = false;
}

bool TFRMEVLENME::typedInputComplete()
{
    // The binder shows its own message when it refuses.
    return !m_binder->refuseUnfinishedInput(m_core.messages, m_pages);
}

void TFRMEVLENME::save()
{
    if (!typedInputComplete())
        return;
    if (m_record->save()) {
        closeAll();
        done(QDialog::Accepted);
        return;
    }
    // On a failed check, the page named by its caption is shown and the EVLENME column's widget
    // takes focus; with no failed check the screen stays as it is.
    if (const auto c = m_record->failedCheck()) {
        if (QWidget *p = page(c->page))
            m_pages->setCurrentWidget(p);
        if (QWidget *f = field(QStringLiteral("EVLENME.") + c->column))
            f->setFocus();
    }
}

void TFRMEVLENME::leave()
{
    closeAll();
    done(QDialog::Rejected);
}

void TFRMEVLENME::reject()
{
    // Esc and the window frame leave the same way as "ESC-Çıkış".
    leave();
}

bool TFRMEVLENME::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (auto *w = qobject_cast<QLineEdit *>(o)) {
            const QString d = w->accessibleDescription();
            // A double click on either EVSONTAR box clears that date: mid(8) drops the 8-character
            // "EVLENME." prefix, e.g. leaving "EEVSONTAR". The event is consumed.
            if (d == u"EVLENME.EEVSONTAR" || d == u"EVLENME.KEVSONTAR") {
                m_core.dm.IBEVLENME.setValue(d.mid(8), QVariant());
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// ------------------------------------------------------------------ actions

void TFRMEVLENME::pickBirthPlace(int person)
{
    TFRMILSEC &p = placePicker();
    p.exec();
    // Any result but 1 leaves the record unchanged.
    if (p.pickResult() != 1)
        return;
    Dataset &e = m_core.dm.IBEVLENME;
    // Person 2 uses the K columns; any other number uses the E columns.
    const QString P = person == 2 ? QStringLiteral("K") : QStringLiteral("E");
    e.edit();
    e.setValue(P + "DYER", p.pickedName());
    e.setValue(P + "DYKOD", p.pickedCode());
}

void TFRMEVLENME::pickAppointment()
{
    TFRMAJANDA &c = calendarWindow();
    c.exec();
    if (!c.chosen())
        return;
    Dataset &e = m_core.dm.IBEVLENME;
    e.edit();
    e.setValue(QStringLiteral("NTARIH"), c.day());
    e.setValue(QStringLiteral("NSAAT"), c.hour());
}

void TFRMEVLENME::showOfficerList(int group)
{
    // Remembered so takeOfficer knows which officer columns to fill.
    m_officerGroup = group;
    m_officerList->setRowCount(0);
    QSqlQuery q(m_core.db.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM MEMUR"))) {
        m_core.messages.show(errorText(q.lastError()));
        return;
    }
    const QSqlRecord rec = q.record();
    // Columns are found by name in SELECT *; a missing one has index -1, which reads as an empty
    // text.
    const int cols[] = {rec.indexOf("MEMAD"), rec.indexOf("MEMSOYAD"), rec.indexOf("MEMTCK"), rec.indexOf("MEMGOR")};
    while (q.next()) {
        const int r = m_officerList->rowCount();
        m_officerList->insertRow(r);
        for (int c = 0; c < 4; ++c)
            m_officerList->setItem(r, c, new QTableWidgetItem(q.value(cols[c]).toString()));
    }
    m_officerPanel->show();
}

void TFRMEVLENME::takeOfficer(int r)
{
    if (r < 0 || r >= m_officerList->rowCount())
        return;
    // An empty cell reads as an empty text instead of dereferencing a null item.
    auto cell = [&](int c) { return m_officerList->item(r, c) ? m_officerList->item(r, c)->text() : QString(); };
    static const char *targets[3][4] = {{"MEMAD", "MEMSOYAD", "MEMTCK", "MEMGOR"},
                                        {"DUZAD", "DUZSOYAD", "DUZTCK", "DUZGOR"},
                                        {"ONAD", "ONSOYAD", "ONTCK", "ONUNV"}};
    // The group is clamped to 1..3 and made 0-based: group 0 fills the MEM columns, 5 the ON
    // columns.
    const int g = qBound(1, m_officerGroup, 3) - 1;
    Dataset &m = m_core.dm.IBMERNIS;
    m.edit();
    for (int c = 0; c < 4; ++c)
        m.setValue(QString::fromLatin1(targets[g][c]), cell(c));
    hideOfficerList();
}

void TFRMEVLENME::hideOfficerList()
{
    // Null checks let this run before build() has made the panel and list.
    if (m_officerPanel)
        m_officerPanel->hide();
    if (m_officerList)
        m_officerList->setRowCount(0);
}

bool TFRMEVLENME::loadPhoto(int person, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QImage probe;
    // A file that cannot be opened or decoded as an image returns false and leaves the record
    // untouched; the file's own bytes are stored, not a re-encoded image.
    if (!probe.loadFromData(bytes))
        return false;
    Dataset &e = m_core.dm.IBEVLENME;
    e.edit();
    e.setValue(person == 2 ? QStringLiteral("KRESIM") : QStringLiteral("ERESIM"), bytes);
    return true;
}

void TFRMEVLENME::clearPhoto(int person)
{
    Dataset &e = m_core.dm.IBEVLENME;
    e.edit();
    e.setValue(person == 2 ? QStringLiteral("KRESIM") : QStringLiteral("ERESIM"), QVariant());
}

void TFRMEVLENME::print(int button)
{
    // Checks run in order: a known button, one that exists and is enabled, a listener for the
    // address screen, finished typing, then the pending write; any failure stops the print.
    if (button < 0 || button >= printClasses().size())
        return;
    if (!m_printButtons.value(button) || !m_printButtons[button]->isEnabled())
        return;
    if (button == 2 && !isSignalConnected(QMetaMethod::fromSignal(&TFRMEVLENME::addressRequested))) {
        // The address declaration is a screen of its own, opened by whoever listens.
        m_core.messages.show(S("DİKKAT! Bu form programın bu sürümünde henüz kullanılamıyor."));
        return;
    }
    if (!typedInputComplete())
        return;
    // Nothing is printed unless the pending rows are written, so the print reads what is stored.
    if (!m_record->writePending())
        return;
    if (button == 2) {
        emit addressRequested(m_record->kayno());
        return;
    }
    emit printRequested(printClass(button));
}

QString TFRMEVLENME::printClass(int button) const
{
    // Button 1 prints TQRYMERNIS only for session kind "1"; any other kind prints TQRYMERNIS1.
    if (button == 1)
        return m_core.session.TUR == u"1" ? QStringLiteral("TQRYMERNIS") : QStringLiteral("TQRYMERNIS1");
    // Institutions of kind "K" print the certificate as a landscape table
    // followed by its covering letter.
    if (button == 3 && m_core.session.TUR == u"K")
        return QStringLiteral("TQRYEHLIYET1");
    return printClasses().value(button);
}

void TFRMEVLENME::updatePrintButtons()
{
    for (int i = 0; i < m_printButtons.size(); ++i) {
        QPushButton *b = m_printButtons[i];
        // The address declaration is a screen, not a document: print() says
        // whether it can open.
        const bool available = i == 2 || !documentAvailable || documentAvailable(printClass(i));
        b->setEnabled(available);
        const QString why = available ? QString() : S("Bu form programın bu sürümünde henüz kullanılamıyor.");
        b->setToolTip(why);
        b->setAccessibleDescription(why);
    }
}

void TFRMEVLENME::printBlankHealthReport()
{
    // The class name carries a ":BOS" suffix for the blank health report.
    emit printRequested(QStringLiteral("TQRSAGRAP1:BOS"));
}

// ----------------------------------------------------------- identity query

QString TFRMEVLENME::exchangeDir() const
{
    // With no NYOL setting the default directory is used, and created if it does not exist.
    QString dir = m_core.session.settings.NYOL;
    if (dir.isEmpty()) {
        dir = Settings::defaultExchangeDir();
        QDir().mkpath(dir);
    }
    return dir;
}

void TFRMEVLENME::queryIdentity(int person)
{
    TFRMNONAY &result = identityResult();
    result.resetResult();
    const QString P = person == 2 ? QStringLiteral("K") : QStringLiteral("E");
    auto *tckBox = qobject_cast<QLineEdit *>(field(QStringLiteral("EVLENME.") + P + "TCKNO"));
    auto *dateBox = qobject_cast<QLineEdit *>(field(QStringLiteral("EVLENME.") + P + "DTAR"));
    const QString tck = tckBox ? tckBox->text() : QString();
    const QDate birth = m_core.dm.IBEVLENME.value(P + "DTAR").toDate();
    bool dateBoxEmpty = true;
    // The box counts as empty when it holds no digit at all, e.g. only mask blanks.
    if (dateBox)
        for (QChar c : dateBox->text())
            dateBoxEmpty = dateBoxEmpty && !c.isDigit();
    // A box with a partial date has no date in the record either.
    const QString problem = nviPrecheck(m_core.session.NVIUSR, tck, dateBoxEmpty || !birth.isValid());
    if (!problem.isEmpty()) {
        m_core.messages.show(problem);
        return;
    }

    const QString dir = exchangeDir();
    // A client in the exchange directory is preferred; otherwise the bare name is started, which
    // QProcess looks up on the PATH.
    const QString local = QDir(dir).filePath(QString::fromLatin1(kNviClientName));
    QProcess proc;
    proc.setWorkingDirectory(dir);
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    proc.start(QFileInfo::exists(local) ? local : QString::fromLatin1(kNviClientName),
               nviArguments(m_core.session.NVIUSR, m_core.session.NVIPSWD, tck, birth));
    // A client that has not started within 10 seconds is reported and the query ends.
    if (!proc.waitForStarted(10000)) {
        m_core.messages.show(QString::fromUtf8(kNviCannotStart));
        return;
    }

    // The clerk may give up on a client that does not answer.
    QDialog wait(this);
    wait.setObjectName(QStringLiteral("nviWait"));
    wait.setWindowTitle(S("NVI SORGULA"));
    auto *wl = new QVBoxLayout(&wait);
    wl->addWidget(new QLabel(S("Kimlik Paylaşım Sisteminden cevap bekleniyor...")));
    auto *cancel = new QPushButton(S("Vazgeç"));
    wl->addWidget(cancel, 0, Qt::AlignRight);
    bool finished = false;
    // finished records that the client ended, so a wait dialog rejected in the same moment still
    // goes on to read the reply.
    connect(&proc, &QProcess::finished, &wait, [&] {
        finished = true;
        wait.accept();
    });
    connect(cancel, &QPushButton::clicked, &wait, &QDialog::reject);
    if (proc.state() != QProcess::NotRunning && !finished) {
        if (wait.exec() != QDialog::Accepted && !finished) {
            // Giving up kills the client and waits up to 5 seconds for it to end; no reply is
            // read.
            proc.kill();
            proc.waitForFinished(5000);
            return;
        }
    }
    proc.waitForFinished(5000);

    // The reply file is read from the exchange directory and checked against the queried T.C.
    // Kimlik No.
    const NviReply reply = NviReply::readFile(QDir(dir).filePath(QString::fromLatin1(kNviFileName)), tck);
    switch (reply.outcome) {
    // OtherStatus ends the query with no message; the four error outcomes show the reply's
    // message.
    case NviReply::Outcome::OtherStatus:
        return;
    case NviReply::Outcome::Unreadable:
    case NviReply::Outcome::IdentityError:
    case NviReply::Outcome::Mismatch:
    case NviReply::Outcome::BadDate:
        m_core.messages.show(reply.message);
        return;
    case NviReply::Outcome::Found:
        break;
    }
    result.setReply(reply);
    result.exec();
    // Nothing is copied unless the clerk accepts the shown reply.
    if (!result.isAccepted())
        return;
    QString error;
    QStringList cut;
    if (!copyNviReply(m_core.dm, person, reply, &error, &cut)) {
        m_core.messages.show(error);
        return;
    }
    // Fields whose text was shortened to fit are listed by accessible name and column, or by
    // column alone when the widget has no name.
    if (!cut.isEmpty()) {
        QStringList names;
        for (const QString &c : cut) {
            const QWidget *w = field(c);
            names << (w && !w->accessibleName().isEmpty() ? w->accessibleName() + QStringLiteral(" (") + c + u')' : c);
        }
        m_core.messages.show(S("DİKKAT! Kimlik bilgilerinden bazıları alanına sığmadığı için kısaltılarak aktarıldı:\n")
                             + names.join(u'\n'));
    }
}

} // namespace evl
