/*
 * Sets a table view up as a read-only list where one whole row is selected at a time; fixed header
 * sizes keep layout cheap, and the inactive highlight is copied from the active one so the
 * selection stays coloured without focus.
 */
#include "GridSetup.h"
#include <QHeaderView>
#include <QTableView>

namespace evl {

void setUpListGrid(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false);
    // Fixed row heights and column widths: the view never measures the
    // contents of thousands of rows.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is the font's line height plus six pixels tall.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setHighlightSections(false);
    QPalette p = grid->palette();
    // Without these two copies the selected row would take the palette's inactive colours once the
    // focus leaves the grid.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    grid->setPalette(p);
}

} // namespace evl
