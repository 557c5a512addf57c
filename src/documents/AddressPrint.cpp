/*
 * Prints an address declaration. The constructor sets up a high-resolution A4 portrait full-page
 * printer and default callbacks for the printer dialog, PDF file name and preview, all
 * replaceable. print runs the dialog, rereads the institution row to choose the form class,
 * prepares that form's layout, fills it from the given declaration and shows the preview. Forms
 * are made once per class and kept in m_forms, so their layouts and sealed visibility last between
 * prints.
 */
#include "AddressPrint.h"
#include "AddressDeclaration.h"
#include "AddressForm.h"
#include "DataModule.h"
#include "DocumentCatalog.h"
#include "Layout.h"
#include "Messages.h"
#include "PrintPreview.h"
#include "Renderer.h"
#include <QPrintDialog>
#include <QPrinter>

namespace evl {

AddressPrint::AddressPrint(TFRMDM1 &dm, Messages &messages, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_dm(dm), m_msg(messages), m_parent(dialogParent),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setCopyCount(1);
    // The three forms are A4 portrait pages placed from the paper's edge.
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    // Full-page mode counts positions from the paper's edge rather than from the printer's
    // printable area.
    m_printer->setFullPage(true);
    printerDialog = [this](QPrinter &p) {
        QPrintDialog dlg(&p, m_parent);
        dlg.setWindowTitle(QStringLiteral("Yazdır"));
        dlg.setMinMax(0, 9999);
        return dlg.exec() == QDialog::Accepted;
    };
    pdfFileName = [this](doc::Document &d) { return askPdfFileName(m_parent, d); };
    preview = [this](QPrinter &p, doc::Document &d) {
        // The save action calls pdfFileName when it is used, so a replaced callback takes effect;
        // an empty name saves nothing.
        showPrintPreview(p, d, m_parent, [this, &d] {
            const QString f = pdfFileName(d);
            if (!f.isEmpty())
                savePdfFile(d, f, m_msg);
        });
    };
}

AddressPrint::~AddressPrint() = default;

// "2" and "1" pick their own forms; any other value, empty included, gives TQRADRES.
QString AddressPrint::formClass(const QString &abform)
{
    if (abform == u"2")
        return QStringLiteral("TQRADRES2");
    if (abform == u"1")
        return QStringLiteral("TQRADRES1");
    return QStringLiteral("TQRADRES");
}

doc::AddressForm *AddressPrint::form(const QString &cls)
{
    auto it = m_forms.find(cls);
    if (it == m_forms.end()) {
        std::unique_ptr<doc::Document> d = doc::createDocument(cls);
        // An unknown class or one that is not an AddressForm gives null, and d frees the document;
        // release comes only after a successful cast, handing ownership to the map.
        auto *f = dynamic_cast<doc::AddressForm *>(d.get());
        if (!f)
            return nullptr;
        d.release();
        it = m_forms.emplace(cls, std::unique_ptr<doc::AddressForm>(f)).first;
    }
    return it->second.get();
}

void AddressPrint::print(AddressDeclaration &decl, int persons)
{
    if (!printerDialog(*m_printer))
        return;
    // The institution may have changed its form since the screen opened.
    Dataset &t = decl.QRTANIM;
    // Refreshed when open, opened otherwise; a failure is only shown, and the form is chosen from
    // whatever row the dataset then holds.
    if (t.isOpen() ? !t.refresh() : !t.open())
        m_msg.show(t.lastError());
    doc::AddressForm *f = form(formClass(t.value(QStringLiteral("ABFORM")).toString()));
    if (!f)
        return;
    // Layout problems and lookup failures are shown but do not stop the print.
    const QString layoutProblem = doc::layout::prepare(*f, formFolder ? formFolder() : QString());
    if (!layoutProblem.isEmpty())
        m_msg.show(layoutProblem);
    if (!m_dm.QRDIN.isOpen() && !m_dm.openLookups())
        m_msg.show(m_dm.error());
    f->setSource(&decl, persons);
    // The age texts are left empty for these forms.
    f->fill(doc::FillContext{m_dm, {}, {}});
    // More than one page means the rows exceeded seven; the message gives the row count, rows per
    // page and page count.
    if (f->pageCount() > 1)
        m_msg.show(QString::fromUtf8(kAddressNeedsPages)
                       .arg(decl.IBKISI.rowCount())
                       .arg(doc::AddressForm::RowsPerPage)
                       .arg(f->pageCount()));
    doc::preparePrinter(*f, *m_printer);
    preview(*m_printer, *f);
}

} // namespace evl
