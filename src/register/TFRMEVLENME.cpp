#include "TFRMEVLENME.h"
#include "AppCore.h"
#include "MarriageRecord.h"

namespace evl {

TFRMEVLENME::TFRMEVLENME(AppCore &core, QWidget *parent)
    : QDialog(parent), m_core(core)
{
    m_record = new MarriageRecord(core.dm, core.session, core.messages, this);
}

TFRMEVLENME::~TFRMEVLENME() = default;

MarriageRecord &TFRMEVLENME::record() { return *m_record; }

} // namespace evl
