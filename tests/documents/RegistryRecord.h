/*
 * Builds the registry record on top of declarationRecord. The evlenme map keeps its values and
 * gains a second photo and the previous-marriage columns. The mernis map is replaced as a whole
 * rather than merged, so declarationRecord's mernis values survive only where this list repeats
 * them.
 */
#pragma once
// A complete record for the registry paperwork: the declaration's record
// with the notification row filled in as the office completes it.
#include "RecordFixture.h"

namespace evl::test {

inline RecordRows registryRecord()
{
    RecordRows r = declarationRecord();
    // 240 by 300 pixels at 300 dpi prints at about 20.3 by 25.4 mm, smaller than KRESIM's photo.
    r.evlenme["ERESIM"] = photo(240, 300);
    r.evlenme["KDYKOD"] = 3401;
    r.evlenme["EDYKOD"] = 1901;
    r.evlenme["KEVSONTAR"] = QDate(2019, 3, 4);
    r.evlenme["KEVLSONNED"] = "BOŞANMA";
    r.evlenme["EEVSONTAR"] = QDate(2018, 9, 10);
    r.evlenme["EEVLSONNED"] = "ÖLÜM";
    r.mernis = {{"DUZAD", "SEVGİ"},    {"DUZSOYAD", "ÖZTÜRK"},   {"DUZGOR", "MEMUR"},
                {"DUZTAR", QDate(2024, 5, 20)}, {"DUZTCK", "11122233344"},
                {"ONAD", "KEMAL"},     {"ONSOYAD", "ARSLAN"},    {"ONUNV", "MÜDÜR"},
                {"ONTAR", QDate(2024, 6, 16)},  {"ONTCK", "55566677788"},
                {"MEMAD", "NURAN"},    {"MEMSOYAD", "ŞAHİN"},    {"MEMGOR", "EVLENDİRME MEMURU"},
                {"OSOYAD", "GÜNDOĞDU"}, {"KSOYAD", "ÇİLİNGİR"},  {"ESSOY", "E"},
                {"EMESKOD", 1},        {"KMESKOD", 3},           {"EVTUR", "17"}, {"EVYTUR", "22"},
                {"EVTAR", QDate(2023, 6, 15)}, {"EMAKAM", "ÇANKAYA EVLENDİRME MEMURLUĞU"},
                {"ACUZNO", "TR-998877"},       {"CKAYTAR", QDate(2024, 6, 17)}, {"VGFNO", 4455},
                {"OKSNO", "A-1203"}, {"ILKOD", "34"}, {"ILCEKOD", "3401"}, {"KOYMAH", "MADEN MAH."},
                {"CADSOK", "ÇINAR SOK."}, {"APT", "GÜL APT."}, {"DKNO", "14"}, {"KNO", "6"}, {"PKODU", "34970"},
                {"GELTAR", QDate(2024, 7, 1)}, {"KTESTAR", QDate(1999, 5, 2)},
                {"ACIK", QStringLiteral("Düğün salonunda kıyıldı.\nTanıklar: İ. ÖZ, Ş. ÇAĞ")}};
    return r;
}

} // namespace evl::test
