/*
 * Binds screen controls to dataset columns in both directions. Each bind call (text, date, time,
 * list, memo, photo) sets up its widget, connects the widget's edit signal so typed values reach
 * Dataset::setValue, and then hands a Binding to add. add starts watching the dataset and shows
 * the current value. The dataset signals currentChanged and fieldChanged, and stateChanged for
 * list sources, lead back to show, which redraws each matching widget by kind. m_editing holds the
 * widget whose own edit is being written, so a fieldChanged raised during that write skips it.
 * Date and hour boxes are masked and reach the dataset only when complete or empty;
 * unfinishedInput and refuseUnfinishedInput let callers stop a save while one is half typed.
 */
#include "FieldBinder.h"
#include "Dataset.h"
#include "Messages.h"
#include "Schema.h"
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTime>

namespace evl {

namespace {
// Counts only digit characters, so separators, spaces and mask blanks never count: "05/03/19"
// gives 6.
int digitCount(const QString &s)
{
    int n = 0;
    for (QChar c : s)
        n += c.isDigit();
    return n;
}

// Leaving a masked field with a partial or impossible value is refused.
class MaskGuard : public QObject {
public:
    MaskGuard(QObject *parent, std::function<void()> onLeave) : QObject(parent), m_onLeave(std::move(onLeave)) {}
    // Runs the handler on focus loss, then returns the base result so the line edit still handles
    // the event itself.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            m_onLeave();
        return QObject::eventFilter(o, e);
    }
private:
    std::function<void()> m_onLeave;
};
} // namespace

FieldBinder::FieldBinder(QObject *parent) : QObject(parent) {}

// Takes the date part of a QDateTime. A null or invalid value gives empty text, which the mask
// shows as blanks. 5 March 1990 gives "05/03/1990".
QString FieldBinder::dateText(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FieldBinder::timeText(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QTime t = v.toTime();
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

QVariant FieldBinder::parseMaskedDate(const QString &text, bool *ok)
{
    *ok = true;
    // A box with no digits is a cleared box: ok stays true and a typed null QDate is returned, so
    // the column is emptied.
    if (digitCount(text) == 0)
        return QVariant(QMetaType(QMetaType::QDate));
    const QStringList p = text.split(u'/');
    // Exactly three parts and eight digits are required, so "5/3/1990" (six digits) is refused as
    // partial.
    if (p.size() != 3 || digitCount(text) != 8) {
        *ok = false;
        return {};
    }
    bool a, b, c;
    // Parts are day/month/year but QDate takes year, month, day. "31/02/2020" builds an invalid
    // date and so gives ok = false.
    const QDate d(p[2].trimmed().toInt(&c), p[1].trimmed().toInt(&b), p[0].trimmed().toInt(&a));
    if (!a || !b || !c || !d.isValid()) {
        *ok = false;
        return {};
    }
    return d;
}

QVariant FieldBinder::parseMaskedTime(const QString &text, bool *ok)
{
    *ok = true;
    // Same rules as the date parser: no digits gives a null QTime, and four digits in two parts
    // are needed. "24:00" fails QTime validity.
    if (digitCount(text) == 0)
        return QVariant(QMetaType(QMetaType::QTime));
    const QStringList p = text.split(u':');
    if (p.size() != 2 || digitCount(text) != 4) {
        *ok = false;
        return {};
    }
    bool a, b;
    const QTime t(p[0].trimmed().toInt(&a), p[1].trimmed().toInt(&b));
    if (!a || !b || !t.isValid()) {
        *ok = false;
        return {};
    }
    return t;
}

void FieldBinder::watch(Dataset &ds)
{
    // Each dataset is connected once; a second connection would make every signal redraw its
    // bindings twice.
    if (m_watched.contains(&ds))
        return;
    m_watched << &ds;
    // A row move redraws every binding on this dataset.
    connect(&ds, &Dataset::currentChanged, this, [this, d = &ds] {
        for (Binding &b : m_bindings)
            if (b.ds == d)
                show(b);
    });
    // The compare is exact against the uppercased column kept in the binding. The widget that is
    // writing back is skipped so its text is not reset under the cursor.
    connect(&ds, &Dataset::fieldChanged, this, [this, d = &ds](const QString &col) {
        for (Binding &b : m_bindings)
            if (b.ds == d && b.column == col && b.w != m_editing)
                show(b);
    });
}

void FieldBinder::watchList(Dataset &list)
{
    if (m_watchedLists.contains(&list))
        return;
    m_watchedLists << &list;
    // A list that is reopened (district lists follow their province) is shown anew.
    connect(&list, &Dataset::stateChanged, this, [this, l = &list] {
        for (Binding &b : m_bindings)
            if (b.list == l) {
                fillList(b);
                show(b);
            }
    });
}

void FieldBinder::add(Binding b, const QString &table, const QString &caption)
{
    // widget() looks controls up by this description, and refuseUnfinishedInput puts the name into
    // its message. The column is used here as passed, not uppercased.
    b.w->setAccessibleName(caption.trimmed());
    b.w->setAccessibleDescription(table + u'.' + b.column);
    watch(*b.ds);
    m_bindings << b;
    // The binding is shown through its copy in m_bindings, not the parameter.
    show(m_bindings.last());
}

void FieldBinder::text(QLineEdit *w, Dataset &ds, const QString &table, const QString &column,
                       const QString &caption, bool readOnly)
{
    w->setReadOnly(readOnly);
    // The box takes no more than its column holds: a longer text would
    // fail the whole save with the driver's truncation error.
    if (const int width = columnTextWidth(table, column); width > 0)
        w->setMaxLength(width);
    // Identity numbers (T.C. and foreign) are digits: a letter typed by
    // mistake would go to the registry's query and onto the forms.
    if (column.endsWith(QLatin1String("TCKNO"), Qt::CaseInsensitive)
        || column.endsWith(QLatin1String("TCK"), Qt::CaseInsensitive))
        w->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), w));
    if (!readOnly)
        connect(w, &QLineEdit::textEdited, this, [this, w, d = &ds, column](const QString &t) {
            m_editing = w;
            d->setValue(column, t);
            m_editing = nullptr;
        });
    add({Kind::Text, w, &ds, column.toUpper()}, table, caption);
}

void FieldBinder::commitMasked(Binding &b)
{
    auto *w = qobject_cast<QLineEdit *>(b.w.data());
    // Partial text is never stored; the dataset keeps its old value until the box is complete or
    // fully cleared.
    if (!w || w->isReadOnly())
        return;
    bool ok = false;
    const QString t = w->text();
    const QVariant v = b.kind == Kind::Date ? parseMaskedDate(t, &ok) : parseMaskedTime(t, &ok);
    if (!ok)
        return;
    m_editing = w;
    b.ds->setValue(b.column, v);
    m_editing = nullptr;
}

void FieldBinder::date(QLineEdit *w, Dataset &ds, const QString &table, const QString &column, const QString &caption)
{
    masked(Kind::Date, w, ds, table, column, caption);
}

void FieldBinder::time(QLineEdit *w, Dataset &ds, const QString &table, const QString &column, const QString &caption)
{
    masked(Kind::Time, w, ds, table, column, caption);
}

// Dates and hours are typed through a mask; what cannot be a date or an
// hour never reaches the record.
void FieldBinder::masked(Kind kind, QLineEdit *w, Dataset &ds, const QString &table, const QString &column,
                         const QString &caption)
{
    const bool isDate = kind == Kind::Date;
    // The ";_" suffix shows unfilled positions as underscores.
    w->setInputMask(isDate ? QStringLiteral("99/99/9999;_") : QStringLiteral("99:99;_"));
    const int digits = isDate ? 8 : 4;
    const auto valid = [isDate](const QString &t) {
        bool ok = false;
        isDate ? parseMaskedDate(t, &ok) : parseMaskedTime(t, &ok);
        return ok;
    };
    // The binding is looked up at call time rather than captured by address, because m_bindings
    // may reallocate as later controls are added.
    auto find = [this, w]() -> Binding * {
        for (Binding &b : m_bindings)
            if (b.w == w)
                return &b;
        return nullptr;
    };
    connect(w, &QLineEdit::textEdited, this, [this, find, digits, valid](const QString &t) {
        Binding *b = find();
        if (!b)
            return;
        // Only a box with every digit filled can be judged impossible. It is reported and reverted
        // to the stored value, and anything shorter goes to commitMasked, which ignores partial
        // text.
        if (digitCount(t) == digits && !valid(t)) {
            if (invalidInput)
                invalidInput(t);
            show(*b);
            return;
        }
        commitMasked(*b);
    });
    // The guard is a child of the box and is deleted with it. Leaving with partial or impossible
    // text reports it and restores the stored value; an empty box passes.
    w->installEventFilter(new MaskGuard(w, [this, w, find, valid] {
        Binding *b = find();
        if (!b || w->isReadOnly() || valid(w->text()))
            return;
        if (invalidInput)
            invalidInput(w->text());
        show(*b);
    }));
    add({kind, w, &ds, column.toUpper()}, table, caption);
}

void FieldBinder::list(QComboBox *w, Dataset &ds, const QString &table, const QString &column,
                       const QString &caption, Dataset &listDs, const QString &keyColumn, const QString &textColumn)
{
    // Not editable, so only list entries can be chosen. activated fires only on the clerk's choice
    // and stores the item's key.
    w->setEditable(false);
    connect(w, &QComboBox::activated, this, [this, w, d = &ds, col = column.toUpper()](int i) {
        if (i < 0)
            return;
        m_editing = w;
        d->setValue(col, w->itemData(i));
        m_editing = nullptr;
    });
    watchList(listDs);
    Binding b{Kind::List, w, &ds, column.toUpper(), &listDs, keyColumn, textColumn};
    // Filled before add so the first show can select the stored key.
    fillList(b);
    add(b, table, caption);
}

void FieldBinder::memo(QPlainTextEdit *w, Dataset &ds, const QString &table, const QString &column,
                       const QString &caption)
{
    // textChanged also fires on setPlainText; show blocks signals around that call, so redraws do
    // not write back.
    connect(w, &QPlainTextEdit::textChanged, this, [this, w, d = &ds, col = column.toUpper()] {
        m_editing = w;
        d->setValue(col, w->toPlainText());
        m_editing = nullptr;
    });
    add({Kind::Memo, w, &ds, column.toUpper()}, table, caption);
}

void FieldBinder::photo(QLabel *w, Dataset &ds, const QString &table, const QString &column, const QString &caption)
{
    w->setAlignment(Qt::AlignCenter);
    // Display only: no edit signal is connected.
    add({Kind::Photo, w, &ds, column.toUpper()}, table, caption);
}

void FieldBinder::fillList(Binding &b)
{
    auto *c = qobject_cast<QComboBox *>(b.w.data());
    if (!c || !b.list)
        return;
    // Signals are blocked so clearing and refilling does not report index changes. A closed list
    // leaves the box empty.
    const QSignalBlocker block(c);
    c->clear();
    if (!b.list->isOpen())
        return;
    for (int r = 0; r < b.list->rowCount(); ++r)
        c->addItem(b.list->value(r, b.shown).toString(), b.list->value(r, b.key).toString());
}

void FieldBinder::show(Binding &b)
{
    QWidget *w = b.w.data();
    // The QPointer is null once the widget is destroyed.
    if (!w)
        return;
    const QVariant v = b.ds->value(b.column);
    switch (b.kind) {
    case Kind::Text: {
        auto *e = static_cast<QLineEdit *>(w);
        const QString t = b.ds->text(b.column);
        // Set only when the text differs, so an unchanged redraw keeps the cursor and selection.
        if (e->text() != t)
            e->setText(t);
        break;
    }
    case Kind::Date:
        static_cast<QLineEdit *>(w)->setText(dateText(v));
        break;
    case Kind::Time:
        static_cast<QLineEdit *>(w)->setText(timeText(v));
        break;
    case Kind::List: {
        auto *c = static_cast<QComboBox *>(w);
        const QSignalBlocker block(c);
        // A code the list does not hold shows an empty text and stays stored.
        c->setCurrentIndex(v.isNull() ? -1 : c->findData(v.toString()));
        break;
    }
    case Kind::Memo: {
        auto *m = static_cast<QPlainTextEdit *>(w);
        const QString t = v.toString();
        if (m->toPlainText() != t) {
            const QSignalBlocker block(m);
            m->setPlainText(t);
        }
        break;
    }
    // Empty or undecodable bytes clear the picture. A decodable image is scaled to the label's
    // size at this moment, keeping its aspect ratio.
    case Kind::Photo: {
        auto *l = static_cast<QLabel *>(w);
        QImage img;
        if (!v.isNull())
            img.loadFromData(v.toByteArray());
        if (img.isNull())
            l->setPixmap(QPixmap());
        else
            l->setPixmap(QPixmap::fromImage(img.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        break;
    }
    }
}

QWidget *FieldBinder::unfinishedInput() const
{
    // Returns the first offender in binding order, skipping read-only and disabled boxes, which
    // the clerk could not correct anyway.
    for (const Binding &b : m_bindings) {
        if (b.kind != Kind::Date && b.kind != Kind::Time)
            continue;
        auto *e = qobject_cast<QLineEdit *>(b.w.data());
        if (!e || e->isReadOnly() || !e->isEnabled())
            continue;
        bool ok = false;
        b.kind == Kind::Date ? parseMaskedDate(e->text(), &ok) : parseMaskedTime(e->text(), &ok);
        if (!ok)
            return e;
    }
    return nullptr;
}

bool FieldBinder::refuseUnfinishedInput(Messages &messages, QTabWidget *pages) const
{
    QWidget *w = unfinishedInput();
    if (!w)
        return false;
    // displayText includes mask blanks, so the message shows the box exactly as the clerk sees it.
    const QString typed = static_cast<QLineEdit *>(w)->displayText();
    messages.show(QString::fromUtf8("DİKKAT! \"%1\" alanı eksik veya hatalı: %2\nKayıt yapılmadı; lütfen düzeltiniz veya siliniz.")
                      .arg(w->accessibleName(), typed));
    // The tab holding the box is brought forward before focusing it, so the box is visible.
    // Returns true when the save must be refused.
    if (pages)
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(w))
                pages->setCurrentIndex(i);
    w->setFocus();
    return true;
}

QWidget *FieldBinder::widget(const QString &tableColumn) const
{
    // Matches the "table.column" description exactly, including the column's case as it was bound.
    for (const Binding &b : m_bindings)
        if (b.w && b.w->accessibleDescription() == tableColumn)
            return b.w;
    return nullptr;
}

QVector<QWidget *> FieldBinder::widgets() const
{
    QVector<QWidget *> out;
    // Controls already destroyed are left out.
    for (const Binding &b : m_bindings)
        if (b.w)
            out << b.w.data();
    return out;
}

} // namespace evl
