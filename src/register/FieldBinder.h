#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QTabWidget;
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace evl {
class Messages;

class Dataset;

// Ties screen controls to dataset columns, one way for every control kind:
// the control follows the dataset (row moves, field changes, opening and
// closing), and the clerk's edits go back into the dataset. Each bound
// control carries its caption as accessible name and TABLE.COLUMN as
// accessible description.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(QObject *parent = nullptr);

    // Free text (also numbers); read-only when asked.
    void text(QLineEdit *w, Dataset &ds, const QString &table, const QString &column, const QString &caption,
              bool readOnly = false);
    // Date through the day/month/year mask; stored as QDate.
    void date(QLineEdit *w, Dataset &ds, const QString &table, const QString &column, const QString &caption);
    // Hour through the hour:minute mask; stored as QTime.
    void time(QLineEdit *w, Dataset &ds, const QString &table, const QString &column, const QString &caption);
    // Drop-down list: shows list[textColumn], stores list[keyColumn].
    void list(QComboBox *w, Dataset &ds, const QString &table, const QString &column, const QString &caption,
              Dataset &listDs, const QString &keyColumn, const QString &textColumn);
    void memo(QPlainTextEdit *w, Dataset &ds, const QString &table, const QString &column, const QString &caption);
    // A picture stored as bytes; any format Qt can decode is shown.
    void photo(QLabel *w, Dataset &ds, const QString &table, const QString &column, const QString &caption);

    // First control bound to TABLE.COLUMN.
    QWidget *widget(const QString &tableColumn) const;
    QVector<QWidget *> widgets() const;

    // Called with the typed text when a date or hour cannot be a real one;
    // the control then shows the stored value again.
    std::function<void(const QString &typed)> invalidInput;

    // The first date or hour control whose text is begun but not a whole
    // date or hour: what it shows has not reached the dataset, so a write
    // now would store the old value. Null when every one is complete or empty.
    QWidget *unfinishedInput() const;
    // Before a save or a print: a half-typed date or hour is named to the
    // clerk, its page shown and the box focused; false then, and nothing
    // may be written (the row would take the box as empty).
    bool refuseUnfinishedInput(Messages &messages, QTabWidget *pages = nullptr) const;

    static QString dateText(const QVariant &v);
    static QString timeText(const QVariant &v);
    // Reads a masked date ("05/03/1990"); empty text gives a null QVariant,
    // an impossible or partial date gives ok = false.
    static QVariant parseMaskedDate(const QString &text, bool *ok);
    static QVariant parseMaskedTime(const QString &text, bool *ok);

private:
    enum class Kind { Text, Date, Time, List, Memo, Photo };
    struct Binding {
        Kind kind;
        QPointer<QWidget> w;
        Dataset *ds;
        QString column;
        Dataset *list = nullptr;
        QString key = {};
        QString shown = {};
    };
    void add(Binding b, const QString &table, const QString &caption);
    void show(Binding &b);
    void fillList(Binding &b);
    void commitMasked(Binding &b);
    void masked(Kind kind, QLineEdit *w, Dataset &ds, const QString &table, const QString &column, const QString &caption);
    void watch(Dataset &ds);
    void watchList(Dataset &list);

    QVector<Binding> m_bindings;
    QVector<Dataset *> m_watched, m_watchedLists;
    QWidget *m_editing = nullptr;   // control whose edit is being written back
};

} // namespace evl
