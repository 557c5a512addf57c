/*
 * One stored record opened for windowless printing. The constructor only wires the members
 * together. open then checks --kayno and --out, loads the settings without writing them back,
 * connects, and reads the definitions, lookups and QRTANIM before opening the record, in that
 * order. fill must come after a successful open, and the destructor closes what was opened.
 */
#include "RecordExport.h"
#include "AddressForm.h"
#include "Document.h"
#include "Layout.h"
#include <cstdio>

namespace evl {

int exportFailure(int code, const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return code;
}

// Members are built in declaration order, so m_messages exists before m_core and m_record take it
// by reference, and m_core exists before the record and the declaration take its parts.
RecordExport::RecordExport(const CommandLine &cmd)
    : m_cmd(cmd), m_core(Settings(cmd.settingsFile), m_messages), m_record(m_core.dm, m_core.session, m_messages),
      m_declaration(m_core.db)
{
}

RecordExport::~RecordExport()
{
    m_record.close();
    m_declaration.close();
    m_core.dm.closeLookups();
    m_core.dm.QRTANIM.close();
}

int RecordExport::open()
{
    bool ok = false;
    // "12" gives 12, while "0", "-3" or "abc" fail with 64 before anything is opened.
    m_kayno = m_cmd.kayno.toInt(&ok);
    if (!ok || m_kayno <= 0)
        return exportFailure(64, QStringLiteral("--kayno bir kayıt numarası ister: '%1'").arg(m_cmd.kayno));
    if (m_cmd.out.isEmpty())
        return exportFailure(64, QStringLiteral("--out bir dosya adı ister."));
    // Read only: a windowless export never writes the desk's settings back
    // (a garbage or foreign settings file stays as it was).
    m_core.session.settings = m_core.settings.load();
    if (!m_core.connect() || !m_core.db.isOpen())
        return exportFailure(3, QStringLiteral("Veritabanına bağlanılamadı: %1").arg(m_core.db.lastError()));
    // A false result with an empty definitionsError is not treated as a failure.
    if (!m_core.TANIMOKU() && !m_core.definitionsError.isEmpty())
        return exportFailure(3, QStringLiteral("Veritabanından okunamadı: %1").arg(m_core.definitionsError));
    if (!m_core.dm.openLookups())
        return exportFailure(3, QStringLiteral("Veritabanından okunamadı: %1").arg(m_core.dm.error()));
    if (!m_core.dm.QRTANIM.open())
        return exportFailure(3, QStringLiteral("Veritabanından okunamadı: %1").arg(m_core.dm.QRTANIM.lastError()));
    if (!m_record.openExisting(m_kayno))
        return exportFailure(4, m_record.lastError().isEmpty() ? m_messages.shown.value(0) : m_record.lastError());
    return 0;
}

bool RecordExport::hasAddressDeclaration(QString *error)
{
    return AddressDeclaration::exists(m_core.db, m_kayno, error);
}

int RecordExport::fill(doc::Document &d)
{
    // The address forms print the record's stored declaration, whatever
    // form the institution chose; a record without one has nothing to print.
    if (auto *address = dynamic_cast<doc::AddressForm *>(&d)) {
        // The declaration is opened once and reused, because exportAllCommand fills several
        // address forms through one RecordExport.
        if (!m_declarationOpen) {
            if (!m_declaration.openStored(m_kayno))
                return exportFailure(4, m_declaration.lastError());
            m_declarationOpen = true;
        }
        address->setSource(&m_declaration, m_declaration.countPersons());
    }
    const QString layoutProblem = doc::layout::prepare(d, m_core.session.settings.FORMYOL);
    if (!layoutProblem.isEmpty())
        std::fprintf(stderr, "%s\n", layoutProblem.toUtf8().constData());
    // The ages come from the opened record, and the working year comes from the loaded settings.
    doc::FillContext ctx{m_core.dm, m_record.groomAge(), m_record.brideAge()};
    ctx.workingYear = m_core.session.settings.YIL;
    d.fill(ctx);
    if (!d.fillError().isEmpty())
        return exportFailure(3, QStringLiteral("Veritabanından okunamadı (%1): %2").arg(d.className(), d.fillError()));
    return 0;
}

} // namespace evl
