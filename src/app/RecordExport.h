#pragma once
#include "AddressDeclaration.h"
#include "AppCore.h"
#include "CommandLine.h"
#include "MarriageRecord.h"
#include "Messages.h"

namespace evl {
namespace doc { class Document; }

// A stored record opened for a windowless print: the desk's settings read
// (never written back), the connection, the institution's definitions,
// the code lists and the record, and the forms filled from them.
class RecordExport {
public:
    explicit RecordExport(const CommandLine &cmd);
    ~RecordExport();

    // 0 when everything is open; otherwise the exit code, with the reason
    // already on stderr (64 a wrong argument, 3 no database, 4 no record).
    int open();
    // Fills a form of the record; the address forms from its stored
    // declaration. 4 when a declaration the form needs cannot be read, 3
    // when the form's own reads fail.
    int fill(doc::Document &d);
    // Whether the couple made an address declaration (the file's address forms).
    bool hasAddressDeclaration(QString *error);

    AppCore &core() { return m_core; }

private:
    const CommandLine &m_cmd;
    // Messages of the record (the age warning among them) have no one to
    // read them here; the ones that explain a failure go to stderr.
    RecordingMessages m_messages;
    AppCore m_core;
    MarriageRecord m_record;
    AddressDeclaration m_declaration;
    int m_kayno = 0;
    bool m_declarationOpen = false;
};

// Writes a windowless command's failure to stderr and gives back its exit code.
int exportFailure(int code, const QString &message);

} // namespace evl
