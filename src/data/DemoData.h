#pragma once
#include <QString>

namespace evl {

class Database;

// Adds n complete sample records (all five rows, Turkish names) for a
// demonstration database and for measurements; photos of photoBytes bytes
// when not 0. Numbers from GEN_KAYNO, running numbers from firstSirano.
QString addDemoRecords(Database &db, int n, int year, int photoBytes = 0, int firstSirano = 1);

} // namespace evl
