/*
 * Shows a form in Qt's modal print preview and saves it as PDF. The preview's paint requests go to
 * renderToPrinter, and an added toolbar action calls back into the caller's savePdf. savePdfFile
 * writes the file through renderToPdf and reports a failure through Messages with the renderer's
 * error text.
 */
#include "PrintPreview.h"
#include "Document.h"
#include "Messages.h"
#include "Renderer.h"
#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

namespace evl {

void showPrintPreview(QPrinter &printer, doc::Document &d, QWidget *parent, const std::function<void()> &savePdf)
{
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(d.title.isEmpty() ? d.className() : d.title);
    // Captures d by reference; the dialog lives only until exec returns, so d outlives every
    // repaint.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&d](QPrinter *p) { doc::renderToPrinter(d, *p); });
    if (auto *w = dlg.findChild<QPrintPreviewWidget *>())
        w->setZoomMode(d.zoomWholePage ? QPrintPreviewWidget::FitInView : QPrintPreviewWidget::FitToWidth);
    auto *save = new QAction(QStringLiteral("PDF Olarak Kaydet"), &dlg);
    save->setObjectName(QStringLiteral("savePdf"));
    // savePdf is captured by reference too, and is only called while exec runs.
    QObject::connect(save, &QAction::triggered, &dlg, [&savePdf] { savePdf(); });
    if (auto *tb = dlg.findChild<QToolBar *>()) {
        tb->addSeparator();
        tb->addAction(save);
    } else {
        dlg.addAction(save);
    }
    dlg.exec();
}

QString askPdfFileName(QWidget *parent, const doc::Document &d)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF Olarak Kaydet"), d.className() + ".pdf",
                                        QStringLiteral("PDF (*.pdf)"));
}

bool savePdfFile(doc::Document &d, const QString &fileName, Messages &messages)
{
    QString error;
    if (doc::renderToPdf(d, fileName, &error))
        return true;
    messages.show(QStringLiteral("DİKKAT! PDF dosyası yazılamadı.\n%1").arg(error));
    return false;
}

} // namespace evl
