#pragma once
#include "Document.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QPrinter;
class QWidget;

namespace evl {

// A form that could not read its data is not shown: its blanks would look
// like a record without those values.
inline const char *kFormUnreadable = "DİKKAT! %1 için bilgiler veritabanından okunamadı; form gösterilmedi.";

class MarriageRecord;
class Messages;
class TFRMDM1;

// Opens the documents of the record on the entry screen: stores the
// record's pending rows, asks for the printer, fills the form and shows
// it in a modal preview from which the clerk prints or saves a PDF. Each
// document and its printer choice live as long as this object.
class DocumentService : public QObject {
    Q_OBJECT
public:
    DocumentService(TFRMDM1 &dm, MarriageRecord &record, Messages &messages, QWidget *dialogParent = nullptr,
                    QObject *parent = nullptr);
    ~DocumentService() override;

    // The document of a class, created on first use; null for an unknown class.
    doc::Document *document(const QString &documentClass);
    QPrinter *printer(const QString &documentClass);
    bool previewShowing() const { return m_previewing; }

    // The printer dialog: true when confirmed. Replaceable for tests.
    std::function<bool(QPrinter &, doc::Document &)> printerDialog;
    // The modal preview: returns when it is closed. Replaceable for tests.
    std::function<void(QPrinter &, doc::Document &)> preview;
    // The office's form folder (FORMYOL) as it stands at each showing.
    std::function<QString()> formFolder;
    // The file the preview's "PDF Olarak Kaydet" writes to; empty cancels.
    std::function<QString(doc::Document &)> pdfFileName;

    // Fills a document from the datasets as they stand.
    // False (and the clerk told) when the form could not read its data.
    bool fill(doc::Document &d);
    // Writes the filled page as PDF; errors go to the messages.
    bool savePdf(doc::Document &d, const QString &fileName);

public slots:
    // A class name ending in ":BOS" opens the form's blank mode.
    void open(const QString &documentClass);

private:
    void openBlank(const QString &documentClass);
    bool showPrinterDialog(QPrinter &printer, doc::Document &d);
    bool showOne(doc::Document &d, QPrinter &printer);
    void showPreview(QPrinter &printer, doc::Document &d);

    TFRMDM1 &m_dm;
    MarriageRecord &m_record;
    Messages &m_msg;
    QPointer<QWidget> m_parent;
    struct Entry {
        std::unique_ptr<doc::Document> document;
        std::unique_ptr<QPrinter> printer;
    };
    std::map<QString, Entry> m_entries;
    bool m_previewing = false;
};

} // namespace evl
