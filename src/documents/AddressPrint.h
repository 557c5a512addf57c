#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QPrinter;
class QWidget;

namespace evl {

class AddressDeclaration;
class Messages;
class TFRMDM1;

namespace doc {
class AddressForm;
class Document;
}

// Prints the address declaration from its screen once the rows are
// written: the printer dialog, then the form the institution uses
// (TANIM.ABFORM read at that moment), a word to the clerk when the persons
// need continuation pages, and the modal preview.
class AddressPrint : public QObject {
    Q_OBJECT
public:
    AddressPrint(TFRMDM1 &dm, Messages &messages, QWidget *dialogParent = nullptr, QObject *parent = nullptr);
    ~AddressPrint() override;

    // "1" the character-box form, "2" the later form, anything else form A.
    static QString formClass(const QString &abform);
    // The form of a class, made on first use.
    doc::AddressForm *form(const QString &formClass);
    QPrinter &printer() { return *m_printer; }

    // Replaceable for tests.
    std::function<bool(QPrinter &)> printerDialog;
    std::function<void(QPrinter &, doc::Document &)> preview;
    // The file the preview's "PDF Olarak Kaydet" writes to; empty cancels.
    std::function<QString(doc::Document &)> pdfFileName;
    // The office's form folder (FORMYOL) as it stands at each showing.
    std::function<QString()> formFolder;

    void print(AddressDeclaration &declaration, int persons);

private:
    TFRMDM1 &m_dm;
    Messages &m_msg;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
    std::map<QString, std::unique_ptr<doc::AddressForm>> m_forms;
};

inline const char *kAddressNeedsPages =
    "DİKKAT! Adres beyanında %1 kişi var. Formda %2 kişilik yer olduğundan beyan %3 sayfa yazdırılacak; "
    "sonraki sayfalarda aynı başlıkla yalnızca kişiler yer alır.";

} // namespace evl
