#pragma once
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QVBoxLayout;

namespace evl {

// A label that acts on a click, and on Enter or Space when it has the focus.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString &text = QString(), QWidget *parent = nullptr);
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// One collapsible group of the side panel: a header button and the entries
// under it. Clicking the header opens or closes the group and is reported,
// since groups without entries act on it.
class MenuGroup : public QWidget {
    Q_OBJECT
public:
    MenuGroup(const QString &title, QWidget *parent = nullptr);

    QPushButton *header() const { return m_header; }
    QPushButton *addEntry(const QString &text);
    QPushButton *entry(const QString &text) const;
    QList<QPushButton *> entries() const { return m_entries; }

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool on);
    // Entries shown when the group is open (the definitions group shows
    // fewer when user control is off).
    void setVisibleEntryCount(int n);
    int visibleEntryCount() const { return m_visibleCount; }
    // Keeps one entry out of view whatever the count (an entry the user
    // has no right to).
    void setEntryHidden(const QString &text, bool hidden);

signals:
    void headerClicked();
    void entryClicked(const QString &text);

private:
    void applyVisibility();
    QPushButton *m_header;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    QList<QPushButton *> m_entries;
    QList<QPushButton *> m_hidden;
    bool m_expanded = false;
    int m_visibleCount = -1;
};

} // namespace evl
