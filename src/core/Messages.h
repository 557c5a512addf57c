#pragma once
#include <QString>
#include <QStringList>
#include <deque>

namespace evl {

// Every message box and Yes/No question of the program goes through one
// of these, so that a test can read what the clerk would have read and give
// the answer the clerk would have given.
class Messages {
public:
    virtual ~Messages() = default;
    // An information or warning box with an OK button.
    virtual void show(const QString &text, const QString &title = QString()) = 0;
    // A Yes/No question with No preselected. True means Yes.
    virtual bool ask(const QString &text, const QString &title = QString()) = 0;
};

// Writes each message on its own line to standard output; questions are
// answered No (command-line modes never change data on a question).
class ConsoleMessages : public Messages {
public:
    void show(const QString &text, const QString &title = QString()) override;
    bool ask(const QString &text, const QString &title = QString()) override;
};

// Keeps what was said and answers questions from a queue (No when empty).
class RecordingMessages : public Messages {
public:
    void show(const QString &text, const QString &title = QString()) override;
    bool ask(const QString &text, const QString &title = QString()) override;

    QStringList shown;   // texts of message boxes, in order
    QStringList asked;   // texts of questions, in order
    std::deque<bool> answers;
    QStringList all() const { return log; }
    void clear() { shown.clear(); asked.clear(); log.clear(); answers.clear(); }
private:
    QStringList log;     // boxes and questions together, in order
};

} // namespace evl
