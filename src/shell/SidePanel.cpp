/*
 * Widgets for the main window's side panel. ClickLabel turns a label into something that can be
 * pressed with the mouse or the keyboard and emits clicked. MenuGroup is a collapsible header
 * button over a body of flat entry buttons. Whether an entry shows depends on both the group's
 * visible-entry count and its hidden list. applyVisibility combines the two after every change to
 * either, while setExpanded only shows or hides the body.
 */
#include "SidePanel.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace evl {

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // StrongFocus lets the label take the focus by Tab, which keyPressEvent needs to see Enter or
    // Space.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *e)
{
    // The release must land inside the label, so a press dragged off and released elsewhere emits
    // nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        // Returning here keeps these keys from also reaching QLabel.
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(e);
}

namespace {
const char *kHeaderStyle =
    "QPushButton { text-align: left; padding: 6px 10px; font-weight: bold; color: #fbeec4;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f6a9a, stop:1 #1d4a75);"
    " border: 1px solid #143658; border-radius: 3px; }"
    "QPushButton:hover { background: #3a7bb0; }"
    "QPushButton:focus { border: 2px solid #e9c46a; }";
const char *kEntryStyle =
    "QPushButton { text-align: left; padding: 3px 10px 3px 22px; border: none; color: #123a5e;"
    " background: transparent; min-height: 16px; }"
    "QPushButton:hover { background: #dbe8f4; }"
    "QPushButton:focus { background: #c8dcef; border: 1px dotted #123a5e; }";
} // namespace

MenuGroup::MenuGroup(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_header = new QPushButton(title, this);
    m_header->setFocusPolicy(Qt::StrongFocus);
    m_header->setAutoDefault(true); // Enter acts on the focused header
    m_header->setStyleSheet(QString::fromUtf8(kHeaderStyle));
    m_header->setAccessibleName(title);
    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 2, 0, 4);
    m_bodyLayout->setSpacing(0);
    v->addWidget(m_header);
    v->addWidget(m_body);
    // A group starts collapsed; its body appears only through setExpanded.
    m_body->setVisible(false);
    connect(m_header, &QPushButton::clicked, this, [this] {
        setExpanded(!m_expanded);
        // headerClicked comes after the toggle, so a receiver already sees the new isExpanded().
        emit headerClicked();
    });
}

QPushButton *MenuGroup::addEntry(const QString &text)
{
    auto *b = new QPushButton(text, m_body);
    b->setFlat(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(true);
    b->setFixedHeight(22);
    b->setStyleSheet(QString::fromUtf8(kEntryStyle));
    b->setAccessibleName(text);
    m_bodyLayout->addWidget(b);
    m_entries << b;
    // The text is captured by value: entryClicked reports the text the entry was added with, even
    // if the button's label changes later.
    connect(b, &QPushButton::clicked, this, [this, text] { emit entryClicked(text); });
    applyVisibility();
    return b;
}

QPushButton *MenuGroup::entry(const QString &text) const
{
    // The first entry whose current text matches is returned; with duplicate texts only the first
    // can be reached.
    for (QPushButton *b : m_entries)
        if (b->text() == text)
            return b;
    return nullptr;
}

void MenuGroup::setExpanded(bool on)
{
    m_expanded = on;
    // A group without entries keeps its body hidden even when marked expanded, so its header only
    // toggles the flag and reports headerClicked.
    m_body->setVisible(on && !m_entries.isEmpty());
}

void MenuGroup::setVisibleEntryCount(int n)
{
    m_visibleCount = n;
    applyVisibility();
}

void MenuGroup::setEntryHidden(const QString &text, bool hidden)
{
    QPushButton *b = entry(text);
    if (!b)
        return;
    // Removing first keeps a button in the list at most once, however often it is hidden.
    m_hidden.removeAll(b);
    if (hidden)
        m_hidden << b;
    applyVisibility();
}

void MenuGroup::applyVisibility()
{
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i]->setVisible((m_visibleCount < 0 || i < m_visibleCount) && !m_hidden.contains(m_entries[i]));
}

} // namespace evl
