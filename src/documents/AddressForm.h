#pragma once
#include "Document.h"
#include <memory>

namespace evl {
class AddressDeclaration;
class Dataset;
}

namespace evl::doc {

// What the three address declaration forms share: the declaration they
// read, the rules for the declarant, the moving type and the receipt
// address, and the persons. A form has seven person rows; further persons
// go on continuation pages that repeat the header and carry person rows only.
class AddressForm : public Document {
public:
    ~AddressForm() override;
    static constexpr int RowsPerPage = 7;
    static int pagesFor(int persons) { return persons <= RowsPerPage ? 1 : (persons + RowsPerPage - 1) / RowsPerPage; }

    // The declaration the next fill prints and the person count of the
    // print step (-1: the number of persons). Without one, the fill reads
    // the stored declaration of the record on the shared datasets.
    void setSource(const AddressDeclaration *declaration, int persons = -1)
    {
        m_source = declaration;
        m_persons = persons;
    }

    struct Person {
        QString tckno, name, surname, phone, mail;
    };
    // The groom when the code is "E", else the bride.
    static Person declarant(const Dataset &evlenme, const QString &code);
    // Both address lines of the receipt.
    static QString receiptAddress(const AddressDeclaration &a);

protected:
    AddressForm(const QString &className, double headerBottom, double personsTop, double personsBottom);

    void fillStep(const FillContext &ctx) final;
    // Everything of the first page but the person rows.
    virtual void fillDeclaration(const FillContext &ctx, const AddressDeclaration &a, int persons) = 0;
    // Person row 1 to 7 of the page being filled: by default the texts
    // KTCn, KADn and KSOYn.
    virtual void fillPersonRow(int row, const QString &tckno, const QString &name, const QString &surname);
    // The moving type marks.
    void markMoving(const QString &tsek);
    // The residence (R…) and the other address (D…) with their moving dates.
    void fillAddresses(const AddressDeclaration &a);
    // The receiving office's part: institution, officer, registration,
    // remarks and the receipt address, on the form and its receipt (R…).
    void fillOffice(const AddressDeclaration &a);

private:
    void keepHeaderAndPersonsOnly();
    double m_headerBottom, m_personsTop, m_personsBottom;
    const AddressDeclaration *m_source = nullptr;
    int m_persons = -1;
    std::unique_ptr<AddressDeclaration> m_own;
};

// The page note of a declaration printed on several pages ("Sayfa 1 / 2").
QString pageNote(int page, int pages);

} // namespace evl::doc
