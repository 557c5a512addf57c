#pragma once
class QTableView;

namespace evl {
// Read-only whole-row grid with fixed row heights and column widths, whose
// selection stays visible without the focus.
void setUpListGrid(QTableView *grid);
}
