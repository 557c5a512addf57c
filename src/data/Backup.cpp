/*
 * Backs up and restores the Firebird register and checks each backup by restoring it. backup sends
 * a local file through the in-process service manager (runEmbeddedService) and a server database
 * through an external gbak (runGbak), and writes into a .part file. It then restores that file
 * into a temporary folder with restoreInto, counts records with countRecords, and compares them
 * with the counts countsFromReport reads from the engine's report before the file takes its real
 * name. Both runners append engine lines to m_lines and send progress through report. Failures
 * become a Turkish message through explainFailure and fail, which stores m_error.
 */
#include "Backup.h"
#include "Database.h"
#include "Schema.h"
#include "Settings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ibase.h>

namespace evl {

namespace {

// Service parameter blocks: a tag, a two-byte little-endian length, the bytes.
void addString(QByteArray &b, char tag, const QByteArray &value)
{
    // Example: a five-byte value under tag T gives T, 0x05, 0x00 and then the five bytes.
    b.append(tag);
    b.append(char(value.size() & 0xff));
    b.append(char((value.size() >> 8) & 0xff));
    b.append(value);
}

// The attach block of a service counts its strings in one byte.
void addShortString(QByteArray &b, char tag, const QByteArray &value)
{
    b.append(tag);
    // Longer values are cut to 255 bytes, so the length byte and the bytes written agree.
    b.append(char(qMin(255, int(value.size()))));
    b.append(value.left(255));
}

QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    const ISC_STATUS *p = status;
    char buf[1024];
    // fb_interpret moves p through the status vector and returns 0 once no message is left, so
    // each message becomes one part.
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        parts << QString::fromLocal8Bit(buf);
    return parts.join(u' ');
}

// Tables of the schema a database holds: the progress of a backup or a
// restore is told by the tables done.
int tableCount()
{
    // Used as the number of table lines expected, which sets how far progress moves per table.
    return int(currentSchema().size());
}

const QRegularExpression &tableLine()
{
    // Matches the verbose line printed at the start of each table's data, in both directions;
    // capture 1 is the table name.
    static const QRegularExpression re(QStringLiteral("(?:writing|restoring) data for table\\s+(\\S+)"));
    return re;
}

// The records of the record tables in a database file, counted through the
// embedded engine.
bool countRecords(const QString &file, QMap<QString, qint64> &counts, QString &error)
{
    // The counter gives each call's Database a name of its own, e.g. evl-backup-count-1 and then
    // evl-backup-count-2.
    static int n = 0;
    Database db(QStringLiteral("evl-backup-count-%1").arg(++n));
    if (!db.openPath(file)) {
        error = db.lastError();
        return false;
    }
    for (const QString &t : Backup::recordTables()) {
        QSqlQuery q(db.db());
        // Table names come from the fixed list above, never from input.
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)) || !q.next()) {
            error = errorText(q.lastError());
            // The connection is closed on every path out, so the counted file is not left open for
            // a later remove or rename.
            db.close();
            return false;
        }
        // COUNT(*) comes back as the only column of the only row.
        counts[t] = q.value(0).toLongLong();
    }
    db.close();
    return true;
}

} // namespace

const QStringList &Backup::recordTables()
{
    // Only these names are kept by countsFromReport and compared by countMismatch.
    static const QStringList tables = {QStringLiteral("EVLENME"), QStringLiteral("BEYAN"), QStringLiteral("IKAMET"),
                                       QStringLiteral("MERNIS"),  QStringLiteral("ISTAT"), QStringLiteral("ADRES"),
                                       QStringLiteral("KISI")};
    return tables;
}

QString restoreTarget(const QString &dir)
{
    return QDir(dir).absoluteFilePath(QLatin1String(kDatabaseFileName));
}

QMap<QString, qint64> Backup::countsFromReport(const QStringList &lines)
{
    // Matches the line after a table's data, e.g. "142 records written" gives 142.
    static const QRegularExpression records(QStringLiteral("(\\d+)\\s+records?\\s+(?:written|restored)"));
    QMap<QString, qint64> counts;
    QString table;
    for (const QString &line : lines) {
        if (const auto m = tableLine().match(line); m.hasMatch()) {
            // Upper case so the name compares equal to the entries of recordTables.
            table = m.captured(1).toUpper();
            continue;
        }
        // A count with no table line before it is ignored. The table is forgotten after one count,
        // so no later stray count is credited to it. Example: "writing data for table kisi" then
        // "7 records written" gives KISI = 7.
        if (const auto m = records.match(line); m.hasMatch() && !table.isEmpty()) {
            if (recordTables().contains(table))
                counts[table] = m.captured(1).toLongLong();
            table.clear();
        }
    }
    return counts;
}

QString Backup::explainFailure(const QStringList &lines)
{
    const QString all = lines.join(u'\n');
    // All lines are searched as one text, ignoring case; the tests run in order and the first
    // group that matches decides the message.
    auto has = [&](const char *s) { return all.contains(QLatin1String(s), Qt::CaseInsensitive); };
    if (has("No space left") || has("disk space exhausted") || has("disk full") || has("Disk quota"))
        return QStringLiteral("Diskte yer kalmadı; dosya yazılamadı.");
    if (has("expected backup description record") || has("not a valid backup") || has("don't recognize record")
        || has("Expected backup version") || has("expected data attribute") || has("wrong length record"))
        return QStringLiteral("Dosya bir yedek dosyası değil ya da bozuk.");
    if (has("Backup incomplete") || has("unexpected end of file") || has("followed by return to open a different file")
        || has("end of file on device"))
        return QStringLiteral("Yedek dosyası eksik: dosya yarıda kesilmiş.");
    if (has("already exists"))
        return QStringLiteral("Hedefte bir veritabanı dosyası zaten var; üzerine yazılmaz.");
    if (has("user name and password") || has("not defined"))
        return QStringLiteral("Veritabanı kullanıcı adı veya şifresi kabul edilmedi.");
    if (has("Unable to complete network request") || has("failed to establish a connection")
        || has("Connection refused"))
        return QStringLiteral("Veritabanı sunucusuna ulaşılamadı.");
    if (has("already opened with engine instance"))
        return QStringLiteral("Veritabanı dosyası başka bir programda açık; yerel bir dosyanın yedeği onu açan "
                              "programın içinden (TANIMLAR - Yedek Al) alınır.");
    if (has("Permission denied"))
        return QStringLiteral("Dosyaya erişim izni yok.");
    if (has("I/O error") || has("cannot open backup file") || has("Cannot open"))
        return QStringLiteral("Dosya açılamadı ya da yazılamadı.");
    // Empty tells the caller to build its own message from the raw engine text.
    return QString();
}

QString Backup::countMismatch(const QMap<QString, qint64> &written, const QMap<QString, qint64> &restored)
{
    for (const QString &t : recordTables()) {
        // A table missing from either map fails as unknown before any comparison; the first
        // differing table, in recordTables order, is the one named.
        if (!written.contains(t) || !restored.contains(t))
            return QStringLiteral("Yedek doğrulanamadı: %1 tablosunun kayıt sayısı bilinmiyor.").arg(t);
        if (restored.value(t) != written.value(t))
            return QStringLiteral("Yedek doğrulanamadı: %1 tablosunda yedeğe %2 kayıt yazıldı, geri yüklenende %3 kayıt var.")
                .arg(t)
                .arg(written.value(t))
                .arg(restored.value(t));
    }
    return QString();
}

void Backup::report(int percent, const QString &line)
{
    // Without a callback reports are dropped; percent is clamped, so callers may pass values past
    // either end.
    if (m_progress)
        m_progress(qBound(0, percent, 100), line);
}

bool Backup::fail(const QString &message)
{
    // Returns false so that callers can write return fail(...) in one step.
    m_error = message;
    return false;
}

bool Backup::runEmbeddedService(const QByteArray &request, int from, int to, int expectedTables)
{
    ISC_STATUS_ARRAY status{};
    isc_svc_handle svc = 0;
    QByteArray attach;
    // The attach block starts with the two version bytes, then carries the SYSDBA user and the
    // Database password as short strings.
    attach.append(char(isc_spb_version));
    attach.append(char(isc_spb_current_version));
    addShortString(attach, char(isc_spb_user_name), QByteArrayLiteral("SYSDBA"));
    addShortString(attach, char(isc_spb_password), Database::password().toUtf8());
    // A service name without a host, so the service manager inside this process does the work.
    char name[] = "service_mgr";
    if (isc_service_attach(status, 0, name, &svc, ISC_USHORT(attach.size()), attach.constData())) {
        const QString text = statusText(status);
        const QString known = explainFailure({text});
        return fail(known.isEmpty() ? QStringLiteral("Firebird yedekleme hizmeti açılamadı: %1").arg(text) : known);
    }
    if (isc_service_start(status, &svc, nullptr, ISC_USHORT(request.size()), request.constData())) {
        // The engine may refuse at once (a file held by another program)
        // or later in its output: the same words, the same message.
        const QString text = statusText(status);
        // Detached before returning, so a refused start leaves no attached service.
        isc_service_detach(status, &svc);
        const QString known = explainFailure({text});
        return fail(known.isEmpty() ? QStringLiteral("Firebird yedekleme hizmeti başlatılamadı: %1").arg(text) : known);
    }

    int tablesDone = 0;
    QString engineError;
    bool wantsInput = false;
    for (;;) {
        // A restore that runs out of a cut file asks for the next volume on
        // its input; an empty answer ends it with an error instead of a wait.
        QByteArray send;
        if (wantsInput) {
            // The tag and two zero length bytes: an empty input line.
            send.append(char(isc_info_svc_line));
            send.append('\0');
            send.append('\0');
        }
        // Each query asks for one output line and for the number of input bytes the service is
        // waiting for.
        const char items[] = {char(isc_info_svc_line), char(isc_info_svc_stdin)};
        char result[8192];
        if (isc_service_query(status, &svc, nullptr, ISC_USHORT(send.size()), send.isEmpty() ? nullptr : send.data(),
                              sizeof items, items, sizeof result, result)) {
            engineError = statusText(status);
            break;
        }
        const char *p = result;
        const char *end = result + sizeof result;
        bool gotLine = false, finished = false;
        wantsInput = false;
        // The answer is a run of tagged items ending with isc_info_end.
        while (p < end && *p != isc_info_end) {
            const char tag = *p++;
            if (tag == isc_info_svc_line) {
                // isc_vax_integer reads the little-endian length the same way on any host.
                const int len = isc_vax_integer(p, 2);
                p += 2;
                // A zero-length line means no output for this query; it ends the run only together
                // with the test after the scan.
                if (len == 0) {
                    finished = true;
                    continue;
                }
                const QString line = QString::fromLocal8Bit(p, len).trimmed();
                p += len;
                gotLine = true;
                m_lines << line;
                if (tableLine().match(line).hasMatch())
                    ++tablesDone;
                // The share is capped at 99, so table lines alone never show a stage as done.
                // Example: from 0, to 60, 14 tables expected and 7 done gives share 50 and percent
                // 30.
                const int share = expectedTables > 0 ? qMin(99, tablesDone * 100 / expectedTables) : 0;
                report(from + (to - from) * share / 100, line);
            } else if (tag == isc_info_svc_stdin) {
                // A four-byte count of input bytes wanted; any positive count makes the next query
                // send the empty line.
                const int wanted = isc_vax_integer(p, 4);
                p += 4;
                if (wanted > 0)
                    wantsInput = true;
            } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready) {
                break;
            } else {
                break; // an item this loop does not know: stop reading this answer
            }
        }
        // The run ends only on a quiet answer: an empty line, no text and no request for input.
        if (finished && !gotLine && !wantsInput)
            break;
    }
    isc_service_detach(status, &svc);

    // The service reports its failure in its output, and on the query that
    // follows it in the status.
    QStringList words = m_lines;
    if (!engineError.isEmpty())
        words << engineError;
    // A service that ran to its end can still have failed in its output, so its words are searched
    // as well as the query error.
    const bool failed = !engineError.isEmpty()
                        || words.join(u'\n').contains(QLatin1String("Exiting before completion due to errors"))
                        || words.join(u'\n').contains(QLatin1String("ERROR:"));
    if (failed) {
        const QString known = explainFailure(words);
        QString detail = engineError;
        // Without a query error the last line that mentions an error becomes the detail.
        if (detail.isEmpty())
            for (const QString &l : m_lines)
                if (l.contains(QLatin1String("ERROR")) || l.contains(QLatin1String("error")))
                    detail = l;
        return fail(known.isEmpty() ? QStringLiteral("Firebird işlemi tamamlayamadı: %1").arg(detail) : known);
    }
    return true;
}

bool Backup::runGbak(const QStringList &args, int from, int to, int expectedTables)
{
    // The search path first, then the usual install place.
    QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (gbak.isEmpty() && QFileInfo::exists(QStringLiteral("/usr/bin/gbak")))
        gbak = QStringLiteral("/usr/bin/gbak");
    if (gbak.isEmpty())
        return fail(QStringLiteral("Firebird'ün gbak programı bulunamadı (firebird3.0-utils paketi kurulu değil)."));
    QProcess p;
    // The password travels in the environment, not on a command line that
    // every user of the machine can list.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), Database::password());
    p.setProcessEnvironment(env);
    // Merged channels put gbak's error text among its verbose lines, so explainFailure sees both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gbak, args);
    // Gives gbak ten seconds to start.
    if (!p.waitForStarted(10000))
        return fail(QStringLiteral("gbak başlatılamadı: %1").arg(p.errorString()));
    p.closeWriteChannel(); // a question from gbak ends it instead of waiting
    int tablesDone = 0, percent = from;
    QByteArray pending;
    auto takeLines = [&](bool all) {
        pending += p.readAll();
        int nl;
        // While gbak runs only whole lines are taken; with all set, a last piece without a newline
        // is taken too.
        while ((nl = pending.indexOf('\n')) >= 0 || (all && !pending.isEmpty())) {
            const QByteArray raw = nl >= 0 ? pending.left(nl) : pending;
            pending = nl >= 0 ? pending.mid(nl + 1) : QByteArray();
            const QString line = QString::fromLocal8Bit(raw).trimmed();
            if (line.isEmpty())
                continue;
            m_lines << line;
            if (tableLine().match(line).hasMatch())
                ++tablesDone;
            const int share = expectedTables > 0 ? qMin(99, tablesDone * 100 / expectedTables) : 0;
            percent = from + (to - from) * share / 100;
            report(percent, line);
        }
    };
    while (p.state() != QProcess::NotRunning) {
        // A 200 ms wait with nothing read resends the last percent with an empty line, keeping a
        // window alive.
        if (!p.waitForReadyRead(200) && p.state() != QProcess::NotRunning)
            report(percent, QString());
        takeLines(false);
    }
    // Takes what gbak wrote after the last read, once it has exited.
    takeLines(true);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString known = explainFailure(m_lines);
        // The last line gbak printed is the detail; value() gives an empty string when there were
        // none.
        return fail(known.isEmpty() ? QStringLiteral("gbak işlemi tamamlayamadı: %1").arg(m_lines.value(m_lines.size() - 1))
                                    : known);
    }
    return true;
}

bool Backup::backup(const QString &srv, const QString &yol, const QString &outFile)
{
    // Per-run state is cleared first, so lines, counts or an error from an earlier run do not
    // carry into this one.
    m_error.clear();
    m_lines.clear();
    m_written.clear();
    m_restored.clear();
    const QFileInfo out(outFile);
    if (outFile.isEmpty())
        return fail(QStringLiteral("Yedek dosyasının adı verilmedi."));
    if (!out.absoluteDir().exists())
        return fail(QStringLiteral("Yedek klasörü bulunamadı: %1").arg(out.absolutePath()));
    if (out.isDir())
        return fail(QStringLiteral("Yedek dosyası yerine bir klasör verildi: %1").arg(out.absoluteFilePath()));
    // The backup goes to outFile.part first; a part left by an earlier run is removed.
    const QString part = out.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(part);

    const QString source = databasePath(srv, yol);
    bool ok;
    // An empty srv means a local file: it must exist on this desk and is backed up in this
    // process.
    if (srv.isEmpty()) {
        if (!QFileInfo::exists(source))
            return fail(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(source));
        QByteArray req;
        req.append(char(isc_action_svc_backup));
        addString(req, char(isc_spb_dbname), QFile::encodeName(QFileInfo(source).absoluteFilePath()));
        addString(req, char(isc_spb_bkp_file), QFile::encodeName(part));
        req.append(char(isc_spb_verbose));
        report(0, QStringLiteral("Yedek alınıyor: %1").arg(source));
        // Writing the backup takes 0-60% of the progress; the trial restore takes 60-95.
        ok = runEmbeddedService(req, 0, 60, tableCount());
    } else {
        report(0, QStringLiteral("Yedek alınıyor: %1").arg(source));
        ok = runGbak({QStringLiteral("-b"), QStringLiteral("-v"), source, part}, 0, 60, tableCount());
    }
    if (!ok) {
        QFile::remove(part);
        return false;
    }
    // Every record table must appear in the backup's report, or the file is not taken as this
    // register.
    m_written = countsFromReport(m_lines);
    for (const QString &t : recordTables())
        if (!m_written.contains(t)) {
            QFile::remove(part);
            return fail(QStringLiteral("Yedekte %1 tablosunun kayıtları yok; bu bir evlendirme veritabanı değil.").arg(t));
        }

    // The backup is trusted only once it has been restored and counted.
    QTemporaryDir check;
    if (!check.isValid()) {
        QFile::remove(part);
        return fail(QStringLiteral("Yedeği denemek için geçici klasör açılamadı."));
    }
    // The backup's lines are set aside so that the restore's report is collected on its own.
    const QStringList backupLines = m_lines;
    report(60, QStringLiteral("Yedek deneniyor: geçici bir klasöre geri yükleniyor."));
    m_lines.clear();
    const QString trial = restoreTarget(check.path());
    if (!restoreInto(part, trial, 60, 95)) {
        QFile::remove(part);
        m_error = QStringLiteral("Yedek denenirken geri yüklenemedi: %1").arg(m_error);
        return false;
    }
    QString countError;
    if (!countRecords(trial, m_restored, countError)) {
        QFile::remove(part);
        return fail(QStringLiteral("Geri yüklenen yedek okunamadı: %1").arg(countError));
    }
    // The full log is the backup lines followed by the restore lines.
    m_lines = backupLines + m_lines;
    if (const QString mismatch = countMismatch(m_written, m_restored); !mismatch.isEmpty()) {
        QFile::remove(part);
        return fail(mismatch);
    }
    // The older backup is removed only after the check has passed, so a failed run keeps it.
    if (QFileInfo::exists(outFile) && !QFile::remove(outFile)) {
        QFile::remove(part);
        return fail(QStringLiteral("Eski yedek dosyası değiştirilemedi: %1").arg(out.absoluteFilePath()));
    }
    if (!QFile::rename(part, outFile)) {
        QFile::remove(part);
        return fail(QStringLiteral("Yedek dosyası yerine konamadı: %1").arg(out.absoluteFilePath()));
    }
    report(100, QStringLiteral("Yedek alındı ve denendi: %1").arg(out.absoluteFilePath()));
    return true;
}

bool Backup::restoreInto(const QString &backupFile, const QString &target, int from, int to)
{
    // A restore runs in a gbak of its own with its input closed: the
    // engine's restore asks on the terminal for the next volume when a file
    // ends early, and inside this process it would print that question and
    // report success. Its own process answers with an error instead. The
    // target is a new file, so no other process has it open.
    const bool existed = QFileInfo::exists(target);
    const bool ok = runGbak({QStringLiteral("-c"), QStringLiteral("-v"), QFileInfo(backupFile).absoluteFilePath(), target},
                            from, to, tableCount());
    if (!ok && !existed)
        QFile::remove(target); // a half-restored file is no database
    return ok;
}

bool Backup::restore(const QString &backupFile, const QString &dir)
{
    m_error.clear();
    m_lines.clear();
    m_written.clear();
    m_restored.clear();
    const QFileInfo in(backupFile);
    if (!in.exists())
        return fail(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(backupFile));
    if (!in.isFile() || !in.isReadable())
        return fail(QStringLiteral("Yedek dosyası okunamadı: %1").arg(backupFile));
    // An empty file is refused before gbak runs, with the message explainFailure gives for a file
    // that is not a backup.
    if (in.size() == 0)
        return fail(QStringLiteral("Dosya bir yedek dosyası değil ya da bozuk."));
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("Klasör oluşturulamadı: %1").arg(dir));
    const QString target = restoreTarget(dir);
    if (QFileInfo::exists(target))
        return fail(QStringLiteral("%1 zaten var; geri yükleme var olan bir veritabanının üzerine yazmaz.").arg(target));
    report(0, QStringLiteral("Geri yükleniyor: %1 -> %2").arg(in.absoluteFilePath(), target));
    // The restore itself takes 0-95% of the progress; counting is the last step.
    if (!restoreInto(backupFile, target, 0, 95))
        return false;
    QString countError;
    if (!countRecords(target, m_restored, countError)) {
        // A restored file that cannot be counted is removed, as a half-restored one is.
        QFile::remove(target);
        return fail(QStringLiteral("Geri yüklenen veritabanı okunamadı: %1").arg(countError));
    }
    report(100, QStringLiteral("Geri yüklendi: %1").arg(target));
    return true;
}

} // namespace evl
