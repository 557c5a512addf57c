#pragma once
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace evl {
class Messages;
namespace doc { class Document; }

// The modal print preview every form is shown in: fitted whole or to the
// width as the form asks, the form's title as caption, and "PDF Olarak
// Kaydet" beside the printer's buttons, which runs `savePdf`.
void showPrintPreview(QPrinter &printer, doc::Document &d, QWidget *parent, const std::function<void()> &savePdf);
// The clerk's choice of a PDF file for a form; empty when cancelled.
QString askPdfFileName(QWidget *parent, const doc::Document &d);
// Writes the form as PDF; a failure is told to the clerk.
bool savePdfFile(doc::Document &d, const QString &fileName, Messages &messages);

} // namespace evl
