#include "DocumentService.h"
#include "DataModule.h"
#include "DocumentCatalog.h"
#include "Layout.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "PrintPreview.h"
#include "Renderer.h"
#include "Session.h"
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>

namespace evl {

DocumentService::DocumentService(TFRMDM1 &dm, MarriageRecord &record, Messages &messages, QWidget *dialogParent,
                                 QObject *parent)
    : QObject(parent), m_dm(dm), m_record(record), m_msg(messages), m_parent(dialogParent)
{
    printerDialog = [this](QPrinter &p, doc::Document &d) { return showPrinterDialog(p, d); };
    preview = [this](QPrinter &p, doc::Document &d) { showPreview(p, d); };
    pdfFileName = [this](doc::Document &d) { return askPdfFileName(m_parent, d); };
}

DocumentService::~DocumentService() = default;

doc::Document *DocumentService::document(const QString &cls)
{
    auto it = m_entries.find(cls);
    if (it == m_entries.end()) {
        auto d = doc::createDocument(cls);
        if (!d)
            return nullptr;
        Entry e;
        e.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        doc::preparePrinter(*d, *e.printer);
        e.printer->setCopyCount(1);
        e.document = std::move(d);
        it = m_entries.emplace(cls, std::move(e)).first;
    }
    return it->second.document.get();
}

QPrinter *DocumentService::printer(const QString &cls)
{
    return document(cls) ? m_entries[cls].printer.get() : nullptr;
}

bool DocumentService::fill(doc::Document &d)
{
    // The code lists the record's names are looked up in.
    if (!m_dm.QRDIN.isOpen() && !m_dm.openLookups())
        m_msg.show(m_dm.error());
    doc::FillContext ctx{m_dm, m_record.groomAge(), m_record.brideAge()};
    ctx.workingYear = m_record.session().settings.YIL;
    d.fill(ctx);
    if (d.fillError().isEmpty())
        return true;
    m_msg.show(QString::fromUtf8(kFormUnreadable).arg(d.title.isEmpty() ? d.className() : d.title) + u'\n'
               + d.fillError());
    return false;
}

bool DocumentService::savePdf(doc::Document &d, const QString &fileName)
{
    return savePdfFile(d, fileName, m_msg);
}

void DocumentService::open(const QString &cls)
{
    // The preview is modal and waits; a second request while it is up
    // (another button, a key repeat) changes nothing.
    if (m_previewing)
        return;
    if (cls.endsWith(doc::kBlankSuffix)) {
        openBlank(cls.chopped(doc::kBlankSuffix.size()));
        return;
    }
    doc::Document *d = document(cls);
    if (!d) {
        m_msg.show(QStringLiteral("DİKKAT! Bu form (%1) programın bu sürümünde henüz kullanılamıyor.").arg(cls));
        return;
    }
    QPrinter &pr = *m_entries[cls].printer;
    d->blankMode = false;
    m_previewing = true;
    const auto done = qScopeGuard([this] { m_previewing = false; });

    // The form shows the record as stored; a failed write was reported.
    if (!m_record.writePending())
        return;
    const bool confirmed = !d->asksForPrinter || printerDialog(pr, *d);
    if (!confirmed && !d->previewWhenDialogCancelled)
        return;
    // The definitions row is opened for the showing and released after it
    // unless someone else had it open.
    const bool tanimWasOpen = m_dm.QRTANIM.isOpen();
    if (tanimWasOpen ? !m_dm.QRTANIM.refresh() : !m_dm.QRTANIM.open())
        m_msg.show(m_dm.QRTANIM.lastError());
    // One chosen printer serves a document and the one that follows it;
    // the orientation the clerk chose is the first document's.
    const auto chosenOrientation = pr.pageLayout().orientation();
    const auto restore = qScopeGuard([&pr, chosenOrientation] { pr.setPageOrientation(chosenOrientation); });
    for (doc::Document *shown = d; shown;) {
        if (!showOne(*shown, pr))
            break;
        shown = shown->followedBy.isEmpty() ? nullptr : document(shown->followedBy);
    }
    if (!tanimWasOpen)
        m_dm.QRTANIM.close();
}

void DocumentService::openBlank(const QString &cls)
{
    doc::Document *d = document(cls);
    if (!d || !d->hasBlankMode) {
        m_msg.show(QStringLiteral("DİKKAT! %1 belgesinin boş yazılan biçimi yok.").arg(cls));
        return;
    }
    // A form for filling in by hand: nothing of the record is stored or
    // read, and the printer is chosen in the preview.
    m_previewing = true;
    const auto done = qScopeGuard([this, d] {
        m_previewing = false;
        d->blankMode = false;
    });
    d->blankMode = true;
    QPrinter &pr = *m_entries[cls].printer;
    const QString layoutProblem = doc::layout::prepare(*d, formFolder ? formFolder() : QString());
    if (!layoutProblem.isEmpty())
        m_msg.show(layoutProblem);
    if (d->orientation != pr.pageLayout().orientation())
        pr.setPageOrientation(d->orientation);
    fill(*d);
    preview(pr, *d);
}

bool DocumentService::showOne(doc::Document &d, QPrinter &printer)
{
    for (const QString &name : d.rereadDatasets)
        if (Dataset *ds = doc::datasetByName(m_dm, name); ds && ds->isOpen() && !ds->refresh())
            m_msg.show(ds->lastError());
    const QString layoutProblem = doc::layout::prepare(d, formFolder ? formFolder() : QString());
    if (!layoutProblem.isEmpty())
        m_msg.show(layoutProblem);
    if (d.orientation != printer.pageLayout().orientation())
        printer.setPageOrientation(d.orientation);
    if (!fill(d))
        return false;
    preview(printer, d);
    return true;
}

bool DocumentService::showPrinterDialog(QPrinter &printer, doc::Document &d)
{
    QPrintDialog dlg(&printer, m_parent);
    dlg.setWindowTitle(QStringLiteral("Yazdır"));
    dlg.setMinMax(0, 9999);
    return dlg.exec() == QDialog::Accepted;
}

void DocumentService::showPreview(QPrinter &printer, doc::Document &d)
{
    showPrintPreview(printer, d, m_parent, [this, &d] {
        const QString f = pdfFileName(d);
        if (!f.isEmpty())
            savePdf(d, f);
    });
}

} // namespace evl
