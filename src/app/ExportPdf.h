#pragma once
#include "CommandLine.h"
#include <QVector>
#include <vector>

namespace evl {
namespace lists { struct SummaryRow; }
namespace doc { struct TypeListRow; }

// The list's rows as the print takes them.
std::vector<doc::TypeListRow> typeListRows(const QVector<lists::SummaryRow> &rows);

// --export-pdf DOCUMENT --kayno N --out FILE [--settings FILE]: fills the
// document for a stored record and writes it as PDF, without windows.
// 0 on success; otherwise a message on stderr and
// 2 unknown document, 3 no database connection, 4 no such record,
// 5 the file cannot be written, 64 a missing or wrong argument.
// --export-pdf EVTURLST --year YYYY|TÜMÜ [--type 17..21] --out FILE prints
// the marriage-type list of that year and type.
int exportPdfCommand(const CommandLine &cmd);

// --export-pdf ALL --kayno N --out FILE: every form of the record's
// marriage file in one PDF, in the order of the entry screen's print
// buttons with the institution's choices of form (the office's digital
// archive). The same exit codes.
int exportAllCommand(const CommandLine &cmd);

// --export-layout DOCUMENT --out FILE: writes the form's built-in layout,
// the starting point of an office's own version (FORMYOL). Never
// overwrites a file. 0 on success; 2 unknown document, 5 the file exists
// or cannot be written, 64 a missing argument.
int exportLayoutCommand(const CommandLine &cmd);

} // namespace evl
