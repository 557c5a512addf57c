/*
 * Builds the record's whole marriage file as one PDF. RecordExport opens the record, and the
 * definition row's TUR and ABFORM, together with whether an address declaration exists, choose the
 * form classes. Each form is created and filled in that order, and then a single render writes
 * them all.
 */
#include "DocumentCatalog.h"
#include "ExportPdf.h"
#include "RecordExport.h"
#include "Renderer.h"
#include <cstdio>

namespace evl {

int exportAllCommand(const CommandLine &cmd)
{
    RecordExport file(cmd);
    if (const int code = file.open())
        return code;
    QString error;
    // The address declaration belongs to the file only when the couple made one.
    const bool hasAddress = file.hasAddressDeclaration(&error);
    if (!error.isEmpty())
        return exportFailure(3, QStringLiteral("Veritabanından okunamadı: %1").arg(error));
    const Dataset &tanim = file.core().dm.QRTANIM;
    const QStringList classes = doc::marriageFileClasses(tanim.text("TUR"), tanim.text("ABFORM"), hasAddress);
    // docs owns the forms, so the raw pointers kept in pages stay valid until the render. Any fill
    // failure returns before a file is written.
    std::vector<std::unique_ptr<doc::Document>> docs;
    std::vector<const doc::Document *> pages;
    for (const QString &cls : classes) {
        docs.push_back(doc::createDocument(cls));
        if (const int code = file.fill(*docs.back()))
            return code;
        pages.push_back(docs.back().get());
    }
    if (!doc::renderToPdf(pages, cmd.out, &error))
        return exportFailure(5, error);
    std::printf("%s: %s\n", qPrintable(cmd.out), qPrintable(classes.join(QStringLiteral(", "))));
    return 0;
}

} // namespace evl
