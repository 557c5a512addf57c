/*
 * Command-line PDF and layout exports. exportPdfCommand chooses the path from the document name:
 * ALL goes to exportAllCommand, --blank to exportBlank, the marriage-type list to exportTypeList
 * with its own query, and every other form through RecordExport for one stored record. Each path
 * checks its arguments, prepares the office layout from FORMYOL (a layout problem is only warned
 * about on stderr), fills the document and renders it. It returns an exit code whose reason
 * exportFailure has already written to stderr.
 */
#include "ExportPdf.h"
#include "AppCore.h"
#include "DocumentCatalog.h"
#include "Layout.h"
#include "Messages.h"
#include "Renderer.h"
#include "RecordExport.h"
#include "ListQueries.h"
#include "SummaryQueries.h"
#include "TQREVTURLST.h"
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace evl {

namespace {


// The form empty, for filling in by hand: no record and no connection.
int exportBlank(const CommandLine &cmd, doc::Document &d)
{
    if (!d.hasBlankMode)
        return exportFailure(2, QStringLiteral("DİKKAT! %1 belgesinin boş yazılan biçimi yok.").arg(d.className()));
    if (cmd.out.isEmpty())
        return exportFailure(64, QStringLiteral("--out bir dosya adı ister."));
    RecordingMessages messages;
    // Settings are loaded only for FORMYOL. No database is opened, so the fill gets the data
    // module and empty ages.
    AppCore core(Settings(cmd.settingsFile), messages);
    core.session.settings = core.settings.load();
    const QString layoutProblem = doc::layout::prepare(d, core.session.settings.FORMYOL);
    if (!layoutProblem.isEmpty())
        std::fprintf(stderr, "%s\n", layoutProblem.toUtf8().constData());
    d.blankMode = true;
    d.fill(doc::FillContext{core.dm, {}, {}});
    QString error;
    if (!doc::renderToPdf(d, cmd.out, &error))
        return exportFailure(5, error);
    return 0;
}

} // namespace

std::vector<doc::TypeListRow> typeListRows(const QVector<lists::SummaryRow> &rows)
{
    std::vector<doc::TypeListRow> out;
    out.reserve(size_t(rows.size()));
    for (const lists::SummaryRow &r : rows)
        out.push_back({r.kaytar, r.kadsoy, r.ktckno, r.eadsoy, r.etckno, lists::marriageTypeText(r.evtur)});
    return out;
}

namespace {
// The marriage-type list of a year (or every year) and of one type (or
// every type), as its window prints it.
int exportTypeList(const CommandLine &cmd, doc::TQREVTURLST &d)
{
    // The year is either the all-years marker (its constant or the plain-letter "TUMU") or four
    // characters that parse to a positive number: "2023" passes, while "0000" and "20a3" do not.
    const bool everyYear = cmd.year == QString::fromUtf8(lists::kAllYears) || cmd.year == u"TUMU";
    if (!everyYear && !(cmd.year.size() == 4 && cmd.year.toInt() > 0))
        return exportFailure(64, QStringLiteral("--year bir yıl (YYYY) ya da TÜMÜ ister: '%1'").arg(cmd.year));
    int typePosition = 0;
    if (!cmd.type.isEmpty()) {
        const QVector<lists::MarriageType> types = lists::marriageTypes();
        // Entry 0 is never matched, so a typePosition of 0 means no type filter, and an unknown
        // code is caught just below. If two entries share a code, the later one wins.
        for (int i = 1; i < types.size(); ++i)
            if (QString::number(types[i].code) == cmd.type)
                typePosition = i;
        if (typePosition == 0)
            return exportFailure(64, QStringLiteral("--type 17 ile 21 arasında bir evlenme türü ister: '%1'").arg(cmd.type));
    }
    if (cmd.out.isEmpty())
        return exportFailure(64, QStringLiteral("--out bir dosya adı ister."));
    RecordingMessages messages;
    AppCore core(Settings(cmd.settingsFile), messages);
    // IBASEAC connects, and both the session flag and the handle are checked, because either one
    // can show a failed connection.
    core.IBASEAC();
    if (core.session.ConnectFailed || !core.db.isOpen())
        return exportFailure(3, QStringLiteral("Veritabanına bağlanılamadı: %1").arg(core.db.lastError()));
    QVector<lists::SummaryRow> rows;
    QString error;
    // The SQL and its parameters are built from the same two flags, so the year filter and the
    // type filter are each added only when chosen.
    if (!lists::fetchSummary(core.db.db(), lists::typeListSql(!everyYear, typePosition > 0),
                             lists::typeListParams(!everyYear, cmd.year, typePosition), &rows, &error))
        return exportFailure(3, error);
    const QString layoutProblem = doc::layout::prepare(d, core.session.settings.FORMYOL);
    if (!layoutProblem.isEmpty())
        std::fprintf(stderr, "%s\n", layoutProblem.toUtf8().constData());
    d.setRows(typeListRows(rows));
    d.fill(doc::FillContext{core.dm, {}, {}});
    if (!doc::renderToPdf(d, cmd.out, &error))
        return exportFailure(5, error);
    return 0;
}
} // namespace

int exportPdfCommand(const CommandLine &cmd)
{
    // "ALL" is checked before the catalog lookup, so it needs no document class of its own.
    if (cmd.exportPdf == u"ALL")
        return exportAllCommand(cmd);
    auto d = doc::createDocument(cmd.exportPdf);
    if (!d)
        return exportFailure(2, QStringLiteral("Böyle bir belge yok: %1 (belgeler: %2)")
                           .arg(cmd.exportPdf, doc::documentClasses().join(QStringLiteral(", "))));
    // Blank mode is checked before the type-list case, so a blank marriage-type list goes through
    // exportBlank and never runs a query.
    if (cmd.blank)
        return exportBlank(cmd, *d);
    // Only the type-list document is told apart here; every other class is treated as a form
    // filled from one record.
    if (auto *list = dynamic_cast<doc::TQREVTURLST *>(d.get()))
        return exportTypeList(cmd, *list);
    RecordExport file(cmd);
    if (const int code = file.open())
        return code;
    if (const int code = file.fill(*d))
        return code;
    QString error;
    if (!doc::renderToPdf(*d, cmd.out, &error))
        return exportFailure(5, error);
    return 0;
}

int exportLayoutCommand(const CommandLine &cmd)
{
    auto d = doc::createDocument(cmd.exportLayout);
    if (!d)
        return exportFailure(2, QStringLiteral("Böyle bir belge yok: %1 (belgeler: %2)")
                           .arg(cmd.exportLayout, doc::documentClasses().join(QStringLiteral(", "))));
    if (cmd.out.isEmpty())
        return exportFailure(64, QStringLiteral("--out bir dosya adı ister."));
    if (!d->layoutError().isEmpty())
        return exportFailure(2, d->layoutError());
    // Never over an office's existing form: it may be the only copy.
    if (QFileInfo::exists(cmd.out))
        return exportFailure(5, QStringLiteral("DİKKAT! %1 zaten var; üzerine yazılmadı.").arg(cmd.out));
    QSaveFile f(cmd.out);
    // The three steps short-circuit, so errorString describes the first step that failed.
    if (!f.open(QIODevice::WriteOnly) || f.write(doc::layout::write(*d)) < 0 || !f.commit())
        return exportFailure(5, QStringLiteral("DİKKAT! %1 yazılamadı: %2").arg(cmd.out, f.errorString()));
    return 0;
}

} // namespace evl
